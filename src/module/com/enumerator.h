#pragma once
#include <windows.h>
#include <ocidl.h>

#include <memory>
#include <new>
#include <vector>

#include "module/com/module.h"

namespace quill::com {

// A COM enumerator over a snapshot. The snapshot holds a reference on every interface in
// it; clones share it. Each enumerator keeps the module loaded while it lives.
template <class Enum, class Item, class Ref>
class Enumerator final : public Enum {
public:
    using Snapshot = std::shared_ptr<std::vector<Item>>;

    static HRESULT Create(Snapshot items, size_t position, Enum** result) {
        *result = new (std::nothrow) Enumerator(std::move(items), position);
        return *result ? S_OK : E_OUTOFMEMORY;
    }

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override {
        if (object == nullptr) {
            return E_POINTER;
        }
        if (iid == IID_IUnknown || iid == __uuidof(Enum)) {
            *object = static_cast<Enum*>(this);
            AddRef();
            return S_OK;
        }
        *object = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return static_cast<ULONG>(::InterlockedIncrement(&m_refs)); }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG refs = ::InterlockedDecrement(&m_refs);
        if (refs == 0) {
            delete this;
        }
        return static_cast<ULONG>(refs);
    }

    STDMETHODIMP Next(ULONG count, Item* items, ULONG* fetched) override {
        if (items == nullptr || (count > 1 && fetched == nullptr)) {
            return E_POINTER;
        }
        ULONG done = 0;
        while (done < count && m_position < m_items->size()) {
            items[done] = (*m_items)[m_position++];
            Ref::AddRef(items[done]);
            ++done;
        }
        if (fetched != nullptr) {
            *fetched = done;
        }
        return done == count ? S_OK : S_FALSE;
    }
    STDMETHODIMP Skip(ULONG count) override {
        const size_t left = m_items->size() - m_position;
        m_position += count < left ? count : left;
        return count <= left ? S_OK : S_FALSE;
    }
    STDMETHODIMP Reset() override {
        m_position = 0;
        return S_OK;
    }
    STDMETHODIMP Clone(Enum** result) override {
        if (result == nullptr) {
            return E_POINTER;
        }
        return Create(m_items, m_position, result);
    }

private:
    Enumerator(Snapshot items, size_t position) noexcept : m_items(std::move(items)), m_position(position) {
        Module::Get().Lock();
    }
    ~Enumerator() { Module::Get().Unlock(); }

    LONG m_refs = 1;
    Snapshot m_items;
    size_t m_position;
};

struct ConnectDataRef {
    static void AddRef(CONNECTDATA& data) noexcept { data.pUnk->AddRef(); }
    static void Release(CONNECTDATA& data) noexcept { data.pUnk->Release(); }
};
template <class I>
struct InterfaceRef {
    static void AddRef(I* item) noexcept { item->AddRef(); }
    static void Release(I* item) noexcept { item->Release(); }
};

// Makes an enumerator that takes over one reference, already held, on every element of
// items; the references are given back also when the enumerator cannot be made.
template <class Enum, class Item, class Ref>
HRESULT AdoptIntoEnumerator(std::vector<Item> items, Enum** result) {
    auto deleter = [](std::vector<Item>* held) {
        for (Item& item : *held) {
            Ref::Release(item);
        }
        delete held;
    };
    std::unique_ptr<std::vector<Item>, decltype(deleter)> owned(nullptr, deleter);
    try {
        owned.reset(new std::vector<Item>(std::move(items)));
    } catch (...) {
        for (Item& item : items) {
            Ref::Release(item);
        }
        return E_OUTOFMEMORY;
    }
    // Should the control block not be had, the deleter still runs and gives the references back.
    std::shared_ptr<std::vector<Item>> snapshot(std::move(owned));
    return Enumerator<Enum, Item, Ref>::Create(std::move(snapshot), 0, result);
}

// Makes an enumerator that owns a reference to every element of items.
template <class Enum, class Item, class Ref>
HRESULT MakeEnumerator(std::vector<Item> items, Enum** result) {
    for (Item& item : items) {
        Ref::AddRef(item);
    }
    return AdoptIntoEnumerator<Enum, Item, Ref>(std::move(items), result);
}

// The connections of a connection point, each already referenced for the enumerator.
inline HRESULT AdoptConnections(std::vector<CONNECTDATA> items, IEnumConnections** result) {
    return AdoptIntoEnumerator<IEnumConnections, CONNECTDATA, ConnectDataRef>(std::move(items), result);
}

}  // namespace quill::com
