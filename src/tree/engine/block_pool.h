#pragma once
#include <cstddef>
#include <memory>
#include <new>
#include <vector>

namespace quill::tree {

// Fixed-size blocks for the many small objects of a large tree (nodes, item wrappers): one
// allocation makes a chunk of blocks, and a freed block goes back on a free list. Under the
// allocator of Windows a tree of many items then costs few allocations and stays together
// in memory. Chunks live as long as the module. The checked build takes every object from
// the guarded allocator instead, so that an object used after it was freed still traps.
template <std::size_t Size>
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

private:
    struct FreeBlock {
        FreeBlock* next;
    };
    static constexpr std::size_t kAlign = alignof(std::max_align_t);
    static constexpr std::size_t kBlock = (Size + kAlign - 1) / kAlign * kAlign;
    static constexpr std::size_t kPerChunk = 512;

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
            m_chunks.push_back(std::unique_ptr<std::max_align_t[]>(new std::max_align_t[kBlock * kPerChunk / kAlign]));
            auto* bytes = reinterpret_cast<unsigned char*>(m_chunks.back().get());
            for (std::size_t i = kPerChunk; i-- > 0;) {
                Give(bytes + i * kBlock);
            }
        }
        FreeBlock* block = m_free;
        m_free = block->next;
        return block;
    }
    void Give(void* block) noexcept {
        auto* freed = static_cast<FreeBlock*>(block);
        freed->next = m_free;
        m_free = freed;
    }

    FreeBlock* m_free = nullptr;
    std::vector<std::unique_ptr<std::max_align_t[]>> m_chunks;
};

}  // namespace quill::tree
