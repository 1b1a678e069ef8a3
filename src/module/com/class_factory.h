#pragma once
#include <windows.h>
#include <unknwn.h>

#include "module/com/object_map.h"

namespace quill::com {

// The class object of one row: thread-safe, cached for the life of the module.
class ClassFactory final : public IClassFactory {
public:
    explicit ClassFactory(const ObjectMapEntry& entry) noexcept : m_entry(entry) {}

    STDMETHODIMP QueryInterface(REFIID iid, void** object) override;
    STDMETHODIMP_(ULONG) AddRef() override;
    STDMETHODIMP_(ULONG) Release() override;
    STDMETHODIMP CreateInstance(IUnknown* outer, REFIID iid, void** object) override;
    STDMETHODIMP LockServer(BOOL lock) override;

private:
    const ObjectMapEntry& m_entry;
    LONG m_refs = 1;
};

}  // namespace quill::com
