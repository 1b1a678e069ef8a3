#include "skin/fill_color.h"

#include "com/gdi.h"
#include "skin/drawing.h"
#include "skin/surface.h"

namespace quill::host {

void FillColor::Paint(HDC dc, const RECT& rect) const { FillGradient(dc, rect, m_start, m_end, m_rotation); }

HRESULT FillColor::Draw(hyper dc, SkinRect rect, VARIANT_BOOL* result) {
    if (dc == 0) {
        return SetOut(result, VARIANT_FALSE);
    }
    Paint(reinterpret_cast<HDC>(dc), ToRect(rect));
    return SetOut(result, VARIANT_TRUE);
}

HRESULT FillColor::RenderDraw(ITLXRenderDC* surface, SkinRect rect, VARIANT_BOOL* result) {
    const HDC dc = SurfaceDc(surface);
    if (dc == nullptr) {
        return SetOut(result, VARIANT_FALSE);
    }
    Paint(dc, ToRect(rect));
    return SetOut(result, VARIANT_TRUE);
}

// A new bitmap of the rectangle's size holding the fill; the caller owns it.
HRESULT FillColor::GetBitmap(SkinRect rect, hyper* bitmap) {
    if (bitmap == nullptr) {
        return E_POINTER;
    }
    *bitmap = 0;
    const RECT r = ToRect(rect);
    Dib dib = CreateDib(Width(r), Height(r));
    UniqueDc dc(::CreateCompatibleDC(nullptr));
    if (!dib.bitmap || !dc) {
        return E_FAIL;
    }
    {
        Selection select(dc.get(), dib.bitmap.get());
        Paint(dc.get(), RECT{0, 0, Width(r), Height(r)});
    }
    *bitmap = reinterpret_cast<hyper>(dib.bitmap.release());
    return S_OK;
}

}  // namespace quill::host
