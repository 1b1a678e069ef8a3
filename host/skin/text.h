#pragma once
#include "com/gdi.h"
#include "skin/shared.h"

namespace quill::host {

// A font described by a logical font record.
class FontEx final : public SharedObject<NotImpl_ITLXFontEx<>, ITLXFontEx> {
public:
    explicit FontEx(const LOGFONTW& font);
    ~FontEx() override;
    HFONT Handle() const { return m_handle.get(); }
    // The fonts alive in the host's skin objects, which it keeps by id for its whole life.
    static long LiveCount();
    STDMETHODIMP GetLogFont(TLXLOGFONT* out) override;

protected:
    TLXObjType Kind() const override { return TLXOBJTYPE_FONTEX; }

private:
    LOGFONTW m_font;
    UniqueFont m_handle;
};

// How text is laid into its rectangle.
struct TextLook {
    OLE_COLOR color = 0;
    long hAlign = 0;  // 0 left, 1 centre, 2 right
    long vAlign = 0;  // 0 top, 1 centre, 2 bottom
    bool singleLine = true;
    long trimming = 0;  // 0 none, 1-2 clip, 3-4 end ellipsis, 5 path ellipsis
    RECT offsets{};     // left, top, right, bottom insets
};

// A text style: colour, alignment, trimming and a font.
class TextStyle final : public SharedObject<NotImpl_ITLXTextStyle<>, ITLXTextStyle> {
public:
    TextStyle(const TextLook& look, ComPtr<FontEx> font) : m_look(look), m_font(std::move(font)) {}
    // Draws (unless calcOnly) and, when calc is given, stores the text's bounds there.
    void Paint(HDC dc, const std::wstring& text, const RECT& rect, long userFormat, bool calcOnly, RECT* calc) const;

    STDMETHODIMP get_clrText(OLE_COLOR* out) override { return SetOut(out, m_look.color); }
    STDMETHODIMP put_clrText(OLE_COLOR value) override { return m_look.color = value, S_OK; }
    STDMETHODIMP get_bSingleLine(VARIANT_BOOL* out) override { return SetOut(out, ToVariantBool(m_look.singleLine)); }
    STDMETHODIMP put_bSingleLine(VARIANT_BOOL value) override { return m_look.singleLine = IsTrue(value), S_OK; }
    STDMETHODIMP get_fontExPtr(ITLXFontEx** out) override { return HandOut<ITLXFontEx>(m_font.Get(), out); }
    STDMETHODIMP get_nHAlign(LONG* out) override { return SetOut(out, m_look.hAlign); }
    STDMETHODIMP put_nHAlign(LONG value) override { return m_look.hAlign = value, S_OK; }
    STDMETHODIMP get_nVAlign(LONG* out) override { return SetOut(out, m_look.vAlign); }
    STDMETHODIMP put_nVAlign(LONG value) override { return m_look.vAlign = value, S_OK; }
    STDMETHODIMP get_nStringTrimming(LONG* out) override { return SetOut(out, m_look.trimming); }
    STDMETHODIMP get_nLeftOffset(LONG* out) override { return SetOut(out, m_look.offsets.left); }
    STDMETHODIMP get_nTopOffset(LONG* out) override { return SetOut(out, m_look.offsets.top); }
    STDMETHODIMP get_nRightOffset(LONG* out) override { return SetOut(out, m_look.offsets.right); }
    STDMETHODIMP get_nBottomOffset(LONG* out) override { return SetOut(out, m_look.offsets.bottom); }
    STDMETHODIMP DrawText(hyper dc, BSTR text, SkinRect rect, VARIANT_BOOL calcOnly, LONG userFormat, SkinRect* calc,
                          VARIANT_BOOL* result) override;
    STDMETHODIMP RenderDrawText(ITLXRenderDC* surface, BSTR text, SkinRect rect, VARIANT_BOOL calcOnly, LONG userFormat,
                                SkinRect* calc, VARIANT_BOOL* result) override;

protected:
    TLXObjType Kind() const override { return TLXOBJTYPE_TEXTSTYLE; }

private:
    UINT Format() const;
    HRESULT DrawOn(HDC dc, BSTR text, SkinRect rect, VARIANT_BOOL calcOnly, LONG userFormat, SkinRect* calc,
                   VARIANT_BOOL* result) const;

    TextLook m_look;
    ComPtr<FontEx> m_font;
};

}  // namespace quill::host
