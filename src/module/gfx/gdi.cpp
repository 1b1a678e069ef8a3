#include "module/gfx/gdi.h"

#include <cstdarg>
#include <cwchar>

namespace quill {

CMemDCHelper::CMemDCHelper(HDC target, const RECT& rect) noexcept : m_hTargetDC(target), m_rect(rect) {
    m_hMemDC = ::CreateCompatibleDC(target);
    m_hBitmap = ::CreateCompatibleBitmap(target, rect.right - rect.left, rect.bottom - rect.top);
    if (m_hMemDC != nullptr && m_hBitmap != nullptr) {
        m_hOldBitmap = ::SelectObject(m_hMemDC, m_hBitmap);
    }
}

CMemDCHelper::~CMemDCHelper() {
    if (m_hOldBitmap != nullptr) {
        ::BitBlt(m_hTargetDC, m_rect.left, m_rect.top, m_rect.right - m_rect.left, m_rect.bottom - m_rect.top, m_hMemDC,
                 0, 0, SRCCOPY);
        ::SelectObject(m_hMemDC, m_hOldBitmap);
    }
    if (m_hBitmap != nullptr) {
        ::DeleteObject(m_hBitmap);
    }
    if (m_hMemDC != nullptr) {
        ::DeleteDC(m_hMemDC);
    }
}

MeasureDC::MeasureDC(const LOGFONTW* font, HGDIOBJ fallback) noexcept
    : m_dc(::CreateCompatibleDC(nullptr)),
      m_font(font != nullptr ? ::CreateFontIndirectW(font) : nullptr),
      m_select(m_dc.get(), m_font ? static_cast<HGDIOBJ>(m_font.get()) : fallback) {}

std::wstring& FormatStringV(std::wstring& out, const wchar_t* format, va_list args) {
    constexpr size_t kCapacity = 255;
    wchar_t buffer[kCapacity] = {};
    const int length = std::vswprintf(buffer, kCapacity, format, args);
    // Output that does not fit is cut at the buffer's end. C libraries differ in what they
    // answer then (a negative number, or the length that the whole output would have had),
    // so the length is only taken when it lies inside the buffer.
    const size_t kept = length >= 0 && static_cast<size_t>(length) < kCapacity ? static_cast<size_t>(length)
                                                                               : ::wcsnlen(buffer, kCapacity - 1);
    out.assign(buffer, kept);
    return out;
}

std::wstring& FormatString(std::wstring& out, const wchar_t* format, ...) {
    va_list args;
    va_start(args, format);
    FormatStringV(out, format, args);
    va_end(args);
    return out;
}

HBITMAP CreateDib32(int width, int height, void** bits) noexcept {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = width;
    info.bmiHeader.biHeight = -height;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    info.bmiHeader.biCompression = BI_RGB;
    void* unused = nullptr;
    return ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, bits ? bits : &unused, nullptr, 0);
}

}  // namespace quill
