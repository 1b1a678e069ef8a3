#pragma once
#include "props/property.h"

namespace quill::host {

// The common part of every property object: name, kind, help text and style flag.
template <class Impl, class Iface>
class PropertyObject : public Object<Impl, ITLXPropBase, Iface>, public PropertyData {
public:
    PropertyObject(std::wstring name, enumPropType kind) : m_name(std::move(name)), m_kind(kind) {}
    const std::wstring& Name() const { return m_name; }
    enumPropType Kind() const { return m_kind; }

private:
    std::wstring m_name;
    enumPropType m_kind;
};

class BoolProp final : public PropertyObject<NotImpl_ITLXBoolProp<>, ITLXBoolProp> {
public:
    using PropertyObject::PropertyObject;
    STDMETHODIMP GetValue(VARIANT_BOOL* out) override { return Failing() ? E_FAIL : SetOut(out, m_value); }
    STDMETHODIMP SetValue(VARIANT_BOOL value) override { return Failing() ? E_FAIL : (m_value = value, S_OK); }
    std::wstring SaveText() const override { return m_value == VARIANT_TRUE ? L"1" : L"0"; }
    bool LoadText(const std::wstring& text, const SkinObjects&) override;

private:
    VARIANT_BOOL m_value = VARIANT_FALSE;
};

class LongProp final : public PropertyObject<NotImpl_ITLXLongProp<>, ITLXLongProp> {
public:
    using PropertyObject::PropertyObject;
    STDMETHODIMP GetValue(long* out) override { return Failing() ? E_FAIL : SetOut(out, m_value); }
    STDMETHODIMP SetValue(long value) override { return Failing() ? E_FAIL : (m_value = value, S_OK); }
    std::wstring SaveText() const override { return std::to_wstring(m_value); }
    bool LoadText(const std::wstring& text, const SkinObjects&) override;

private:
    long m_value = 0;
};

class StringProp final : public PropertyObject<NotImpl_ITLXStringProp<>, ITLXStringProp> {
public:
    using PropertyObject::PropertyObject;
    STDMETHODIMP GetValue(BSTR* out) override;
    STDMETHODIMP SetValue(BSTR value) override { return Failing() ? E_FAIL : (m_value = FromBstr(value), S_OK); }
    std::wstring SaveText() const override { return m_value; }
    bool LoadText(const std::wstring& text, const SkinObjects&) override { return m_value = text, true; }

private:
    std::wstring m_value;
};

class ComboProp final : public PropertyObject<NotImpl_ITLXComboProp<>, ITLXComboProp> {
public:
    using PropertyObject::PropertyObject;
    STDMETHODIMP AddItem(BSTR text) override { return Failing() ? E_FAIL : (m_items.push_back(FromBstr(text)), S_OK); }
    STDMETHODIMP SetValue(long index) override;
    STDMETHODIMP GetValue(long* out) override { return Failing() ? E_FAIL : SetOut(out, m_value); }
    std::wstring SaveText() const override { return std::to_wstring(m_value); }
    bool LoadText(const std::wstring& text, const SkinObjects&) override;

private:
    std::vector<std::wstring> m_items;
    long m_value = 0;
};

class PluginProp final : public PropertyObject<NotImpl_ITLXPluginProp<>, ITLXPluginProp> {
public:
    using PropertyObject::PropertyObject;
    STDMETHODIMP SetPluginId(long id) override { return Failing() ? E_FAIL : (m_id = id, S_OK); }
    std::wstring SaveText() const override { return std::to_wstring(m_id); }
    bool LoadText(const std::wstring& text, const SkinObjects&) override;

private:
    long m_id = 0;
};

class ColorProp final : public PropertyObject<NotImpl_IColorProp<>, IColorProp> {
public:
    using PropertyObject::PropertyObject;
    STDMETHODIMP GetValue(OLE_COLOR* out) override { return Failing() ? E_FAIL : SetOut(out, m_value); }
    STDMETHODIMP SetValue(OLE_COLOR value) override { return Failing() ? E_FAIL : (m_value = value, S_OK); }
    std::wstring SaveText() const override;
    bool LoadText(const std::wstring& text, const SkinObjects&) override;

private:
    OLE_COLOR m_value = 0;
};

class CursorProp final : public PropertyObject<NotImpl_ITLXCursorProp<>, ITLXCursorProp> {
public:
    using PropertyObject::PropertyObject;
    // Shows the property's cursor: the standard arrow unless a cursor id was loaded.
    STDMETHODIMP SetCursor() override;
    std::wstring SaveText() const override { return std::to_wstring(m_cursor); }
    bool LoadText(const std::wstring& text, const SkinObjects&) override;
    int ShownCount() const { return m_shown; }

private:
    long m_cursor = 32512;
    int m_shown = 0;
};

// The identifier of a shared skin object (empty for none), and the object of an identifier.
std::wstring SkinObjectId(IUnknown* object);
ComPtr<IUnknown> FindSkinObject(const SkinObjects& objects, const std::wstring& id);

// Properties whose value is a shared skin object, saved as the object's identifier.
template <class Impl, class Iface, class Value>
class ObjectProp : public PropertyObject<Impl, Iface> {
public:
    using PropertyObject<Impl, Iface>::PropertyObject;
    // While the control's skin fails, the value handed out is an object that fails every call.
    STDMETHODIMP GetValue(Value** out) override {
        if (this->Failing()) {
            HandOut<Value>(nullptr, out);
            return E_FAIL;
        }
        if (this->SkinFailing() && m_value) {
            return HandOut<Value>(FailingOf(static_cast<Value*>(nullptr)).Get(), out);
        }
        return HandOut<Value>(m_value.Get(), out);
    }
    STDMETHODIMP SetValue(Value* value) override { return this->Failing() ? E_FAIL : (m_value = value, S_OK); }
    std::wstring SaveText() const override { return SkinObjectId(m_value.Get()); }
    // The empty text clears the value; an unknown identifier or an object of another kind fails.
    bool LoadText(const std::wstring& text, const SkinObjects& objects) override {
        ComPtr<Value> object;
        if (!text.empty()) {
            ComPtr<IUnknown> found = FindSkinObject(objects, text);
            if (!found || FAILED(found.As(&object))) {
                return false;
            }
        }
        m_value = object;
        return true;
    }

protected:
    ComPtr<Value> m_value;
};

class FillColorProp final : public ObjectProp<NotImpl_ITLXFillColorProp<>, ITLXFillColorProp, IFillColor> {
public:
    using ObjectProp::ObjectProp;
    STDMETHODIMP Draw(hyper dc, SkinRect rect, VARIANT_BOOL* result) override;
    STDMETHODIMP GetBitmap(SkinRect rect, hyper* bitmap) override;
    STDMETHODIMP RenderDraw(ITLXRenderDC* surface, SkinRect rect, VARIANT_BOOL* result) override;
};

class ImageSectionProp final : public ObjectProp<NotImpl_ITLXImageSectionProp<>, ITLXImageSectionProp, ITLXImageBase> {
public:
    using ObjectProp::ObjectProp;
    STDMETHODIMP GetSize(int* cx, int* cy) override;
    STDMETHODIMP GetBitmap(SkinRect rect, hyper* bitmap) override;
    STDMETHODIMP Draw(hyper dc, SkinRect rect, VARIANT_BOOL* result) override;
    STDMETHODIMP GetRect(SkinRect* out) override;
    STDMETHODIMP GetWidth(short* out) override;
    STDMETHODIMP GetHeight(short* out) override;
    STDMETHODIMP RenderDraw(ITLXRenderDC* surface, SkinRect rect, short index, short, VARIANT_BOOL* result) override;
};

class TextStyleProp final : public ObjectProp<NotImpl_ITLXTextStyleProp<>, ITLXTextStyleProp, ITLXTextStyle> {
public:
    using ObjectProp::ObjectProp;
    STDMETHODIMP DrawText(hyper dc, SkinRect rect, BSTR text, VARIANT_BOOL* result) override;
    STDMETHODIMP RenderDrawText(ITLXRenderDC* surface, SkinRect rect, BSTR text, VARIANT_BOOL* result) override;
};

}  // namespace quill::host
