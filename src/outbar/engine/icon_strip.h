#pragma once
#include <windows.h>

#include <memory>
#include <string>

#include "module/gfx/gdi.h"
#include "module/gfx/geometry.h"

namespace Gdiplus {
class Image;
}

namespace quill::outbar {

// A row's icon strip: frames of one size, side by side or stacked, in one image file.
class IconStrip {
public:
    // A file that cannot be read gives frames of size 0; a count of 0 or less, no frames.
    IconStrip(const std::wstring& path, int frameCount, bool horizontal);
    ~IconStrip();
    IconStrip(const IconStrip&) = delete;
    IconStrip& operator=(const IconStrip&) = delete;

    CSize FrameSize() const noexcept { return m_frame; }
    // The frame as a 32-bit bitmap with premultiplied alpha; null when there is none.
    UniqueBitmap Frame(int index) const;

private:
    std::unique_ptr<Gdiplus::Image> m_image;
    int m_count;
    bool m_horizontal;
    CSize m_frame;
};

}  // namespace quill::outbar
