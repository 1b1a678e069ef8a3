#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>

namespace quill::testing {

// A BSTR for the length of one call.
class Text {
public:
    explicit Text(const std::wstring& text)
        : m_text(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {}
    ~Text() { ::SysFreeString(m_text); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    operator BSTR() const noexcept { return m_text; }  // NOLINT(google-explicit-constructor)

private:
    BSTR m_text;
};

// Takes over a BSTR that a call handed out.
inline std::wstring Take(BSTR text) {
    std::wstring result = text != nullptr ? std::wstring(text, ::SysStringLen(text)) : std::wstring();
    ::SysFreeString(text);
    return result;
}

}  // namespace quill::testing
