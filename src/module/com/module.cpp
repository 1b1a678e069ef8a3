/*
 * Holds the state and the services behind the DLL's exports. GetClassObject finds a class in the
 * object map and creates its factory on first request, and TypeLib likewise loads the module's
 * type library once and caches it. RegisterServer and UnregisterServer walk the same map to run
 * each row's registry script and set its categories, then handle the type library. Init must run
 * before any of this, and Term gives the cached objects back.
 */
#include "module/com/module.h"

#include <comcat.h>

#include <new>

#include "module/com/class_factory.h"
#include "module/com/object_map.h"
#include "module/com/registrar.h"

namespace quill::com {
namespace {

// {84DC37D3-B301-49C6-894F-96D4621FFBA8}
constexpr GUID kLibraryId = {0x84DC37D3, 0xB301, 0x49C6, {0x89, 0x4F, 0x96, 0xD4, 0x62, 0x1F, 0xFB, 0xA8}};
// Unregistration finds the library by these numbers and the id above, while registration reads
// them from the library itself, so they must be kept equal to what the type library declares.
constexpr WORD kLibraryMajor = 3;
constexpr WORD kLibraryMinor = 0;

// Runs body with the system's category manager and releases it afterwards. The result is body's
// own, or the creation error if body never ran. COM must be initialized on the calling thread.
template <class Body>
HRESULT WithCategoryManager(Body&& body) {
    ICatRegister* categories = nullptr;
    HRESULT hr = ::CoCreateInstance(CLSID_StdComponentCategoriesMgr, nullptr, CLSCTX_INPROC_SERVER, IID_ICatRegister,
                                    reinterpret_cast<void**>(&categories));
    if (SUCCEEDED(hr)) {
        hr = body(categories);
        categories->Release();
    }
    return hr;
}

// The per-user forms of type-library registration, looked up at run time since not every
// set of headers declares them.
HRESULT RegisterLibraryForUser(ITypeLib* lib, const std::wstring& path, std::wstring& folder) {
    using Fn = HRESULT(WINAPI*)(ITypeLib*, OLECHAR*, OLECHAR*);
    auto fn = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"oleaut32.dll"), "RegisterTypeLibForUser")));
    // The function takes non-const strings, so it gets a writable copy of the path. If it cannot
    // be found, the caller sees a registry access error.
    std::wstring file = path;
    return fn ? fn(lib, file.data(), folder.data()) : TYPE_E_REGISTRYACCESS;
}

HRESULT UnregisterLibraryForUser() {
    using Fn = HRESULT(WINAPI*)(REFGUID, WORD, WORD, LCID, SYSKIND);
    auto fn = reinterpret_cast<Fn>(
        reinterpret_cast<void*>(::GetProcAddress(::GetModuleHandleW(L"oleaut32.dll"), "UnRegisterTypeLibForUser")));
    return fn ? fn(kLibraryId, kLibraryMajor, kLibraryMinor, LOCALE_NEUTRAL, SYS_WIN64) : TYPE_E_REGISTRYACCESS;
}

// COM and the type-library loaders read registered paths into buffers of MAX_PATH. A
// longer path is therefore given in its short form, which names the same file; where the
// volume has no short names, the long path is used as it is.
std::wstring LoadablePath(const std::wstring& path) {
    // MAX_PATH is 260 and counts the terminating null, so a path of 259 characters still fits and
    // one of 260 does not.
    if (path.size() < MAX_PATH) {
        return path;
    }
    std::wstring shortPath(path.size() + 1, L'\0');
    const DWORD length = ::GetShortPathNameW(path.c_str(), shortPath.data(), static_cast<DWORD>(shortPath.size()));
    // On success the length leaves out the null and is below the buffer size. A buffer that is too
    // small yields the size needed, and 0 means failure; both fall back to the long path.
    if (length == 0 || length >= shortPath.size()) {
        return path;
    }
    shortPath.resize(length);
    return shortPath;
}

// The type library is resource 1 of the module.
HRESULT LoadOwnTypeLib(const std::wstring& path, ITypeLib** lib) {
    // REGKIND_NONE only loads the library; registering it is a separate step in RegisterServer.
    return ::LoadTypeLibEx(LoadablePath(path).c_str(), REGKIND_NONE, lib);
}

std::wstring GuidText(const GUID& guid) {
    // The text form has 38 characters with its braces, plus the null, so 40 is enough.
    wchar_t text[40] = {};
    ::StringFromGUID2(guid, text, 40);
    return text;
}

