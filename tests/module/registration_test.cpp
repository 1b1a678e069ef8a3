// Self-registration: what the scripts write, what unregistration leaves, and module paths
// that must stay data (apostrophes, braces, percent signs, spaces, other scripts, >260).
#include <windows.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuillAll.h"
#include "testing/wine.h"

using Microsoft::WRL::ComPtr;
using quill::testing::ClassesKeyExists;
using quill::testing::ClassesValue;

namespace {

// What registration must have written for one class. The versioned ProgID is not stored, because
// it is the progId with ".1" added.
struct ClassRow {
    const CLSID* clsid;
    const wchar_t* progId;  // version independent
    const wchar_t* threading;
    const wchar_t* description;
    // True if the class must be listed under the control category; for the others that key must be
    // absent.
    bool control;
};

// Every class of the module, in object-map order.
const ClassRow kRows[] = {
    {&CLSID_TLXOutLookBar, L"QuillAll.TLXOutLookBar", L"Apartment", L"TLXOutLookBar class", true},
    {&CLSID_TLXSimpleTree, L"SimpleTree.TLXSimpleTree", L"Apartment", L"TLXSimpleTree class", true},
    {&CLSID_TLXTreeItem, L"QuillAll.TLXTreeItem", L"Apartment", L"TLXTreeItem Class", false},
    {&CLSID_TLXTreeToolBar, L"QuillAll.TLXTreeToolBar", L"Apartment", L"TLXTreeToolBar Class", false},
    {&CLSID_TLXTreeToolButton, L"QuillAll.TLXTreeToolButton", L"Both", L"TLXTreeToolButton Class", false},
    {&CLSID_TLXTreeToolCheck, L"QuillAll.TLXTreeToolCheck", L"Both", L"TLXTreeToolCheck Class", false},
    {&CLSID_TLXTreeToolItemBase, L"QuillAll.TLXTreeToolItemBase", L"Both", L"TLXTreeToolItemBase Class", false},
    {&CLSID_TLXTreeToolRadio, L"QuillAll.TLXTreeToolRadio", L"Both", L"TLXTreeToolRadio Class", false},
    {&CLSID_TLXTreeToolStatic, L"QuillAll.TLXTreeToolStatic", L"Both", L"TLXTreeToolStatic Class", false},
    {&CLSID_TLXTaskPanel, L"QuillAll.TLXTaskPanel", L"Apartment", L"TLXTaskPanel class", true},
    {&CLSID_TLXTaskPanelGroup, L"QuillAll.TLXTaskPanelGroup", L"Both", L"TLXTaskPanelGroup Class", false},
    {&CLSID_TLXTaskPanelGroupItem, L"QuillAll.TLXTaskPanelGroupItem", L"Both", L"TLXTaskPanelGroupItem Class", false},
    {&CLSID_TLXTaskPanelGroupItems, L"QuillAll.TLXTaskPanelGroupItems", L"Both", L"TLXTaskPanelGroupItems Class",
     false},
    {&CLSID_TLXTaskPanelGroups, L"QuillAll.TLXTaskPanelGroups", L"Both", L"TLXTaskPanelGroups Class", false},
    {&CLSID_TLXTaskPanelItem, L"QuillAll.TLXTaskPanelItem", L"Both", L"TLXTaskPanelItem Class", false},
    {&CLSID_TLXTaskPanelItems, L"QuillAll.TLXTaskPanelItems", L"Both", L"TLXTaskPanelItems Class", false},
    {&CLSID_TLXTaskPanelScrollButton, L"QuillAll.TLXTaskPanelScrollButton", L"Both", L"TLXTaskPanelScrollButton Class",
     false},
    {&CLSID_TLXBookViewer, L"QuillAll.TLXBookViewer", L"Apartment", L"TLXBookViewer class", true},
};

// Both GUIDs are kept as text with braces, the form they have in the registry. The library's is
// also compared as a value, so its letter case counts too.
constexpr const wchar_t* kControlCategory = L"{026E3824-5CDB-49F1-A6C2-7186E66BA376}";
constexpr const wchar_t* kLibrary = L"{84DC37D3-B301-49C6-894F-96D4621FFBA8}";

std::wstring Text(const GUID& guid) {
    // A GUID in braces takes 38 characters and a terminator, so 39 of the 40 places are used.
    wchar_t text[40] = {};
    ::StringFromGUID2(guid, text, 40);
    return text;
}

using RegisterFn = HRESULT(WINAPI*)();

// Owns one load reference on the DLL and gives it back in the destructor, so an instance is used
// in place and not copied. A failed load leaves a null handle, which callers test through the bool
// conversion.
class Module {
public:
    explicit Module(const std::wstring& path) : m_handle(::LoadLibraryW(path.c_str())) {}
    ~Module() {
        if (m_handle) {
            ::FreeLibrary(m_handle);
        }
    }
    explicit operator bool() const { return m_handle != nullptr; }
    // A missing export gives E_NOTIMPL, so the caller's check for S_OK fails instead of a null
    // pointer being called.
    HRESULT Call(const char* name) const {
        auto fn = reinterpret_cast<RegisterFn>(reinterpret_cast<void*>(::GetProcAddress(m_handle, name)));
        return fn ? fn() : E_NOTIMPL;
    }

private:
    HMODULE m_handle;
};

void ExpectRegistered(const std::wstring& modulePath) {
    for (const ClassRow& row : kRows) {
        // Copying each wide character into a char is enough here, because the ProgIDs in the table
        // are plain ASCII.
        SCOPED_TRACE(testing::Message() << "class " << std::string(row.progId, row.progId + wcslen(row.progId)));
        const std::wstring clsid = Text(*row.clsid);
        const std::wstring key = L"CLSID\\" + clsid;
        EXPECT_EQ(ClassesValue(key), row.description);
        // A path beyond MAX_PATH is registered by its short name, which names the same file.
        std::wstring registered = ClassesValue(key + L"\\InprocServer32");
        std::wstring longForm(32768, L'\0');
        // The call returns the length without the terminator, which trims the buffer to the path.
        // On failure it returns 0, so the text becomes empty and the comparison with modulePath
        // fails. For the same reason modulePath must itself be in long form.
        longForm.resize(::GetLongPathNameW(registered.c_str(), longForm.data(), 32768));
        EXPECT_EQ(longForm, modulePath);
        // MAX_PATH is 260 and counts the terminator, so at most 259 characters may be registered.
        EXPECT_LT(registered.size(), static_cast<size_t>(MAX_PATH));
        EXPECT_EQ(ClassesValue(key + L"\\InprocServer32", L"ThreadingModel"), row.threading);
        EXPECT_EQ(ClassesValue(key + L"\\TypeLib"), kLibrary);
        EXPECT_EQ(ClassesValue(key, L"AppID"), L"");
        EXPECT_TRUE(ClassesKeyExists(key + L"\\Programmable"));
        // The names must lead to each other in a ring: the class key names QuillAll.TLXTaskPanel.1
        // and QuillAll.TLXTaskPanel, the first leads back to the CLSID, and the second names the
        // first as its current version.
        const std::wstring versioned = std::wstring(row.progId) + L".1";
        EXPECT_EQ(ClassesValue(key + L"\\ProgID"), versioned);
        EXPECT_EQ(ClassesValue(key + L"\\VersionIndependentProgID"), row.progId);
        EXPECT_EQ(ClassesValue(versioned + L"\\CLSID"), clsid);
        EXPECT_EQ(ClassesValue(std::wstring(row.progId) + L"\\CurVer"), versioned);
        EXPECT_EQ(ClassesValue(row.progId), row.description);
        EXPECT_EQ(ClassesKeyExists(key + L"\\Implemented Categories\\" + kControlCategory), row.control);
    }
    EXPECT_TRUE(ClassesKeyExists(std::wstring(L"TypeLib\\") + kLibrary + L"\\3.0"));
}

void ExpectUnregistered() {
    for (const ClassRow& row : kRows) {
        EXPECT_FALSE(ClassesKeyExists(L"CLSID\\" + Text(*row.clsid)));
        EXPECT_FALSE(ClassesKeyExists(row.progId));
        EXPECT_FALSE(ClassesKeyExists(std::wstring(row.progId) + L".1"));
    }
    // The shared parent key must survive; unregistering may remove only what lies below it for
    // this module.
    EXPECT_TRUE(ClassesKeyExists(L"CLSID"));
    EXPECT_FALSE(ClassesKeyExists(std::wstring(L"TypeLib\\") + kLibrary));
    // One interface stands for the entries that registering the type library adds under Interface.
    EXPECT_FALSE(ClassesKeyExists(L"Interface\\" + Text(IID_ITLXTaskPanelScrollButton)));
}

// Copies the module to path, registers the copy, creates an object through COM from it,
// unregisters it, and puts the original module's registration back.
void RoundTrip(const std::wstring& folder, const std::wstring& name) {
    // The name is simply appended, so folder must end with a backslash. A failed ASSERT below
    // leaves only this function, and a caller that loops goes on with its next folder.
    const std::wstring path = folder + name;
    ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
    // FALSE lets the copy replace a file that an interrupted run left behind.
    ASSERT_TRUE(::CopyFileW(quill::testing::ModulePath().c_str(), path.c_str(), FALSE));
    {
        // The copy lives in its own block because Windows will not delete a DLL that is still
        // loaded. Its handle has to be freed before the file and folder are removed.
        Module copy(path);
        ASSERT_TRUE(copy);
        ASSERT_EQ(copy.Call("DllRegisterServer"), S_OK);
        ExpectRegistered(path);
        ComPtr<ITLXTaskPanelScrollButton> button;
        // Unlike the direct calls on copy, this goes through the registry, so it proves that COM
        // can load the server from the path as it was written.
        EXPECT_EQ(
            ::CoCreateInstance(CLSID_TLXTaskPanelScrollButton, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&button)),
            S_OK);
        // The object must go before COM is asked to free unused libraries, or COM keeps the copy
        // loaded and its file stays on disk.
        button.Reset();
        ::CoFreeUnusedLibrariesEx(0, 0);
        // EXPECT rather than ASSERT, so that a failure still reaches the clean-up and the
        // registration of the original module.
        EXPECT_EQ(copy.Call("DllUnregisterServer"), S_OK);
        ExpectUnregistered();
    }
    ::DeleteFileW(path.c_str());
    ::RemoveDirectoryW(folder.c_str());
    Module original(quill::testing::ModulePath());
    ASSERT_EQ(original.Call("DllRegisterServer"), S_OK);
    ExpectRegistered(quill::testing::ModulePath());
}

