#pragma once
#include <cstddef>
#include <cstdint>
#include <iterator>
#include <memory>

namespace quill::tree {

class CTreeNode;

// The children of a node in display order, owned. The list keeps free room at both of its
// ends, so that a child comes or goes at either end without moving the others; in the middle
// only the shorter side moves. Each child carries a key from which its position follows,
// position = key - base (modulo 2^32): a child entering or leaving at the front moves the
// base rather than every other key, so only the side that moves is renumbered. A list that
// only grows at its end is laid out as a vector is.
class ChildList {
public:
    using const_iterator = CTreeNode* const*;
    using const_reverse_iterator = std::reverse_iterator<const_iterator>;

    ChildList() noexcept = default;
    ChildList(ChildList&& other) noexcept;
    ChildList& operator=(ChildList&& other) noexcept;
    ChildList(const ChildList&) = delete;
    ChildList& operator=(const ChildList&) = delete;
    // Frees the children that are left; the engine frees subtrees before, without recursion.
    ~ChildList();

    std::size_t size() const noexcept { return m_size; }
    bool empty() const noexcept { return m_size == 0; }
    // The child at a position below size().
    CTreeNode* operator[](std::size_t index) const noexcept { return m_items[m_head + index]; }
    CTreeNode* front() const noexcept { return m_items[m_head]; }
    CTreeNode* back() const noexcept { return m_items[m_head + m_size - 1]; }
    const_iterator begin() const noexcept { return m_items + m_head; }
    const_iterator end() const noexcept { return m_items + m_head + m_size; }
    const_reverse_iterator rbegin() const noexcept { return const_reverse_iterator(end()); }
    const_reverse_iterator rend() const noexcept { return const_reverse_iterator(begin()); }

    // The position of a child of this list.
    std::size_t IndexOf(const CTreeNode& child) const noexcept;

    // Puts child at position index (at most size()); may fail for memory before any change.
    void Insert(std::size_t index, std::unique_ptr<CTreeNode> child);
    // Room for one more child, so that the next InsertReserved cannot fail.
    void ReserveOne();
    void InsertReserved(std::size_t index, std::unique_ptr<CTreeNode> child) noexcept;
    // Takes the child at a position out of the list.
    std::unique_ptr<CTreeNode> Take(std::size_t index) noexcept;
    std::unique_ptr<CTreeNode> TakeBack() noexcept { return Take(m_size - 1); }
    // Exchanges the places of two children.
    void Swap(std::size_t a, std::size_t b) noexcept;

private:
    enum class Side { Front, Back };
    std::size_t RoomAt(Side side) const noexcept { return side == Side::Front ? m_head : m_capacity - m_head - m_size; }
    // The side whose children move for a change at index: the shorter one.
    Side ShorterSide(std::size_t index) const noexcept { return index < m_size - index ? Side::Front : Side::Back; }
    bool NeedsToGrow(Side side) const noexcept;
    void Grow(Side side);
    void Recentre() noexcept;
    void Place(std::size_t index, CTreeNode* child, Side side) noexcept;
    void FreeAll() noexcept;

    CTreeNode** m_items = nullptr;
    std::uint32_t m_head = 0;  // free slots before the first child
    std::uint32_t m_size = 0;
    std::uint32_t m_capacity = 0;
    std::uint32_t m_base = 0;  // the key of the first child
};

}  // namespace quill::tree
