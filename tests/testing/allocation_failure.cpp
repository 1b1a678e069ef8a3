#include "testing/allocation_failure.h"

#include <gtest/gtest.h>

#include <cstdio>

#include "testing/checked_heap.h"
#include "testing/class_objects.h"

namespace quill::testing {

using quill::host::HostWindow;
using quill::host::Placed;

bool Answers::Call(HRESULT hr, const char* call) {
    if (hr == E_OUTOFMEMORY && m_mayRunOut) {
        m_ranOut = true;
        return false;
    }
    if (hr != S_OK && hr != S_FALSE) {
        char code[16];
        std::snprintf(code, sizeof code, "0x%08lX", static_cast<unsigned long>(hr));
        m_faults.push_back(std::string(call) + " answered " + code);
        return false;
    }
    return true;
}

void Answers::Check(bool right, const char* what) {
    if (!right) {
        m_faults.push_back(std::string("wrong after success: ") + what);
    }
}

namespace {

struct Level {
    LONG64 blocks = 0;
    int gdiObjects = 0;
};

Level Measure(const CheckedHeap& heap) { return {heap.LiveBlocks(), GdiObjectCount()}; }

int Report(const Answers& answers, const char* when) {
    for (const std::string& fault : answers.Faults()) {
        ADD_FAILURE() << when << ": " << fault;
    }
    return static_cast<int>(answers.Faults().size());
}

class Runner {
public:
    Runner(HostWindow& window, const AllocationScenario& scenario) : m_window(window), m_scenario(scenario) {}

    Placed Place() { return m_window.Place(m_scenario.control, m_scenario.place, m_scenario.options); }

    // A run with nothing failing: every call succeeds.
    void RunClean(const Placed& placed, const char* when) {
        Answers answers(false);
        m_scenario.run(m_window, placed, answers);
        Report(answers, when);
    }

    // The nth allocation of creation and run fails; the same control then runs again with
    // memory back. True when some call answered E_OUTOFMEMORY.
    bool FailDuringRun(const CheckedHeap& heap, LONG64 nth) {
        Answers failing(true);
        heap.FailAllocation(nth);
        Placed placed = Place();
        if (placed) {
            m_scenario.run(m_window, placed, failing);
        } else {
            failing.Call(m_window.Status(), "creating the control");
        }
        heap.FailAllocation(0);
        Report(failing, "with an allocation failing");
        if (!placed) {
            placed = Place();
            if (!placed) {
                ADD_FAILURE() << "the control cannot be made once memory is back";
                return failing.RanOut();
            }
        }
        RunClean(placed, "on the same control once memory is back");
        m_window.Remove(placed);
        return failing.RanOut();
    }

    // The kth allocation of the release fails.
    void FailDuringRelease(const CheckedHeap& heap, LONG64 kth) {
        Placed placed = Place();
        if (!placed) {
            ADD_FAILURE() << "the control cannot be made";
            return;
        }
        RunClean(placed, "before the release");
        heap.FailAllocation(kth);
        m_window.Remove(placed);
        heap.FailAllocation(0);
    }

    // A whole life with nothing failing.
    void CleanLife() {
        Placed placed = Place();
        if (!placed) {
            ADD_FAILURE() << "the control cannot be made";
            return;
        }
        RunClean(placed, "in a clean life");
        m_window.Remove(placed);
    }

    // Allocations of creation and run, and of the release after them.
    std::pair<LONG64, LONG64> Count(const CheckedHeap& heap) {
        const LONG64 start = heap.Allocations();
        Placed placed = Place();
        if (!placed) {
            return {0, 0};
        }
        RunClean(placed, "counting");
        const LONG64 run = heap.Allocations();
        m_window.Remove(placed);
        return {run - start, heap.Allocations() - run};
    }

private:
    HostWindow& m_window;
    const AllocationScenario& m_scenario;
};

int FailuresSoFar() { return ::testing::UnitTest::GetInstance()->current_test_info()->result()->total_part_count(); }

// Reports whether the level is back; false at a leak. The stand-in host keeps the skin
// objects of the last import (decoded pictures among them), so a life whose import failed
// may leave it holding fewer or other objects: a clean life first brings it back to where
// it was before anything failed, and what is left over then is the DLL's.
bool ExpectLevel(const CheckedHeap& heap, Runner& runner, const Level& base, const char* phase, LONG64 nth) {
    Level now = Measure(heap);
    if (now.blocks != base.blocks || now.gdiObjects != base.gdiObjects) {
        runner.CleanLife();
        now = Measure(heap);
    }
    EXPECT_EQ(now.blocks, base.blocks) << "DLL blocks left after " << phase << " with allocation " << nth << " failing";
    EXPECT_EQ(now.gdiObjects, base.gdiObjects)
        << "GDI objects left after " << phase << " with allocation " << nth << " failing";
    return now.blocks == base.blocks && now.gdiObjects == base.gdiObjects;
}

}  // namespace

void ExpectEveryAllocationFailureHandled(quill::host::Host& host, const AllocationScenario& scenario) {
    ASSERT_EQ(host.Status(), S_OK);
    auto window = host.NewWindow(800, 600);
    Runner runner(*window, scenario);
    // Two whole lives first: the DLL loads, and what it makes once per process is made.
    for (int i = 0; i < 2; ++i) {
        Placed placed = runner.Place();
        ASSERT_TRUE(placed) << std::hex << window->Status();
        runner.RunClean(placed, "warming up");
        runner.RunClean(placed, "warming up, a second run");
        window->Remove(placed);
    }
    // The level is that of a life of one run, as the clean lives below are.
    runner.CleanLife();
    const CheckedHeap heap;
    if (!heap.Available()) {
        GTEST_SKIP() << "the DLL fails no allocations: not the checked build";
    }
    const Level base = Measure(heap);
    const auto [runAllocations, releaseAllocations] = runner.Count(heap);
    ASSERT_GT(runAllocations, 0);
    ASSERT_TRUE(ExpectLevel(heap, runner, base, "a clean life", 0));

    // Past this many failing allocations, the rest is noise.
    constexpr int kEnough = 40;
    const int before = FailuresSoFar();
    LONG64 ranOut = 0;
    for (LONG64 nth = 1; nth <= runAllocations && FailuresSoFar() - before < kEnough; ++nth) {
        SCOPED_TRACE(::testing::Message() << "allocation " << nth << " of " << runAllocations << " failing");
        ranOut += runner.FailDuringRun(heap, nth) ? 1 : 0;
        ExpectLevel(heap, runner, base, "the run", nth);
    }
    for (LONG64 kth = 1; kth <= releaseAllocations && FailuresSoFar() - before < kEnough; ++kth) {
        SCOPED_TRACE(::testing::Message()
                     << "release allocation " << kth << " of " << releaseAllocations << " failing");
        runner.FailDuringRelease(heap, kth);
        ExpectLevel(heap, runner, base, "the release", kth);
    }
    // No control is alive now: the module holds its class objects and nothing else, so no
    // table or cache of its controls outlives the last of them.
    const int classObjects = MakeEveryClassObject();
    EXPECT_EQ(heap.LiveBlocks(), classObjects) << "DLL blocks live with no control alive, besides the class objects";
    std::printf(
        "%lld allocations in creation and run (%lld of their failures answered E_OUTOFMEMORY), "
        "%lld in the release\n",
        static_cast<long long>(runAllocations), static_cast<long long>(ranOut),
        static_cast<long long>(releaseAllocations));
}

}  // namespace quill::testing
