#include "module/frame/property.h"

#include <algorithm>

#include "module/com/boundary.h"

namespace quill::frame {
namespace {

BYTE LowByte(short value) noexcept { return static_cast<BYTE>(value & 0xFF); }
hyper AsHandle(HDC dc) noexcept { return static_cast<hyper>(reinterpret_cast<INT_PTR>(dc)); }
bool Succeeded(HRESULT hr, VARIANT_BOOL result) noexcept { return SUCCEEDED(hr) && result != VARIANT_FALSE; }

}  // namespace

bool BoolProperty::Value() const noexcept {
    VARIANT_BOOL value = VARIANT_FALSE;
    if (auto* prop = As<ITLXBoolProp>()) {
        prop->GetValue(&value);
    }
    return value == VARIANT_TRUE;
}

void BoolProperty::SetValue(bool value) const noexcept {
    if (auto* prop = As<ITLXBoolProp>()) {
        prop->SetValue(com::ToVariantBool(value));
    }
}

void BoolProperty::Read(VARIANT_BOOL* out) const noexcept {
    if (auto* prop = As<ITLXBoolProp>()) {
        prop->GetValue(out);
    }
}

void BoolProperty::Store(VARIANT_BOOL value) const noexcept {
    if (auto* prop = As<ITLXBoolProp>()) {
        prop->SetValue(value);
    }
}

long LongProperty::Value(long fallback) const noexcept {
    long value = fallback;
    if (auto* prop = As<ITLXLongProp>()) {
        prop->GetValue(&value);
    }
    return value;
}

void LongProperty::SetValue(long value) const noexcept {
    if (auto* prop = As<ITLXLongProp>()) {
        prop->SetValue(value);
    }
}

std::wstring StringProperty::Value() const {
    com::Bstr value;
    if (auto* prop = As<ITLXStringProp>()) {
        prop->GetValue(value.put());
    }
    return std::wstring(value.view());
}

long ComboProperty::Value(long fallback) const noexcept {
    long value = fallback;
    if (auto* prop = As<ITLXComboProp>()) {
        prop->GetValue(&value);
    }
    return value;
}

void ComboProperty::SetValue(long index) const noexcept {
    if (auto* prop = As<ITLXComboProp>()) {
        prop->SetValue(index);
    }
}

void ComboProperty::AddItem(const wchar_t* text) const {
    if (auto* prop = As<ITLXComboProp>()) {
        const com::Bstr item(text);
        prop->AddItem(item.get());
    }
}

void PluginProperty::SetPluginId(long id) const noexcept {
    if (auto* prop = As<ITLXPluginProp>()) {
        prop->SetPluginId(id);
    }
}

COLORREF ColorProperty::Value(COLORREF fallback) const noexcept {
    OLE_COLOR value = fallback;
    if (auto* prop = As<IColorProp>()) {
        prop->GetValue(&value);
    }
    return value;
}

void ColorProperty::SetValue(COLORREF value) const noexcept {
    if (auto* prop = As<IColorProp>()) {
        prop->SetValue(value);
    }
}

void CursorProperty::Show() const noexcept {
    if (auto* prop = As<ITLXCursorProp>()) {
        prop->SetCursor();
    }
}

ComPtr<IFillColor> FillProperty::Value() const noexcept {
    ComPtr<IFillColor> value;
    if (auto* prop = As<ITLXFillColorProp>()) {
        prop->GetValue(&value);
    }
    return value;
}

void FillProperty::SetValue(IFillColor* fill) const noexcept {
    if (auto* prop = As<ITLXFillColorProp>()) {
        prop->SetValue(fill);
    }
}

bool FillProperty::Draw(HDC dc, const CRect& rect) const noexcept {
    VARIANT_BOOL result = VARIANT_FALSE;
    auto* prop = As<ITLXFillColorProp>();
    return prop && Succeeded(prop->Draw(AsHandle(dc), rect.ToSkin(), &result), result);
}

bool FillProperty::RenderDraw(ITLXRenderDC* dc, const CRect& rect) const noexcept {
    VARIANT_BOOL result = VARIANT_FALSE;
    auto* prop = As<ITLXFillColorProp>();
    return prop && Succeeded(prop->RenderDraw(dc, rect.ToSkin(), &result), result);
}

HBITMAP FillProperty::GetBitmap(const CRect& rect) const noexcept {
    hyper bitmap = 0;
    if (auto* prop = As<ITLXFillColorProp>()) {
        prop->GetBitmap(rect.ToSkin(), &bitmap);
    }
    return reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(bitmap));
}

