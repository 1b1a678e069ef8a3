#pragma once
#include <cstdint>
#include <cstring>
#include <memory>
#include <string_view>

namespace quill::tree {

// An item's text. Short texts live in the node itself, longer ones in one allocation of
// their own: most items have short texts, and a tree of many items then allocates a block
// less for each.
class NodeText {
public:
    NodeText() noexcept { m_inline[0] = 0; }
    explicit NodeText(std::wstring_view text) { Assign(text); }
    NodeText(const NodeText&) = delete;
    NodeText& operator=(const NodeText&) = delete;
    ~NodeText() { Release(); }

    void Assign(std::wstring_view text) {
        std::unique_ptr<wchar_t[]> heap;
        if (text.size() > kInline) {
            heap = std::make_unique<wchar_t[]>(text.size());
            std::memcpy(heap.get(), text.data(), text.size() * sizeof(wchar_t));
        }
        Release();
        m_size = static_cast<std::uint32_t>(text.size());
        if (heap) {
            m_heap = heap.release();
        } else if (!text.empty()) {
            std::memcpy(m_inline, text.data(), text.size() * sizeof(wchar_t));
        }
    }
    std::wstring_view View() const noexcept { return {m_size > kInline ? m_heap : m_inline, m_size}; }

private:
    static constexpr std::size_t kInline = 12;
    void Release() noexcept {
        if (m_size > kInline) {
            delete[] m_heap;
        }
        m_size = 0;
    }

    union {
        wchar_t m_inline[kInline];
        wchar_t* m_heap;
    };
    std::uint32_t m_size = 0;
};

}  // namespace quill::tree
