// The selection (one selected node, optionally a multiple selection), row states and the
// keyboard moves that change them. The selection is an intrusive list: a node is in it at
// most once, and walking it costs one step a node.
#include <algorithm>

#include "tree/engine/simple_tree.h"

namespace quill::tree {

// Input never changes a disabled row; only the interface does.
void CSimpleTreeCtrl::SetNodeState(CTreeNode* node, NodeState state) noexcept {
    // The state being left is kept, so a selected row that turns hot has saved state kSelected
    // and, under selChange, IconOf still picks its selected bitmap. Repeating a state overwrites
    // the saved one with that same state.
    if (node->m_eState == kDisabled) {
        return;
    }
    node->m_eSavedState = node->m_eState;
    node->m_eState = state;
}

// The state is derived from the selection, not from m_eSavedState, so a row whose selection
// changed while it was hot ends up right.
void CSimpleTreeCtrl::RestoreState(CTreeNode* node) noexcept {
    SetNodeState(node, (node == m_pSelected || node->m_bMultiSelected) ? kSelected : kNormal);
}

bool CSimpleTreeCtrl::SetItemState(CTreeNode* node, int state) {
    if (state < kNormal || state > kDisabled) {
        return false;
    }
    // Written directly because SetNodeState refuses to change a disabled row, and this call must
    // be able to enable one.
    node->m_eSavedState = node->m_eState;
    node->m_eState = static_cast<NodeState>(state);
    if (state == kSelected) {
        SelectItem(node, false);
    }
    return true;
}

// Appends at the tail. The m_bMultiSelected flag keeps a node from being linked twice, and a node
// that is not live is never linked.
void CSimpleTreeCtrl::AddToSelection(CTreeNode* node) noexcept {
    if (!node->m_bLive || node->m_bMultiSelected) {
        return;
    }
    node->m_bMultiSelected = true;
    node->m_pSelPrev = m_pSelLast;
    node->m_pSelNext = nullptr;
    (m_pSelLast ? m_pSelLast->m_pSelNext : m_pSelFirst) = node;
    m_pSelLast = node;
    ++m_nSelected;
}

// Only unlinks: a missing neighbour means the list's own first or last pointer is updated instead.
// The row state and m_pSelected are left to the caller.
bool CSimpleTreeCtrl::RemoveFromSelection(CTreeNode* node) noexcept {
    if (!node->m_bMultiSelected) {
        return false;
    }
    (node->m_pSelPrev ? node->m_pSelPrev->m_pSelNext : m_pSelFirst) = node->m_pSelNext;
    (node->m_pSelNext ? node->m_pSelNext->m_pSelPrev : m_pSelLast) = node->m_pSelPrev;
    node->m_pSelPrev = node->m_pSelNext = nullptr;
    node->m_bMultiSelected = false;
    --m_nSelected;
    return true;
}

// Null means the end of the list or a node outside it. Removal clears a node's links, so a loop
// that removes nodes must fetch the next one first.
CTreeNode* CSimpleTreeCtrl::GetNextSelectedItem(const CTreeNode* node) const noexcept {
    return (node != nullptr && node->m_bMultiSelected) ? node->m_pSelNext : nullptr;
}

// Replaces only the current node; other multiply selected nodes stay in the list unless the caller
// runs ClearSelection first, as ApplyShiftRule does. Null, the root and the node already current
// change nothing.
void CSimpleTreeCtrl::SelectItem(CTreeNode* node, bool changePos) {
    if (node == nullptr || node == m_pSelected || node == m_pRoot.get()) {
        return;
    }
    const CallScope scope(*this);
    if (CTreeNode* old = std::exchange(m_pSelected, nullptr)) {
        RemoveFromSelection(old);
        SetNodeState(old, kNormal);
    }
    AddToSelection(node);
    SetNodeState(node, kSelected);
    m_pSelected = node;
    if (changePos) {
        ScrollIntoView(node);
    }
    if (m_pOwner != nullptr) {
        m_pOwner->RequestRedraw();
        Notify(TLXTREE_ITEMCHANGE, node);
    }
}

// Opens the ancestors without notifying and scrolls the row to the top when it is not
// wholly in view.
void CSimpleTreeCtrl::ScrollIntoView(CTreeNode* node) {
    for (CTreeNode* ancestor = node->m_pParent; ancestor != nullptr; ancestor = ancestor->m_pParent) {
        SetExpanded(ancestor, true);
    }
    if (m_pOwner == nullptr) {
        return;
    }
    // Opening ancestors can add rows, so the range is brought up to date before the row is
    // measured.
    UpdateScrollRange();
    if (const CRect row = RowRect(node, m_pOwner->ScrollPos());
        row.top >= 0 && row.bottom <= m_pOwner->ControlRect().Height()) {
        return;
    }
    // The control lays itself out again first; then the row is read anew.
    m_pOwner->ResizeSelf();
    // ResizeSelf runs the host's code, so the node is checked again before it is touched.
    if (!IsLive(node)) {
        return;
    }
    UpdateScrollRange();
    const int pos = m_pOwner->ScrollPos();
    const CRect row = RowRect(node, pos);
    // Adding the current position turns the row's offset in the view into a scroll position: at
    // 100, a row at -40 gives 60. The inner max keeps the upper bound from falling below 0, which
    // std::clamp requires.
    m_pOwner->SetScrollPos(std::clamp<int>(pos + row.top, 0, std::max(0, m_pOwner->ScrollLimit())), true);
}

// Returns whether the node is selected afterwards. Unlike SelectItem, selecting here keeps the
// previous nodes in the list.
bool CSimpleTreeCtrl::ToggleSelect(CTreeNode* node) {
    const CallScope scope(*this);
    if (node->m_bMultiSelected) {
        RemoveFromSelection(node);
        m_pSelected = nullptr;
        SetNodeState(node, kNormal);
        RedrawItem(node);
        return false;
    }
    AddToSelection(node);
    SetNodeState(node, kSelected);
    RedrawItem(node);
    if (node != m_pSelected) {
        m_pSelected = node;
        Notify(TLXTREE_ITEMCHANGE, node, kWindowChannel);
    }
    return true;
}

bool CSimpleTreeCtrl::SelectRange(CTreeNode* from, CTreeNode* to) {
    const CallScope scope(*this);
    // No redraw is needed here because the Invalidate at the end covers the old rows too. If
    // either end has no row, the selection has already been emptied when false is returned.
    ClearSelection(false);
    const int a = RowOfNode(from);
    const int b = RowOfNode(to);
    if (a < 0 || b < 0) {
        return false;
    }
    // The walk only goes downwards, so the ends are swapped if needed: from row 7 to row 3 it
    // starts at `to` and stops at `from`. Disabled rows in between join the list but keep their
    // state.
    CTreeNode* node = a <= b ? from : to;
    const CTreeNode* last = a <= b ? to : from;
    for (; node != nullptr; node = NextRow(node)) {
        AddToSelection(node);
        SetNodeState(node, kSelected);
        if (node == last) {
            break;
        }
    }
    // The current node is the end moved to, whichever way the range runs; m_pAnchor is untouched,
    // so the next Shift move spans from the same anchor.
    m_pSelected = to;
    Notify(TLXTREE_ITEMCHANGE, to, kWindowChannel);
    Invalidate();
    return true;
}

void CSimpleTreeCtrl::ClearSelection(bool redraw) {
    std::vector<CTreeNode*> touched;
    // Each removal advances m_pSelFirst, which ends the loop. Rows are repainted only once the
    // list is empty and m_pSelected is null.
    while (CTreeNode* node = m_pSelFirst) {
        RemoveFromSelection(node);
        SetNodeState(node, kNormal);
        if (redraw) {
            touched.push_back(node);
        }
    }
    m_pSelected = nullptr;
    RedrawRows(touched);
}

// Rows repainted one by one while there are few; many are one repaint of the control.
void CSimpleTreeCtrl::RedrawRows(const std::vector<CTreeNode*>& nodes) {
    // With 20 visible rows, 20 nodes are redrawn singly and 21 cause one repaint. The minimum of 1
    // lets a single node take the row path before anything is laid out.
    if (nodes.size() > std::max<std::size_t>(m_visibleRows.size(), 1)) {
        Invalidate();
        return;
    }
    for (CTreeNode* node : nodes) {
        RedrawItem(node);
    }
}

// --- keyboard ---

void CSimpleTreeCtrl::ApplyShiftRule(CTreeNode* target, const TreeSettings& settings) {
    // GetKeyState is negative while the key is down, so this branch is the move without Shift.
    if (::GetKeyState(VK_SHIFT) >= 0) {
        // Clearing also nulls m_pSelected; otherwise SelectItem would return early for a target
        // that was already current.
        ClearSelection(true);
        if (target != nullptr) {
            SelectItem(target, false);
        }
        // SelectItem notifies the host, so the target is kept as anchor only if it is still live.
        m_pAnchor = (target && IsLive(target)) ? target : nullptr;
    } else if (target != nullptr && settings.multiSelect) {
        SelectRange(m_pAnchor, target);
    }
}

CTreeNode* CSimpleTreeCtrl::GetPrevVisibleItem() {
    // m_visibleRows holds the rows of the last layout, so a selection at its edge scrolls one line
    // before moving on.
    if (!m_visibleRows.empty() && m_pSelected == m_visibleRows.front()) {
        OnVScroll(SB_LINEUP, 0);
    }
    if (m_pSelected == nullptr || !m_pSelected->IsShown()) {
        return nullptr;
    }
    CTreeNode* prev = PrevRow(m_pSelected);
    // On the first row the node itself is returned, which OnKeyDown takes as no move.
    return prev ? prev : m_pSelected;
}

CTreeNode* CSimpleTreeCtrl::GetNextVisibleItem() {
    if (!m_visibleRows.empty() && m_pSelected == m_visibleRows.back()) {
        OnVScroll(SB_LINEDOWN, 0);
    }
    if (m_pSelected == nullptr || !m_pSelected->IsShown()) {
        return nullptr;
    }
    CTreeNode* next = NextRow(m_pSelected);
    return next ? next : m_pSelected;
}

bool CSimpleTreeCtrl::OnKeyDown(UINT key, UINT, UINT) {
    if (m_pSelected == nullptr || m_pOwner == nullptr) {
        return false;
    }
    const CallScope scope(*this);
    const TreeSettings settings = m_pOwner->Settings();
    CTreeNode* selected = m_pSelected;
    switch (key) {
        case VK_UP:
        case VK_DOWN: {
            CTreeNode* target = key == VK_UP ? GetPrevVisibleItem() : GetNextVisibleItem();
            // A null target, from a selection hidden under a closed ancestor, passes this test
            // too; without Shift it clears the selection.
            if (target != m_pSelected) {
                ApplyShiftRule(target, settings);
            }
            return true;
        }
        case VK_LEFT:
            if (selected->m_bExpanded && selected->HasChildren()) {
                Expand(selected, true);
            } else {
                // SelectItem ignores null and the root, so a node with no selectable parent keeps
                // the selection.
                SelectItem(GetParentItem(selected), false);
            }
            return false;
        case VK_RIGHT:
            if (selected->HasChildren()) {
                if (selected->m_bExpanded) {
                    SelectItem(selected->FirstChild(), false);
                } else {
                    Expand(selected, true);
                }
            }
            return false;
        case VK_HOME:
        case VK_END: {
            CTreeNode* target = key == VK_HOME ? FirstRow() : LastRow();
            // ApplyShiftRule selects without scrolling, so the view is moved here.
            if (m_bHasVScroll) {
                m_pOwner->SetScrollPos(key == VK_HOME ? 0 : m_pOwner->ScrollLimit(), true);
                Invalidate();
            }
            ApplyShiftRule(target, settings);
            return true;
        }
        case VK_PRIOR:
        case VK_NEXT: {
            CTreeNode* target = nullptr;
            if (!m_visibleRows.empty()) {
                // Moves to the edge of the rows last laid out and does not scroll; the bottom one
                // may be partly cut off.
                target = key == VK_PRIOR ? m_visibleRows.front() : m_visibleRows.back();
            }
            ApplyShiftRule(target, settings);
            return true;
        }
        default:
            return false;
    }
}

}  // namespace quill::tree
