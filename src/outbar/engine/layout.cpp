#include "outbar/engine/layout.h"

namespace quill::outbar {

bool Geometry::Folder(int index, CRect& out) const noexcept {
    if (index < 0 || index >= count) {
        return false;
    }
    const int h = m.folderHeight;
    if (index <= selected) {
        out = CRect(rc.left, rc.top + index * h, rc.right, rc.top + (index + 1) * h);
    } else {
        out = CRect(rc.left, rc.bottom - (count - index) * h, rc.right, rc.bottom - (count - index - 1) * h);
    }
    return true;
}

CRect Geometry::Inside() const noexcept {
    CRect inside = rc;
    if (count > 0) {
        inside.top = rc.top + (selected + 1) * m.folderHeight - 1;
        inside.bottom = rc.bottom - (count - selected - 1) * m.folderHeight;
    }
    return inside;
}

CRect Geometry::ItemArea() const noexcept {
    CRect area = Inside();
    area.DeflateRect(m.backBorder, m.backBorder);
    return area;
}

CRect Geometry::Item(int first, int index, const CRect& area) const noexcept {
    const int step = m.itemHeight + m.itemSpace;
    const int top = area.top + m.itemSpace + std::max(index - first, 0) * step;
    return CRect(area.left, top, area.right, top + m.itemHeight);
}

CRect Geometry::Arrow(bool up, const CRect& area) const noexcept {
    const int left = area.right - m.arrowSpace - m.arrow.cx;
    const int top = up ? area.top : area.bottom - m.arrow.cy;
    return CRect(CPoint(left, top), m.arrow);
}

RowsLayout LayoutRows(const Geometry& geo, int rowCount, int firstVisible) noexcept {
    RowsLayout out;
    out.area = geo.ItemArea();
    out.rows = out.area;
    out.first = firstVisible;
    out.end = firstVisible;
    if (rowCount <= 0) {
        return out;
    }
    out.up = firstVisible >= 1;
    if (out.up) {
        out.rows.top += geo.m.arrow.cy;
    }
    out.down = firstVisible < rowCount && geo.Item(firstVisible, rowCount - 1, out.rows).bottom > out.rows.bottom;
    if (out.down) {
        out.rows.bottom -= geo.m.arrow.cy;
    }
    while (out.end < rowCount && geo.Item(firstVisible, out.end, out.rows).bottom <= out.rows.bottom) {
        ++out.end;
    }
    return out;
}

}  // namespace quill::outbar
