// Reordering children by exchange and by a caller's comparison. A compare callback is
// application code: when it changes the children list, the sort stops where it is.
#include "tree/engine/simple_tree.h"

namespace quill::tree {
namespace {

void Exchange(CTreeNode* parent, std::size_t i, std::size_t j) noexcept { parent->m_children.Swap(i, j); }

}  // namespace

void CSimpleTreeCtrl::SwapNode(CTreeNode* a, CTreeNode* b) {
    if (a == nullptr || b == nullptr || a == b || a->m_pParent != b->m_pParent || a->m_pParent == nullptr) {
        return;
    }
    CTreeNode* parent = a->m_pParent;
    const auto i = static_cast<std::size_t>(a->Index());
    const auto j = static_cast<std::size_t>(b->Index());
    Exchange(parent, i, j);
    // Offsets before the lower position do not depend on the exchange: swapping 2 and 5 keeps
    // those of 0 and 1.
    parent->InvalidateOffsets(std::min(i, j));
    m_bScrollStale = true;
    if (m_pOwner != nullptr) {
        m_pOwner->RequestRedraw();
    }
}

void CSimpleTreeCtrl::SortCommon(CTreeNode* parent) {
    parent->InvalidateOffsets(0);
    if (m_pOwner != nullptr) {
        m_pOwner->RequestRedraw();
    }
}

// An exchange sort over each pair i < j; a null parent means the root. The callback's return value
// is ignored: it asks for an exchange by changing the second handle. For C, A, B in alphabetical
// order, C and A swap, A and B stay, then C and B swap, giving A, B, C.
void CSimpleTreeCtrl::Sort(CompareCallback compare, CTreeNode* parent) {
    if (m_pOwner == nullptr || compare == nullptr) {
        return;
    }
    parent = parent ? parent : m_pRoot.get();
    const CallScope scope(*this);
    void* control = m_pOwner->ControlInterface();
    auto& children = parent->m_children;
    const std::size_t count = children.size();
    for (std::size_t i = 0; i < count; ++i) {
        for (std::size_t j = i + 1; j < count; ++j) {
            // Read again on each turn, since an exchange puts another node at i.
            CTreeNode* a = children[i];
            CTreeNode* b = children[j];
            hyper first = ToHandle(a);
            hyper second = ToHandle(b);
            compare(&first, &second, control);
            // Must come before children is read, as that reference points into parent.
            const bool parentGone = parent != m_pRoot.get() && !IsLive(parent);
            if (parentGone || children.size() != count || children[i] != a || children[j] != b) {
                return SortCommon(parentGone ? m_pRoot.get() : parent);
            }
            if (second != ToHandle(b)) {
                Exchange(parent, i, j);
            }
        }
    }
    SortCommon(parent);
}

// Offers node against its siblings from the front until the callback answers 0, which ends the
// walk. The two nodes then trade places if the second handle was changed; nothing in between
// shifts. In A, B, C, D, stopping D at B gives A, D, C, B.
void CSimpleTreeCtrl::SortSingleNode(CompareCallback compare, CTreeNode* parent, CTreeNode* node) {
    if (m_pOwner == nullptr || compare == nullptr || node == nullptr) {
        return;
    }
    parent = parent ? parent : m_pRoot.get();
    if (node->m_pParent != parent) {
        return;
    }
    const CallScope scope(*this);
    void* control = m_pOwner->ControlInterface();
    auto& children = parent->m_children;
    const std::size_t count = children.size();
    for (std::size_t i = 0; i < count; ++i) {
        CTreeNode* child = children[i];
        if (child == node) {
            continue;
        }
        hyper first = ToHandle(node);
        hyper second = ToHandle(child);
        const long answer = compare(&first, &second, control);
        // IsLive comes first, so that m_pParent is not read from a freed node.
        if (!IsLive(node) || node->m_pParent != parent || children.size() != count || children[i] != child) {
            break;
        }
        if (answer == 0) {
            if (second != ToHandle(child)) {
                Exchange(parent, static_cast<std::size_t>(node->Index()), i);
            }
            break;
        }
    }
    // The callback may have removed parent, so it is checked again and the root stands in for it.
    SortCommon(IsLive(parent) || parent == m_pRoot.get() ? parent : m_pRoot.get());
}

}  // namespace quill::tree
