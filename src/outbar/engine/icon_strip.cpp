/*
 * Loads a strip image through GDI+ once and cuts single frames out of it on request. The
 * constructor settles the frame size, and Frame returns null when that size or the image is
 * missing. GDI+ must be running while these objects are in use.
 */
#include "outbar/engine/icon_strip.h"

#include <algorithm>
#include <gdiplus.h>

namespace quill::outbar {

IconStrip::IconStrip(const std::wstring& path, int frameCount, bool horizontal)
    : m_count(frameCount), m_horizontal(horizontal) {
    if (frameCount <= 0 || path.empty()) {
        return;
    }
    m_image = std::make_unique<Gdiplus::Image>(path.c_str(), FALSE);
    // A GDI+ constructor reports failure only through its status; dropping the image leaves the
    // frame size at 0.
    if (m_image->GetLastStatus() != Gdiplus::Ok) {
        m_image.reset();
        return;
    }
    const int width = static_cast<int>(m_image->GetWidth());
    const int height = static_cast<int>(m_image->GetHeight());
    // Whole division: a strip 100 wide with 3 frames gives 33 each, and more frames than pixels
    // gives 0.
    m_frame = horizontal ? CSize(width / frameCount, height) : CSize(width, height / frameCount);
}

IconStrip::~IconStrip() = default;

UniqueBitmap IconStrip::Frame(int index) const {
    if (m_image == nullptr || m_frame.cx <= 0 || m_frame.cy <= 0) {
        return {};
    }
    // An image exists only when the count is at least 1, so the range is never reversed.
    index = std::clamp(index, 0, m_count - 1);
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDib32(m_frame.cx, m_frame.cy, &bits));
    if (!bitmap || bits == nullptr) {
        return {};
    }
    // GDI+ draws straight into the section's bits, which start transparent.
    Gdiplus::Bitmap target(m_frame.cx, m_frame.cy, m_frame.cx * 4, PixelFormat32bppPARGB, static_cast<BYTE*>(bits));
    Gdiplus::Graphics graphics(&target);
    // Frame 2 of a horizontal strip with 16-pixel frames starts at x 32.
    const int x = m_horizontal ? index * m_frame.cx : 0;
    const int y = m_horizontal ? 0 : index * m_frame.cy;
    graphics.DrawImage(m_image.get(), Gdiplus::Rect(0, 0, m_frame.cx, m_frame.cy), x, y, m_frame.cx, m_frame.cy,
                       Gdiplus::UnitPixel);
    return bitmap;
}

}  // namespace quill::outbar
