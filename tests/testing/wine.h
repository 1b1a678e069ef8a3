#pragma once
#include <windows.h>

#include <string>

namespace quill::testing {

// The folder of the running test program; the DLL under test lies beside it.
std::wstring ProgramFolder();
std::wstring ModulePath();

// DllCanUnloadNow of the loaded DLL; S_OK when it is not loaded (never, or unloaded already).
HRESULT LoadedModuleCanUnloadNow();

// Text of a registry value under HKEY_CLASSES_ROOT; empty when it is missing.
bool ClassesKeyExists(const std::wstring& path);
std::wstring ClassesValue(const std::wstring& path, const wchar_t* name = nullptr);

}  // namespace quill::testing
