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
        // The repaint draws the new mark and no longer the old one.
        Invalidate();
        m_pHot = node;
    }
}

// Drawn by every paint while a drag is pending, so that it survives any repaint of the host
// and a scroll leaves it at the same place. It inverts what is under it (R2_NOT, with the
// context's own pen and brush): on a device context directly, on the render surface in a
// device context of the mark's size that the surface lends and takes back.
void CSimpleTreeCtrl::PaintDropMark(Canvas& canvas) const {
    if (!m_bDragPending || m_rcDropMark.IsRectEmpty()) {
        return;
    }
    const Canvas::Borrowed borrowed(canvas, m_rcDropMark);
    if (!borrowed) {
        return;
    }
    const HDC dc = borrowed.dc();
    const int mode = ::SetROP2(dc, R2_NOT);
    ::Rectangle(dc, m_rcDropMark.left, m_rcDropMark.top, m_rcDropMark.right, m_rcDropMark.bottom);
    ::SetROP2(dc, mode);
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
