#pragma once
#include <cstddef>
#include <new>
#include <vector>

namespace quill::tree {

// Fixed-size blocks for the many small objects of a large tree (nodes, item wrappers): one
// allocation makes a chunk of blocks, and a freed block goes back on a free list. Under the
// allocator of Windows a tree of many items then costs few allocations and stays together
// in memory. The chunks go back when their last block does, so that a module whose trees are
// gone holds none. The checked build takes every object from the guarded allocator instead,
// so that an object used after it was freed still traps.
template <std::size_t Size, std::size_t Align>
class BlockPool {
public:
    static void* Allocate(std::size_t size) {
#if defined(QUILL_CHECKED)
        return ::operator new(size);
#else
        return size == Size ? Get().Take() : ::operator new(size);
#endif
    }
    static void Free(void* block, std::size_t size) noexcept {
#if defined(QUILL_CHECKED)
        (void)size;
        ::operator delete(block);
#else
        if (size == Size) {
            Get().Give(block);
        } else {
            ::operator delete(block);
        }
#endif
    }

    // A block's share of its chunk, and the blocks of one chunk.
    static constexpr std::size_t kBlock = (Size + Align - 1) / Align * Align;
    static constexpr std::size_t kPerChunk = 512;
    static constexpr std::size_t kChunkBytes = kBlock * kPerChunk;

private:
    // The plain allocator's blocks are aligned for every type of this size or smaller.
    static_assert(Align <= __STDCPP_DEFAULT_NEW_ALIGNMENT__ && kBlock >= sizeof(void*));

    struct FreeBlock {
        FreeBlock* next;
    };

    // Made on first use and kept: it outlives every block, also at unload. A plain pointer
    // rather than a function-local static, whose guard would leave a thread handle and an
    // event behind at every unload; the tree runs on the user-interface thread only.
    static BlockPool& Get() {
        if (s_pool == nullptr) {
            s_pool = new BlockPool();
        }
        return *s_pool;
    }
    static constinit inline BlockPool* s_pool = nullptr;

    void* Take() {
        if (m_free == nullptr) {
            m_chunks.reserve(m_chunks.size() + 1);
            auto* bytes = static_cast<unsigned char*>(::operator new(kChunkBytes));
            m_chunks.push_back(bytes);
            for (std::size_t i = kPerChunk; i-- > 0;) {
                Push(bytes + i * kBlock);
            }
        }
        FreeBlock* block = m_free;
        m_free = block->next;
        ++m_nTaken;
        return block;
    }
    void Give(void* block) noexcept {
        Push(block);
        if (--m_nTaken == 0) {
            ReleaseChunks();
        }
    }
    void Push(void* block) noexcept {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = m_free;
        m_free = freed;
    }
    // Out of line: the release that a large tree makes by the thousand stays small.
    [[gnu::noinline, gnu::cold]] void ReleaseChunks() noexcept {
        for (unsigned char* chunk : m_chunks) {
            ::operator delete(chunk);
        }
        std::vector<unsigned char*>().swap(m_chunks);
        m_free = nullptr;
    }

    FreeBlock* m_free = nullptr;
    std::size_t m_nTaken = 0;
    std::vector<unsigned char*> m_chunks;
};

// The pool of blocks for objects of type T.
template <class T>
using PoolOf = BlockPool<sizeof(T), alignof(T)>;

}  // namespace quill::tree
