#pragma once
#include <wrl/client.h>

namespace quill::com {

using Microsoft::WRL::ComPtr;

// Takes over the reference that a COM getter handed out with a raw pointer. This
// toolchain's ComPtr::Attach adds a reference of its own, so it must not be used for that.
template <class T>
ComPtr<T> Adopt(T* raw) noexcept {
    ComPtr<T> owned;
    *owned.GetAddressOf() = raw;
    return owned;
}

}  // namespace quill::com
