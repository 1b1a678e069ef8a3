/*
 * Decodes an image file through GDI+ and copies its pixels into a 32-bit DIB that the caller owns.
 * An unreadable or zero-sized image, a failed DIB or a failed lock gives an empty result.
 */
#include <windows.h>
#include <gdiplus.h>

#include "taskpanel/engine/image_file.h"

#include <cstring>

namespace quill::taskpanel {

UniqueBitmap LoadPremultipliedBitmap(const std::wstring& path) {
    Gdiplus::Bitmap image(path.c_str(), FALSE);
    if (image.GetLastStatus() != Gdiplus::Ok || image.GetWidth() == 0 || image.GetHeight() == 0) {
        return {};
    }
    const int width = static_cast<int>(image.GetWidth());
    const int height = static_cast<int>(image.GetHeight());
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDib32(width, height, &bits));
    if (!bitmap || bits == nullptr) {
        return {};
    }
    Gdiplus::BitmapData data{};
    Gdiplus::Rect whole(0, 0, width, height);
    if (image.LockBits(&whole, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
        return {};
    }
    // Copied row by row because the two layouts can differ: the DIB's rows are packed at width * 4
    // bytes, while the locked rows lie Stride bytes apart.
    for (int y = 0; y < height; ++y) {
        std::memcpy(static_cast<BYTE*>(bits) + static_cast<size_t>(y) * width * 4,
                    static_cast<const BYTE*>(data.Scan0) + static_cast<ptrdiff_t>(y) * data.Stride,
                    static_cast<size_t>(width) * 4);
    }
    image.UnlockBits(&data);
    ::GdiFlush();
    return bitmap;
}

}  // namespace quill::taskpanel
