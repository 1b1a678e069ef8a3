#pragma once
#include <windows.h>

#include <algorithm>
#include <atomic>
#include <bit>
#include <cstddef>
#include <cstdint>
#include <new>
#include <vector>

namespace quill::tree {

// Fixed-size blocks for the many small objects of a large tree (nodes, item wrappers), in
// chunks of 64 KB taken from the system. A block is always the free one of lowest address in
// the oldest chunk that has one: objects made one after the other lie one after the other,
// however the tree was pruned before, so that walks over a large tree stay in few pages and
// cache lines. Chunks stay while any block lives, for the next fill; they go back to the
// system with the last block, so that a module whose trees are gone holds none. The checked
// build takes every object from the guarded allocator instead, so that an object used after
// it was freed still traps.
template <std::size_t Size, std::size_t Align>
class BlockPool {
public:
    static void* Allocate(std::size_t size) {
#if defined(QUILL_CHECKED)
        return ::operator new(size);
#else
        if (size != Size) {
            return ::operator new(size);
        }
        const Lock lock;
        return Get().Take();
#endif
    }
    static void Free(void* block, std::size_t size) noexcept {
#if defined(QUILL_CHECKED)
        (void)size;
        ::operator delete(block);
#else
        if (size != Size) {
            ::operator delete(block);
            return;
        }
        const Lock lock;
        Get().Give(block);
#endif
    }

    // A block's share of its chunk and the blocks of one chunk, after the chunk's header.
    static constexpr std::size_t kChunkBytes = 64 * 1024;
    static constexpr std::size_t kBlock = (Size + Align - 1) / Align * Align;

private:
    static constexpr std::size_t kWords = (kChunkBytes / kBlock + 63) / 64;
    struct Chunk {
        std::uint64_t free[kWords];  // a set bit for each free block
        std::uint32_t freeCount;
        std::uint32_t id;  // its place in m_chunks
    };
    static constexpr std::size_t kFirst = (sizeof(Chunk) + Align - 1) / Align * Align;

public:
    static constexpr std::size_t kPerChunk = (kChunkBytes - kFirst) / kBlock;

private:
    static_assert(kPerChunk >= 64 && kPerChunk <= kWords * 64);
    static_assert(Align <= alignof(std::max_align_t) && (Align & (Align - 1)) == 0);

    // Tree items are an apartment-threaded class that any single-threaded apartment may make,
    // so the pool is shared between threads. A flag taken with one atomic exchange guards it:
    // the pool's work under it is a few instructions, other threads seldom contend, and a
    // thread that finds it taken gives up its time slice until it is free. (A slim reader-writer
    // lock cost a third of the time of filling a tree under Wine.)
    class Lock {
    public:
        Lock() noexcept {
            while (s_busy.test_and_set(std::memory_order_acquire)) {
                ::SwitchToThread();
            }
        }
        ~Lock() { s_busy.clear(std::memory_order_release); }
        Lock(const Lock&) = delete;
        Lock& operator=(const Lock&) = delete;
    };
    static constinit inline std::atomic_flag s_busy{};

    // Made on first use, under the lock, and kept: it outlives every block, also at unload. A
    // plain pointer rather than a function-local static, whose guard would leave a thread
    // handle and an event behind at every unload.
    static BlockPool& Get() {
        if (s_pool == nullptr) {
            s_pool = new BlockPool();
        }
        return *s_pool;
    }
    static constinit inline BlockPool* s_pool = nullptr;

    void* Take() {
        Chunk* chunk = ChunkWithRoom();
        std::size_t word = 0;
        while (chunk->free[word] == 0) {
            ++word;
        }
        const auto bit = static_cast<std::size_t>(std::countr_zero(chunk->free[word]));
        chunk->free[word] &= chunk->free[word] - 1;
        if (--chunk->freeCount == 0) {
            m_withRoom[chunk->id / 64] &= ~(std::uint64_t{1} << (chunk->id % 64));
        }
        ++m_nTaken;
        return reinterpret_cast<unsigned char*>(chunk) + kFirst + (word * 64 + bit) * kBlock;
    }

    void Give(void* block) noexcept {
        // Chunks are aligned to their size: the chunk of a block is its address rounded down.
        const auto address = reinterpret_cast<std::uintptr_t>(block);
        auto* chunk = reinterpret_cast<Chunk*>(address & ~std::uintptr_t{kChunkBytes - 1});
        const std::size_t index = (address - reinterpret_cast<std::uintptr_t>(chunk) - kFirst) / kBlock;
        chunk->free[index / 64] |= std::uint64_t{1} << (index % 64);
        if (chunk->freeCount++ == 0) {
            m_withRoom[chunk->id / 64] |= std::uint64_t{1} << (chunk->id % 64);
            m_firstWord = std::min<std::size_t>(m_firstWord, chunk->id / 64);
        }
        if (--m_nTaken == 0) {
            ReleaseChunks();
        }
    }

    Chunk* ChunkWithRoom() {
        for (; m_firstWord < m_withRoom.size(); ++m_firstWord) {
            if (const std::uint64_t word = m_withRoom[m_firstWord]) {
                return m_chunks[m_firstWord * 64 + static_cast<std::size_t>(std::countr_zero(word))];
            }
        }
        return NewChunk();
    }

    [[gnu::noinline]] Chunk* NewChunk() {
        const std::size_t id = m_chunks.size();
        m_chunks.reserve(id + 1);
        m_withRoom.reserve(id / 64 + 1);
        // The system's allocation granularity is 64 KB: a region of that size is aligned to it.
        void* memory = ::VirtualAlloc(nullptr, kChunkBytes, MEM_RESERVE | MEM_COMMIT, PAGE_READWRITE);
        if (memory == nullptr) {
            throw std::bad_alloc();
        }
        auto* chunk = static_cast<Chunk*>(memory);
        for (std::size_t i = 0; i < kWords; ++i) {
            const std::size_t left = kPerChunk - std::min(kPerChunk, i * 64);
            chunk->free[i] = left >= 64 ? ~std::uint64_t{0} : (std::uint64_t{1} << left) - 1;
        }
        chunk->freeCount = static_cast<std::uint32_t>(kPerChunk);
        chunk->id = static_cast<std::uint32_t>(id);
        m_chunks.push_back(chunk);
        if (id % 64 == 0) {
            m_withRoom.push_back(0);
        }
        m_withRoom[id / 64] |= std::uint64_t{1} << (id % 64);
        m_firstWord = std::min(m_firstWord, id / 64);
        return chunk;
    }

    // Out of line: the release that a large tree makes by the thousand stays small.
    [[gnu::noinline, gnu::cold]] void ReleaseChunks() noexcept {
        for (Chunk* chunk : m_chunks) {
            ::VirtualFree(chunk, 0, MEM_RELEASE);
        }
        std::vector<Chunk*>().swap(m_chunks);
        std::vector<std::uint64_t>().swap(m_withRoom);
        m_firstWord = 0;
    }

    std::vector<Chunk*> m_chunks;
    std::vector<std::uint64_t> m_withRoom;  // a set bit for each chunk with a free block
    std::size_t m_firstWord = 0;            // no word before it has a set bit
    std::size_t m_nTaken = 0;
};

// The pool of blocks for objects of type T.
template <class T>
using PoolOf = BlockPool<sizeof(T), alignof(T)>;

}  // namespace quill::tree
