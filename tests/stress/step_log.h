#pragma once
#include <windows.h>

#include <array>
#include <atomic>
#include <cstdint>
#include <string>

namespace quill::stress {

// The run's memory of itself: the last steps in a ring, the faults, and a report of both
// that is printed at each fault and, through an unhandled-exception filter, when the
// process dies of a fault in the module (a guard page, a sanitizer trap).
class StepLog {
public:
    explicit StepLog(std::uint64_t seed) noexcept : m_seed(seed) {}
    StepLog(const StepLog&) = delete;
    StepLog& operator=(const StepLog&) = delete;

    // Every note also to standard error as it is made, to compare two runs of a seed.
    void Trace(bool on) noexcept { m_trace = on; }
    void Begin(long step) noexcept { m_step.store(step, std::memory_order_relaxed); }
    long Step() const noexcept { return m_step.load(std::memory_order_relaxed); }
    // What the run did, as a number: two runs of a seed that did the same actions in the same
    // steps end with the same digest.
    void Digest(const char* text) noexcept;
    std::uint64_t Digest() const noexcept { return m_digest; }
    // What the current step is doing; several notes may belong to one step.
    void Note(const char* format, ...);
    // A wrong answer or a broken promise: printed with the ring at once.
    void Fault(const char* format, ...);
    long Faults() const noexcept { return m_faults; }
    std::uint64_t Seed() const noexcept { return m_seed; }

    // A fault after which the run cannot go on (a hang): reported with the ring and the result
    // line, then the process ends. Called from another thread while this one is stuck.
    [[noreturn]] void Abandon(const char* format, ...);
    // Prints the seed and the ring to standard error; safe to call from a crash.
    void PrintRing() const noexcept;
    // From now on a crash prints this log before the process ends.
    void InstallCrashReport() noexcept;

private:
    static constexpr std::size_t kRing = 32;
    static constexpr long kReportedFaults = 8;  // later faults print one line each
    static LONG WINAPI OnCrash(EXCEPTION_POINTERS* info);

    std::uint64_t m_seed;
    std::atomic<long> m_step{0};  // read by the watchdog
    std::uint64_t m_digest = 0xCBF29CE484222325ull;
    bool m_trace = false;
    long m_faults = 0;
    std::size_t m_next = 0;
    std::array<std::string, kRing> m_ring;
};

}  // namespace quill::stress
