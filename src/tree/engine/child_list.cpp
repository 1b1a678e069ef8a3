#include "tree/engine/child_list.h"

#include <algorithm>
#include <limits>
#include <new>
#include <utility>

#include "tree/engine/tree_node.h"

namespace quill::tree {

ChildList::ChildList(ChildList&& other) noexcept
    : m_items(std::exchange(other.m_items, nullptr)),
      m_head(std::exchange(other.m_head, 0)),
      m_size(std::exchange(other.m_size, 0)),
      m_capacity(std::exchange(other.m_capacity, 0)),
      m_base(std::exchange(other.m_base, 0)) {}

ChildList& ChildList::operator=(ChildList&& other) noexcept {
    if (this != &other) {
        FreeAll();
        m_items = std::exchange(other.m_items, nullptr);
        m_head = std::exchange(other.m_head, 0);
        m_size = std::exchange(other.m_size, 0);
        m_capacity = std::exchange(other.m_capacity, 0);
        m_base = std::exchange(other.m_base, 0);
    }
    return *this;
}

ChildList::~ChildList() { FreeAll(); }

void ChildList::FreeAll() noexcept {
    for (CTreeNode* child : *this) {
        delete child;
    }
    delete[] m_items;
    m_items = nullptr;
    m_head = m_size = m_capacity = 0;
}

std::size_t ChildList::IndexOf(const CTreeNode& child) const noexcept {
    return static_cast<std::uint32_t>(child.m_nKey - m_base);
}

// Grows when the side has no room and the list too little room elsewhere for recentring to
// pay: recentring moves every child, and leaves room for a quarter of them on each side.
bool ChildList::NeedsToGrow(Side side) const noexcept {
    const std::size_t free = m_capacity - m_size;
    return RoomAt(side) == 0 && (free == 0 || free < m_size / 2 + 1);
}

// Doubles the room, all of it added on the side that needs it, so that a list filled at its
// end costs what a vector does.
void ChildList::Grow(Side side) {
    const std::size_t capacity = m_capacity == 0 ? 1 : 2 * std::size_t{m_capacity};
    if (capacity > std::numeric_limits<std::uint32_t>::max()) {
        throw std::bad_alloc();
    }
    auto* items = new CTreeNode*[capacity];
    const std::size_t head = side == Side::Front ? m_head + (capacity - m_capacity) : m_head;
    std::copy(begin(), end(), items + head);
    delete[] m_items;
    m_items = items;
    m_head = static_cast<std::uint32_t>(head);
    m_capacity = static_cast<std::uint32_t>(capacity);
}

void ChildList::Recentre() noexcept {
    const std::uint32_t head = (m_capacity - m_size) / 2;
    if (head < m_head) {
        std::copy(begin(), end(), m_items + head);
    } else {
        std::copy_backward(begin(), end(), m_items + head + m_size);
    }
    m_head = head;
}

void ChildList::Insert(std::size_t index, std::unique_ptr<CTreeNode> child) {
    const Side side = ShorterSide(index);
    if (NeedsToGrow(side)) {
        Grow(side);
    }
    InsertReserved(index, std::move(child));
}

void ChildList::ReserveOne() {
    if (m_size == m_capacity) {
        Grow(Side::Back);
    }
}

void ChildList::InsertReserved(std::size_t index, std::unique_ptr<CTreeNode> child) noexcept {
    Side side = ShorterSide(index);
    if (RoomAt(side) == 0 && !NeedsToGrow(side)) {
        Recentre();
    }
    if (RoomAt(side) == 0) {
        side = side == Side::Front ? Side::Back : Side::Front;
    }
    Place(index, child.release(), side);
}

void ChildList::Place(std::size_t index, CTreeNode* child, Side side) noexcept {
    CTreeNode** const first = m_items + m_head;
    if (side == Side::Front) {
        // The children before index move one slot to the front, keeping their positions.
        std::copy(first, first + index, first - 1);
        --m_head;
        --m_base;
        for (std::size_t i = 0; i < index; ++i) {
            --m_items[m_head + i]->m_nKey;
        }
    } else {
        // The children from index on move one slot to the back, one position later.
        std::copy_backward(first + index, first + m_size, first + m_size + 1);
        for (std::size_t i = index + 1; i <= m_size; ++i) {
            ++m_items[m_head + i]->m_nKey;
        }
    }
    m_items[m_head + index] = child;
    child->m_nKey = m_base + static_cast<std::uint32_t>(index);
    ++m_size;
}

std::unique_ptr<CTreeNode> ChildList::Take(std::size_t index) noexcept {
    CTreeNode** const first = m_items + m_head;
    std::unique_ptr<CTreeNode> child(first[index]);
    if (index < m_size - 1 - index) {
        // The children before index close the gap from the front, keeping their positions.
        std::copy_backward(first, first + index, first + index + 1);
        ++m_head;
        ++m_base;
        for (std::size_t i = 0; i < index; ++i) {
            ++m_items[m_head + i]->m_nKey;
        }
    } else {
        std::copy(first + index + 1, first + m_size, first + index);
        for (std::size_t i = index; i + 1 < m_size; ++i) {
            --m_items[m_head + i]->m_nKey;
        }
    }
    if (--m_size == 0) {
        m_head = 0;
    }
    return child;
}

void ChildList::Swap(std::size_t a, std::size_t b) noexcept {
    std::swap(m_items[m_head + a], m_items[m_head + b]);
    m_items[m_head + a]->m_nKey = m_base + static_cast<std::uint32_t>(a);
    m_items[m_head + b]->m_nKey = m_base + static_cast<std::uint32_t>(b);
}

}  // namespace quill::tree
