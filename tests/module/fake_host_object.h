#pragma once
#include <windows.h>

#include <array>
#include <cstdint>
#include <vector>

// A stand-in for any host object: every method of its vtable records the call (the slot,
// the object and the raw argument registers) and answers a success code that names the
// slot. Tests read the slot numbers from the type library, so nothing here knows an
// interface by name.
namespace quill::testing {

constexpr int kFakeSlots = 200;

struct RecordedCall {
    int slot;
    const void* self;
    std::array<std::uint64_t, 8> args;
    // For arguments that are records passed by reference: their bytes during the call.
    std::array<std::vector<unsigned char>, 8> records;
};

HRESULT SlotResult(int slot);

class FakeHostObject {
    // The vtable pointer comes first, as in every COM object.
    const void* const* m_vtable;

public:
    FakeHostObject();
    // The object as any interface pointer; QueryInterface answers itself for every IID.
    template <class I>
    I* As() noexcept {
        return reinterpret_cast<I*>(this);
    }

    // A hook run before the recording for a slot; it may write out-parameters.
    using Hook = void (*)(FakeHostObject& self, const std::array<std::uint64_t, 8>& args);
    void SetHook(int slot, Hook hook) { m_hooks[slot] = hook; }

    static std::vector<RecordedCall>& Calls();
    // How many bytes to keep behind each argument of the next calls (0: none).
    static std::array<size_t, 8>& RecordSizes();
    ULONG refs = 1;

private:
    template <int N>
    friend struct SlotThunk;
    std::array<Hook, kFakeSlots> m_hooks{};
};

}  // namespace quill::testing