// Removes "CLSID\{class}\Implemented Categories" when the categories left nothing in it.
void RemoveEmptyCategoriesKey(const CLSID& clsid) {
    const std::wstring path = L"CLSID\\" + GuidText(clsid) + L"\\Implemented Categories";
    HKEY key = nullptr;
    if (::RegOpenKeyExW(HKEY_CLASSES_ROOT, path.c_str(), 0, KEY_READ, &key) != ERROR_SUCCESS) {
        return;
    }
    DWORD subkeys = 0;
    DWORD values = 0;
    // Deleting a key also deletes its values, so both counts must be 0. If the query itself fails,
    // the key counts as not empty and stays.
    const bool empty = ::RegQueryInfoKeyW(key, nullptr, nullptr, nullptr, &subkeys, nullptr, nullptr, &values, nullptr,
                                          nullptr, nullptr, nullptr) == ERROR_SUCCESS &&
                       subkeys == 0 && values == 0;
    ::RegCloseKey(key);
    if (empty) {
        ::RegDeleteKeyW(HKEY_CLASSES_ROOT, path.c_str());
    }
}

}  // namespace

Module& Module::Get() noexcept {
    static Module module;
    return module;
}

void Module::Init(HINSTANCE instance, ObjectMapEntry* map) noexcept {
    m_instance = instance;
    m_map = map;
    ::InitializeCriticalSection(&m_mapLock);
}

// At process exit other libraries may already be gone: nothing is released then.
void Module::Term(bool processTerminating) noexcept {
    if (!processTerminating) {
        // The map has no stored length: a row with a null clsid ends it. The exchange empties each
        // slot as it takes the factory, so the module's reference is given back once.
        for (ObjectMapEntry* entry = m_map; entry && entry->clsid; ++entry) {
            if (IClassFactory* factory = entry->classObject.exchange(nullptr)) {
                factory->Release();
            }
        }
        if (ITypeLib* lib = m_typeLib.exchange(nullptr)) {
            lib->Release();
        }
    }
    ::DeleteCriticalSection(&m_mapLock);
}

std::wstring Module::FilePath() const {
    std::wstring path(MAX_PATH, L'\0');
    for (;;) {
        const DWORD length = ::GetModuleFileNameW(m_instance, path.data(), static_cast<DWORD>(path.size()));
        if (length == 0) {
            return {};
        }
        // A truncated path returns the full buffer size, so only a smaller length proves that the
        // path is complete. Otherwise the buffer doubles, from 260 to 520 to 1040, and the call is
        // repeated.
        if (length < path.size()) {
            path.resize(length);
            return path;
        }
        path.resize(path.size() * 2);
    }
}

HRESULT Module::TypeLib(ITypeLib** lib) {
    // The cache keeps its own reference and each caller gets another, which the caller must
    // release. On failure the out-parameter is left untouched.
    if (ITypeLib* cached = m_typeLib.load()) {
        cached->AddRef();
        *lib = cached;
        return S_OK;
    }
    ITypeLib* loaded = nullptr;
    const HRESULT hr = LoadOwnTypeLib(FilePath(), &loaded);
    if (FAILED(hr)) {
        return hr;
    }
    ITypeLib* expected = nullptr;
    // Two threads may both load the library. The first to store it wins; for the other, the failed
    // exchange puts the winner's pointer in expected, so it drops its own copy and uses that one.
    if (!m_typeLib.compare_exchange_strong(expected, loaded)) {
        loaded->Release();
        loaded = expected;
    }
    loaded->AddRef();
    *lib = loaded;
    return S_OK;
}

HRESULT Module::TypeInfo(REFIID iid, ITypeInfo** info) {
    *info = nullptr;
    ITypeLib* lib = nullptr;
    HRESULT hr = TypeLib(&lib);
    if (FAILED(hr)) {
        return hr;
    }
    ITypeInfo* found = nullptr;
    hr = lib->GetTypeInfoOfGuid(iid, &found);
    lib->Release();
    if (FAILED(hr)) {
        return hr;
    }
    // A dual interface is listed as its dispatch part; calls go through its vtable part.
    TYPEATTR* attr = nullptr;
    if (SUCCEEDED(found->GetTypeAttr(&attr))) {
        const bool dual = attr->typekind == TKIND_DISPATCH && (attr->wTypeFlags & TYPEFLAG_FDUAL);
        found->ReleaseTypeAttr(attr);
        HREFTYPE ref = 0;
        ITypeInfo* vtable = nullptr;
        // Index -1 asks a dual interface for its other half, here the vtable description. If
        // either step fails, the dispatch part is returned instead, and the call still succeeds.
        if (dual && SUCCEEDED(found->GetRefTypeOfImplType(static_cast<UINT>(-1), &ref)) &&
            SUCCEEDED(found->GetRefTypeInfo(ref, &vtable))) {
            found->Release();
            found = vtable;
        }
    }
    *info = found;
    return S_OK;
}