ComPtr<ITLXImageBase> ImageProperty::Value() const noexcept {
    ComPtr<ITLXImageBase> value;
    if (auto* prop = As<ITLXImageSectionProp>()) {
        prop->GetValue(&value);
    }
    return value;
}

void ImageProperty::SetValue(ITLXImageBase* image) const noexcept {
    if (auto* prop = As<ITLXImageSectionProp>()) {
        prop->SetValue(image);
    }
}

CSize ImageProperty::Size() const noexcept {
    int cx = 0;
    int cy = 0;
    if (auto* prop = As<ITLXImageSectionProp>()) {
        prop->GetSize(&cx, &cy);
    }
    return {cx, cy};
}

CRect ImageProperty::SectionRect() const noexcept {
    SkinRect rect{};
    if (auto* prop = As<ITLXImageSectionProp>()) {
        prop->GetRect(&rect);
    }
    return CRect::FromSkin(rect);
}

short ImageProperty::Width() const noexcept {
    short value = 0;
    if (auto* prop = As<ITLXImageSectionProp>()) {
        prop->GetWidth(&value);
    }
    return value;
}

short ImageProperty::Height() const noexcept {
    short value = 0;
    if (auto* prop = As<ITLXImageSectionProp>()) {
        prop->GetHeight(&value);
    }
    return value;
}

bool ImageProperty::Draw(HDC dc, const CRect& rect) const noexcept {
    VARIANT_BOOL result = VARIANT_FALSE;
    auto* prop = As<ITLXImageSectionProp>();
    return prop && Succeeded(prop->Draw(AsHandle(dc), rect.ToSkin(), &result), result);
}

bool ImageProperty::RenderDraw(ITLXRenderDC* dc, const CRect& rect, short index) const noexcept {
    VARIANT_BOOL result = VARIANT_FALSE;
    auto* prop = As<ITLXImageSectionProp>();
    return prop && Succeeded(prop->RenderDraw(dc, rect.ToSkin(), index, 0, &result), result);
}

HBITMAP ImageProperty::GetBitmap(const CRect& rect) const noexcept {
    hyper bitmap = 0;
    if (auto* prop = As<ITLXImageSectionProp>()) {
        prop->GetBitmap(rect.ToSkin(), &bitmap);
    }
    return reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(bitmap));
}

ComPtr<ITLXTextStyle> TextProperty::Value() const noexcept {
    ComPtr<ITLXTextStyle> value;
    if (auto* prop = As<ITLXTextStyleProp>()) {
        prop->GetValue(&value);
    }
    return value;
}

void TextProperty::SetValue(ITLXTextStyle* style) const noexcept {
    if (auto* prop = As<ITLXTextStyleProp>()) {
        prop->SetValue(style);
    }
}

bool TextProperty::DrawText(HDC dc, const CRect& rect, BSTR text) const noexcept {
    VARIANT_BOOL result = VARIANT_FALSE;
    auto* prop = As<ITLXTextStyleProp>();
    return prop && Succeeded(prop->DrawText(AsHandle(dc), rect.ToSkin(), text, &result), result);
}

