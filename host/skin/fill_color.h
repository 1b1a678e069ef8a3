#pragma once
#include "skin/shared.h"

namespace quill::host {

// A fill: one colour, or a gradient from start to end at a rotation.
class FillColor final : public SharedObject<NotImpl_IFillColor<>, IFillColor> {
public:
    FillColor(OLE_COLOR start, OLE_COLOR end, long rotation) : m_start(start), m_end(end), m_rotation(rotation) {}
    void Paint(HDC dc, const RECT& rect) const;

    STDMETHODIMP get_clrStart(OLE_COLOR* out) override { return SetOut(out, m_start); }
    STDMETHODIMP put_clrStart(OLE_COLOR value) override { return m_start = value, S_OK; }
    STDMETHODIMP get_clrEnd(OLE_COLOR* out) override { return SetOut(out, m_end); }
    STDMETHODIMP put_clrEnd(OLE_COLOR value) override { return m_end = value, S_OK; }
    STDMETHODIMP get_nGradientIrotation(LONG* out) override { return SetOut(out, m_rotation); }
    STDMETHODIMP put_nGradientIrotation(LONG value) override { return m_rotation = value, S_OK; }
    STDMETHODIMP Draw(hyper dc, SkinRect rect, VARIANT_BOOL* result) override;
    STDMETHODIMP GetBitmap(SkinRect rect, hyper* bitmap) override;
    STDMETHODIMP RenderDraw(ITLXRenderDC* surface, SkinRect rect, VARIANT_BOOL* result) override;

protected:
    TLXObjType Kind() const override { return TLXOBJTYPE_GRADIENTCLR; }

private:
    OLE_COLOR m_start;
    OLE_COLOR m_end;
    long m_rotation;
};

}  // namespace quill::host
