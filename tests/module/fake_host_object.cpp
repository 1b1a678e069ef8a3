#include "fake_host_object.h"

#include <utility>

namespace quill::testing {

HRESULT SlotResult(int slot) { return MAKE_HRESULT(SEVERITY_SUCCESS, 0x77, slot); }

std::array<size_t, 8>& FakeHostObject::RecordSizes() {
    static std::array<size_t, 8> sizes{};
    return sizes;
}

std::vector<RecordedCall>& FakeHostObject::Calls() {
    static std::vector<RecordedCall> calls;
    return calls;
}

// Under the x64 calling convention a callee may name more parameters than the caller
// passed: it reads the unused registers and the caller's spill area, which always exist.
template <int N>
struct SlotThunk {
    static HRESULT STDMETHODCALLTYPE Call(FakeHostObject* self, std::uint64_t a1, std::uint64_t a2, std::uint64_t a3,
                                          std::uint64_t a4, std::uint64_t a5, std::uint64_t a6, std::uint64_t a7,
                                          std::uint64_t a8) {
        const std::array<std::uint64_t, 8> args{a1, a2, a3, a4, a5, a6, a7, a8};
        if constexpr (N == 0) {  // QueryInterface: itself, for any interface
            *reinterpret_cast<void**>(a2) = self;
            ++self->refs;
            return S_OK;
        } else if constexpr (N == 1) {
            return static_cast<HRESULT>(++self->refs);
        } else if constexpr (N == 2) {
            return static_cast<HRESULT>(--self->refs);
        } else {
            if (self->m_hooks[N] != nullptr) {
                self->m_hooks[N](*self, args);
            }
            RecordedCall call{N, self, args, {}};
            for (size_t i = 0; i < args.size(); ++i) {
                if (const size_t size = FakeHostObject::RecordSizes()[i]) {
                    const auto* bytes = reinterpret_cast<const unsigned char*>(args[i]);
                    call.records[i].assign(bytes, bytes + size);
                }
            }
            FakeHostObject::Calls().push_back(std::move(call));
            return SlotResult(N);
        }
    }
};

namespace {

template <size_t... N>
std::array<const void*, sizeof...(N)> MakeVtable(std::index_sequence<N...>) {
    return {reinterpret_cast<const void*>(&SlotThunk<static_cast<int>(N)>::Call)...};
}

const std::array<const void*, kFakeSlots>& Vtable() {
    static const auto table = MakeVtable(std::make_index_sequence<kFakeSlots>());
    return table;
}

}  // namespace

FakeHostObject::FakeHostObject() : m_vtable(Vtable().data()) {}

}  // namespace quill::testing
