#pragma once
#include <windows.h>

#include <string>
#include <utility>

#include "module/handle.h"

namespace quill {

using UniqueGdiObject = UniqueHandle<SimpleHandleTraits<HGDIOBJ, ::DeleteObject>>;
using UniqueBitmap = UniqueHandle<SimpleHandleTraits<HBITMAP, ::DeleteObject>>;
using UniqueFont = UniqueHandle<SimpleHandleTraits<HFONT, ::DeleteObject>>;
using UniqueBrush = UniqueHandle<SimpleHandleTraits<HBRUSH, ::DeleteObject>>;
using UniquePen = UniqueHandle<SimpleHandleTraits<HPEN, ::DeleteObject>>;
using UniqueRegion = UniqueHandle<SimpleHandleTraits<HRGN, ::DeleteObject>>;
using UniqueDC = UniqueHandle<SimpleHandleTraits<HDC, ::DeleteDC>>;
using UniqueIcon = UniqueHandle<SimpleHandleTraits<HICON, ::DestroyIcon>>;

// Selects an object into a device context for a scope and puts the previous one back, so
// that the object is never deleted while it is selected.
class SelectScope {
public:
    SelectScope(HDC dc, HGDIOBJ object) noexcept : m_dc(dc), m_old(object ? ::SelectObject(dc, object) : nullptr) {}
    ~SelectScope() {
        if (m_old != nullptr) {
            ::SelectObject(m_dc, m_old);
        }
    }
    SelectScope(const SelectScope&) = delete;
    SelectScope& operator=(const SelectScope&) = delete;

private:
    HDC m_dc;
    HGDIOBJ m_old;
};

// Saves a device context's state (origin, clip, selected objects, modes) for a scope.
class SavedDC {
public:
    explicit SavedDC(HDC dc) noexcept : m_dc(dc), m_saved(::SaveDC(dc)) {}
    ~SavedDC() {
        if (m_saved != 0) {
            ::RestoreDC(m_dc, m_saved);
        }
    }
    SavedDC(const SavedDC&) = delete;
    SavedDC& operator=(const SavedDC&) = delete;

private:
    HDC m_dc;
    int m_saved;
};

// A window's device context for drawing outside a paint call, released at the end of the
// scope. A context that could not be had stays null and is not released.
class CDCHelper {
public:
    CDCHelper(HWND window, BOOL wholeWindow) noexcept
        : m_hDC(wholeWindow ? ::GetWindowDC(window) : ::GetDC(window)), m_hWnd(window), m_bWindowDC(wholeWindow) {}
    virtual ~CDCHelper() {
        if (m_hDC != nullptr) {
            ::ReleaseDC(m_hWnd, m_hDC);
            m_hDC = nullptr;
        }
    }
    CDCHelper(const CDCHelper&) = delete;
    CDCHelper& operator=(const CDCHelper&) = delete;

    HDC* GetHDCPtr() noexcept { return &m_hDC; }
    HDC Get() const noexcept { return m_hDC; }

private:
    HDC m_hDC;
    HWND m_hWnd;
    BOOL m_bWindowDC;
};

// A memory device context over a rectangle of a target, copied back onto that rectangle at
// the end of the scope. Its point (0, 0) is the rectangle's top-left corner.
class CMemDCHelper {
public:
    CMemDCHelper(HDC target, const RECT& rect) noexcept;
    ~CMemDCHelper();
    CMemDCHelper(const CMemDCHelper&) = delete;
    CMemDCHelper& operator=(const CMemDCHelper&) = delete;

    HDC GetMemDC() const noexcept { return m_hMemDC; }

private:
    HBITMAP m_hBitmap = nullptr;
    HGDIOBJ m_hOldBitmap = nullptr;
    HDC m_hTargetDC;
    HDC m_hMemDC = nullptr;
    RECT m_rect;
};

// A memory device context with a font selected, for measuring text without a window (the
// book's layout worker has one of its own). Without a font, or when the font cannot be
// made, it takes the fallback stock object, or keeps the context's own font without one.
class MeasureDC {
public:
    explicit MeasureDC(const LOGFONTW* font, HGDIOBJ fallback = nullptr) noexcept;
    MeasureDC(const MeasureDC&) = delete;
    MeasureDC& operator=(const MeasureDC&) = delete;
    // Null when no context could be had.
    HDC get() const noexcept { return m_dc.get(); }

private:
    UniqueDC m_dc;
    UniqueFont m_font;
    SelectScope m_select;  // last, so that the font is deselected before it is deleted
};

// printf-style formatting into a buffer of 255 characters.
std::wstring& FormatStringV(std::wstring& out, const wchar_t* format, va_list args);
std::wstring& FormatString(std::wstring& out, const wchar_t* format, ...);

// A 32-bit top-down DIB section; bits may be null.
HBITMAP CreateDib32(int width, int height, void** bits = nullptr) noexcept;

}  // namespace quill
