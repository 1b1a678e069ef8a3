#pragma once
#include <windows.h>
#include <ole2.h>

#include <atomic>
#include <new>
#include <utility>

#include <wrl/client.h>

#include "host_stubs.h"

namespace quill::host {

using Microsoft::WRL::ComPtr;

// Reference counting of every host object, out of line: the count changes atomically, and the
// object is destroyed (destroy(object)) when it reaches 0. Kept in one translation unit so that
// the static analyzer, which cannot follow a count through virtual calls, sees no path on which
// an object that is still referenced is freed.
ULONG CountUp(std::atomic<ULONG>& count) noexcept;
ULONG CountDown(std::atomic<ULONG>& count, void* object, void (*destroy)(void*)) noexcept;

// The host's COM object base. Impl is a generated NotImpl_ chain (or any class deriving from
// one interface chain); Ifaces are the interfaces of that chain that QueryInterface answers,
// all on the one pointer. IDispatch answers E_NOTIMPL: nothing scripts the host's objects.
template <class Impl, class... Ifaces>
class Object : public Impl {
public:
    using Impl::Impl;
    Object() = default;
    Object(const Object&) = delete;
    Object& operator=(const Object&) = delete;

    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override {
        if (ppv == nullptr) {
            return E_POINTER;
        }
        *ppv = nullptr;
        if (iid == __uuidof(IUnknown) || iid == __uuidof(IDispatch) || ((iid == __uuidof(Ifaces)) || ...)) {
            *ppv = static_cast<Impl*>(this);
        } else if (!QueryOther(iid, ppv)) {
            return E_NOINTERFACE;
        }
        this->AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return CountUp(m_refs); }
    STDMETHODIMP_(ULONG) Release() override {
        return CountDown(m_refs, this, [](void* self) { delete static_cast<Object*>(self); });
    }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

protected:
    virtual ~Object() = default;
    // A further interface that is not on the chain's pointer; it must set *ppv without AddRef.
    virtual bool QueryOther(REFIID, void**) { return false; }

private:
    std::atomic<ULONG> m_refs{1};
};

// Takes over the one reference that a new object carries. (MinGW's ComPtr::Attach adds a
// reference of its own, so it cannot be used for this.)
template <class T>
ComPtr<T> Adopt(T* object) {
    ComPtr<T> result;
    *result.GetAddressOf() = object;
    return result;
}

// Creates a host object with the one reference that the ComPtr takes over.
template <class T, class... Args>
ComPtr<T> Make(Args&&... args) {
    return Adopt(new (std::nothrow) T(std::forward<Args>(args)...));
}

// Hands out an interface with one reference for the caller (the host getters' rule).
template <class I>
HRESULT HandOut(I* object, I** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = object;
    if (object != nullptr) {
        object->AddRef();
    }
    return S_OK;
}

inline VARIANT_BOOL ToVariantBool(bool value) { return value ? VARIANT_TRUE : VARIANT_FALSE; }
inline bool IsTrue(VARIANT_BOOL value) { return value == VARIANT_TRUE; }

// Sets an out-parameter when the caller gave one.
template <class T, class V>
HRESULT SetOut(T* out, V value) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = static_cast<T>(value);
    return S_OK;
}

}  // namespace quill::host
