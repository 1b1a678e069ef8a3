#pragma once
#include <windows.h>
#include <oaidl.h>

#include <atomic>
#include <string>

namespace quill::com {

struct ObjectMapEntry;

// The one module object of the process: instance handle, lock count, the object map and
// the type library that serves IDispatch.
class Module {
public:
    static Module& Get() noexcept;

    void Init(HINSTANCE instance, ObjectMapEntry* map) noexcept;
    void Term(bool processTerminating) noexcept;

    HINSTANCE Instance() const noexcept { return m_instance; }
    ObjectMapEntry* ObjectMap() const noexcept { return m_map; }

    // Live objects of every class plus outstanding LockServer(TRUE) calls.
    void Lock() noexcept { m_locks.fetch_add(1, std::memory_order_relaxed); }
    void Unlock() noexcept { m_locks.fetch_sub(1, std::memory_order_relaxed); }
    long LockCount() const noexcept { return m_locks.load(std::memory_order_relaxed); }

    // The full path of this module's file, however long.
    std::wstring FilePath() const;

    // The type information of one interface of the library, loaded once from this module.
    HRESULT TypeInfo(REFIID iid, ITypeInfo** info);

    HRESULT GetClassObject(REFCLSID clsid, REFIID iid, void** object);
    HRESULT RegisterServer();
    HRESULT UnregisterServer();

    CRITICAL_SECTION& MapLock() noexcept { return m_mapLock; }

private:
    HRESULT TypeLib(ITypeLib** lib);

    HINSTANCE m_instance = nullptr;
    ObjectMapEntry* m_map = nullptr;
    std::atomic<long> m_locks{0};
    CRITICAL_SECTION m_mapLock{};
    std::atomic<ITypeLib*> m_typeLib{nullptr};
};

// Holds the critical section for a scope.
class CriticalSectionLock {
public:
    explicit CriticalSectionLock(CRITICAL_SECTION& section) noexcept : m_section(section) {
        ::EnterCriticalSection(&m_section);
    }
    ~CriticalSectionLock() { ::LeaveCriticalSection(&m_section); }
    CriticalSectionLock(const CriticalSectionLock&) = delete;
    CriticalSectionLock& operator=(const CriticalSectionLock&) = delete;

private:
    CRITICAL_SECTION& m_section;
};

}  // namespace quill::com
