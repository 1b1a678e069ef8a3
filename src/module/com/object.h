#pragma once
#include <windows.h>
#include <ocidl.h>
#include <oaidl.h>

#include <new>
#include <type_traits>

#include "module/com/connection_point.h"
#include "module/com/dispatch.h"
#include "module/com/enumerator.h"
#include "module/com/module.h"
#include "module/com/object_map.h"

namespace quill::com {

// The interfaces that an object answers on its main pointer: the main interface first, then
// the interfaces it derives from.
template <class Main, class... Bases>
struct Interfaces {
    static_assert((std::is_base_of_v<Bases, Main> && ...),
                  "every interface answered on the main pointer must be a base of the main interface");
    static_assert(std::is_base_of_v<IDispatch, Main>, "main interfaces are dual");

    static bool Has(REFIID iid) noexcept { return iid == __uuidof(Main) || ((iid == __uuidof(Bases)) || ...); }
};

// The base of every class of the module. Derived supplies its Interfaces list, its
// Threading model and the identifier of its event interface (static EventsIID()); it may
// hide FinalConstruct, FinalRelease and ErrorInfoIID. Every instance is aggregatable: its
// interfaces delegate to the controlling unknown, which is the object's own inner unknown
// unless an outer object was given.
template <class Derived, class Threading, class Main, class... Bases>
class CoClass : public Dispatch<Main>, public ISupportErrorInfo, public IConnectionPointContainer {
public:
    using InterfaceList = Interfaces<Main, Bases...>;
    using MainInterface = Main;

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override { return m_outer->QueryInterface(iid, object); }
    STDMETHODIMP_(ULONG) AddRef() override { return m_outer->AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_outer->Release(); }

    STDMETHODIMP InterfaceSupportsErrorInfo(REFIID iid) override {
        return iid == Derived::ErrorInfoIID() ? S_OK : S_FALSE;
    }

    STDMETHODIMP EnumConnectionPoints(IEnumConnectionPoints** result) override {
        if (result == nullptr) {
            return E_POINTER;
        }
        *result = nullptr;
        try {
            return MakeEnumerator<IEnumConnectionPoints, IConnectionPoint*, InterfaceRef<IConnectionPoint>>({&m_events},
                                                                                                            result);
        } catch (...) {
            return E_OUTOFMEMORY;
        }
    }
    STDMETHODIMP FindConnectionPoint(REFIID iid, IConnectionPoint** result) override {
        if (result == nullptr) {
            return E_POINTER;
        }
        *result = nullptr;
        if (iid != m_events.EventInterface()) {
            return CONNECT_E_NOCONNECTION;
        }
        *result = &m_events;
        m_events.AddRef();
        return S_OK;
    }

    Main* MainPtr() noexcept { return static_cast<Main*>(this); }
    IUnknown* ControllingUnknown() noexcept { return m_outer; }

    // The defaults that Derived may hide.
    static const IID& ErrorInfoIID() noexcept { return __uuidof(Main); }
    HRESULT FinalConstruct() { return S_OK; }
    void FinalRelease() {}

protected:
    CoClass() noexcept { Module::Get().Lock(); }
    virtual ~CoClass() { Module::Get().Unlock(); }

private:
    template <class>
    friend struct Creator;

    // The non-delegating unknown: it holds the reference count and answers QueryInterface.
    struct Inner final : IUnknown {
        explicit Inner(CoClass& owner) noexcept : owner(owner) {}
        STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
            if (object == nullptr) {
                return E_POINTER;
            }
            *object = nullptr;
            if (iid == IID_IUnknown) {
                *object = static_cast<IUnknown*>(this);
            } else if (iid == IID_IDispatch || InterfaceList::Has(iid)) {
                *object = owner.MainPtr();
            } else if (iid == IID_ISupportErrorInfo) {
                *object = static_cast<ISupportErrorInfo*>(&owner);
            } else if (iid == IID_IConnectionPointContainer) {
                *object = static_cast<IConnectionPointContainer*>(&owner);
            } else {
                return E_NOINTERFACE;
            }
            static_cast<IUnknown*>(*object)->AddRef();
            return S_OK;
        }
        STDMETHODIMP_(ULONG) AddRef() override { return Threading::Increment(refs); }
        STDMETHODIMP_(ULONG) Release() override {
            const ULONG left = Threading::Decrement(refs);
            if (left == 0) {
                owner.Destroy();
            }
            return left;
        }

        CoClass& owner;
        LONG refs = 0;
    };

    // FinalRelease, then the destructors. The count is raised first so that whatever
    // FinalRelease does with the object cannot destroy it a second time.
    void Destroy() noexcept {
        m_inner.refs = 1;
        m_events.UnadviseAll();
        static_cast<Derived*>(this)->FinalRelease();
        delete this;
    }

    Inner m_inner{*this};
    IUnknown* m_outer = &m_inner;
    ConnectionPoint<Threading> m_events{*this, Derived::EventsIID()};
};

// Creates instances of T for the object map and for the module's own use.
template <class T>
struct Creator {
    static HRESULT CreatePlain(IUnknown*, REFIID iid, void** object) noexcept { return Create(nullptr, iid, object); }
    static HRESULT CreateAggregated(IUnknown* outer, REFIID iid, void** object) noexcept {
        return Create(outer, iid, object);
    }

    // Allocate, construct, FinalConstruct under a temporary reference, then QueryInterface.
    // Any failure destroys the object again and leaves *object null.
    static HRESULT Create(IUnknown* outer, REFIID iid, void** object) noexcept {
        if (object == nullptr) {
            return E_POINTER;
        }
        *object = nullptr;
        T* instance = nullptr;
        try {
            instance = new T();
        } catch (...) {
            return E_OUTOFMEMORY;
        }
        if (outer != nullptr) {
            instance->m_outer = outer;
        }
        // A temporary reference of the object's own: what FinalConstruct hands out (the main
        // interface given to the host's real control, say) may be counted by whoever takes
        // it, and dropping this reference must leave those counts alone.
        instance->m_inner.AddRef();
        HRESULT hr;
        try {
            hr = instance->FinalConstruct();
        } catch (const std::bad_alloc&) {
            hr = E_OUTOFMEMORY;
        } catch (...) {
            hr = E_UNEXPECTED;
        }
        if (SUCCEEDED(hr)) {
            hr = instance->m_inner.QueryInterface(iid, object);
        }
        // On success the object now belongs to the interface pointer handed out. On failure
        // this last release destroys it, unless something that FinalConstruct handed a
        // reference to still holds one: then that holder's release destroys it.
        instance->m_inner.Release();
        return hr;
    }

    // A plain instance for the module's own use, with one reference on its main interface.
    static HRESULT New(typename T::MainInterface** result) noexcept {
        return Create(nullptr, __uuidof(typename T::MainInterface), reinterpret_cast<void**>(result));
    }
};

// The object-map row of class T, whose registry script is resource scriptId.
template <class T>
ObjectMapEntry MapEntry(const CLSID& clsid, UINT scriptId, std::span<const CATID> categories = {}) noexcept {
    return ObjectMapEntry{&clsid, scriptId, &Creator<T>::CreatePlain, &Creator<T>::CreateAggregated, categories};
}

}  // namespace quill::com
