#include "skin/drawing.h"

#include <algorithm>
#include <cstdlib>

namespace quill::host {

void FillGradient(HDC dc, const RECT& rect, OLE_COLOR start, OLE_COLOR end, long rotation) {
    const COLORREF a = ToColorRef(start);
    const COLORREF b = ToColorRef(end);
    if (a == b) {
        HBRUSH brush = ::CreateSolidBrush(a);
        ::FillRect(dc, &rect, brush);
        ::DeleteObject(brush);
        return;
    }
    const long angle = ((rotation % 180) + 180) % 180;
    const bool vertical = angle > 45 && angle < 135;
    TRIVERTEX vertices[2] = {};
    vertices[0].x = rect.left;
    vertices[0].y = rect.top;
    vertices[0].Red = COLOR16(GetRValue(a) << 8);
    vertices[0].Green = COLOR16(GetGValue(a) << 8);
    vertices[0].Blue = COLOR16(GetBValue(a) << 8);
    vertices[0].Alpha = 0xFF00;
    vertices[1].x = rect.right;
    vertices[1].y = rect.bottom;
    vertices[1].Red = COLOR16(GetRValue(b) << 8);
    vertices[1].Green = COLOR16(GetGValue(b) << 8);
    vertices[1].Blue = COLOR16(GetBValue(b) << 8);
    vertices[1].Alpha = 0xFF00;
    GRADIENT_RECT mesh = {0, 1};
    ::GradientFill(dc, vertices, 2, &mesh, 1, vertical ? GRADIENT_FILL_RECT_V : GRADIENT_FILL_RECT_H);
}

void BlitCell(HDC dst, const RECT& d, HDC srcDc, const RECT& s, const BlitLook& look) {
    if (Width(d) <= 0 || Height(d) <= 0 || Width(s) <= 0 || Height(s) <= 0) {
        return;
    }
    BLENDFUNCTION blend = {AC_SRC_OVER, 0, look.opacity, AC_SRC_ALPHA};
    ::AlphaBlend(dst, d.left, d.top, Width(d), Height(d), srcDc, s.left, s.top, Width(s), Height(s), blend);
}

void TileCell(HDC dst, const RECT& d, HDC srcDc, const RECT& s, const BlitLook& look) {
    const long long w = Width(s);
    const long long h = Height(s);
    if (w <= 0 || h <= 0) {
        return;
    }
    // Only the tiles that can show are drawn: the first one inside the target's clip box, on.
    RECT clip{};
    if (::GetClipBox(dst, &clip) == ERROR) {
        return;
    }
    const long long left = d.left + std::max(0LL, (clip.left - static_cast<long long>(d.left)) / w * w);
    const long long top = d.top + std::max(0LL, (clip.top - static_cast<long long>(d.top)) / h * h);
    const long long right = std::min<long long>(d.right, clip.right);
    const long long bottom = std::min<long long>(d.bottom, clip.bottom);
    for (long long y = top; y < bottom; y += h) {
        for (long long x = left; x < right; x += w) {
            const long long cw = std::min(w, d.right - x);
            const long long ch = std::min(h, d.bottom - y);
            BlitCell(dst, RECT{LONG(x), LONG(y), LONG(x + cw), LONG(y + ch)}, srcDc,
                     RECT{s.left, s.top, LONG(s.left + cw), LONG(s.top + ch)}, look);
        }
    }
}

namespace {
void Part(HDC dst, const RECT& d, HDC srcDc, const RECT& s, bool stretch, const BlitLook& look) {
    if (stretch) {
        BlitCell(dst, d, srcDc, s, look);
    } else {
        TileCell(dst, d, srcDc, s, look);
    }
}
}  // namespace

void DrawNineGrid(HDC dst, const RECT& d, HDC srcDc, const NineGrid& g, const BlitLook& look) {
    const RECT& s = g.source;
    const int l = g.border.left, t = g.border.top, r = g.border.right, b = g.border.bottom;
    if (l == 0 && t == 0 && r == 0 && b == 0) {
        Part(dst, d, srcDc, s, g.stretchClient, look);
        return;
    }
    // Columns and rows of source and target: border, middle, border.
    const LONG sx[4] = {s.left, Add(s.left, l), Sub(s.right, r), s.right};
    const LONG sy[4] = {s.top, Add(s.top, t), Sub(s.bottom, b), s.bottom};
    const LONG dx[4] = {d.left, Add(d.left, l), Sub(d.right, r), d.right};
    const LONG dy[4] = {d.top, Add(d.top, t), Sub(d.bottom, b), d.bottom};
    for (int row = 0; row < 3; ++row) {
        for (int col = 0; col < 3; ++col) {
            const RECT src{sx[col], sy[row], sx[col + 1], sy[row + 1]};
            const RECT dest{dx[col], dy[row], dx[col + 1], dy[row + 1]};
            bool stretch = true;
            if (row == 1 && col == 1) {
                stretch = g.stretchClient;
            } else if (row == 1) {
                stretch = col == 0 ? g.stretchLeft : g.stretchRight;
            } else if (col == 1) {
                stretch = row == 0 ? g.stretchTop : g.stretchBottom;
            }
            Part(dst, dest, srcDc, src, stretch, look);
        }
    }
}

}  // namespace quill::host
