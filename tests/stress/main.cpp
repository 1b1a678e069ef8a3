// The stress program: drives the module's four controls in the stand-in host with random
// but repeatable steps, checks their answers, and at the end that nothing was left behind.
//   quill_stress [--seed N] [--steps N] [--skins FOLDER] [--profile 1] [--trace 1]
//                [--step-seconds S] [--seed-seconds S]
// A step or the whole seed that lasts longer than its limit is a hang: by default 30 s a step,
// and for the seed 300 s plus 40 ms a step, room for many seeds side by side (0: no limit).
// The last lines are the digest of what the run did (the same for two runs of a seed) and
// "N steps, F faults"; the exit code is 1 on any fault.
#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <array>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <string>

#include "host.h"
#include "stress/runner.h"
#include "stress/watchdog.h"
// The header casts GetProcAddress's answer straight to the counters' types.
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wcast-function-type"
#include "testing/checked_heap.h"
#pragma GCC diagnostic pop
#include "testing/class_objects.h"

namespace {

using quill::stress::Env;

struct Options {
    unsigned long long seed = 1;
    long steps = 20000;
    std::wstring skins;
    bool profile = false;
    bool trace = false;
    DWORD stepSeconds = 30;
    long seedSeconds = -1;  // -1: from the number of steps
};

bool ParseOptions(int argc, char** argv, Options& options) {
    for (int i = 1; i + 1 < argc; i += 2) {
        if (std::strcmp(argv[i], "--seed") == 0) {
            options.seed = std::strtoull(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--steps") == 0) {
            options.steps = std::strtol(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--step-seconds") == 0) {
            options.stepSeconds = std::strtoul(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--seed-seconds") == 0) {
            options.seedSeconds = std::strtol(argv[i + 1], nullptr, 10);
        } else if (std::strcmp(argv[i], "--trace") == 0) {
            options.trace = std::strcmp(argv[i + 1], "0") != 0;
        } else if (std::strcmp(argv[i], "--profile") == 0) {
            options.profile = std::strcmp(argv[i + 1], "0") != 0;
        } else if (std::strcmp(argv[i], "--skins") == 0) {
            const std::string folder = argv[i + 1];
            options.skins.assign(folder.begin(), folder.end());
        } else {
            return false;
        }
    }
    return argc % 2 == 1 && options.steps >= 0;
}

HRESULT CanUnloadNow() {
    HMODULE module = ::GetModuleHandleW(L"QuillAll.dll");
    if (module == nullptr) {
        return S_OK;
    }
    using Fn = HRESULT(WINAPI*)();
    auto fn = reinterpret_cast<Fn>(reinterpret_cast<void*>(::GetProcAddress(module, "DllCanUnloadNow")));
    return fn ? fn() : E_FAIL;
}

// What the module holds when no control is alive. The host's pictures and fonts are counted
// apart: the host keeps the keyed copies of pictures that it makes on first use, and every
// skin object that it read, by id, so a spoiled skin with a new id leaves one more behind.
// GDI objects by GetObjectType kind (OBJ_PEN 1 to OBJ_COLORSPACE 14).
using GdiKinds = std::array<int, 16>;

struct Holdings {
    LONG64 blocks = -1;
    int gdiObjects = 0;
    GdiKinds kinds{};
};

GdiKinds CountGdiKinds() {
    GdiKinds kinds{};
    for (ULONG_PTR value = 1; value <= 0xFFFF; ++value) {
        const DWORD kind = ::GetObjectType(reinterpret_cast<HGDIOBJ>(value));
        if (kind != 0 && kind < kinds.size()) {
            ++kinds[kind];
        }
    }
    return kinds;
}

void PrintGdiKinds(const char* when, const GdiKinds& kinds) {
    std::fprintf(stderr, "GDI objects %s:", when);
    for (std::size_t kind = 1; kind < kinds.size(); ++kind) {
        if (kinds[kind] != 0) {
            std::fprintf(stderr, " kind %zu: %d", kind, kinds[kind]);
        }
    }
    std::fprintf(stderr, "\n");
}

// The system's shared cursors stay loaded for the life of the process, three bitmaps each under
// Wine. The host shows any cursor that a property names, and which ones a run shows can depend on
// the pointer, which seeds side by side share on one display: every one is loaded beforehand.
void LoadEverySystemCursor() {
    for (unsigned id = 1; id <= 0xFFFF; ++id) {
        ::LoadCursorW(nullptr, MAKEINTRESOURCEW(id));
    }
}

Holdings Measure() {
    const quill::testing::CheckedHeap heap;
    const int hostObjects =
        2 * static_cast<int>(quill::host::Host::PictureCount()) + static_cast<int>(quill::host::Host::FontCount());
    const int total = quill::testing::GdiObjectCount();
    // The host's pictures and fonts are counted apart; the kinds tell what else changed.
    return {heap.Available() ? heap.LiveBlocks() : -1, total - hostObjects, CountGdiKinds()};
}

void Run(const Options& options, quill::stress::StepLog& log) {
    quill::host::Host host;
    if (host.Status() != S_OK) {
        log.Fault("the host did not start (%08lx)", static_cast<unsigned long>(host.Status()));
        return;
    }
    auto window = host.NewWindow(800, 620, L"Stress", true);
    ::SetActiveWindow(window->Hwnd());
    quill::stress::Rng rng(options.seed);
    Env env{host, *window, rng, log, options.skins, false, {}};
    quill::stress::Runner runner(env);
    // The warm-up fills the caches that live as long as the module: fonts, the GDI+ session.
    runner.WarmUp();
    runner.ReleaseAll();
    const int classObjects = quill::testing::MakeEveryClassObject();
    LoadEverySystemCursor();
    const Holdings before = Measure();
    if (options.profile) {
        PrintGdiKinds("after the warm-up", before.kinds);
    }
    // With no control alive the module holds its class objects and nothing else.
    if (before.blocks >= 0 && before.blocks != classObjects) {
        log.Fault("%lld live blocks after the warm-up with no control alive, %d class objects", before.blocks,
                  classObjects);
    }
    log.Begin(0);
    runner.Run(options.steps);
    runner.ReleaseAll();
    if (options.profile) {
        runner.PrintProfile();
    }
    Holdings after = Measure();
    if (options.profile) {
        window->RunFor(1000);
        const Holdings later = Measure();
        PrintGdiKinds("at the end", later.kinds);
        std::fprintf(stderr, "at the end %lld/%d, a second later %lld/%d\n", after.blocks, after.gdiObjects,
                     later.blocks, later.gdiObjects);
    }
    if (before.blocks < 0) {
        std::fprintf(stderr, "the allocator's counters are missing: not the checked module\n");
    } else if (after.blocks != before.blocks) {
        log.Fault("%lld live blocks after the run, %lld after the warm-up", after.blocks, before.blocks);
    }
    if (after.gdiObjects != before.gdiObjects) {
        // What a second of messages still changes tells a leak from something in flight.
        window->RunFor(1000);
        const Holdings later = Measure();
        std::string kinds;
        for (std::size_t kind = 1; kind < before.kinds.size(); ++kind) {
            if (after.kinds[kind] != before.kinds[kind] || later.kinds[kind] != before.kinds[kind]) {
                kinds += " kind " + std::to_string(kind) + ": " + std::to_string(before.kinds[kind]) + " -> " +
                         std::to_string(after.kinds[kind]) + " -> " + std::to_string(later.kinds[kind]);
            }
        }
        log.Fault(
            "%d GDI objects besides the host's pictures after the run, %d after the warm-up, %d a second later "
            "(by kind, with the host's, after the warm-up, the run and the second:%s)",
            after.gdiObjects, before.gdiObjects, later.gdiObjects, kinds.c_str());
    }
}

}  // namespace

int main(int argc, char** argv) {
    Options options;
    if (!ParseOptions(argc, argv, options)) {
        std::fprintf(stderr,
                     "usage: quill_stress [--seed N] [--steps N] [--skins FOLDER] [--profile 1] [--trace 1] "
                     "[--step-seconds S] [--seed-seconds S]\n");
        return 2;
    }
    if (FAILED(::OleInitialize(nullptr))) {
        return 2;
    }
    quill::stress::StepLog log(options.seed);
    log.InstallCrashReport();
    log.Trace(options.trace);
    const long seedSeconds = options.seedSeconds >= 0 ? options.seedSeconds : 300 + options.steps / 25;
    {
        const quill::stress::Watchdog watchdog(log, options.stepSeconds * 1000,
                                               static_cast<DWORD>(std::min(seedSeconds, 4000000L)) * 1000);
        Run(options, log);
    }
    log.Begin(options.steps);
    if (const HRESULT hr = CanUnloadNow(); hr != S_OK) {
        log.Fault("DllCanUnloadNow answers %08lx", static_cast<unsigned long>(hr));
    }
    ::OleUninitialize();
    std::printf("digest %016llx\n", static_cast<unsigned long long>(log.Digest()));
    std::printf("%ld steps, %ld faults\n", options.steps, log.Faults());
    return log.Faults() == 0 ? 0 : 1;
}
