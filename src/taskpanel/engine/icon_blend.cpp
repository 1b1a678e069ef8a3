/*
 * Draws an icon by selecting it into a memory context and blending that onto the borrowed one; if
 * a context cannot be had, nothing is drawn.
 */
#include "taskpanel/engine/icon_blend.h"

#include "module/gfx/gdi.h"

namespace quill::taskpanel {

void BlendIcon(Canvas& canvas, HBITMAP icon, const CRect& dest) {
    if (icon == nullptr || dest.IsRectEmpty()) {
        return;
    }
    const Canvas::Borrowed borrowed(canvas, dest);
    if (!borrowed) {
        return;
    }
    UniqueDC memory(::CreateCompatibleDC(borrowed.dc()));
    if (!memory) {
        return;
    }
    // Declared after the memory context, so the icon is deselected before that context is deleted.
    const SelectScope select(memory.get(), icon);
    const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
    ::AlphaBlend(borrowed.dc(), dest.left, dest.top, dest.Width(), dest.Height(), memory.get(), 0, 0, dest.Width(),
                 dest.Height(), blend);
}

}  // namespace quill::taskpanel
