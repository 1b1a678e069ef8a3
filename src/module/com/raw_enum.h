#pragma once
#include <cstring>

namespace quill::com {

// An enumeration argument as the caller passed it. Callers may pass any 32-bit value, and
// loading one outside the enumerators' range as the enumeration type is undefined, so the
// value is read as its bytes.
template <class Enum>
int RawEnum(const Enum& value) noexcept {
    static_assert(sizeof(Enum) == sizeof(int), "enumerations cross the interfaces as 32-bit values");
    int raw = 0;
    std::memcpy(&raw, &value, sizeof raw);
    return raw;
}

}  // namespace quill::com
