#pragma once
#include "com/object.h"
#include "skin/image.h"

namespace quill::host {

// An image made from a bitmap handle for drawing on the render surface. It keeps its own copy
// of the pixels, so the caller may free its bitmap.
class RenderImage final : public Object<NotImpl_ITLXRenderImage<>, ITLXRenderImage> {
public:
    static ComPtr<RenderImage> FromBitmap(HBITMAP bitmap);
    STDMETHODIMP GetWidth(LONG* out) override { return SetOut(out, m_picture->Width()); }
    STDMETHODIMP GetHeight(LONG* out) override { return SetOut(out, m_picture->Height()); }
    STDMETHODIMP Draw(ITLXRenderDC* surface, SkinRect dest, SkinRect source, VARIANT_BOOL stretch, OLE_COLOR key,
                      VARIANT_BOOL* result) override;

private:
    ComPtr<Picture> m_picture;
};

}  // namespace quill::host
