/*
 * Keeps the event sinks of one container and hands out cookies for them. Advise stores a sink with
 * one reference, Unadvise gives that reference back, and EnumConnections copies the list into an
 * enumerator with references of its own. The list and the cookie counter are shared state under
 * one lock, and sinks are released outside it.
 */
#pragma once
#include <windows.h>
#include <ocidl.h>
#include <olectl.h>

#include <mutex>
#include <vector>

#include "module/com/enumerator.h"

namespace quill::com {

// The one connection point of a class, for its event interface. The interface declares no
// methods, so nothing is ever fired; sinks are still kept and enumerated as COM expects.
// The point lives inside its container and shares the container's reference count.
template <class Threading>
class ConnectionPoint final : public IConnectionPoint {
public:
    ConnectionPoint(IConnectionPointContainer& container, const IID& events) noexcept
        : m_container(container), m_events(events) {}
    ConnectionPoint(const ConnectionPoint&) = delete;
    ConnectionPoint& operator=(const ConnectionPoint&) = delete;
    ~ConnectionPoint() { UnadviseAll(); }

    const IID& EventInterface() const noexcept { return m_events; }

    // Drops every sink; the container does this when it is released.
    void UnadviseAll() noexcept {
        // The sinks are swapped into a local list and released after the lock is dropped, since a
        // sink's Release can run foreign code that calls back into this point. A second call, such
        // as the destructor's, finds an empty list and does nothing.
        std::vector<Sink> sinks;
        {
            std::lock_guard lock(m_lock);
            sinks.swap(m_sinks);
        }
        for (const Sink& sink : sinks) {
            sink.unknown->Release();
        }
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == IID_IConnectionPoint) {
            *object = static_cast<IConnectionPoint*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    // There is no count here: a client that holds only the point keeps the whole container alive.
    // QueryInterface still answers for the point alone, so the container is reached through
    // GetConnectionPointContainer.
    STDMETHODIMP_(ULONG) AddRef() override { return m_container.AddRef(); }
    STDMETHODIMP_(ULONG) Release() override { return m_container.Release(); }

    STDMETHODIMP GetConnectionInterface(IID* iid) override {
        if (iid == nullptr) {
            return E_POINTER;
        }
        *iid = m_events;
        return S_OK;
    }
    STDMETHODIMP GetConnectionPointContainer(IConnectionPointContainer** container) override {
        if (container == nullptr) {
            return E_POINTER;
        }
        *container = &m_container;
        m_container.AddRef();
        return S_OK;
    }

    STDMETHODIMP Advise(IUnknown* sink, DWORD* cookie) override {
        if (cookie == nullptr) {
            return E_POINTER;
        }
        *cookie = 0;
        if (sink == nullptr) {
            return E_POINTER;
        }
        IUnknown* events = nullptr;
        // Whichever query succeeds leaves one reference in events, and the list takes it over. A
        // sink that lacks the event interface is still accepted if it offers IDispatch.
        if (FAILED(sink->QueryInterface(m_events, reinterpret_cast<void**>(&events))) &&
            FAILED(sink->QueryInterface(IID_IDispatch, reinterpret_cast<void**>(&events)))) {
            return CONNECT_E_CANNOTCONNECT;
        }
        try {
            std::lock_guard lock(m_lock);
            // The counter is raised before use, so the first sink gets cookie 1, the next 2. The 0
            // stored in the out-parameter above remains there on failure.
            m_sinks.push_back({events, ++m_lastCookie});
            *cookie = m_lastCookie;
        } catch (...) {
            // The sink did not get into the list, so the reference from QueryInterface has no
            // other owner.
            events->Release();
            return E_OUTOFMEMORY;
        }
        return S_OK;
    }

    STDMETHODIMP Unadvise(DWORD cookie) override {
        IUnknown* found = nullptr;
        {
            std::lock_guard lock(m_lock);
            for (auto it = m_sinks.begin(); it != m_sinks.end(); ++it) {
                if (it->cookie == cookie) {
                    // The list's reference moves to found, so erasing the row releases nothing;
                    // the release follows once the lock is free. An unknown cookie leaves found
                    // null.
                    found = it->unknown;
                    m_sinks.erase(it);
                    break;
                }
            }
        }
        if (found == nullptr) {
            return CONNECT_E_NOCONNECTION;
        }
        found->Release();
        return S_OK;
    }

    STDMETHODIMP EnumConnections(IEnumConnections** result) override {
        if (result == nullptr) {
            return E_POINTER;
        }
        *result = nullptr;
        std::vector<CONNECTDATA> snapshot;
        {
            // The references are taken while the lock is held: a sink that another thread
            // unadvises meanwhile cannot have had its last release yet.
            std::lock_guard lock(m_lock);
            try {
                // Room is made before the first AddRef, so the push_back calls below cannot throw
                // and leave references without an owner.
                snapshot.reserve(m_sinks.size());
            } catch (...) {
                return E_OUTOFMEMORY;
            }
            for (const Sink& sink : m_sinks) {
                sink.unknown->AddRef();
                snapshot.push_back({sink.unknown, sink.cookie});
            }
        }
        // From here the enumerator code owns the references, and gives them back itself if it
        // fails.
        return AdoptConnections(std::move(snapshot), result);
    }

private:
    struct Sink {
        IUnknown* unknown;
        DWORD cookie;
    };

    IConnectionPointContainer& m_container;
    // Held by reference, so the IID passed to the constructor must outlive the point.
    const IID& m_events;
    typename Threading::Lock m_lock;
    std::vector<Sink> m_sinks;
    DWORD m_lastCookie = 0;
};

}  // namespace quill::com
