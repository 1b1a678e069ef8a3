#include "skin/render_image.h"

#include "skin/drawing.h"
#include "skin/surface.h"

namespace quill::host {

ComPtr<RenderImage> RenderImage::FromBitmap(HBITMAP bitmap) {
    ComPtr<Picture> picture = Picture::FromBitmap(bitmap);
    if (!picture) {
        return nullptr;
    }
    auto image = Make<RenderImage>();
    image->m_picture = std::move(picture);
    return image;
}

// A key colour of 0 means none; otherwise its pixels stay transparent. Without stretching the
// source keeps its size at the target's top-left corner.
HRESULT RenderImage::Draw(ITLXRenderDC* surface, SkinRect dest, SkinRect source, VARIANT_BOOL stretch, OLE_COLOR key,
                          VARIANT_BOOL* result) {
    const HDC dc = SurfaceDc(surface);
    if (dc == nullptr) {
        return SetOut(result, VARIANT_FALSE);
    }
    const RECT s = ToRect(source);
    RECT d = ToRect(dest);
    if (!IsTrue(stretch)) {
        d.right = d.left + Width(s);
        d.bottom = d.top + Height(s);
    }
    // Neither 0 nor CLR_INVALID names a colour to key out.
    const bool keyed = key != 0 && key != CLR_INVALID;
    ComPtr<Picture> shown = keyed ? m_picture->KeyedCopy(ToColorRef(key)) : m_picture;
    BlitCell(dc, d, (shown ? shown : m_picture)->Dc(), s, BlitLook{});
    return SetOut(result, VARIANT_TRUE);
}

}  // namespace quill::host
