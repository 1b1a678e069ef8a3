/*
 * Locates the DLL under test beside the running program, asks the loaded copy whether it can
 * unload, and reads back keys and text values under HKEY_CLASSES_ROOT.
 */
#include "testing/wine.h"

#include <vector>

namespace quill::testing {

std::wstring ProgramFolder() {
    std::vector<wchar_t> buffer(32768);
    const DWORD length = ::GetModuleFileNameW(nullptr, buffer.data(), static_cast<DWORD>(buffer.size()));
    std::wstring path(buffer.data(), length);
    // The last separator is kept, so a file name can be appended directly. Without one, npos + 1
    // wraps to 0 and the folder is empty.
    return path.substr(0, path.find_last_of(L"\\/") + 1);
}

std::wstring ModulePath() { return ProgramFolder() + L"QuillAll.dll"; }

HRESULT LoadedModuleCanUnloadNow() {
    HMODULE module = ::GetModuleHandleW(L"QuillAll.dll");
    if (module == nullptr) {
        return S_OK;
    }
    using Fn = HRESULT(WINAPI*)();
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, "DllCanUnloadNow")));
    return fn ? fn() : E_FAIL;
}

bool ClassesKeyExists(const std::wstring& path) {
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return false;
    }
    ::RegCloseKey(key);
    return true;
}

std::wstring ClassesValue(const std::wstring& path, const wchar_t* name) {
    wchar_t data[4096] = {};
    DWORD size = sizeof(data) - sizeof(wchar_t);
    // Every failure answers the marker, including a value of another type or one too long for the
    // buffer, so a missing value differs from an empty one.
    if (::RegGetValueW(HKEY_CLASSES_ROOT, path.c_str(), name, RRF_RT_REG_SZ, nullptr, data, &size) != ERROR_SUCCESS) {
        return L"<missing>";
    }
    return data;
}

}  // namespace quill::testing
