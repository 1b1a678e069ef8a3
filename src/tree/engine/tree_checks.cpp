// Check marks with their AutoCheck propagation. The checked nodes form an intrusive list in
// checking order, and every node counts its checked children, so that a check, an uncheck
// and a step of the walk cost the same whatever the size of the tree.
#include "tree/engine/simple_tree.h"

namespace quill::tree {

void CSimpleTreeCtrl::MarkChecked(CTreeNode* node) noexcept {
    if (!node->m_bLive || node->m_bChecked || node == m_pRoot.get()) {
        return;
    }
    node->m_bChecked = true;
    node->m_pCheckPrev = m_pCheckLast;
    node->m_pCheckNext = nullptr;
    (m_pCheckLast ? m_pCheckLast->m_pCheckNext : m_pCheckFirst) = node;
    m_pCheckLast = node;
    ++m_nChecked;
    if (node->m_pParent != nullptr) {
        ++node->m_pParent->m_nCheckedChildren;
    }
}

void CSimpleTreeCtrl::MarkUnchecked(CTreeNode* node) noexcept {
    if (!node->m_bChecked) {
        return;
    }
    (node->m_pCheckPrev ? node->m_pCheckPrev->m_pCheckNext : m_pCheckFirst) = node->m_pCheckNext;
    (node->m_pCheckNext ? node->m_pCheckNext->m_pCheckPrev : m_pCheckLast) = node->m_pCheckPrev;
    node->m_pCheckPrev = node->m_pCheckNext = nullptr;
    node->m_bChecked = false;
    --m_nChecked;
    if (node->m_pParent != nullptr) {
        --node->m_pParent->m_nCheckedChildren;
    }
}

CTreeNode* CSimpleTreeCtrl::GetNextCheckItem(const CTreeNode* node) const noexcept {
    return (node != nullptr && node->m_bChecked) ? node->m_pCheckNext : nullptr;
}

bool CSimpleTreeCtrl::UncheckItem(CTreeNode* node) {
    if (!node->m_bChecked) {
        return false;
    }
    const CallScope scope(*this);
    MarkUnchecked(node);
    Notify(TLXTREE_CHECKITEM, node);
    return true;
}

// The descendants to change, depth first in child order; a child already in the wanted
// state is passed over with its subtree, as checking it one by one would.
namespace {

std::vector<CTreeNode*> Descendants(CTreeNode* node, bool wantChecked) {
    std::vector<CTreeNode*> found;
    std::vector<CTreeNode*> stack;
    for (auto it = node->m_children.rbegin(); it != node->m_children.rend(); ++it) {
        stack.push_back(*it);
    }
    while (!stack.empty()) {
        CTreeNode* current = stack.back();
        stack.pop_back();
        if (current->m_bChecked == wantChecked) {
            continue;
        }
        found.push_back(current);
        for (auto it = current->m_children.rbegin(); it != current->m_children.rend(); ++it) {
            stack.push_back(*it);
        }
    }
    return found;
}

}  // namespace

void CSimpleTreeCtrl::CheckSubtree(CTreeNode* node) {
    for (CTreeNode* descendant : Descendants(node, true)) {
        if (IsLive(descendant) && !descendant->m_bChecked) {
            MarkChecked(descendant);
            Notify(TLXTREE_CHECKITEM, descendant);
        }
    }
}

void CSimpleTreeCtrl::UncheckSubtree(CTreeNode* node) {
    for (CTreeNode* descendant : Descendants(node, false)) {
        if (IsLive(descendant) && descendant->m_bChecked) {
            MarkUnchecked(descendant);
            Notify(TLXTREE_CHECKITEM, descendant);
        }
    }
}

bool CSimpleTreeCtrl::CheckItem(CTreeNode* node, bool toggle, bool propagate) {
    if (node == m_pRoot.get() || (node->m_bChecked && !toggle)) {
        return false;
    }
    const CallScope scope(*this);
    const bool autoCheck = m_pOwner != nullptr && m_pOwner->AutoCheck();
    if (node->m_bChecked) {
        MarkUnchecked(node);
        Notify(TLXTREE_CHECKITEM, node);
        // The checked ancestors lose their mark, never the invisible root.
        for (CTreeNode* parent = node->m_pParent;
             autoCheck && parent != nullptr && parent != m_pRoot.get() && IsLive(parent) && parent->m_bChecked;
             parent = parent->m_pParent) {
            MarkUnchecked(parent);
            Notify(TLXTREE_CHECKITEM, parent);
        }
        if (autoCheck && propagate && IsLive(node)) {
            UncheckSubtree(node);
        }
        return false;
    }
    MarkChecked(node);
    Notify(TLXTREE_CHECKITEM, node);
    for (CTreeNode* parent = node->m_pParent; autoCheck && parent != nullptr && parent != m_pRoot.get() &&
                                              IsLive(parent) && !parent->m_bChecked && parent->AreAllChildrenChecked();
         parent = parent->m_pParent) {
        MarkChecked(parent);
        Notify(TLXTREE_CHECKITEM, parent);
    }
    if (autoCheck && propagate && IsLive(node)) {
        CheckSubtree(node);
    }
    return true;
}

}  // namespace quill::tree
