#pragma once
#include <windows.h>

#include "module/gfx/canvas.h"

namespace quill::taskpanel {

// A 32-bit premultiplied bitmap blended by its alpha into dest, from the bitmap's top-left
// corner and unscaled, so that a bitmap larger than dest is cut to it. It goes through a
// device context that the canvas lends for dest: on the render surface that is a context of
// dest's size laid on the surface at dest's corner, which needs nothing of the host but the
// surface itself.
void BlendIcon(Canvas& canvas, HBITMAP icon, const CRect& dest);

}  // namespace quill::taskpanel
