#pragma once
#include <windows.h>

#include "module/gfx/geometry.h"
#include "outbar/engine/owner.h"

namespace quill::outbar {

// The bar's layout at one moment: the control rectangle, the folder count and selection,
// and the sizes. Everything is arithmetic on these, so a row's place costs the same in a
// folder of ten rows as in one of ten thousand.
struct Geometry {
    CRect rc;
    int count = 0;     // folders
    int selected = 0;  // the open folder
    OutBarMetrics m;

    // Headers 0..selected stack down from the top, the others up from the bottom.
    bool Folder(int index, CRect& out) const noexcept;
    // Between the open folder's header and the next one (one pixel over the open header).
    CRect Inside() const noexcept;
    CRect ItemArea() const noexcept;
    // Row index of a folder scrolled to first, in area; rows before first take first's place.
    CRect Item(int first, int index, const CRect& area) const noexcept;
    CRect Arrow(bool up, const CRect& area) const noexcept;
};

// Where the rows of the open folder go. The up arrow shows when the folder is scrolled; the
// down arrow when the last row does not fit below the up arrow, so that scrolling on until
// it fits brings every row into view; rows are painted only in what both arrows leave.
struct RowsLayout {
    CRect area;  // the item area, where the arrows sit
    CRect rows;  // the item area less the shown arrows
    bool up = false;
    bool down = false;
    int first = 0;
    int end = 0;  // one past the last row shown
};

RowsLayout LayoutRows(const Geometry& geo, int rowCount, int firstVisible) noexcept;

}  // namespace quill::outbar
