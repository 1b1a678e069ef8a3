/*
 * Walks the links between tree nodes, converts child positions to row offsets and back, and frees
 * or traverses subtrees without recursion. Sibling steps go through m_pParent and the position
 * kept by the parent's ChildList, so the two must agree. Row conversion shares m_nTallChildren,
 * m_nOffsetsValid and m_rowOffsets: with no tall child a position is its own offset, otherwise
 * ComputeOffsets extends a valid prefix on demand. Code that changes child order or row counts
 * must lower that prefix before the next conversion.
 */
#include "tree/engine/tree_node.h"

#include <algorithm>

#include "tree/engine/block_pool.h"
#include "tree/engine/live_registry.h"

namespace quill::tree {

CTreeNode::CTreeNode(CSimpleTreeCtrl* tree, std::wstring_view text) : m_text(text), m_pTree(tree) {
    LiveSet<CTreeNode>::Add(this);
}

CTreeNode::~CTreeNode() { LiveSet<CTreeNode>::Remove(this); }

void* CTreeNode::operator new(std::size_t size) { return PoolOf<CTreeNode>::Allocate(size); }

void CTreeNode::operator delete(void* block, std::size_t size) noexcept { PoolOf<CTreeNode>::Free(block, size); }

CTreeNode* CTreeNode::NextSibling() const noexcept {
    // For the last child, the position plus one is past the end, which Child() answers with null.
    return m_pParent ? m_pParent->Child(m_pParent->m_children.IndexOf(*this) + 1) : nullptr;
}

CTreeNode* CTreeNode::PrevSibling() const noexcept {
    if (m_pParent == nullptr) {
        return nullptr;
    }
    const std::size_t index = m_pParent->m_children.IndexOf(*this);
    return index > 0 ? m_pParent->m_children[index - 1] : nullptr;
}

bool CTreeNode::IsExpandedPath() const noexcept {
    for (const CTreeNode* node = this; node != nullptr; node = node->m_pParent) {
        if (!node->m_bExpanded) {
            return false;
        }
    }
    return true;
}

// Starts at the parent, so a collapsed node can itself be shown; the root, having no parent, never
// is.
bool CTreeNode::IsShown() const noexcept { return m_pParent != nullptr && m_pParent->IsExpandedPath(); }

int CTreeNode::Depth() const noexcept {
    int depth = 0;
    for (const CTreeNode* node = m_pParent; node != nullptr; node = node->m_pParent) {
        ++depth;
    }
    return depth;
}

bool CTreeNode::IsAncestorOf(const CTreeNode* node) const noexcept {
    for (; node != nullptr; node = node->m_pParent) {
        // The walk starts at node itself, so a node counts as its own ancestor.
        if (node == this) {
            return true;
        }
    }
    return false;
}

NodeExtras& CTreeNode::Extras() {
    if (!m_extras) {
        m_extras = std::make_unique<NodeExtras>(this);
    }
    return *m_extras;
}

// Offsets are stored only while some child shows more than its own row.
void CTreeNode::ComputeOffsets(std::size_t upTo) {
    if (!m_rowOffsets) {
        m_rowOffsets = std::make_unique<std::vector<std::uint32_t>>();
        m_nOffsetsValid = 0;
    }
    std::vector<std::uint32_t>& offsets = *m_rowOffsets;
    if (offsets.size() != m_children.size()) {
        offsets.resize(m_children.size());
    }
    std::size_t i = m_nOffsetsValid;
    // Resumes after the valid prefix. For children of 1, 3 and 1 rows the offsets are 0, 1, 4;
    // with two valid, the third is offsets[1] + 3 = 4.
    std::uint32_t offset = i == 0 ? 0 : offsets[i - 1] + m_children[i - 1]->m_nRows;
    for (; i <= upTo && i < m_children.size(); ++i) {
        offsets[i] = offset;
        offset += m_children[i]->m_nRows;
    }
    m_nOffsetsValid = static_cast<std::uint32_t>(i);
}

std::uint32_t CTreeNode::RowOffsetOf(std::size_t index) {
    if (m_nTallChildren == 0) {
        return static_cast<std::uint32_t>(index);
    }
    if (index >= m_nOffsetsValid) {
        ComputeOffsets(index);
    }
    return (*m_rowOffsets)[index];
}

// Needs at least one child, because size() - 1 wraps on an empty list.
std::size_t CTreeNode::ChildAtRow(std::uint32_t& row) {
    // Rows past the end fall on the last child.
    if (m_nTallChildren == 0) {
        const std::size_t index = std::min<std::size_t>(row, m_children.size() - 1);
        row -= static_cast<std::uint32_t>(index);
        return index;
    }
    ComputeOffsets(m_children.size());
    const std::vector<std::uint32_t>& offsets = *m_rowOffsets;
    const auto end = offsets.begin() + static_cast<std::ptrdiff_t>(m_children.size());
    // The first offset above row belongs to the child after the wanted one. With offsets 0, 1, 4,
    // row 3 finds position 2, so the child is 1 and row becomes 3 - 1 = 2.
    const auto it = std::upper_bound(offsets.begin(), end, row);
    const std::size_t index = static_cast<std::size_t>(it - offsets.begin()) - 1;
    row -= offsets[index];
    return index;
}

void FreeSubtree(std::unique_ptr<CTreeNode> node) noexcept {
    if (!node) {
        return;
    }
    // Leaves go first: down the last children, then back up through the parents, each one
    // freed by its parent's list. Nothing grows with the size of the subtree.
    CTreeNode* const top = node.get();
    CTreeNode* current = top;
    for (;;) {
        if (CTreeNode* last = current->LastChild()) {
            current = last;
            continue;
        }
        if (current == top) {
            // By now top has no children left, and the node parameter frees it on return.
            return;
        }
        // Steps up before TakeBack, since the parent link is read from the child about to go.
        current = current->m_pParent;
        current->m_children.TakeBack();
    }
}

CTreeNode* FirstPostorder(CTreeNode* top) noexcept {
    while (CTreeNode* first = top->FirstChild()) {
        top = first;
    }
    return top;
}

CTreeNode* NextPostorder(const CTreeNode* top, CTreeNode* node) noexcept {
    // Tested before the sibling lookup, because top may have siblings outside the walk.
    if (node == top) {
        return nullptr;
    }
    if (CTreeNode* sibling = node->NextSibling()) {
        return FirstPostorder(sibling);
    }
    return node->m_pParent;
}

CTreeNode* NextPreorder(const CTreeNode* top, const CTreeNode* node) noexcept {
    if (CTreeNode* first = node->FirstChild()) {
        return first;
    }
    for (; node != top && node != nullptr; node = node->m_pParent) {
        if (CTreeNode* sibling = node->NextSibling()) {
            return sibling;
        }
    }
    return nullptr;
}

}  // namespace quill::tree
