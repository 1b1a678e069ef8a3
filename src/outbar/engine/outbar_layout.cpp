#include "outbar/engine/outbar_ctrl.h"

namespace quill::outbar {

// The arrow size is taken from the Normal down arrow's image at each paint of rows, and kept
// while the skin has none; the layout between paints uses the size that was painted.
void COutBarCtrl::RefreshArrowSize() {
    const OutBarMetrics metrics = m_pOwner->Metrics();
    if (metrics.hasArrow) {
        m_sizeArrow = metrics.arrow;
    }
}

Geometry COutBarCtrl::GetGeometry() const {
    Geometry geo;
    geo.rc = m_rcCtrl;
    geo.count = GetFolderCount();
    geo.selected = m_nSelFolder;
    geo.m = m_pOwner->Metrics();
    geo.m.arrow = m_sizeArrow;
    return geo;
}

RowsLayout COutBarCtrl::GetRowsLayout() const {
    const Geometry geo = GetGeometry();
    const CBarFolder* folder = SelectedFolder();
    if (folder == nullptr || folder->m_hChild != nullptr) {
        RowsLayout none;
        none.area = none.rows = geo.ItemArea();
        return none;
    }
    return LayoutRows(geo, folder->GetItemCount(), folder->m_nFirstVisible);
}

std::pair<int, int> COutBarCtrl::GetVisibleRange() const {
    const RowsLayout rows = GetRowsLayout();
    return {rows.first, rows.end - 1};
}

OutBarHit COutBarCtrl::HitTestEx(POINT point, int* index) const {
    if (m_folders.empty()) {
        return OUTBAR_HIT_NONE;
    }
    const Geometry geo = GetGeometry();
    const RowsLayout rows = GetRowsLayout();
    if (rows.up && geo.Arrow(true, rows.area).PtInRect(point)) {
        return OUTBAR_HIT_UPARROW;
    }
    if (rows.down && geo.Arrow(false, rows.area).PtInRect(point)) {
        return OUTBAR_HIT_DOWNARROW;
    }
    CRect header;
    for (int i = 0; i < geo.count; ++i) {
        if (geo.Folder(i, header) && header.PtInRect(point)) {
            if (index != nullptr) {
                *index = i;
            }
            return OUTBAR_HIT_FOLDER;
        }
    }
    for (int i = rows.first; i < rows.end; ++i) {
        if (geo.Item(rows.first, i, rows.rows).PtInRect(point)) {
            if (index != nullptr) {
                *index = i;
            }
            return OUTBAR_HIT_ITEM;
        }
    }
    return OUTBAR_HIT_NONE;
}

void COutBarCtrl::OnSize() {
    DropBackCache();
    const CRect area = GetItemAreaRect();
    for (auto& folder : m_folders) {
        if (folder->m_hChild != nullptr) {
            ::SetWindowPos(folder->m_hChild, nullptr, area.left, area.top, area.Width(), area.Height(),
                           SWP_NOZORDER | SWP_NOACTIVATE);
        }
    }
}

void COutBarCtrl::Redraw() {
    if (!m_folders.empty() && ::IsWindow(m_hWnd) && m_pOwner->IsVisible()) {
        m_pOwner->Redraw(nullptr);
    }
}

}  // namespace quill::outbar
