#pragma once
#include <windows.h>

#include <array>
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

    void Begin(long step) noexcept { m_step = step; }
    long Step() const noexcept { return m_step; }
    // What the current step is doing; several notes may belong to one step.
    void Note(const char* format, ...);
    // A wrong answer or a broken promise: printed with the ring at once.
    void Fault(const char* format, ...);
    long Faults() const noexcept { return m_faults; }
    std::uint64_t Seed() const noexcept { return m_seed; }

    // Prints the seed and the ring to standard error; safe to call from a crash.
    void PrintRing() const noexcept;
    // From now on a crash prints this log before the process ends.
    void InstallCrashReport() noexcept;

private:
    static constexpr std::size_t kRing = 32;
    static constexpr long kReportedFaults = 8;  // later faults print one line each
    static LONG WINAPI OnCrash(EXCEPTION_POINTERS* info);

    std::uint64_t m_seed;
    long m_step = 0;
    long m_faults = 0;
    std::size_t m_next = 0;
    std::array<std::string, kRing> m_ring;
};

}  // namespace quill::stress