HRESULT Module::GetClassObject(REFCLSID clsid, REFIID iid, void** object) {
    if (object == nullptr) {
        return E_POINTER;
    }
    *object = nullptr;
    for (ObjectMapEntry* entry = m_map; entry && entry->clsid; ++entry) {
        if (*entry->clsid != clsid) {
            continue;
        }
        // The first check spares later calls the lock. The second is needed because another thread
        // may have stored a factory while this one waited, and a second one would replace it.
        if (entry->classObject.load() == nullptr) {
            CriticalSectionLock lock(m_mapLock);
            if (entry->classObject.load() == nullptr) {
                auto* factory = new (std::nothrow) ClassFactory(*entry);
                if (factory == nullptr) {
                    return E_OUTOFMEMORY;
                }
                // A factory starts with a count of 1, which belongs to this slot until Term; the
                // QueryInterface below adds the caller's reference.
                entry->classObject.store(factory);
            }
        }
        return entry->classObject.load()->QueryInterface(iid, object);
    }
    return CLASS_E_CLASSNOTAVAILABLE;
}

HRESULT Module::RegisterServer() {
    const std::wstring path = LoadablePath(FilePath());
    if (path.empty()) {
        return HRESULT_FROM_WIN32(::GetLastError());
    }
    const RegistryScript::Replacements replacements = {{L"MODULE", path}, {L"APPID", L""}};
    for (ObjectMapEntry* entry = m_map; entry && entry->clsid; ++entry) {
        // Within a row the script runs before the categories are added, and UnregisterServer goes
        // the other way round. The first failure ends the walk and is returned.
        if (HRESULT hr = RunRegistryResource(m_instance, entry->scriptId, true, replacements); FAILED(hr)) {
            return hr;
        }
        if (!entry->categories.empty()) {
            HRESULT hr = WithCategoryManager([&](ICatRegister* manager) {
                // The manager's parameter is not const although it only reads the list, hence the
                // cast.
                return manager->RegisterClassImplCategories(*entry->clsid, static_cast<ULONG>(entry->categories.size()),
                                                            const_cast<CATID*>(entry->categories.data()));
            });
            if (FAILED(hr)) {
                return hr;
            }
        }
    }
    ITypeLib* lib = nullptr;
    HRESULT hr = LoadOwnTypeLib(path, &lib);
    if (FAILED(hr)) {
        return hr;
    }
    // The folder keeps its last separator: "C:\Apps\a.dll" gives "C:\Apps\". Without a separator,
    // npos + 1 wraps to 0 and the folder is empty.
    std::wstring folder = path.substr(0, path.find_last_of(L"\\/") + 1);
    std::wstring file = path;
    hr = ::RegisterTypeLib(lib, file.data(), folder.data());
    // Where machine-wide registration is closed to the caller, the library goes to the user.
    if (hr == TYPE_E_REGISTRYACCESS || hr == E_ACCESSDENIED) {
        hr = RegisterLibraryForUser(lib, path, folder);
    }
    lib->Release();
    return hr;
}

HRESULT Module::UnregisterServer() {
    const std::wstring path = LoadablePath(FilePath());
    const RegistryScript::Replacements replacements = {{L"MODULE", path}, {L"APPID", L""}};
    for (ObjectMapEntry* entry = m_map; entry && entry->clsid; ++entry) {
        if (!entry->categories.empty()) {
            HRESULT hr = WithCategoryManager([&](ICatRegister* manager) {
                return manager->UnRegisterClassImplCategories(*entry->clsid,
                                                              static_cast<ULONG>(entry->categories.size()),
                                                              const_cast<CATID*>(entry->categories.data()));
            });
            if (FAILED(hr)) {
                return hr;
            }
            // Runs only after the row's categories were removed without error, since the key can
            // be empty only then.
            RemoveEmptyCategoriesKey(*entry->clsid);
        }
        if (HRESULT hr = RunRegistryResource(m_instance, entry->scriptId, false, replacements); FAILED(hr)) {
            return hr;
        }
    }
    // No library is loaded here; the id, version, locale and system kind alone name the
    // registration to remove.
    HRESULT hr = ::UnRegisterTypeLib(kLibraryId, kLibraryMajor, kLibraryMinor, LOCALE_NEUTRAL, SYS_WIN64);
    // The same two errors that send registration to the user's own settings lead here to the
    // per-user removal.
    if (hr == TYPE_E_REGISTRYACCESS || hr == E_ACCESSDENIED) {
        hr = UnregisterLibraryForUser();
    }
    return hr;
}

}  // namespace quill::com
