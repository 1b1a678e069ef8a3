#pragma once
#include <windows.h>
#include <oleauto.h>
#include <wrl/client.h>

#include <string>
#include <vector>

namespace quill::testing {

// The classes of a type library, in its order.
inline std::vector<CLSID> LibraryClasses(ITypeLib& library) {
    std::vector<CLSID> classes;
    for (UINT i = 0; i < library.GetTypeInfoCount(); ++i) {
        Microsoft::WRL::ComPtr<ITypeInfo> info;
        TYPEATTR* attr = nullptr;
        if (FAILED(library.GetTypeInfo(i, &info)) || FAILED(info->GetTypeAttr(&attr))) {
            continue;
        }
        if (attr->typekind == TKIND_COCLASS) {
            classes.push_back(attr->guid);
        }
        info->ReleaseTypeAttr(attr);
    }
    return classes;
}

// Asks the loaded DLL for the class object of every class in its type library and answers
// how many it made. The DLL keeps each class object from its first use to its unload, so
// once they are all made, a module that holds nothing else while none of its objects lives
// has exactly this many blocks live. -1 when the DLL is not loaded or has no library.
inline int MakeEveryClassObject() {
    HMODULE module = ::GetModuleHandleW(L"QuillAll.dll");
    wchar_t path[MAX_PATH] = {};
    Microsoft::WRL::ComPtr<ITypeLib> library;
    if (module == nullptr || ::GetModuleFileNameW(module, path, MAX_PATH) == 0 ||
        FAILED(::LoadTypeLibEx(path, REGKIND_NONE, &library))) {
        return -1;
    }
    int made = 0;
    for (const CLSID& clsid : LibraryClasses(*library.Get())) {
        Microsoft::WRL::ComPtr<IClassFactory> factory;
        made += SUCCEEDED(::CoGetClassObject(clsid, CLSCTX_INPROC_SERVER, nullptr, IID_PPV_ARGS(&factory)));
    }
    return made;
}

}  // namespace quill::testing
