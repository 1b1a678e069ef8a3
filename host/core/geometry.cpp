/*
 * Reads and writes a control's XML element through COM strings, with a missing attribute reported
 * apart from an error.
 */
#include "core/geometry.h"

#include <cwchar>

#include "com/bstr.h"

namespace quill::host {

HRESULT XmlNodeObject::QueryIntAttribute(BSTR name, LONG* value, VARIANT_BOOL* found) {
    const std::wstring* text = m_element->Find(FromBstr(name));
    // Base 0 follows the prefix: "0x10" gives 16 and "010" gives 8. A missing attribute leaves
    // *value as it was.
    if (text != nullptr && value != nullptr) {
        *value = std::wcstol(text->c_str(), nullptr, 0);
    }
    return SetOut(found, ToVariantBool(text != nullptr));
}

HRESULT XmlNodeObject::Attribute(BSTR name, BSTR* value) {
    const std::wstring* text = m_element->Find(FromBstr(name));
    if (text == nullptr) {
        return SetOut(value, nullptr) == S_OK ? S_FALSE : E_POINTER;
    }
    return BstrOut(*text, value);
}

HRESULT XmlNodeObject::SetAttribute(BSTR name, BSTR value) {
    m_element->Set(FromBstr(name), FromBstr(value));
    return S_OK;
}

}  // namespace quill::host
