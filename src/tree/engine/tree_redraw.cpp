// One row repainted at once, outside the host's paint; and what the tools and wrappers ask
// of the engine.
#include "tree/engine/simple_tree.h"

namespace quill::tree {

// On a device-context host the row is drawn straight onto the window over the layer behind
// the control; a render-surface host composes the window itself, so it repaints.
void CSimpleTreeCtrl::RedrawItem(CTreeNode* node) {
    if (m_pOwner == nullptr || node == nullptr || !m_pOwner->IsControlVisible()) {
        return;
    }
    if (m_bLastPaintRender || m_hWnd == nullptr) {
        m_pOwner->RequestRedraw();
        return;
    }
    m_rcControl = m_pOwner->ControlRect();
    const CRect row = RowRect(node, m_pOwner->ScrollPos());
    const CRect clip = row.Intersect(m_rcClient);
    if (row.IsRectNull() || clip.IsRectEmpty()) {
        return;
    }
    const CPoint origin = m_rcControl.TopLeft();
    const CRect rowOnWindow = row.Offset(origin.x, origin.y);
    const CRect clipOnWindow = clip.Offset(origin.x, origin.y);
    const CDCHelper window(m_hWnd, FALSE);
    if (window.Get() == nullptr) {
        return;
    }
    const SavedDC saved(window.Get());
    ::IntersectClipRect(window.Get(), clipOnWindow.left, clipOnWindow.top, clipOnWindow.right, clipOnWindow.bottom);
    const CMemDCHelper memory(window.Get(), rowOnWindow);
    const HDC dc = memory.GetMemDC();
    const TreeSettings settings = m_pOwner->Settings();
    DcCanvas canvas(dc);
    canvas.SetOrigin(CPoint(-row.left, -row.top));
    if (HDC layer = m_pOwner->ParentLayerBack()) {
        // The layer holds what lies behind the control, from the control's top-left corner.
        ::BitBlt(dc, 0, 0, row.Width(), row.Height(), layer, row.left, row.top, SRCCOPY);
    }
    if (m_hBackBitmap) {
        // The cached background starts at the client's top-left corner.
        canvas.Bitmap(m_hBackBitmap.get(), row, CPoint(row.left - m_rcClient.left, row.top - m_rcClient.top),
                      !settings.drawBackColor);
    } else if (const TreeSkin& skin = m_pOwner->Skin(); settings.drawBackColor && skin.backColor && *skin.backColor) {
        canvas.Fill(*skin.backColor, row);
    }
    const PaintContext context{canvas, settings, m_pOwner->Skin(), m_rcClient, false, true};
    PaintRow(context, node, row);
    m_pOwner->UpdateLayerCache(clipOnWindow, dc, clip.Offset(-row.left, -row.top));
}

bool CSimpleTreeCtrl::PostToolCommand(UINT code, long id, CTreeNode* node) {
    if (m_pOwner == nullptr || !::IsWindow(m_hWnd)) {
        return false;
    }
    const CallScope scope(*this);
    TLXTreeTool_MsgInfo record{};
    record.lParam1 = id;
    record.lParam2 = static_cast<long>(static_cast<std::uint32_t>(ToHandle(node) & 0xFFFFFFFF));
    m_pOwner->Notify(code, static_cast<hyper>(reinterpret_cast<INT_PTR>(&record)), m_pOwner->RealControl(),
                     kAllChannels);
    return true;
}

void CSimpleTreeCtrl::ShowToolTip(std::wstring_view text) {
    if (m_pOwner != nullptr) {
        const std::wstring copy(text);
        m_pOwner->ShowToolTip(copy.c_str());
    }
}

IDispatch* CSimpleTreeCtrl::GetTreeItemObject(CTreeNode* node) {
    if (!node->m_itemObject && m_pOwner != nullptr) {
        node->m_itemObject = m_pOwner->CreateItemWrapper(*node);
    }
    return node->m_itemObject.Get();
}

}  // namespace quill::tree
