#pragma once
#include <windows.h>
#include <oleauto.h>

#include <new>
#include <string_view>
#include <utility>

namespace quill::com {

// Every COM method with a body runs through ComCall: null out-pointers give E_POINTER,
// exceptions become HRESULTs, and the object is kept alive for the whole call, so that a
// host or application that releases it from inside a notification does not pull it away
// from under the running method.
template <class Body, class... Outs>
HRESULT ComCall(IUnknown* self, Body&& body, Outs*... outs) noexcept {
    if (((outs == nullptr) || ...)) {
        return E_POINTER;
    }
    self->AddRef();
    HRESULT hr;
    try {
        if constexpr (std::is_void_v<decltype(body())>) {
            body();
            hr = S_OK;
        } else {
            hr = body();
        }
    } catch (const std::bad_alloc&) {
        hr = E_OUTOFMEMORY;
    } catch (...) {
        hr = E_UNEXPECTED;
    }
    self->Release();
    return hr;
}

// Runs a body that must not let an exception out (window procedures, threads, callbacks).
template <class Body>
void NoThrow(Body&& body) noexcept {
    try {
        body();
    } catch (...) {
    }
}

// An owned BSTR.
class Bstr {
public:
    Bstr() noexcept = default;
    explicit Bstr(std::wstring_view text) : m_str(::SysAllocStringLen(text.data(), static_cast<UINT>(text.size()))) {
        if (m_str == nullptr) {
            throw std::bad_alloc();
        }
    }
    Bstr(Bstr&& other) noexcept : m_str(std::exchange(other.m_str, nullptr)) {}
    Bstr& operator=(Bstr&& other) noexcept {
        Bstr moved(std::move(other));
        std::swap(m_str, moved.m_str);
        return *this;
    }
    ~Bstr() { ::SysFreeString(m_str); }

    BSTR get() const noexcept { return m_str; }
    BSTR* put() noexcept {
        ::SysFreeString(std::exchange(m_str, nullptr));
        return &m_str;
    }
    BSTR release() noexcept { return std::exchange(m_str, nullptr); }
    std::wstring_view view() const noexcept { return {m_str ? m_str : L"", m_str ? ::SysStringLen(m_str) : 0u}; }

private:
    BSTR m_str = nullptr;
};

// A BSTR argument as text: a null BSTR is the empty string.
inline std::wstring_view View(BSTR text) noexcept {
    return text ? std::wstring_view(text, ::SysStringLen(text)) : std::wstring_view();
}

// A new BSTR for an out-parameter; throws std::bad_alloc when memory is exhausted.
inline BSTR AllocBstr(std::wstring_view text) { return Bstr(text).release(); }

// The 16-bit automation boolean.
constexpr VARIANT_BOOL ToVariantBool(bool value) noexcept { return value ? VARIANT_TRUE : VARIANT_FALSE; }
constexpr bool IsTrue(VARIANT_BOOL value) noexcept { return value == VARIANT_TRUE; }

}  // namespace quill::com
