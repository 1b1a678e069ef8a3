// The checked build's allocator: every block ends at a guard page, so that an overrun
// faults on the first byte past the block, and a freed block is decommitted and kept out
// of use for a while, so that a use after free faults too. The quarantine is bounded: the
// oldest freed blocks are released, or the process would run out of mappings.
//
// It also counts: the blocks alive and the allocations made, and it can make one chosen
// allocation fail, so that tests show every path that runs out of memory. Only the checked
// build exports these three functions (QuillAllChecked.def); the release DLL has four exports.
#include <windows.h>

#include <cstddef>
#include <cstdint>
#include <new>

namespace {

constexpr size_t kPage = 4096;
constexpr size_t kQuarantine = 8192;

// Constant-initialized, so that its first use takes no guard of the C++ runtime: in this
// toolchain that guard leaves a thread handle and an event behind at every unload. When the
// module unloads, the held blocks are released, and a block freed after that goes at once.
struct Quarantine {
    SRWLOCK lock = SRWLOCK_INIT;
    void* blocks[kQuarantine] = {};
    size_t next = 0;
    bool closed = false;

    // The block that leaves the quarantine (or the one given, once it is closed).
    void* Hold(void* base) noexcept {
        ::AcquireSRWLockExclusive(&lock);
        void* released = base;
        if (!closed) {
            released = blocks[next];
            blocks[next] = base;
            next = (next + 1) % kQuarantine;
        }
        ::ReleaseSRWLockExclusive(&lock);
        return released;
    }
    ~Quarantine() {
        ::AcquireSRWLockExclusive(&lock);
        closed = true;
        for (void*& block : blocks) {
            if (block != nullptr) {
                ::VirtualFree(block, 0, MEM_RELEASE);
                block = nullptr;
            }
        }
        ::ReleaseSRWLockExclusive(&lock);
    }
};

constinit Quarantine g_quarantine;

// The block's mapping and size sit in a header just before the user's bytes.
struct Header {
    void* base;
    size_t size;
};

// Counters shared by every thread; the failing allocation is counted down.
volatile LONG64 g_live = 0;
volatile LONG64 g_allocations = 0;
volatile LONG64 g_failCountdown = 0;

bool ChosenToFail() noexcept {
    ::InterlockedIncrement64(&g_allocations);
    LONG64 left = g_failCountdown;
    while (left > 0) {
        const LONG64 seen = ::InterlockedCompareExchange64(&g_failCountdown, left - 1, left);
        if (seen == left) {
            return left == 1;
        }
        left = seen;
    }
    return false;
}

void* Allocate(size_t size, size_t alignment) noexcept {
    if (ChosenToFail()) {
        return nullptr;
    }
    if (size == 0) {
        size = 1;
    }
    const size_t payload = (size + alignment - 1) & ~(alignment - 1);
    const size_t needed = payload + sizeof(Header) + alignment;
    const size_t pages = (needed + kPage - 1) / kPage;
    auto* base = static_cast<std::uint8_t*>(
        ::VirtualAlloc(nullptr, (pages + 1) * kPage, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE));
    if (base == nullptr) {
        return nullptr;
    }
    DWORD old = 0;
    ::VirtualProtect(base + pages * kPage, kPage, PAGE_NOACCESS, &old);
    std::uint8_t* user = base + pages * kPage - payload;
    user = reinterpret_cast<std::uint8_t*>(reinterpret_cast<std::uintptr_t>(user) & ~(alignment - 1));
    auto* header = reinterpret_cast<Header*>(user) - 1;
    header->base = base;
    header->size = (pages + 1) * kPage;
    ::InterlockedIncrement64(&g_live);
    return user;
}

void Free(void* block) noexcept {
    if (block == nullptr) {
        return;
    }
    ::InterlockedDecrement64(&g_live);
    auto* header = static_cast<Header*>(block) - 1;
    void* base = header->base;
    const size_t size = header->size;
    ::VirtualFree(base, size, MEM_DECOMMIT);
    if (void* oldest = g_quarantine.Hold(base); oldest != nullptr) {
        ::VirtualFree(oldest, 0, MEM_RELEASE);
    }
}

void* AllocateOrThrow(size_t size, size_t alignment) {
    void* block = Allocate(size, alignment);
    if (block == nullptr) {
        throw std::bad_alloc();
    }
    return block;
}

}  // namespace

// The blocks that operator new handed out and that are not yet deleted.
extern "C" LONG64 QuillCheckedLiveBlocks() noexcept { return g_live; }

// Every allocation asked of operator new since the module was loaded, failed ones included.
extern "C" LONG64 QuillCheckedAllocationCount() noexcept { return g_allocations; }

// The nth allocation from now (1 is the next one) fails, once; 0 cancels a pending failure.
extern "C" void QuillCheckedFailAllocation(LONG64 nth) noexcept {
    ::InterlockedExchange64(&g_failCountdown, nth > 0 ? nth : 0);
}

void* operator new(size_t size) { return AllocateOrThrow(size, 16); }
void* operator new[](size_t size) { return AllocateOrThrow(size, 16); }
void* operator new(size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 16); }
void* operator new[](size_t size, const std::nothrow_t&) noexcept { return Allocate(size, 16); }
void* operator new(size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<size_t>(alignment));
}
void* operator new[](size_t size, std::align_val_t alignment) {
    return AllocateOrThrow(size, static_cast<size_t>(alignment));
}
void operator delete(void* block) noexcept { Free(block); }
void operator delete[](void* block) noexcept { Free(block); }
void operator delete(void* block, size_t) noexcept { Free(block); }
void operator delete[](void* block, size_t) noexcept { Free(block); }
void operator delete(void* block, std::align_val_t) noexcept { Free(block); }
void operator delete[](void* block, std::align_val_t) noexcept { Free(block); }
void operator delete(void* block, size_t, std::align_val_t) noexcept { Free(block); }
void operator delete[](void* block, size_t, std::align_val_t) noexcept { Free(block); }
