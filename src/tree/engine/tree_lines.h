#pragma once
#include <windows.h>

#include <memory>

#include "module/gfx/geometry.h"

namespace quill::tree {

struct TreeSettings;

// Horizontal and vertical connecting lines, drawn with a GDI+ pen of the LineColor,
// LineSize and LineStyle settings over a device context, in the context's logical
// coordinates (its viewport origin is applied here, whatever GDI+ would make of it).
// A line is cut to the clip before it is drawn, by whole periods of its dash pattern, so
// that a line far longer than the client costs no more than the part that is seen and
// keeps the dashes where they would be.
class LinePainter {
public:
    LinePainter(HDC dc, const TreeSettings& settings, const CRect& clip);
    ~LinePainter();
    LinePainter(const LinePainter&) = delete;
    LinePainter& operator=(const LinePainter&) = delete;

    void Horizontal(long long y, long long x1, long long x2) { Draw(false, y, x1, x2); }
    void Vertical(long long x, long long y1, long long y2) { Draw(true, x, y1, y2); }

private:
    struct Drawing;
    void Draw(bool vertical, long long at, long long from, long long to);

    HDC m_dc;
    POINT m_origin{};  // the context's viewport origin, taken off while GDI+ draws
    std::unique_ptr<Drawing> m_drawing;
    CRect m_clip;      // logical
    int m_period = 1;  // of the dash pattern, in pixels
};

}  // namespace quill::tree
