/*
 * Owns GDI handles so that they are released with the call their kind needs: DeleteObject for
 * bitmaps, fonts, brushes and pens, DeleteDC for device contexts. A Selection puts the previous
 * object back when it ends, so declare it after the device context and the object it selects; it
 * then ends before either is deleted.
 */
#pragma once
#include <windows.h>

#include <memory>
#include <type_traits>

namespace quill::host {

struct GdiObjectDeleter {
    void operator()(void* object) const { ::DeleteObject(static_cast<HGDIOBJ>(object)); }
};
struct DcDeleter {
    void operator()(HDC dc) const { ::DeleteDC(dc); }
};

template <class H>
using UniqueGdi = std::unique_ptr<std::remove_pointer_t<H>, GdiObjectDeleter>;
using UniqueBitmap = UniqueGdi<HBITMAP>;
using UniqueFont = UniqueGdi<HFONT>;
using UniqueBrush = UniqueGdi<HBRUSH>;
using UniquePen = UniqueGdi<HPEN>;
using UniqueDc = std::unique_ptr<std::remove_pointer_t<HDC>, DcDeleter>;

// Selects an object into a device context for one scope.
class Selection {
public:
    Selection(HDC dc, HGDIOBJ object) : m_dc(dc), m_old(::SelectObject(dc, object)) {}
    Selection(const Selection&) = delete;
    Selection& operator=(const Selection&) = delete;
    ~Selection() { ::SelectObject(m_dc, m_old); }

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// A 32-bit top-down DIB section; bits are BGRA.
struct Dib {
    UniqueBitmap bitmap;
    void* bits = nullptr;
    int width = 0;
    int height = 0;
};
inline Dib CreateDib(int width, int height) {
    Dib dib;
    BITMAPINFO info = {};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    // A negative height puts the top row first in memory: for 20 rows the header holds -20 while
    // Dib::height stays 20.
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    dib.bitmap.reset(::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &dib.bits, nullptr, 0));
    // On failure the size stays 0 by 0 and the bitmap null, which is what callers test.
    if (dib.bitmap) {
        dib.width = width;
        dib.height = height;
    }
    return dib;
}

}  // namespace quill::host
