#pragma once
#include <windows.h>

#include <algorithm>
#include <climits>

#include "QuillAll.h"

namespace quill {

// Coordinates come from hosts, skins and callers that may give any 32-bit value. Sums and
// differences of them are taken wide and held to the 32-bit range, so that arithmetic on
// extreme rectangles saturates instead of overflowing.
constexpr LONG SaturatedLong(long long value) noexcept {
    return static_cast<LONG>(std::clamp<long long>(value, LONG_MIN, LONG_MAX));
}
constexpr LONG AddLong(LONG a, LONG b) noexcept { return SaturatedLong(static_cast<long long>(a) + b); }
constexpr LONG SubLong(LONG a, LONG b) noexcept { return SaturatedLong(static_cast<long long>(a) - b); }

// The sides are assigned in the constructors' bodies rather than by initialising the base
// aggregate: the static analyser in use does not follow a base's aggregate initialisation.
class CPoint : public POINT {
public:
    constexpr CPoint() noexcept : CPoint(0, 0) {}
    constexpr CPoint(LONG px, LONG py) noexcept : POINT() {
        x = px;
        y = py;
    }
    constexpr explicit CPoint(const POINT& p) noexcept : CPoint(p.x, p.y) {}
    constexpr bool operator==(const CPoint& o) const noexcept { return x == o.x && y == o.y; }
    constexpr CPoint operator+(const CPoint& o) const noexcept { return {AddLong(x, o.x), AddLong(y, o.y)}; }
    constexpr CPoint operator-(const CPoint& o) const noexcept { return {SubLong(x, o.x), SubLong(y, o.y)}; }
};

class CSize : public SIZE {
public:
    constexpr CSize() noexcept : CSize(0, 0) {}
    constexpr CSize(LONG w, LONG h) noexcept : SIZE() {
        cx = w;
        cy = h;
    }
    constexpr bool operator==(const CSize& o) const noexcept { return cx == o.cx && cy == o.cy; }
};

// A RECT with the usual arithmetic. Right and bottom are exclusive.
class CRect : public RECT {
public:
    constexpr CRect() noexcept : CRect(0, 0, 0, 0) {}
    constexpr CRect(LONG l, LONG t, LONG r, LONG b) noexcept : RECT() {
        left = l;
        top = t;
        right = r;
        bottom = b;
    }
    constexpr CRect(const RECT& r) noexcept  // NOLINT(google-explicit-constructor)
        : CRect(r.left, r.top, r.right, r.bottom) {}
    constexpr CRect(CPoint origin, CSize size) noexcept
        : CRect(origin.x, origin.y, AddLong(origin.x, size.cx), AddLong(origin.y, size.cy)) {}
    static constexpr CRect FromSkin(const SkinRect& r) noexcept { return {r.left, r.top, r.right, r.bottom}; }

    constexpr LONG Width() const noexcept { return SubLong(right, left); }
    constexpr LONG Height() const noexcept { return SubLong(bottom, top); }
    constexpr CSize Size() const noexcept { return {Width(), Height()}; }
    constexpr CPoint TopLeft() const noexcept { return {left, top}; }
    constexpr CPoint BottomRight() const noexcept { return {right, bottom}; }
    // Empty when it has no area, also when its sides are inverted.
    constexpr bool IsRectEmpty() const noexcept { return right <= left || bottom <= top; }
    constexpr bool IsRectNull() const noexcept { return left == 0 && top == 0 && right == 0 && bottom == 0; }
    constexpr bool PtInRect(const POINT& p) const noexcept {
        return p.x >= left && p.x < right && p.y >= top && p.y < bottom;
    }
    constexpr bool operator==(const CRect& o) const noexcept {
        return left == o.left && top == o.top && right == o.right && bottom == o.bottom;
    }

    constexpr void SetRect(LONG l, LONG t, LONG r, LONG b) noexcept { *this = CRect(l, t, r, b); }
    constexpr void SetRectEmpty() noexcept { *this = CRect(); }
    constexpr void OffsetRect(LONG dx, LONG dy) noexcept {
        left = AddLong(left, dx);
        right = AddLong(right, dx);
        top = AddLong(top, dy);
        bottom = AddLong(bottom, dy);
    }
    constexpr void OffsetRect(const POINT& p) noexcept { OffsetRect(p.x, p.y); }
    constexpr void MoveToXY(LONG x, LONG y) noexcept {
        const LONG width = Width();
        const LONG height = Height();
        *this = CRect(x, y, AddLong(x, width), AddLong(y, height));
    }
    constexpr void DeflateRect(LONG l, LONG t, LONG r, LONG b) noexcept {
        left = AddLong(left, l);
        top = AddLong(top, t);
        right = SubLong(right, r);
        bottom = SubLong(bottom, b);
    }
    constexpr void DeflateRect(LONG dx, LONG dy) noexcept { DeflateRect(dx, dy, dx, dy); }
    constexpr void InflateRect(LONG dx, LONG dy) noexcept {
        left = SubLong(left, dx);
        top = SubLong(top, dy);
        right = AddLong(right, dx);
        bottom = AddLong(bottom, dy);
    }
    constexpr CRect Offset(LONG dx, LONG dy) const noexcept {
        CRect r = *this;
        r.OffsetRect(dx, dy);
        return r;
    }
    // The common part; empty (all zero) when they do not meet.
    constexpr CRect Intersect(const CRect& o) const noexcept {
        const CRect r(std::max(left, o.left), std::max(top, o.top), std::min(right, o.right),
                      std::min(bottom, o.bottom));
        return r.IsRectEmpty() ? CRect() : r;
    }
    constexpr bool Intersects(const CRect& o) const noexcept { return !Intersect(o).IsRectEmpty(); }
    constexpr SkinRect ToSkin() const noexcept { return SkinRect{left, top, right, bottom}; }
};

// The shared rectangle helpers of every engine.
inline SkinRect& CopyToSkinRect(const RECT& rect, SkinRect& out) noexcept {
    out = SkinRect{rect.left, rect.top, rect.right, rect.bottom};
    return out;
}
inline RECT& InitEmptyRect(RECT& rect) noexcept {
    rect = RECT{0, 0, 0, 0};
    return rect;
}
inline bool IsPointInRect(const RECT& rect, POINT point) noexcept { return ::PtInRect(&rect, point) != FALSE; }
inline bool IsRectEqual(const RECT& a, const RECT& b) noexcept {
    return a.left == b.left && a.top == b.top && a.right == b.right && a.bottom == b.bottom;
}

}  // namespace quill
