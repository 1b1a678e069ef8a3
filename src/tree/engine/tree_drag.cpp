// Dragging a node inside the tree: the drop mark, scrolling at the edges, and the rules
// that decide where a dropped node goes.
#include "tree/engine/simple_tree.h"

namespace quill::tree {

void CSimpleTreeCtrl::DragStep(CTreeNode* node, POINT local, const TreeSettings&) {
    if (!m_bDragStarted) {
        m_bDragStarted = true;
        m_pOwner->ShowDragCursor();
    }
    const int pos = m_pOwner->ScrollPos();
    if (local.y < m_nItemHeight && pos != 0) {
        OnVScroll(SB_LINEUP, 0);
    }
    if (local.y > m_rcClient.Height() - m_nItemHeight && m_pOwner->ScrollPos() != m_pOwner->ScrollLimit()) {
        OnVScroll(SB_LINEDOWN, 0);
    }
    if (node != nullptr && node != m_pHot && IsLive(node)) {
        CRect mark = RowRect(node, m_pOwner->ScrollPos());
        mark.DeflateRect(5, 0, 5, 0);
        mark.bottom = mark.top + 2;
        m_rcDropMark = mark;
        Invalidate();
        DrawDropMark();
        m_pHot = node;
    }
}

// Inverted, so that drawing the same mark twice leaves the screen as it was.
void CSimpleTreeCtrl::DrawDropMark() const {
    if (!m_bDragPending || m_hWnd == nullptr || m_rcDropMark.IsRectEmpty()) {
        return;
    }
    const CDCHelper dc(m_hWnd, FALSE);
    if (dc.Get() == nullptr) {
        return;
    }
    const CRect mark = m_rcDropMark.Offset(m_rcControl.left, m_rcControl.top);
    const int mode = ::SetROP2(dc.Get(), R2_NOT);
    ::Rectangle(dc.Get(), mark.left, mark.top, mark.right, mark.bottom);
    ::SetROP2(dc.Get(), mode);
}

void CSimpleTreeCtrl::DropStep(CTreeNode* target) {
    CTreeNode* source = m_pDragSource;
    if (target == nullptr || target == source || source == nullptr || !IsLive(source)) {
        return;
    }
    CTreeNode* sourceParent = source->m_pParent;
    CTreeNode* parent = target->m_pParent;
    CTreeNode* root = m_pRoot.get();
    bool moved = false;
    if (parent == sourceParent) {
        moved = MoveNode(source, parent, target);
    } else if (parent == sourceParent->m_pParent) {
        moved = parent != root && MoveNode(source, parent, target);
    } else if ((parent->m_pParent == sourceParent && parent != source) ||
               (parent->m_pParent != nullptr && parent->m_pParent == sourceParent->m_pParent)) {
        moved = MoveNode(source, parent, target);
    }
    if (moved) {
        m_pOwner->Notify(TLXTREE_ITEMDRAG, ToHandle(source), ToHandle(parent), kAllChannels);
    }
    Invalidate();
}

}  // namespace quill::tree
