/*
 * Implements the property kinds: simple values that are read from and written to text, and
 * properties that pass drawing on to a shared skin object. CreateProperty chooses the class for a
 * kind and gives it a saved key and a shared set of faults. The methods that can be made to fail
 * test those faults before they do their work. Without a skin object, drawing and size calls
 * answer with false or zero.
 */
#include "props/kinds.h"

#include <cwchar>

namespace quill::host {

namespace {
// Writes value only on success, so a refused text leaves the old value in place and callers can
// pass their member directly.
bool ParseLong(const std::wstring& text, long& value) {
    // Needed because the parser would stop at once on the terminator of an empty text, which would
    // then pass for a valid 0.
    if (text.empty()) {
        return false;
    }
    wchar_t* end = nullptr;
    // Base 0 lets the text choose: "31" and "0x1F" both give 31, while "010" is octal and gives 8.
    // "12px" stops at the p and is refused below. A number too large for a long is clamped to the
    // limit and accepted.
    const long parsed = std::wcstol(text.c_str(), &end, 0);
    if (end == nullptr || *end != L'\0') {
        return false;
    }
    value = parsed;
    return true;
}

// The answer of a drawing call that fails.
HRESULT Refused(VARIANT_BOOL* result) {
    // The result is cleared along with the error, so a caller that looks only at it sees that
    // nothing was drawn.
    if (result != nullptr) {
        *result = VARIANT_FALSE;
    }
    return E_FAIL;
}

}  // namespace

std::wstring SkinObjectId(IUnknown* object) {
    ComPtr<ITLXObj> shared;
    Bstr id;
    // An object without ITLXObj is treated like a null one: the text comes from an id that was
    // never filled in.
    if (object != nullptr && SUCCEEDED(object->QueryInterface(IID_PPV_ARGS(&shared)))) {
        shared->GetObjectID(id.Out());
    }
    return id.Text();
}

// An unknown id gives null and no error, so callers must allow for a missing object.
ComPtr<IUnknown> FindSkinObject(const SkinObjects& objects, const std::wstring& id) {
    auto found = objects.find(id);
    return found != objects.end() ? found->second : nullptr;
}

bool BoolProp::LoadText(const std::wstring& text, const SkinObjects&) {
    long value = 0;
    if (!ParseLong(text, value)) {
        return false;
    }
    // Brought to the two standard values, because VARIANT_TRUE is -1 and a stored 1 would not
    // compare equal to it. Words such as "true" are refused, as they are not numbers.
    m_value = value != 0 ? VARIANT_TRUE : VARIANT_FALSE;
    return true;
}

bool LongProp::LoadText(const std::wstring& text, const SkinObjects&) { return ParseLong(text, m_value); }

HRESULT StringProp::GetValue(BSTR* out) {
    if (Failing()) {
        // Nulled on failure, so a caller that frees the string regardless frees null, which
        // SysFreeString accepts.
        if (out != nullptr) {
            *out = nullptr;
        }
        return E_FAIL;
    }
    return BstrOut(m_value, out);
}

HRESULT ComboProp::SetValue(long index) {
    if (Failing()) {
        return E_FAIL;
    }
    m_value = index;
    return S_OK;
}

bool ComboProp::LoadText(const std::wstring& text, const SkinObjects&) { return ParseLong(text, m_value); }

bool PluginProp::LoadText(const std::wstring& text, const SkinObjects&) { return ParseLong(text, m_id); }

std::wstring ColorProp::SaveText() const {
    wchar_t text[16] = {};
    // Eight digits with leading zeros: 255 is saved as 0x000000FF. That is ten characters and the
    // terminator, which fit the buffer.
    swprintf(text, 16, L"0x%08X", unsigned(m_value));
    return text;
}

bool ColorProp::LoadText(const std::wstring& text, const SkinObjects&) {
    long value = 0;
    if (!ParseLong(text, value) && text.rfind(L"0x", 0) != 0) {
        return false;
    }
    // Read again as unsigned, since the signed parse stops at 0x7FFFFFFF: "0xFF0000FF" would be
    // clamped to that, but here keeps all its bits.
    m_value = OLE_COLOR(std::wcstoul(text.c_str(), nullptr, 0));
    return true;
}

HRESULT CursorProp::SetCursor() {
    if (Failing()) {
        return E_FAIL;
    }
    // Counts only the calls that get past the fault test. The cursor is loaded without a module,
    // so m_cursor must be the number of a system cursor.
    ++m_shown;
    ::SetCursor(::LoadCursorW(nullptr, MAKEINTRESOURCEW(m_cursor)));
    return S_OK;
}

bool CursorProp::LoadText(const std::wstring& text, const SkinObjects&) { return ParseLong(text, m_cursor); }

// The property's own fault and the skin's fault both refuse the call. A property with no fill
// isn't refused; it reports that nothing was drawn.
HRESULT FillColorProp::Draw(hyper dc, SkinRect rect, VARIANT_BOOL* result) {
    if (Failing() || SkinFailing()) {
        return Refused(result);
    }
    return m_value ? m_value->Draw(dc, rect, result) : SetOut(result, VARIANT_FALSE);
}
HRESULT FillColorProp::GetBitmap(SkinRect rect, hyper* bitmap) {
    if (Failing() || SkinFailing()) {
        // Zeroed so that a caller that ignores the error doesn't take an old value for a bitmap
        // handle.
        SetOut(bitmap, 0);
        return E_FAIL;
    }
    return m_value ? m_value->GetBitmap(rect, bitmap) : SetOut(bitmap, 0);
}
HRESULT FillColorProp::RenderDraw(ITLXRenderDC* surface, SkinRect rect, VARIANT_BOOL* result) {
    if (Failing() || SkinFailing()) {
        return Refused(result);
    }
    return m_value ? m_value->RenderDraw(surface, rect, result) : SetOut(result, VARIANT_FALSE);
}

// While the skin fails, the section has no size and draws nothing.
HRESULT ImageSectionProp::GetSize(int* cx, int* cy) {
    // Both sizes start at zero and are handed out in every case, also with the error. A section
    // that was never set gives 0 by 0 and S_OK, so the result tells it apart from a fault.
    LONG width = 0, height = 0;
    if (m_value && !Failing() && !SkinFailing()) {
        m_value->GetWidth(&width);
        m_value->GetHeight(&height);
    }
    SetOut(cx, width);
    SetOut(cy, height);
    return Failing() || SkinFailing() ? E_FAIL : S_OK;
}
HRESULT ImageSectionProp::GetBitmap(SkinRect rect, hyper* bitmap) {
    if (Failing() || SkinFailing()) {
        SetOut(bitmap, 0);
        return E_FAIL;
    }
    return m_value ? m_value->GetHBitmap(rect, OLE_COLOR(-1), bitmap) : SetOut(bitmap, 0);
}
HRESULT ImageSectionProp::Draw(hyper dc, SkinRect rect, VARIANT_BOOL* result) {
    if (Failing() || SkinFailing()) {
        return Refused(result);
    }
    return m_value ? m_value->Draw(dc, rect, result) : SetOut(result, VARIANT_FALSE);
}
HRESULT ImageSectionProp::GetRect(SkinRect* out) {
    // On a fault the rectangle is left as the caller passed it, unlike in GetSize, so the result
    // must be tested before it is read.
    if (Failing() || SkinFailing()) {
        return E_FAIL;
    }
    return m_value ? m_value->get_rect(out) : SetOut(out, SkinRect{});
}
HRESULT ImageSectionProp::GetWidth(short* out) {
    // The section reports a LONG while the caller takes a short, hence the local. It stays 0 when
    // there is no section.
    LONG width = 0;
    if (Failing() || SkinFailing()) {
        return E_FAIL;
    }
    if (m_value) {
        m_value->GetWidth(&width);
    }
    return SetOut(out, width);
}
HRESULT ImageSectionProp::GetHeight(short* out) {
    LONG height = 0;
    if (Failing() || SkinFailing()) {
        return E_FAIL;
    }
    if (m_value) {
        m_value->GetHeight(&height);
    }
    return SetOut(out, height);
}
// The index is passed on to the section, while the second short is ignored. The device context
// path has no index.
HRESULT ImageSectionProp::RenderDraw(ITLXRenderDC* surface, SkinRect rect, short index, short, VARIANT_BOOL* result) {
    if (Failing() || SkinFailing()) {
        return Refused(result);
    }
    return m_value ? m_value->RenderDraw(surface, rect, index, result) : SetOut(result, VARIANT_FALSE);
}

HRESULT TextStyleProp::DrawText(hyper dc, SkinRect rect, BSTR text, VARIANT_BOOL* result) {
    if (Failing() || SkinFailing()) {
        return Refused(result);
    }
    // The shared style takes the text before the rectangle, the reverse of this method.
    // RenderDrawText passes the same fixed values, so the two painting paths ask for the same text
    // drawing.
    return m_value ? m_value->DrawText(dc, text, rect, VARIANT_FALSE, -1, nullptr, result)
                   : SetOut(result, VARIANT_FALSE);
}
HRESULT TextStyleProp::RenderDrawText(ITLXRenderDC* surface, SkinRect rect, BSTR text, VARIANT_BOOL* result) {
    if (Failing() || SkinFailing()) {
        return Refused(result);
    }
    return m_value ? m_value->RenderDrawText(surface, text, rect, VARIANT_FALSE, -1, nullptr, result)
                   : SetOut(result, VARIANT_FALSE);
}

namespace {
template <class T>
NewProperty Create(const std::wstring& name, enumPropType kind, std::wstring key,
                   std::shared_ptr<const HostFaults> faults) {
    ComPtr<T> object = Make<T>(name, kind);
    // Without an object the answer is an empty NewProperty, the same as for an unknown kind.
    if (!object) {
        return {};
    }
    object->SetKey(std::move(key));
    object->SetFaults(std::move(faults));
    NewProperty made;
    // Two views of one object: data for the host's loading and saving, object for callers through
    // COM.
    made.data = object.Get();
    made.object = static_cast<ITLXPropBase*>(object.Get());
    return made;
}
}  // namespace

NewProperty CreateProperty(enumPropType kind, const std::wstring& name, const std::wstring& prefix,
                           const std::shared_ptr<const HostFaults>& faults) {
    // The key under which the value is saved and looked up. The three skin kinds add an ending
    // because their saved text names a shared object: prefix "Normal." and name "Back" give
    // "Normal.Back.ImageSecId" for an image section, but "Normal.Back" for a number.
    const std::wstring key = prefix + name;
    switch (kind) {
        case _PROPTYPE_BOOL:
            return Create<BoolProp>(name, kind, key, faults);
        // Both kinds share one class, and the kind passed to it keeps them apart.
        case _PROPTYPE_LONG:
        case _PROPTYPE_INT:
            return Create<LongProp>(name, kind, key, faults);
        case _PROPTYPE_STRING:
            return Create<StringProp>(name, kind, key, faults);
        case _PROPTYPE_COMBO:
            return Create<ComboProp>(name, kind, key, faults);
        case _PROPTYPE_PLUGIN:
            return Create<PluginProp>(name, kind, key, faults);
        case _PROPTYPE_COLOR:
            return Create<ColorProp>(name, kind, key, faults);
        case _PROPTYPE_CURSOR:
            return Create<CursorProp>(name, kind, key, faults);
        case _PROPTYPE_FILLCOLOR:
            return Create<FillColorProp>(name, kind, key + L".GradientColorId", faults);
        case _PROPTYPE_IMAGESECTION:
            return Create<ImageSectionProp>(name, kind, key + L".ImageSecId", faults);
        case _PROPTYPE_TEXTSTYLE:
            return Create<TextStyleProp>(name, kind, key + L".TextStyleId", faults);
        // A kind with no class here gives an empty NewProperty, so callers must test for it.
        default:
            return {};
    }
}

}  // namespace quill::host
