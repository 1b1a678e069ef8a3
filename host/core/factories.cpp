/*
 * Registers in-process class factories that build their objects through a stored creator function.
 * Add wraps the creator in a Factory, registers it with COM and keeps the cookie; CreateInstance
 * then runs the creator and asks the result for the wanted interface. The destructor revokes by
 * cookie, so it must run while COM is still initialized.
 */
#include "core/factories.h"

#include <atomic>

namespace quill::host {

namespace {
class Factory final : public IClassFactory {
public:
    explicit Factory(ClassRegistrations::Creator creator) : m_creator(std::move(creator)) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** ppv) override {
        if (ppv == nullptr) {
            return E_POINTER;
        }
        *ppv = nullptr;
        if (iid != IID_IUnknown && iid != IID_IClassFactory) {
            return E_NOINTERFACE;
        }
        *ppv = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return CountUp(m_refs); }
    STDMETHODIMP_(ULONG) Release() override {
        return CountDown(m_refs, this, [](void* self) { delete static_cast<Factory*>(self); });
    }
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** ppv) override {
        if (ppv == nullptr) {
            return E_POINTER;
        }
        *ppv = nullptr;
        if (outer != nullptr) {
            return CLASS_E_NOAGGREGATION;
        }
        // This reference ends on return, so the caller holds the one from QueryInterface, and a
        // failed query frees an object that nobody else holds.
        ComPtr<IUnknown> object = m_creator();
        return object ? object->QueryInterface(iid, ppv) : E_OUTOFMEMORY;
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    ClassRegistrations::Creator m_creator;
    std::atomic<ULONG> m_refs{1};
};
}  // namespace

HRESULT ClassRegistrations::Add(const CLSID& id, Creator creator) {
    ComPtr<IClassFactory> factory = Adopt<IClassFactory>(new (std::nothrow) Factory(std::move(creator)));
    if (!factory) {
        return E_OUTOFMEMORY;
    }
    DWORD cookie = 0;
    const HRESULT hr = ::CoRegisterClassObject(id, factory.Get(), CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &cookie);
    // A failed registration leaves no cookie, so there is nothing to revoke for it later.
    if (SUCCEEDED(hr)) {
        m_cookies.push_back(cookie);
    }
    return hr;
}

ClassRegistrations::~ClassRegistrations() {
    for (DWORD cookie : m_cookies) {
        ::CoRevokeClassObject(cookie);
    }
}

}  // namespace quill::host
