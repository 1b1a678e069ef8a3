/*
 * Runs a stress test as numbered steps over four drivers that share one Env with its window, log
 * and generator. BeginStep numbers a step and replaces the generator, so it has to come before
 * anything draws from it. Step then resizes the window, calls the host, or lets one driver act and
 * check itself. The constructor also hooks the window's messages and releases, through which the
 * drivers are called back.
 */
#include "stress/runner.h"

#include <algorithm>
#include <cstdio>

#include "stress/drivers.h"

#include <psapi.h>

// The header casts GetProcAddress's answer straight to the counters' types.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
#include "testing/checked_heap.h"
#pragma GCC diagnostic pop

namespace quill::stress {
namespace {

constexpr int kWidth = 800;
constexpr int kHeight = 620;

}  // namespace

// Pick chooses a driver by its index, so the order in which they are added is part of what a seed
// replays.
Runner::Runner(Env& env) : m_env(env), m_host(env) {
    // Away from the window's origin, side by side, the book below.
    m_drivers.push_back(MakeTreeDriver(env, {20, 30, 260, 300}));
    m_drivers.push_back(MakeOutbarDriver(env, {280, 30, 470, 300}));
    m_drivers.push_back(MakeTaskPanelDriver(env, {490, 30, 780, 300}));
    m_drivers.push_back(MakeBookDriver(env, {20, 320, 780, 600}));
    m_env.window.SetMessageHandler([this](const quill::host::WindowMessage& message) { OnMessage(message); });
    m_env.beforeRelease = [this](POINT p) {
        for (const auto& driver : m_drivers) {
            if (driver->Live()) {
                driver->BeforeRelease(p);
            }
        }
    };
}

// Both callbacks hold this and walk m_drivers, so they are taken off before the members are
// destroyed.
Runner::~Runner() {
    m_env.beforeRelease = nullptr;
    m_env.window.SetMessageHandler(nullptr);
}

// The handler runs inside a window procedure: nothing may leave it.
void Runner::OnMessage(const quill::host::WindowMessage& message) {
    try {
        for (const auto& driver : m_drivers) {
            if (driver->Claims(message.message)) {
                driver->OnMessage(message);
            }
        }
    } catch (...) {
        m_env.log.Fault("an exception left a notification handler");
    }
}

namespace {

// Memory committed by the process, in megabytes.
long long CommittedMegabytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    counters.cb = sizeof counters;
    return ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof counters)
               ? static_cast<long long>(counters.PagefileUsage >> 20)
               : 0;
}

}  // namespace

// No step of a sound module takes hundreds of megabytes: a step that does names its input.
void Runner::Run(long steps) {
    const quill::testing::CheckedHeap heap;
    for (long i = 0; i < steps; ++i) {
        BeginStep();
        const long long before = CommittedMegabytes();
        Step();
        // Both readings are whole megabytes and only the net growth counts: 257 is reported, 256
        // is not, nor is memory given back within the step.
        if (const long long grown = CommittedMegabytes() - before; grown > 256) {
            m_env.log.Fault("the process took %lld MB more in one step", grown);
        }
        // Counted by m_done rather than i, so the samples keep their spacing from one Run to the
        // next.
        if (heap.Available() && m_done % 64 == 0) {
            m_peakBlocks = std::max(m_peakBlocks, heap.LiveBlocks());
        }
    }
}

void Runner::BeginStep() {
    m_env.log.Begin(++m_done);
    m_env.rng = Rng::ForStep(m_env.log.Seed(), static_cast<std::uint64_t>(m_done));
}

void Runner::WarmUp() {
    for (int round = 0; round < 3; ++round) {
        for (const auto& driver : m_drivers) {
            // Each driver's turn is a step of its own: on a new runner three rounds of four take
            // steps 1 to 12, the host 13, and Run 14 to 313.
            BeginStep();
            driver->RunEveryAction();
        }
    }
    BeginStep();
    m_host.WarmUp();
    Run(300);
}

void Runner::Step() {
    m_env.window.ClearMessages();
    if (m_env.rng.Chance(1)) {
        return ResizeWindow();
    }
    // Reached in 99 of 100 steps on average, which leaves about 98% of them to the drivers.
    if (m_env.rng.Chance(1)) {
        m_env.log.Digest("host");
        return m_host.Step();
    }
    Driver& driver = *m_env.rng.Pick(m_drivers);
    driver.Step();
    driver.Check();
}

// The window shrinks, now and then to nothing, and grows back.
void Runner::ResizeWindow() {
    const int width = m_env.rng.Chance(30) ? 0 : m_env.rng.Between(1, kWidth);
    const int height = m_env.rng.Chance(30) ? 0 : m_env.rng.Between(1, kHeight);
    // Noted before the resize, so that a crash inside it finds the size among the last steps.
    m_env.log.Note("window %dx%d", width, height);
    m_env.log.Digest("window");
    m_env.window.Resize(width, height);
    m_env.window.Paint();
    m_env.window.Resize(kWidth, kHeight);
}

void Runner::PrintProfile() const {
    std::fprintf(stderr, "at most %lld live blocks; %lld MB committed\n", m_peakBlocks, CommittedMegabytes());
    for (const auto& driver : m_drivers) {
        driver->PrintProfile();
    }
}

void Runner::ReleaseAll() {
    for (const auto& driver : m_drivers) {
        driver->Release();
        driver->DropStale();
    }
    m_env.window.ClearMessages();
    m_env.window.RunFor(50);
}

}  // namespace quill::stress
