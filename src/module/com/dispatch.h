/*
 * Implements the four IDispatch methods for a dual interface by handing the work to its type info.
 * Each call that needs the description gets it from Module::TypeInfo, which caches the library
 * behind it, and releases its own reference afterwards. A derived class is left with only the
 * interface's own methods to write.
 */
#pragma once
#include <windows.h>
#include <oaidl.h>

#include "module/com/module.h"

namespace quill::com {

// IDispatch of a dual interface, served from the module's type library.
template <class Main>
class Dispatch : public Main {
public:
    STDMETHODIMP GetTypeInfoCount(UINT* count) override {
        if (count == nullptr) {
            return E_POINTER;
        }
        *count = 1;
        return S_OK;
    }

    STDMETHODIMP GetTypeInfo(UINT index, LCID, ITypeInfo** info) override {
        if (info == nullptr) {
            return E_POINTER;
        }
        *info = nullptr;
        // GetTypeInfoCount reports one description, so 0 is the only valid index.
        if (index != 0) {
            return DISP_E_BADINDEX;
        }
        return Module::Get().TypeInfo(__uuidof(Main), info);
    }

    STDMETHODIMP GetIDsOfNames(REFIID iid, LPOLESTR* names, UINT count, LCID, DISPID* ids) override {
        // COM reserves this parameter and requires IID_NULL in it.
        if (iid != IID_NULL) {
            return DISP_E_UNKNOWNINTERFACE;
        }
        ITypeInfo* info = nullptr;
        HRESULT hr = Module::Get().TypeInfo(__uuidof(Main), &info);
        if (SUCCEEDED(hr)) {
            hr = info->GetIDsOfNames(names, count, ids);
            info->Release();
        }
        return hr;
    }

    STDMETHODIMP Invoke(DISPID id, REFIID iid, LCID, WORD flags, DISPPARAMS* params, VARIANT* result,
                        EXCEPINFO* exception, UINT* argError) override {
        if (iid != IID_NULL) {
            return DISP_E_UNKNOWNINTERFACE;
        }
        ITypeInfo* info = nullptr;
        HRESULT hr = Module::Get().TypeInfo(__uuidof(Main), &info);
        if (SUCCEEDED(hr)) {
            // The type info calls through the vtable that it describes, so it must be given the
            // Main pointer and not that of another base.
            hr = info->Invoke(static_cast<Main*>(this), id, flags, params, result, exception, argError);
            info->Release();
        }
        return hr;
    }
};

}  // namespace quill::com
