#pragma once
#include <cstddef>
#include <cstdint>

namespace quill::stress {

// SplitMix64: small, fast and the same on every machine and compiler, so that a seed
// replays a run step for step.
class Rng {
public:
    explicit Rng(std::uint64_t seed) noexcept : m_state(seed) {}

    // The generator of one step of a run, made from the seed and the step alone: a step makes
    // the same choices however many numbers the steps before it drew, also when the clock or
    // a control's worker thread changed what those steps met (a notification that came or did
    // not, a control that a handler let go).
    static Rng ForStep(std::uint64_t seed, std::uint64_t step) noexcept {
        return Rng(Rng(seed ^ (step * 0xD1B54A32D192ED03ull)).Next());
    }

    std::uint64_t Next() noexcept {
        std::uint64_t z = (m_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return z ^ (z >> 31);
    }
    // 0 .. n-1; 0 when n is not positive.
    int Below(int n) noexcept { return n <= 0 ? 0 : static_cast<int>(Next() % static_cast<std::uint64_t>(n)); }
    int Between(int low, int high) noexcept { return low + Below(high - low + 1); }
    bool Chance(int percent) noexcept { return Below(100) < percent; }
    template <class C>
    auto& Pick(C& items) noexcept {
        return items[static_cast<std::size_t>(Below(static_cast<int>(std::size(items))))];
    }

private:
    std::uint64_t m_state;
};

}  // namespace quill::stress
