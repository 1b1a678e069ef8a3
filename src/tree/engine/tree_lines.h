#pragma once
#include <windows.h>

#include "module/gfx/canvas.h"

namespace quill::tree {

struct LinePen {
    COLORREF color;
    int width;
    int style;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
};

// Horizontal and vertical connecting lines, clipped to the client and dashed by drawing
// their segments, so that both painting paths show the same pattern. The pattern is laid
// from the coordinate 0, so that the pieces drawn for neighbouring rows join up.
class LinePainter {
public:
    LinePainter(Canvas& canvas, const LinePen& pen, const CRect& clip) noexcept
        : m_canvas(canvas), m_pen(pen), m_clip(clip) {}

    void Horizontal(int y, int x1, int x2) { Draw(false, y, x1, x2); }
    void Vertical(int x, int y1, int y2) { Draw(true, x, y1, y2); }

private:
    void Draw(bool vertical, int at, int from, int to);
    void Segment(bool vertical, int at, int from, int to);

    Canvas& m_canvas;
    LinePen m_pen;
    CRect m_clip;
};

}  // namespace quill::tree
