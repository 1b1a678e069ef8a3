#pragma once
#include <cstdint>
#include <vector>

#include "com/gdi.h"
#include "skin/drawing.h"
#include "skin/shared.h"

namespace quill::host {

// A decoded picture: a 32-bit DIB with premultiplied alpha, selected into its own context.
class Picture final : public SharedObject<NotImpl_ITLXPicture<>, ITLXPicture, ISkinWithRealResBase> {
public:
    // Decodes PNG, BMP, JPEG or GIF bytes with GDI+; null when they are not a picture (or are
    // a PNG whose chunks are not whole, which GDI+ is not safe on).
    static ComPtr<Picture> Decode(const std::vector<std::uint8_t>& bytes);
    // A copy of a bitmap's pixels (32-bit bitmaps keep their alpha, others become opaque).
    static ComPtr<Picture> FromBitmap(HBITMAP bitmap);
    // A copy in which the pixels of the key colour are transparent (TransparentBlt does not
    // keep the target under them on 32-bit pictures, so the host keys colours out itself).
    ComPtr<Picture> KeyedCopy(COLORREF key) const;
    int Width() const { return m_dib.width; }
    int Height() const { return m_dib.height; }
    HDC Dc() const { return m_dc.get(); }
    // Pictures alive in the process, each a memory context with its bitmap.
    static long LiveCount();

protected:
    TLXObjType Kind() const override { return TLXOBJTYPE_IMAGE; }
    ~Picture() override;

private:
    static ComPtr<Picture> FromDib(Dib dib);

    Dib m_dib;
    UniqueDc m_dc;
    HGDIOBJ m_old = nullptr;
};

// An image section: a cell of a picture with borders, stretch flags, a key colour and opacity.
class ImageSection final : public SharedObject<NotImpl_ITLXImageBase<>, ITLXImageBase> {
public:
    ImageSection(ComPtr<Picture> picture, const NineGrid& grid) : m_picture(std::move(picture)), m_grid(grid) {}
    void SetLook(bool transparent, OLE_COLOR key, short opacity);
    void Paint(HDC dc, const RECT& rect) const;
    int SectionWidth() const { return quill::host::Width(m_grid.source); }
    int SectionHeight() const { return quill::host::Height(m_grid.source); }
    const RECT& Source() const { return m_grid.source; }

    STDMETHODIMP get_ImageObj(ITLXPicture** out) override { return HandOut<ITLXPicture>(m_picture.Get(), out); }
    STDMETHODIMP get_rect(SkinRect* out) override;
    STDMETHODIMP put_rect(SkinRect value) override { return m_grid.source = ToRect(value), S_OK; }
    STDMETHODIMP get_rcBorder(SkinRect* out) override;
    STDMETHODIMP put_rcBorder(SkinRect value) override { return m_grid.border = ToRect(value), S_OK; }
    STDMETHODIMP get_bTransparent(VARIANT_BOOL* out) override { return SetOut(out, ToVariantBool(m_transparent)); }
    STDMETHODIMP put_bTransparent(VARIANT_BOOL value) override { return m_transparent = IsTrue(value), S_OK; }
    STDMETHODIMP get_clrTrans(OLE_COLOR* out) override { return SetOut(out, m_key); }
    STDMETHODIMP put_clrTrans(OLE_COLOR value) override { return m_key = value, S_OK; }
    STDMETHODIMP get_nOpacity(short* out) override { return SetOut(out, m_opacity); }
    STDMETHODIMP put_nOpacity(short value) override { return m_opacity = value, S_OK; }
    STDMETHODIMP get_bClientAreaStretch(VARIANT_BOOL* out) override;
    STDMETHODIMP put_bClientAreaStretch(VARIANT_BOOL value) override;
    STDMETHODIMP Draw(hyper dc, SkinRect rect, VARIANT_BOOL* result) override;
    STDMETHODIMP GetWidth(LONG* out) override { return SetOut(out, SectionWidth()); }
    STDMETHODIMP GetHeight(LONG* out) override { return SetOut(out, SectionHeight()); }
    STDMETHODIMP GetHBitmap(SkinRect rect, OLE_COLOR background, hyper* bitmap) override;
    STDMETHODIMP RenderDraw(ITLXRenderDC* surface, SkinRect rect, short index, VARIANT_BOOL* result) override;

protected:
    TLXObjType Kind() const override { return TLXOBJTYPE_IMAGEBASE; }

private:
    const Picture* Shown() const;

    ComPtr<Picture> m_picture;
    mutable ComPtr<Picture> m_keyed;  // m_picture with the key colour transparent, made on first use
    mutable COLORREF m_keyedFor = CLR_INVALID;
    NineGrid m_grid;
    bool m_transparent = false;
    OLE_COLOR m_key = 0x00FF00FF;
    short m_opacity = 255;
};

}  // namespace quill::host
