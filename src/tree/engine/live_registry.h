#pragma once
#include <cstddef>
#include <cstdint>
#include <vector>

namespace quill::tree {

// A set of addresses in one flat table (open addressing, linear probing, deletion by
// shifting back), so that adding, removing and finding cost a probe or two in one array.
class AddressSet {
public:
    bool Contains(const void* address) const noexcept {
        if (address == nullptr || m_slots.empty()) {
            return false;
        }
        for (std::size_t i = Home(address);; i = Next(i)) {
            if (m_slots[i] == address) {
                return true;
            }
            if (m_slots[i] == nullptr) {
                return false;
            }
        }
    }
    void Add(const void* address) {
        if ((m_count + 1) * 2 > m_slots.size()) {
            Grow();
        }
        std::size_t i = Home(address);
        while (m_slots[i] != nullptr && m_slots[i] != address) {
            i = Next(i);
        }
        if (m_slots[i] == nullptr) {
            m_slots[i] = address;
            ++m_count;
        }
    }
    void Remove(const void* address) noexcept {
        if (address == nullptr || m_slots.empty()) {
            return;
        }
        std::size_t i = Home(address);
        while (m_slots[i] != address) {
            if (m_slots[i] == nullptr) {
                return;
            }
            i = Next(i);
        }
        // Move later members of the run back into the hole, so no probe stops early.
        for (std::size_t j = Next(i);; j = Next(j)) {
            if (m_slots[j] == nullptr) {
                break;
            }
            const std::size_t home = Home(m_slots[j]);
            const bool between = i <= j ? (home > i && home <= j) : (home > i || home <= j);
            if (!between) {
                m_slots[i] = m_slots[j];
                i = j;
            }
        }
        m_slots[i] = nullptr;
        // The last member takes the table with it: while no tree lives, the module holds none.
        if (--m_count == 0) {
            ReleaseTable();
        }
    }

private:
    // Out of line: the removal that a large tree makes by the thousand stays small.
    [[gnu::noinline, gnu::cold]] void ReleaseTable() noexcept { std::vector<const void*>().swap(m_slots); }
    // Neighbouring objects get neighbouring slots: objects made together are mostly looked
    // up together, and a large set then costs few cache misses.
    std::size_t Home(const void* address) const noexcept {
        return static_cast<std::size_t>(reinterpret_cast<std::uintptr_t>(address) >> 4) & (m_slots.size() - 1);
    }
    std::size_t Next(std::size_t i) const noexcept { return (i + 1) & (m_slots.size() - 1); }
    void Grow() {
        std::vector<const void*> old = std::move(m_slots);
        const std::size_t size = old.empty() ? 64 : old.size() * 2;
        m_slots.assign(size, nullptr);
        m_count = 0;
        for (const void* address : old) {
            if (address != nullptr) {
                Add(address);
            }
        }
    }

    std::vector<const void*> m_slots;
    std::size_t m_count = 0;
};

// The engine objects that exist now. Handles and pointers that cross the interfaces are
// looked up here before they are used, so a stale or foreign value is refused at constant
// cost without being dereferenced. Everything runs on the host's user-interface thread.
template <class T>
class LiveSet {
public:
    static bool Contains(const void* object) noexcept { return Objects().Contains(object); }
    static void Add(const T* object) { Objects().Add(object); }
    static void Remove(const T* object) noexcept { Objects().Remove(object); }

private:
    static AddressSet& Objects() noexcept { return s_objects; }

    // Constant-initialized outside any function: a function-local static would take the C++
    // runtime's guard, which in this toolchain leaves a thread handle and an event behind at
    // every unload of the module.
    static constinit inline AddressSet s_objects{};
};

}  // namespace quill::tree
