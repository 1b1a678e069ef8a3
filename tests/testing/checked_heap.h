#pragma once
#include <windows.h>

namespace quill::testing {

// The checked DLL's allocator counters, found in the loaded module; in the release build
// (or before the DLL is loaded) Available() is false and the tests that need them skip.
class CheckedHeap {
public:
    CheckedHeap() noexcept {
        HMODULE module = ::GetModuleHandleW(L"QuillAll.dll");
        if (module != nullptr) {
            // Through void*: the exports' own types differ from FARPROC's.
            live_ = reinterpret_cast<Counter>(Find(module, "QuillCheckedLiveBlocks"));
            count_ = reinterpret_cast<Counter>(Find(module, "QuillCheckedAllocationCount"));
            fail_ = reinterpret_cast<Fail>(Find(module, "QuillCheckedFailAllocation"));
        }
    }
    bool Available() const noexcept { return live_ != nullptr && count_ != nullptr && fail_ != nullptr; }
    LONG64 LiveBlocks() const noexcept { return live_(); }
    LONG64 Allocations() const noexcept { return count_(); }
    // The nth allocation from now (1 is the next) fails once; 0 cancels.
    void FailAllocation(LONG64 nth) const noexcept { fail_(nth); }

private:
    static void* Find(HMODULE module, const char* name) noexcept {
        return reinterpret_cast<void*>(::GetProcAddress(module, name));
    }
    using Counter = LONG64 (*)();
    using Fail = void (*)(LONG64);
    Counter live_ = nullptr;
    Counter count_ = nullptr;
    Fail fail_ = nullptr;
};

// GDI objects alive in this process: the handles that GetObjectType knows.
inline int GdiObjectCount() noexcept {
    int count = 0;
    for (ULONG_PTR value = 1; value <= 0xFFFF; ++value) {
        if (::GetObjectType(reinterpret_cast<HGDIOBJ>(value)) != 0) {
            ++count;
        }
    }
    return count;
}

}  // namespace quill::testing
