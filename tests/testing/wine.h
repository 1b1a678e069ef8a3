#pragma once
#include <windows.h>

#include <string>

namespace quill::testing {

// The folder of the running test program; the DLL under test lies beside it.
std::wstring ProgramFolder();
std::wstring ModulePath();

// Text of a registry value under HKEY_CLASSES_ROOT; empty when it is missing.
bool ClassesKeyExists(const std::wstring& path);
std::wstring ClassesValue(const std::wstring& path, const wchar_t* name = nullptr);

}  // namespace quill::testing
