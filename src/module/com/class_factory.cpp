/*
 * Serves as the class object for one row of the object map. Creation goes to the row's two
 * function pointers, one for plain and one for aggregated objects, while LockServer changes the
 * module-wide count that DllCanUnloadNow reads.
 */
#include "module/com/class_factory.h"

#include "module/com/module.h"

namespace quill::com {

STDMETHODIMP ClassFactory::QueryInterface(REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    if (iid == IID_IUnknown || iid == IID_IClassFactory) {
        *object = static_cast<IClassFactory*>(this);
        AddRef();
        return S_OK;
    }
    *object = nullptr;
    return E_NOINTERFACE;
}

STDMETHODIMP_(ULONG) ClassFactory::AddRef() { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }

// The module holds the first reference until it is unloaded, so the count never reaches 0
// while the row points at the factory.
STDMETHODIMP_(ULONG) ClassFactory::Release() {
    // The new count is kept in a local because m_refs is gone once the object has deleted itself.
    const LONG refs = ::InterlockedDecrement(&m_refs);
    if (refs == 0) {
        delete this;
    }
    return static_cast<ULONG>(refs);
}

STDMETHODIMP ClassFactory::CreateInstance(IUnknown* outer, REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    if (outer != nullptr) {
        // An outer object needs the inner one's own IUnknown to control its lifetime, so COM
        // allows no other interface to be asked for here.
        if (iid != IID_IUnknown) {
            return CLASS_E_NOAGGREGATION;
        }
        return m_entry.createAggregated(outer, iid, object);
    }
    return m_entry.createPlain(nullptr, iid, object);
}

STDMETHODIMP ClassFactory::LockServer(BOOL lock) {
    if (lock) {
        Module::Get().Lock();
    } else {
        Module::Get().Unlock();
    }
    return S_OK;
}

}  // namespace quill::com