// Registers nothing itself. The module has to be registered before the run, and each RoundTrip has
// to put that state back, or this test depends on the order.
TEST(Registration, WritesEveryKeyOfTheScripts) { ExpectRegistered(quill::testing::ModulePath()); }

TEST(Registration, UnregisteringLeavesNoKeyBehind) {
    RoundTrip(quill::testing::ProgramFolder() + L"plain\\", L"QuillAll.dll");
}

// Each of these would change a script if the path were pasted into its text.
TEST(Registration, ThePathIsDataNotScript) {
    // Apostrophes delimit strings in a registration script, braces open and close a key's block
    // and percent signs mark a replacement. The last folder goes beyond ASCII instead.
    const std::vector<std::wstring> folders = {
        L"it's here\\",
        L"brace } ' = s 'x' {\\",
        L"100% %MODULE% %%\\",
        L"caf\u00e9 \u4e66\u67b6\\",
    };
    for (const std::wstring& folder : folders) {
        // The trace shows the length, which tells the folders apart: 10, 20, 17 and 8 characters.
        SCOPED_TRACE(testing::Message() << "folder " << folder.size());
        RoundTrip(quill::testing::ProgramFolder() + folder, L"Quill All.dll");
    }
}

TEST(Registration, APathLongerThanMaxPathRegistersWhole) {
    std::wstring folder = quill::testing::ProgramFolder();
    // CreateDirectoryW makes only the last folder of a path, so the chain grows one level at a
    // time. Each level adds 26 characters: from a program folder of 40, ten levels reach 300 and
    // the loop stops, already past MAX_PATH before the file name is added.
    while (folder.size() < 300) {
        folder += L"a-rather-long-folder-name\\";
        ASSERT_TRUE(::CreateDirectoryW(folder.c_str(), nullptr) || ::GetLastError() == ERROR_ALREADY_EXISTS);
    }
    RoundTrip(folder, L"QuillAll.dll");
    // The chain of folders goes again, deepest first.
    while (folder.size() > quill::testing::ProgramFolder().size()) {
        ::RemoveDirectoryW(folder.c_str());
        folder.resize(folder.find_last_of(L'\\', folder.size() - 2) + 1);
    }
}

}  // namespace
