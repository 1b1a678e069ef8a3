#pragma once
#include <windows.h>
#include <unknwn.h>
#include <comcat.h>

#include <atomic>
#include <span>

namespace quill::com {

using InstanceCreator = HRESULT (*)(IUnknown* outer, REFIID iid, void** object) noexcept;

// One row of the object map: a class, its registry script, its creators, its implemented
// categories and its class object, made on first request and kept for the module's life.
struct ObjectMapEntry {
    const CLSID* clsid;
    UINT scriptId;
    InstanceCreator createPlain;
    InstanceCreator createAggregated;
    std::span<const CATID> categories;
    std::atomic<IClassFactory*> classObject{nullptr};
};

}  // namespace quill::com
