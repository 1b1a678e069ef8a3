/*
 * Creates fonts from logical font records, and measures and draws text in a style. DrawText and
 * RenderDrawText differ only in where their context comes from; both go through DrawOn to Paint.
 * Paint insets the rectangle, picks the flags and the font, then measures, draws or does both. The
 * count of live fonts is a plain global, with no locking.
 */
#include "skin/text.h"

#include "skin/drawing.h"
#include "skin/surface.h"

namespace quill::host {
namespace {
long g_liveFonts = 0;  // the host runs on one thread
}  // namespace

FontEx::FontEx(const LOGFONTW& font) : m_font(font), m_handle(::CreateFontIndirectW(&font)) {
    g_liveFonts += m_handle ? 1 : 0;
}

// Repeats the constructor's test, so a font whose creation failed is never counted or subtracted.
// The handle is still held while this body runs.
FontEx::~FontEx() { g_liveFonts -= m_handle ? 1 : 0; }

long FontEx::LiveCount() { return g_liveFonts; }

HRESULT FontEx::GetLogFont(TLXLOGFONT* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = TLXLOGFONT{};
    out->lfHeight = m_font.lfHeight;
    out->lfWidth = m_font.lfWidth;
    out->lfEscapement = m_font.lfEscapement;
    out->lfOrientation = m_font.lfOrientation;
    out->lfWeight = m_font.lfWeight;
    out->lfItalic = m_font.lfItalic;
    out->lfUnderline = m_font.lfUnderline;
    out->lfStrikeOut = m_font.lfStrikeOut;
    out->lfCharSet = m_font.lfCharSet;
    out->lfOutPrecision = m_font.lfOutPrecision;
    out->lfClipPrecision = m_font.lfClipPrecision;
    out->lfQuality = m_font.lfQuality;
    out->lfPitchAndFamily = m_font.lfPitchAndFamily;
    // The caller owns this string and must release it with SysFreeString.
    out->lfFaceName = ::SysAllocString(m_font.lfFaceName);
    return S_OK;
}

// Centred both ways on a single line with trimming 3 gives DT_NOPREFIX, DT_CENTER, DT_SINGLELINE,
// DT_VCENTER and DT_END_ELLIPSIS. The vertical flags are added only for a single line, as DrawText
// ignores them otherwise.
UINT TextStyle::Format() const {
    UINT format = DT_NOPREFIX;
    format |= m_look.hAlign == 1 ? DT_CENTER : m_look.hAlign == 2 ? DT_RIGHT : DT_LEFT;
    if (m_look.singleLine) {
        format |= DT_SINGLELINE;
        format |= m_look.vAlign == 1 ? DT_VCENTER : m_look.vAlign == 2 ? DT_BOTTOM : DT_TOP;
    } else {
        format |= DT_WORDBREAK;
    }
    if (m_look.trimming == 3 || m_look.trimming == 4) {
        format |= DT_END_ELLIPSIS;
    } else if (m_look.trimming == 5) {
        format |= DT_PATH_ELLIPSIS;
    }
    return format;
}

void TextStyle::Paint(HDC dc, const std::wstring& text, const RECT& rect, long userFormat, bool calcOnly,
                      RECT* calc) const {
    // A rectangle from 0 to 100 with a left offset of 4 and a right offset of 6 leaves 4 to 94.
    RECT box{Add(rect.left, m_look.offsets.left), Add(rect.top, m_look.offsets.top),
             Sub(rect.right, m_look.offsets.right), Sub(rect.bottom, m_look.offsets.bottom)};
    // Only -1 selects the style's own flags; any other value, 0 included, replaces them all.
    const UINT format = userFormat == -1 ? Format() : UINT(userFormat);
    HFONT font = m_font && m_font->Handle() ? m_font->Handle() : static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    Selection select(dc, font);
    if (calc != nullptr) {
        // Measures on a copy, because DT_CALCRECT rewrites the rectangle and box is still needed
        // for drawing. Without the vertical flags the bounds start at the top of box, even when
        // the text is drawn centred or at the bottom.
        RECT bounds = box;
        ::DrawTextW(dc, text.c_str(), int(text.size()), &bounds,
                    (format & ~UINT(DT_VCENTER | DT_BOTTOM)) | DT_CALCRECT);
        *calc = bounds;
    }
    if (calcOnly) {
        return;
    }
    // The context belongs to the caller, so its mode and colour are put back after drawing.
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    const COLORREF oldColor = ::SetTextColor(dc, ToColorRef(m_look.color));
    ::DrawTextW(dc, text.c_str(), int(text.size()), &box, format);
    ::SetTextColor(dc, oldColor);
    ::SetBkMode(dc, oldMode);
}

HRESULT TextStyle::DrawOn(HDC dc, BSTR text, SkinRect rect, VARIANT_BOOL calcOnly, LONG userFormat, SkinRect* calc,
                          VARIANT_BOOL* result) const {
    // On this path calc is left untouched.
    if (dc == nullptr) {
        return SetOut(result, VARIANT_FALSE);
    }
    RECT bounds{};
    Paint(dc, FromBstr(text), ToRect(rect), userFormat, calcOnly != VARIANT_FALSE, calc ? &bounds : nullptr);
    if (calc != nullptr) {
        *calc = ToSkinRect(bounds);
    }
    return SetOut(result, VARIANT_TRUE);
}

HRESULT TextStyle::DrawText(hyper dc, BSTR text, SkinRect rect, VARIANT_BOOL calcOnly, LONG userFormat, SkinRect* calc,
                            VARIANT_BOOL* result) {
    return DrawOn(reinterpret_cast<HDC>(dc), text, rect, calcOnly, userFormat, calc, result);
}

HRESULT TextStyle::RenderDrawText(ITLXRenderDC* surface, BSTR text, SkinRect rect, VARIANT_BOOL calcOnly,
                                  LONG userFormat, SkinRect* calc, VARIANT_BOOL* result) {
    // A surface that is null or not this host's own yields a null context, which DrawOn answers
    // with VARIANT_FALSE.
    return DrawOn(SurfaceDc(surface), text, rect, calcOnly, userFormat, calc, result);
}

}  // namespace quill::host
