/*
 * Connects the DLL's entry points to the single Module object. Process attach gives it the
 * instance handle and the object map, and the COM exports then work from that state. The
 * registration exports turn exceptions into E_OUTOFMEMORY, so none crosses the C interface.
 */
#include <windows.h>

#include "module/com/module.h"
#include "object_map.h"

using quill::com::Module;

extern "C" BOOL WINAPI DllMain(HINSTANCE instance, DWORD reason, LPVOID reserved) {
    switch (reason) {
        case DLL_PROCESS_ATTACH:
            Module::Get().Init(instance, quill::ObjectMap());
            ::DisableThreadLibraryCalls(instance);
            break;
        case DLL_PROCESS_DETACH:
            // On detach, reserved is non-null when the process is ending and null when the DLL is
            // being unloaded by FreeLibrary; Term skips its releases in the first case.
            Module::Get().Term(reserved != nullptr);
            break;
        default:
            break;
    }
    return TRUE;
}

STDAPI DllGetClassObject(REFCLSID clsid, REFIID iid, LPVOID* object) {
    return Module::Get().GetClassObject(clsid, iid, object);
}

STDAPI DllCanUnloadNow() { return Module::Get().LockCount() == 0 ? S_OK : S_FALSE; }

STDAPI DllRegisterServer() {
    try {
        return Module::Get().RegisterServer();
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}

STDAPI DllUnregisterServer() {
    try {
        return Module::Get().UnregisterServer();
    } catch (...) {
        return E_OUTOFMEMORY;
    }
}
