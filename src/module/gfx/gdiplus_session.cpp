/*
 * Ties one GDI+ start and one shutdown to an object's lifetime, and flattens image files onto
 * opaque black as GDI bitmaps.
 */
#include "module/gfx/gdiplus_session.h"

#include <gdiplus.h>

#include <string>

namespace quill {

GdiplusSession::GdiplusSession() noexcept {
    const Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&m_token, &input, nullptr) != Gdiplus::Ok) {
        // A zero token marks a failed start, so the destructor skips the shutdown.
        m_token = 0;
    }
}

GdiplusSession::~GdiplusSession() {
    if (m_token != 0) {
        Gdiplus::GdiplusShutdown(m_token);
    }
}

HBITMAP OpaqueBitmapFromFile(std::wstring_view path) {
    if (path.empty()) {
        return nullptr;
    }
    // Bitmap needs a null-terminated path, which a string_view does not promise.
    const std::wstring file(path);
    Gdiplus::Bitmap bitmap(file.c_str());
    HBITMAP result = nullptr;
    if (bitmap.GetLastStatus() != Gdiplus::Ok ||
        bitmap.GetHBITMAP(Gdiplus::Color(255, 0, 0, 0), &result) != Gdiplus::Ok) {
        return nullptr;
    }
    return result;
}

}  // namespace quill
