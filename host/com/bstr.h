#pragma once
#include <windows.h>
#include <oleauto.h>

#include <string>

namespace quill::host {

// An owned BSTR.
class Bstr {
public:
    Bstr() = default;
    explicit Bstr(const std::wstring& text) : m_value(::SysAllocStringLen(text.data(), UINT(text.size()))) {}
    Bstr(const Bstr&) = delete;
    Bstr& operator=(const Bstr&) = delete;
    ~Bstr() { ::SysFreeString(m_value); }
    BSTR Get() const { return m_value; }
    BSTR* Out() {
        ::SysFreeString(m_value);
        m_value = nullptr;
        return &m_value;
    }
    std::wstring Text() const { return m_value ? std::wstring(m_value, ::SysStringLen(m_value)) : std::wstring(); }

private:
    BSTR m_value = nullptr;
};

inline std::wstring FromBstr(BSTR text) { return text ? std::wstring(text, ::SysStringLen(text)) : std::wstring(); }

// A new BSTR for an out-parameter.
inline HRESULT BstrOut(const std::wstring& text, BSTR* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = ::SysAllocStringLen(text.data(), UINT(text.size()));
    return *out ? S_OK : E_OUTOFMEMORY;
}

}  // namespace quill::host
