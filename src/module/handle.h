#pragma once
#include <windows.h>

#include <utility>

namespace quill {

// One owner for every kind of Windows handle: Traits says what the empty value is and how
// the handle is given back. A new handle is stored before the old one is closed, so that
// reset() with a handle derived from the old one stays valid.
template <class Traits>
class UniqueHandle {
public:
    using Handle = typename Traits::Handle;

    UniqueHandle() noexcept = default;
    explicit UniqueHandle(Handle handle) noexcept : m_handle(handle) {}
    UniqueHandle(UniqueHandle&& other) noexcept : m_handle(other.release()) {}
    UniqueHandle& operator=(UniqueHandle&& other) noexcept {
        reset(other.release());
        return *this;
    }
    UniqueHandle(const UniqueHandle&) = delete;
    UniqueHandle& operator=(const UniqueHandle&) = delete;
    ~UniqueHandle() { reset(); }

    [[nodiscard]] Handle get() const noexcept { return m_handle; }
    explicit operator bool() const noexcept { return m_handle != Traits::Empty(); }

    Handle release() noexcept { return std::exchange(m_handle, Traits::Empty()); }
    void reset(Handle handle = Traits::Empty()) noexcept {
        const Handle old = std::exchange(m_handle, handle);
        if (old != Traits::Empty()) {
            Traits::Close(old);
        }
    }
    // For APIs that write a new handle through a pointer; whatever was held is closed first.
    Handle* put() noexcept {
        reset();
        return &m_handle;
    }

private:
    Handle m_handle = Traits::Empty();
};

template <class H, auto CloseFn>
struct SimpleHandleTraits {
    using Handle = H;
    static constexpr Handle Empty() noexcept { return nullptr; }
    static void Close(Handle handle) noexcept { CloseFn(handle); }
};

using UniqueHKey = UniqueHandle<SimpleHandleTraits<HKEY, ::RegCloseKey>>;
using UniqueWinHandle = UniqueHandle<SimpleHandleTraits<HANDLE, ::CloseHandle>>;

}  // namespace quill
