#pragma once
#include <windows.h>

namespace quill::com {

// "Apartment" classes live on the thread that made them: a plain count and no lock.
struct ApartmentThreading {
    static ULONG Increment(LONG& count) noexcept { return static_cast<ULONG>(++count); }
    static ULONG Decrement(LONG& count) noexcept { return static_cast<ULONG>(--count); }
    class Lock {
    public:
        void lock() noexcept {}
        void unlock() noexcept {}
    };
};

// "Both" classes may be called from any thread: interlocked counts, a real lock.
struct BothThreading {
    static ULONG Increment(LONG& count) noexcept { return static_cast<ULONG>(::InterlockedIncrement(&count)); }
    static ULONG Decrement(LONG& count) noexcept { return static_cast<ULONG>(::InterlockedDecrement(&count)); }
    class Lock {
    public:
        Lock() noexcept { ::InitializeCriticalSection(&m_section); }
        ~Lock() { ::DeleteCriticalSection(&m_section); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
        void lock() noexcept { ::EnterCriticalSection(&m_section); }
        void unlock() noexcept { ::LeaveCriticalSection(&m_section); }

    private:
        CRITICAL_SECTION m_section{};
    };
};

}  // namespace quill::com
