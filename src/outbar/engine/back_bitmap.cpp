/*
 * Turns a skin's background property into a bitmap of the asked size and decides how that bitmap
 * must be put on screen. MakeBackBitmap asks the fill or the image object for a handle, gives it
 * to the result's UniqueBitmap and stores the answer of CarriesAlpha beside it. CarriesAlpha reads
 * the pixels in place for a DIB section, or through a copy for another bitmap, and leaves the
 * verdict to one shared scan. A failure on the way ends in an empty bitmap or in "opaque".
 */
#include "outbar/engine/back_bitmap.h"

#include <algorithm>
#include <cstdint>
#include <vector>

namespace quill::outbar {
namespace {

// Skin objects return handles as 64-bit integers; going through INT_PTR brings them to pointer
// width first.
HBITMAP AsBitmap(hyper handle) noexcept { return reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(handle)); }

HBITMAP FillBitmap(const frame::FillProperty& prop, const CRect& rect) {
    const auto fill = prop.Value();
    hyper bitmap = 0;
    if (fill == nullptr || FAILED(fill->GetBitmap(rect.ToSkin(), &bitmap))) {
        return nullptr;
    }
    return AsBitmap(bitmap);
}

// The section's transparent colour goes with the request, -1 when the section gives none.
HBITMAP ImageBitmap(const frame::ImageProperty& prop, const CRect& rect) {
    const auto image = prop.Value();
    if (image == nullptr) {
        return nullptr;
    }
    OLE_COLOR transparent = CLR_INVALID;
    if (FAILED(image->get_clrTrans(&transparent))) {
        // Set again after a failure, so that nothing the failed call may have written goes into
        // the request.
        transparent = CLR_INVALID;
    }
    hyper bitmap = 0;
    if (FAILED(image->GetHBitmap(rect.ToSkin(), transparent, &bitmap))) {
        return nullptr;
    }
    return AsBitmap(bitmap);
}

// Premultiplied alpha: some pixel covers what lies beneath, and no colour channel exceeds
// its pixel's alpha.
bool PremultipliedAlpha(const std::uint8_t* bits, std::size_t stride, int width, int height) noexcept {
    bool covers = false;
    for (int y = 0; y < height; ++y) {
        const std::uint8_t* pixel = bits + static_cast<std::size_t>(y) * stride;
        for (int x = 0; x < width; ++x, pixel += 4) {
            const std::uint8_t alpha = pixel[3];
            // One pixel settles it: colour 40 with alpha 0, as GDI leaves it, ends the scan here.
            // A bitmap of zeros passes this test everywhere, and covers turns it down at the end.
            if (pixel[0] > alpha || pixel[1] > alpha || pixel[2] > alpha) {
                return false;
            }
            covers = covers || alpha != 0;
        }
    }
    return covers;
}

}  // namespace

BackBitmap MakeBackBitmap(const OutBarSkin& skin, bool fill, CSize size) {
    // The rectangle starts at 0,0, so the bitmap does not depend on where the bar sits in its
    // window.
    const CRect local(0, 0, size.cx, size.cy);
    BackBitmap back;
    back.bitmap.reset(fill ? FillBitmap(skin.back.color, local) : ImageBitmap(skin.back.image, local));
    back.size = size;
    back.alpha = back.bitmap && CarriesAlpha(back.bitmap.get());
    return back;
}

bool CarriesAlpha(HBITMAP bitmap) {
    DIBSECTION section{};
    // GetObject fills the whole DIBSECTION only for a DIB section. For other bitmaps it fills just
    // the leading BITMAP, which is dsBm, so the checks below hold for both.
    const int got = ::GetObjectW(bitmap, sizeof(section), &section);
    if (got == 0 || section.dsBm.bmBitsPixel != 32 || section.dsBm.bmWidth <= 0 || section.dsBm.bmHeight <= 0) {
        return false;
    }
    const BITMAP& info = section.dsBm;
    if (got == sizeof(DIBSECTION) && info.bmBits != nullptr) {
        return PremultipliedAlpha(static_cast<const std::uint8_t*>(info.bmBits),
                                  static_cast<std::size_t>(info.bmWidthBytes), info.bmWidth, info.bmHeight);
    }
    // A device-dependent bitmap: its bits are read as a 32-bit top-down DIB.
    BITMAPINFO request{};
    request.bmiHeader.biSize = sizeof(request.bmiHeader);
    request.bmiHeader.biWidth = info.bmWidth;
    request.bmiHeader.biHeight = -info.bmHeight;
    request.bmiHeader.biPlanes = 1;
    request.bmiHeader.biBitCount = 32;
    request.bmiHeader.biCompression = BI_RGB;
    // Widened before multiplying, so the product is not worked out in 32-bit LONG.
    std::vector<std::uint8_t> bits(static_cast<std::size_t>(info.bmWidth) * static_cast<std::size_t>(info.bmHeight) *
                                   4);
    const UniqueDC screen(::CreateCompatibleDC(nullptr));
    if (!screen || ::GetDIBits(screen.get(), bitmap, 0, static_cast<UINT>(info.bmHeight), bits.data(), &request,
                               DIB_RGB_COLORS) == 0) {
        return false;
    }
    return PremultipliedAlpha(bits.data(), static_cast<std::size_t>(info.bmWidth) * 4, info.bmWidth, info.bmHeight);
}

}  // namespace quill::outbar
