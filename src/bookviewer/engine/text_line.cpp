#include "bookviewer/engine/text_line.h"

#include <algorithm>

#include "bookviewer/engine/line_breaker.h"

namespace quill::bookviewer {
namespace {

// Character rectangles are measured on a rectangle wide enough for any line.
const CRect kCharMeasureRect(0, 0, 3000, 100);

}  // namespace

void CTextLine::Draw(HDC dc, int x, int y, CSize text) const {
    // A page lower than one line still shows its one line, cut at the bottom.
    CRect rect(x, y, text.cx, std::max<LONG>(text.cy, y + m_rect.Height()));
    ::DrawTextW(dc, m_text.c_str(), static_cast<int>(m_text.size()), &rect, kDrawFlags);
}

// Character i spans from the right edge of the text before it to the right edge of the text
// up to it; both halves of a surrogate pair get the pair's rectangle.
void CTextLine::BuildCharRects(HDC dc) {
    if (!m_charRects.empty()) {
        return;
    }
    const int size = static_cast<int>(m_text.size());
    m_charRects.reserve(size);
    int left = 0;
    for (int i = 0; i < size;) {
        const int end = NextBoundary(m_text, i);
        CRect measured = kCharMeasureRect;
        ::DrawTextW(dc, m_text.c_str(), end, &measured, kMeasureFlags);
        const CRect rect(left, measured.top, measured.right, measured.bottom);
        for (; i < end; ++i) {
            m_charRects.push_back(rect);
        }
        left = measured.right;
    }
}

void CTextLine::SetSelected(bool selected) noexcept {
    m_selected = selected;
    m_selRect = m_rect;
}

void CTextLine::SelectAll() noexcept {
    m_selRect = m_rect;
    m_selStart = 0;
    m_selEnd = static_cast<int>(m_text.size());
}

// The character under x; beside the text, the nearest one. A start never points at the
// second half of a pair and an (inclusive) end never at the first.
CTextLine::Hit CTextLine::HitChar(int x, bool asEnd) const noexcept {
    Hit hit;
    if (m_charRects.empty()) {
        return hit;
    }
    const int last = static_cast<int>(m_charRects.size()) - 1;
    if (x < m_charRects.front().left) {
        hit.index = 0;
    } else if (x > m_charRects.back().right) {
        hit.index = last;
    } else {
        for (int i = last; i >= 0; --i) {
            if (m_charRects[i].left <= x && x <= m_charRects[i].right) {
                hit.index = i;
                break;
            }
        }
    }
    if (hit.index < 0) {
        return hit;
    }
    hit.index = SnapBack(m_text, hit.index);
    if (asEnd) {
        hit.index = NextBoundary(m_text, hit.index) - 1;
    }
    hit.rect = m_charRects[hit.index];
    return hit;
}

void CTextLine::SelectRange(POINT press, POINT current) {
    SetSelected(true);
    const bool pressIn = m_rect.PtInRect(press);
    const bool currentIn = m_rect.PtInRect(current);
    const int length = static_cast<int>(m_text.size());
    if (pressIn && currentIn) {
        const Hit probeA = HitChar(press.x, false);
        const Hit probeB = HitChar(current.x, false);
        const bool forward = probeA.rect.left <= probeB.rect.left;
        const Hit a = HitChar(forward ? press.x : current.x, false);
        const Hit b = HitChar(forward ? current.x : press.x, true);
        m_selRect.left = a.rect.left;
        m_selRect.right = b.rect.right;
        m_selStart = a.index;
        m_selEnd = b.index;
    } else if (pressIn) {
        if (current.y < press.y) {
            const Hit a = HitChar(press.x, true);
            m_selRect.right = a.rect.right;
            m_selStart = 0;
            m_selEnd = a.index;
        } else {
            const Hit a = HitChar(press.x, false);
            m_selRect.left = a.rect.left;
            m_selStart = a.index;
            m_selEnd = length;
        }
    } else if (currentIn) {
        if (current.y < press.y) {
            const Hit b = HitChar(current.x, false);
            m_selRect.left = b.rect.left;
            m_selStart = b.index;
            m_selEnd = length;
        } else {
            const Hit b = HitChar(current.x, true);
            m_selRect.right = b.rect.right;
            m_selStart = 0;
            m_selEnd = b.index;
        }
    }
}

// The end is inclusive: a start equal to the end is the one character that the selection
// rectangle covers.
std::wstring CTextLine::GetSelectedText() const {
    // A line without character rectangles has no index: its range runs from its start.
    const int start = std::max(m_selStart, 0);
    const int end = std::min(m_selEnd, static_cast<int>(m_text.size()) - 1);
    if (start > end) {
        return {};
    }
    return m_text.substr(start, end - start + 1);
}

}  // namespace quill::bookviewer
