#pragma once
#include <windows.h>

#include <climits>

#include "QuillAll.h"

namespace quill::host {

inline RECT ToRect(const SkinRect& r) { return RECT{r.left, r.top, r.right, r.bottom}; }
inline SkinRect ToSkinRect(const RECT& r) { return SkinRect{r.left, r.top, r.right, r.bottom}; }
// Skin files may carry any 32-bit value: lengths and sums saturate at the 32-bit range.
inline LONG Saturate(long long value) {
    return value > LONG_MAX ? LONG_MAX : value < LONG_MIN ? LONG_MIN : static_cast<LONG>(value);
}
inline LONG Add(LONG a, LONG b) { return Saturate(static_cast<long long>(a) + b); }
inline LONG Sub(LONG a, LONG b) { return Saturate(static_cast<long long>(a) - b); }
inline int Width(const RECT& r) { return Sub(r.right, r.left); }
inline int Height(const RECT& r) { return Sub(r.bottom, r.top); }
inline COLORREF ToColorRef(OLE_COLOR color) { return COLORREF(color & 0x00FFFFFF); }

// A linear gradient from start to end; rotation 0 runs left to right, 90 top to bottom
// (other angles take the nearer of the two). Equal colours fill solid.
void FillGradient(HDC dc, const RECT& rect, OLE_COLOR start, OLE_COLOR end, long rotation);

// How a picture's cells land on a target. Key colours are taken out of a picture beforehand
// (see Picture::KeyedCopy): the picture's own alpha decides what shows.
struct BlitLook {
    BYTE opacity = 255;  // constant alpha on top of the picture's own
};

// Blends src (a cell of the 32-bit premultiplied bitmap selected into srcDc) onto dst, scaled
// to fit.
void BlitCell(HDC dst, const RECT& dstRect, HDC srcDc, const RECT& srcRect, const BlitLook& look);

// Copies src onto dst repeated at its natural size (for edges that do not stretch).
void TileCell(HDC dst, const RECT& dstRect, HDC srcDc, const RECT& srcRect, const BlitLook& look);

// Nine-grid: the borders keep their widths, the middle parts stretch or tile.
struct NineGrid {
    RECT source{};  // the section in the picture
    RECT border{};  // left, top, right, bottom widths
    bool stretchLeft = true, stretchRight = true, stretchTop = true, stretchBottom = true, stretchClient = true;
};
void DrawNineGrid(HDC dst, const RECT& dstRect, HDC srcDc, const NineGrid& grid, const BlitLook& look);

}  // namespace quill::host
