#pragma once
#include <windows.h>

#include "module/gfx/gdi.h"
#include "module/gfx/geometry.h"
#include "outbar/engine/skin.h"

namespace quill::outbar {

// The background of the device-context path as a bitmap of one size, made once by the skin
// object and then put on every paint.
struct BackBitmap {
    UniqueBitmap bitmap;
    CSize size;
    // Whether the bitmap carries alpha of its own; one that does not is opaque and is copied.
    bool alpha = false;
};

// The Back/Color fill's bitmap (fill is true) or the Back/Image section's, of size; an empty
// bitmap when the property holds no skin object or the object makes none.
BackBitmap MakeBackBitmap(const OutBarSkin& skin, bool fill, CSize size);

// Whether a bitmap is to be blended with its own alpha. Skin objects draw with GDI, which
// leaves the alpha byte of a 32-bit bitmap at 0: read as alpha, such a bitmap would add
// itself onto what lies beneath instead of covering it. So a bitmap carries alpha only when
// it is 32-bit and its alpha is premultiplied alpha (AlphaBlend's form): not 0 everywhere,
// and never below a colour channel of its pixel. Any other bitmap is opaque and is copied;
// that includes a GDI fill under a picture that was blended onto it.
bool CarriesAlpha(HBITMAP bitmap);

}  // namespace quill::outbar
