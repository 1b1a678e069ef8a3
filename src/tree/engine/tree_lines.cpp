#include "tree/engine/tree_lines.h"

#include <algorithm>
#include <span>

namespace quill::tree {
namespace {

// On and off lengths in units of the pen's width, as the usual dash styles draw them.
constexpr int kDash[] = {3, 1};
constexpr int kDot[] = {1, 1};
constexpr int kDashDot[] = {3, 1, 1, 1};
constexpr int kDashDotDot[] = {3, 1, 1, 1, 1, 1};

std::span<const int> Pattern(int style) {
    switch (style) {
        case 1:
            return kDash;
        case 2:
            return kDot;
        case 3:
            return kDashDot;
        case 4:
            return kDashDotDot;
        default:
            return {};
    }
}

}  // namespace

void LinePainter::Draw(bool vertical, int at, int from, int to) {
    if (from > to) {
        std::swap(from, to);
    }
    const int low = vertical ? m_clip.top : m_clip.left;
    const int high = vertical ? m_clip.bottom : m_clip.right;
    const int atLow = vertical ? m_clip.left : m_clip.top;
    const int atHigh = vertical ? m_clip.right : m_clip.bottom;
    if (at < atLow || at >= atHigh) {
        return;
    }
    from = std::max(from, low);
    to = std::min(to, high);
    if (from >= to) {
        return;
    }
    const std::span<const int> pattern = Pattern(m_pen.style);
    if (pattern.empty()) {
        Segment(vertical, at, from, to);
        return;
    }
    int period = 0;
    for (const int length : pattern) {
        period += length * m_pen.width;
    }
    // Start at the pattern's period that holds from.
    int position = from - ((from % period) + period) % period;
    for (std::size_t i = 0; position < to; i = (i + 1) % pattern.size()) {
        const int end = position + pattern[i] * m_pen.width;
        if (i % 2 == 0) {
            const int a = std::max(position, from);
            const int b = std::min(end, to);
            if (a < b) {
                Segment(vertical, at, a, b);
            }
        }
        position = end;
    }
}

void LinePainter::Segment(bool vertical, int at, int from, int to) {
    if (vertical) {
        m_canvas.Line({at, from}, {at, to}, m_pen.color, m_pen.width);
    } else {
        m_canvas.Line({from, at}, {to, at}, m_pen.color, m_pen.width);
    }
}

}  // namespace quill::tree
