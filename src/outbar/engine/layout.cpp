/*
 * Works out where headers, rows and arrows go from the control rectangle, the counts and the
 * sizes, without keeping any state. LayoutRows builds on the Geometry methods: it takes the item
 * area, cuts off the arrows that are needed, then counts the rows that fit.
 */
#include "outbar/engine/layout.h"

namespace quill::outbar {

// Sizes reach 32767 and -32768, counts and rectangles any 32-bit value: each side is worked
// out in 64 bits and held to the 32-bit range, so that the layout saturates where it would
// overflow and is unchanged everywhere else.

bool Geometry::Folder(int index, CRect& out) const noexcept {
    if (index < 0 || index >= count) {
        return false;
    }
    const long long h = m.folderHeight;
    if (index <= selected) {
        out = CRect(rc.left, SaturatedLong(rc.top + index * h), rc.right, SaturatedLong(rc.top + (index + 1LL) * h));
    } else {
        // With 5 folders, folder 1 open, headers 20 high and a control from 0 to 400, header 2 has
        // below = 3 and spans 340 to 360.
        const long long below = count - index;  // this header and those under it
        out =
            CRect(rc.left, SaturatedLong(rc.bottom - below * h), rc.right, SaturatedLong(rc.bottom - (below - 1) * h));
    }
    return true;
}

CRect Geometry::Inside() const noexcept {
    CRect inside = rc;
    if (count > 0) {
        const long long h = m.folderHeight;
        // In the same example the inside runs from 39 to 340, ending where header 2 begins.
        inside.top = SaturatedLong(rc.top + (selected + 1LL) * h - 1);
        inside.bottom = SaturatedLong(rc.bottom - (static_cast<long long>(count) - selected - 1) * h);
    }
    return inside;
}

CRect Geometry::ItemArea() const noexcept {
    CRect area = Inside();
    area.DeflateRect(m.backBorder, m.backBorder);
    return area;
}

CRect Geometry::Item(int first, int index, const CRect& area) const noexcept {
    const long long step = static_cast<long long>(m.itemHeight) + m.itemSpace;
    // Row 5 with first 3, height 30 and space 5 lies two steps of 35 down: 75 below the area's
    // top, counting the leading space.
    const long long before = std::max(static_cast<long long>(index) - first, 0LL);
    const LONG top = SaturatedLong(area.top + static_cast<long long>(m.itemSpace) + before * step);
    return CRect(area.left, top, area.right, AddLong(top, m.itemHeight));
}

CRect Geometry::Arrow(bool up, const CRect& area) const noexcept {
    const LONG left = SaturatedLong(static_cast<long long>(area.right) - m.arrowSpace - m.arrow.cx);
    const LONG top = up ? area.top : SubLong(area.bottom, m.arrow.cy);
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
        out.rows.top = AddLong(out.rows.top, geo.m.arrow.cy);
    }
    // Tested after the up arrow has taken its height, because that pushes the last row down.
    out.down = firstVisible < rowCount && geo.Item(firstVisible, rowCount - 1, out.rows).bottom > out.rows.bottom;
    if (out.down) {
        out.rows.bottom = SubLong(out.rows.bottom, geo.m.arrow.cy);
    }
    // Only whole rows count. In an area of 100 with arrows 16 high, four such rows from first 0
    // end at 35, 70, 105 and 140: the down arrow shows, 84 remains, and end is 2.
    while (out.end < rowCount && geo.Item(firstVisible, out.end, out.rows).bottom <= out.rows.bottom) {
        ++out.end;
    }
    return out;
}

}  // namespace quill::outbar
