/*
 * Draws straight horizontal and vertical lines with one GDI+ pen that lives as long as the
 * painter. The constructor saves the context's viewport origin and sets it to zero, Draw cuts a
 * line to the clip and adds the saved origin to its coordinates, and the destructor puts the
 * origin back. Until then, anything else drawn on the same context lands without that offset.
 */
#include "tree/engine/tree_lines.h"

#include <algorithm>
#include <gdiplus.h>

#include "tree/engine/tree_owner.h"

namespace quill::tree {
namespace {

// The dash styles of the LineStyle setting, in its order; their periods in pen widths.
constexpr Gdiplus::DashStyle kStyles[] = {Gdiplus::DashStyleSolid, Gdiplus::DashStyleDash, Gdiplus::DashStyleDot,
                                          Gdiplus::DashStyleDashDot, Gdiplus::DashStyleDashDotDot};
// Same order as kStyles. A dash is three widths, a dot and a gap one each, so DashDot is 3 + 1 + 1
// + 1 = 6.
constexpr int kPeriods[] = {1, 4, 2, 6, 8};

}  // namespace

struct LinePainter::Drawing {
    Drawing(HDC dc, COLORREF color, float width)
        : graphics(dc), pen(::Gdiplus::Color(255, GetRValue(color), GetGValue(color), GetBValue(color)), width) {}
    ::Gdiplus::Graphics graphics;
    ::Gdiplus::Pen pen;
};

LinePainter::LinePainter(HDC dc, const TreeSettings& settings, const CRect& clip) : m_dc(dc), m_clip(clip) {
    ::GetViewportOrgEx(dc, &m_origin);
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    const int width = std::max(1, settings.lineSize);
    const int style = (settings.lineStyle >= 0 && settings.lineStyle < 5) ? settings.lineStyle : 0;
    m_drawing = std::make_unique<Drawing>(dc, settings.lineColor, static_cast<float>(width));
    m_drawing->pen.SetDashStyle(kStyles[style]);
    m_period = style == 0 ? 1 : kPeriods[style] * width;
}

LinePainter::~LinePainter() {
    // The GDI+ objects go first, while the context still has the origin they were made with.
    m_drawing.reset();
    ::SetViewportOrgEx(m_dc, m_origin.x, m_origin.y, nullptr);
}

void LinePainter::Draw(bool vertical, long long at, long long from, long long to) {
    if (from > to) {
        std::swap(from, to);
    }
    const long long low = vertical ? m_clip.top : m_clip.left;
    const long long high = vertical ? m_clip.bottom : m_clip.right;
    const long long atLow = vertical ? m_clip.left : m_clip.top;
    const long long atHigh = vertical ? m_clip.right : m_clip.bottom;
    if (at < atLow - m_period || at > atHigh + m_period || to < low || from > high) {
        return;
    }
    // Whole periods off the front keep the pattern's phase; the end only needs to pass the clip.
    if (from < low - m_period) {
        // With a period of 8, low at 100 and from at 3: 97 / 8 * 8 - 8 = 88, so the line starts at
        // 91, eleven whole periods on and still ahead of the clip.
        from += (low - from) / m_period * m_period - m_period;
    }
    to = std::min(to, high + 1);
    const long long along = vertical ? m_origin.y : m_origin.x;
    const auto f = static_cast<::Gdiplus::REAL>(from + along);
    const auto t = static_cast<::Gdiplus::REAL>(to + along);
    const auto a = static_cast<::Gdiplus::REAL>(at + (vertical ? m_origin.x : m_origin.y));
    if (vertical) {
        m_drawing->graphics.DrawLine(&m_drawing->pen, a, f, a, t);
    } else {
        m_drawing->graphics.DrawLine(&m_drawing->pen, f, a, t, a);
    }
}

}  // namespace quill::tree
