#pragma once
#include <windows.h>
#include <wrl/client.h>

#include <initializer_list>
#include <optional>
#include <string>
#include <vector>

#include "QuillAll.h"
#include "host_extra.h"
#include "module/gfx/geometry.h"

namespace quill::frame {

using Microsoft::WRL::ComPtr;

// A designer property: a host object that keeps the value. Every read is safe while the
// object is missing (it gives the kind's empty value), and every write is then ignored.
// The kind methods sit at fixed places after those of ITLXPropBase, so the handle reaches
// them through the kind's interface on the same pointer.
class PropertyBase {
public:
    ITLXPropBase* Get() const noexcept { return m_prop.Get(); }
    explicit operator bool() const noexcept { return m_prop != nullptr; }
    // Whether the host's property object is this one (TLXSM_PROPCHANGEDNOTIFY names it).
    bool Is(const void* object) const noexcept { return object != nullptr && object == m_prop.Get(); }
    void Attach(ComPtr<ITLXPropBase> prop) noexcept { m_prop = std::move(prop); }
    void Reset() noexcept { m_prop.Reset(); }

protected:
    template <class Kind>
    Kind* As() const noexcept {
        static_assert(std::is_base_of_v<ITLXPropBase, Kind>, "a kind continues ITLXPropBase");
        return static_cast<Kind*>(m_prop.Get());
    }

private:
    ComPtr<ITLXPropBase> m_prop;
};

class BoolProperty : public PropertyBase {
public:
    static constexpr enumPropType kType = _PROPTYPE_BOOL;
    // True only for 0xFFFF.
    bool Value() const noexcept;
    void SetValue(bool value) const noexcept;
    // The 16-bit value as a caller passed it, for the properties whose getters answer what
    // their setters were given; out keeps what it holds when the host's object writes nothing.
    void Read(VARIANT_BOOL* out) const noexcept;
    void Store(VARIANT_BOOL value) const noexcept;
};

class LongProperty : public PropertyBase {
public:
    static constexpr enumPropType kType = _PROPTYPE_LONG;
    long Value(long fallback = 0) const noexcept;
    void SetValue(long value) const noexcept;
};

class StringProperty : public PropertyBase {
public:
    static constexpr enumPropType kType = _PROPTYPE_STRING;
    std::wstring Value() const;
};

class ComboProperty : public PropertyBase {
public:
    static constexpr enumPropType kType = _PROPTYPE_COMBO;
    long Value(long fallback = 0) const noexcept;
    void SetValue(long index) const noexcept;
    void AddItem(const wchar_t* text) const;
};

class PluginProperty : public PropertyBase {
public:
    static constexpr enumPropType kType = _PROPTYPE_PLUGIN;
    void SetPluginId(long id) const noexcept;
};

class ColorProperty : public PropertyBase {
public:
    static constexpr enumPropType kType = _PROPTYPE_COLOR;
    COLORREF Value(COLORREF fallback = 0) const noexcept;
    void SetValue(COLORREF value) const noexcept;
};

class CursorProperty : public PropertyBase {
public:
    static constexpr enumPropType kType = _PROPTYPE_CURSOR;
    // Asks the host to show the property's cursor.
    void Show() const noexcept;
};

class FillProperty : public PropertyBase {
public:
    static constexpr enumPropType kType = _PROPTYPE_FILLCOLOR;
    ComPtr<IFillColor> Value() const noexcept;
    void SetValue(IFillColor* fill) const noexcept;
    bool HasValue() const noexcept { return Value() != nullptr; }
    bool Draw(HDC dc, const CRect& rect) const noexcept;
    bool RenderDraw(ITLXRenderDC* dc, const CRect& rect) const noexcept;
    HBITMAP GetBitmap(const CRect& rect) const noexcept;  // owned by the caller
};

class ImageProperty : public PropertyBase {
public:
    static constexpr enumPropType kType = _PROPTYPE_IMAGESECTION;
    ComPtr<ITLXImageBase> Value() const noexcept;
    void SetValue(ITLXImageBase* image) const noexcept;
    bool HasValue() const noexcept { return Value() != nullptr; }
    CSize Size() const noexcept;
    CRect SectionRect() const noexcept;
    short Width() const noexcept;
    short Height() const noexcept;
    bool Draw(HDC dc, const CRect& rect) const noexcept;
    bool RenderDraw(ITLXRenderDC* dc, const CRect& rect, short index = 0) const noexcept;
    HBITMAP GetBitmap(const CRect& rect) const noexcept;  // owned by the caller
};

class TextProperty : public PropertyBase {
public:
    static constexpr enumPropType kType = _PROPTYPE_TEXTSTYLE;
    ComPtr<ITLXTextStyle> Value() const noexcept;
    void SetValue(ITLXTextStyle* style) const noexcept;
    bool HasValue() const noexcept { return Value() != nullptr; }
    bool DrawText(HDC dc, const CRect& rect, BSTR text) const noexcept;
    bool RenderDrawText(ITLXRenderDC* dc, const CRect& rect, BSTR text) const noexcept;
    // The style's font as a Windows font; none while the style or its font is missing.
    std::optional<LOGFONTW> LogFont() const;
};

// The host's font record as a Windows font: the 16-bit fields narrowed to their low byte,
// the face name cut to 31 characters. The record keeps its face name.
LOGFONTW TLXLogFontToLogFont(const TLXLOGFONT& font) noexcept;

// Declares a control's designer properties through the control's own CreateGroupProp and
// CreateProp (which the host's real control answers), in the order of the calls, and keeps
// every group for the control's life.
class PropertySchema {
public:
    using Group = ICtrlPluginProp*;

    explicit PropertySchema(ITLXControlBase* control) noexcept : m_control(control) {}

    Group AddGroup(Group parent, const wchar_t* name, bool expand = true);

    template <class Property>
    Property& Add(Group group, const wchar_t* name, Property& prop) {
        prop.Attach(Create(group, Property::kType, name));
        return prop;
    }
    BoolProperty& Add(Group group, const wchar_t* name, BoolProperty& prop, bool initial);
    LongProperty& Add(Group group, const wchar_t* name, LongProperty& prop, long initial);
    ColorProperty& Add(Group group, const wchar_t* name, ColorProperty& prop, COLORREF initial);
    ComboProperty& Add(Group group, const wchar_t* name, ComboProperty& prop,
                       std::initializer_list<const wchar_t*> items, long initial);
    PluginProperty& Add(Group group, const wchar_t* name, PluginProperty& prop, long pluginId);

    void Clear() noexcept { m_groups.clear(); }

private:
    ComPtr<ITLXPropBase> Create(Group group, enumPropType type, const wchar_t* name);

    ITLXControlBase* m_control;
    std::vector<ComPtr<ICtrlPluginProp>> m_groups;
};

}  // namespace quill::frame