bool TextProperty::RenderDrawText(ITLXRenderDC* dc, const CRect& rect, BSTR text) const noexcept {
    VARIANT_BOOL result = VARIANT_FALSE;
    auto* prop = As<ITLXTextStyleProp>();
    return prop && Succeeded(prop->RenderDrawText(dc, rect.ToSkin(), text, &result), result);
}

std::optional<LOGFONTW> TextProperty::LogFont() const {
    const ComPtr<ITLXTextStyle> style = Value();
    ComPtr<ITLXFontEx> font;
    if (!style || FAILED(style->get_fontExPtr(&font)) || !font) {
        return std::nullopt;
    }
    TLXLOGFONT record{};
    if (FAILED(font->GetLogFont(&record))) {
        return std::nullopt;
    }
    // The face name is a string handed out to the caller, freed here.
    com::Bstr face;
    *face.put() = record.lfFaceName;
    return TLXLogFontToLogFont(record);
}

LOGFONTW TLXLogFontToLogFont(const TLXLOGFONT& font) noexcept {
    LOGFONTW out{};
    out.lfHeight = font.lfHeight;
    out.lfWidth = font.lfWidth;
    out.lfEscapement = font.lfEscapement;
    out.lfOrientation = font.lfOrientation;
    out.lfWeight = font.lfWeight;
    out.lfItalic = LowByte(font.lfItalic);
    out.lfUnderline = LowByte(font.lfUnderline);
    out.lfStrikeOut = LowByte(font.lfStrikeOut);
    out.lfCharSet = LowByte(font.lfCharSet);
    out.lfOutPrecision = LowByte(font.lfOutPrecision);
    out.lfClipPrecision = LowByte(font.lfClipPrecision);
    out.lfQuality = LowByte(font.lfQuality);
    out.lfPitchAndFamily = LowByte(font.lfPitchAndFamily);
    const std::wstring_view face = com::View(font.lfFaceName);
    const size_t length = std::min<size_t>(face.size(), LF_FACESIZE - 1);
    std::copy_n(face.data(), length, out.lfFaceName);
    out.lfFaceName[length] = L'\0';
    return out;
}

PropertySchema::Group PropertySchema::AddGroup(Group parent, const wchar_t* name, bool expand) {
    const com::Bstr text(name);
    ComPtr<ICtrlPluginProp> group;
    m_control->CreateGroupProp(parent, text.get(), com::ToVariantBool(expand), &group);
    m_groups.push_back(group);
    return group.Get();
}

ComPtr<ITLXPropBase> PropertySchema::Create(Group group, enumPropType type, const wchar_t* name) {
    const com::Bstr text(name);
    const com::Bstr help(L"");
    ComPtr<ITLXPropBase> prop;
    m_control->CreateProp(group, type, text.get(), help.get(), VARIANT_TRUE, nullptr, &prop);
    return prop;
}

BoolProperty& PropertySchema::Add(Group group, const wchar_t* name, BoolProperty& prop, bool initial) {
    Add<BoolProperty>(group, name, prop).SetValue(initial);
    return prop;
}

LongProperty& PropertySchema::Add(Group group, const wchar_t* name, LongProperty& prop, long initial) {
    Add<LongProperty>(group, name, prop).SetValue(initial);
    return prop;
}

ColorProperty& PropertySchema::Add(Group group, const wchar_t* name, ColorProperty& prop, COLORREF initial) {
    Add<ColorProperty>(group, name, prop).SetValue(initial);
    return prop;
}

ComboProperty& PropertySchema::Add(Group group, const wchar_t* name, ComboProperty& prop,
                                   std::initializer_list<const wchar_t*> items, long initial) {
    Add<ComboProperty>(group, name, prop);
    for (const wchar_t* item : items) {
        prop.AddItem(item);
    }
    prop.SetValue(initial);
    return prop;
}

PluginProperty& PropertySchema::Add(Group group, const wchar_t* name, PluginProperty& prop, long pluginId) {
    Add<PluginProperty>(group, name, prop).SetPluginId(pluginId);
    return prop;
}

}  // namespace quill::frame
