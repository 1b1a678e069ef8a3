// How filling a task panel grows with its items: 10,000 items over 1,000, added under
// SetLockRedraw (taskpanel.fill_growth) and without it (taskpanel.unlocked_fill_growth),
// each fill ending with a read of the layout so that its pass is counted. A panel whose
// filling grows in proportion to its items answers about 10.
//
// The sizes are measured interleaved, round by round; the short fill is repeated within a
// sample, and the host's fixed cost (a fill of no item: the groups, the lock, the read) is
// measured the same way and taken off both. Each fill's answers are compared with those of
// the other kind of fill of the same size; a difference fails the run.
//   bench_taskpanel [--quick]
#include <windows.h>
#include <ole2.h>
#include <wrl/client.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <string>
#include <vector>

#include "QuillAll.h"
#include "host.h"

using Microsoft::WRL::ComPtr;

namespace {

constexpr int kGroups = 10;

struct Fill {
    double seconds = 0;
    std::vector<long long> answers;  // what a host reads afterwards
};

std::vector<long long> Answers(ITLXTaskPanel* panel, ITLXScrollBar* bar) {
    std::vector<long long> answers;
    SHORT height = 0;
    panel->GetClientHeight(&height);
    answers.push_back(height);
    for (int y = 20; y < 420; y += 37) {
        ComPtr<ITLXTaskPanelItem> item;
        panel->HitTestItem(SkinPoint{100, y}, VARIANT_TRUE, &item);
        LONG id = -1;
        if (item) {
            item->GetID(&id);
        }
        answers.push_back(id);
    }
    if (bar != nullptr) {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        VARIANT_BOOL done = VARIANT_FALSE;
        bar->GetScrollInfo(&info, SIF_RANGE | SIF_PAGE | SIF_POS, &done);
        answers.insert(answers.end(), {info.nMax, info.nPage, info.nPos});
    }
    return answers;
}

// One new panel filled with `items` items in kGroups groups, the clock running from the
// first group to the first read after the last item.
Fill FillOnce(quill::host::HostWindow& window, int items, bool locked) {
    quill::host::PlaceOptions options;
    options.scrollBar = true;
    quill::host::Placed placed = window.Place(CLSID_TLXTaskPanel, RECT{20, 20, 260, 420}, options);
    ComPtr<ITLXTaskPanel> panel = placed.As<ITLXTaskPanel>();
    if (!panel) {
        return {-1, {}};
    }
    BSTR caption = ::SysAllocString(L"An item of the benchmark");
    const auto start = std::chrono::steady_clock::now();
    if (locked) {
        panel->SetLockRedraw(VARIANT_TRUE);
    }
    std::vector<ComPtr<ITLXTaskPanelGroup>> groups(kGroups);
    for (int g = 0; g < kGroups; ++g) {
        panel->AddGroup(g + 1, 0, &groups[static_cast<size_t>(g)]);
    }
    for (int i = 0; i < items; ++i) {
        ComPtr<ITLXTaskPanelGroupItem> item;
        groups[static_cast<size_t>(i % kGroups)]->AddTextItem(1000 + i, caption, &item);
    }
    if (locked) {
        panel->SetLockRedraw(VARIANT_FALSE);
    }
    SHORT height = 0;
    panel->GetClientHeight(&height);
    const auto end = std::chrono::steady_clock::now();
    ComPtr<ISkinObjResBase> child;
    placed.Control()->GetSubObject(0, &child);
    ComPtr<ITLXScrollBar> bar;
    if (child) {
        child.As(&bar);
    }
    Fill fill{std::chrono::duration<double>(end - start).count(), Answers(panel.Get(), bar.Get())};
    ::SysFreeString(caption);
    groups.clear();
    bar.Reset();
    child.Reset();
    panel.Reset();
    window.Remove(placed);
    return fill;
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

struct Samples {
    std::vector<double> none, small, large;
    double Growth() const { return (Median(large) - Median(none)) / (Median(small) - Median(none)); }
};

// The mean of `repeats` fills of one size and kind; false when its answers differ from
// those of the other kind's fill of the same size.
bool Sample(quill::host::HostWindow& window, int items, int repeats, std::vector<double>& out) {
    double total = 0;
    for (int r = 0; r < repeats; ++r) {
        const Fill locked = FillOnce(window, items, true);
        const Fill unlocked = FillOnce(window, items, false);
        if (locked.seconds < 0 || locked.answers != unlocked.answers) {
            std::fprintf(stderr, "taskpanel: the fills of %d items answer differently\n", items);
            return false;
        }
        total += unlocked.seconds;
        out.push_back(locked.seconds);
    }
    out.push_back(total / repeats);  // the unlocked mean, taken apart by the caller
    return true;
}

}  // namespace

int main(int argc, char** argv) {
    const bool quick = argc > 1 && std::string(argv[1]) == "--quick";
    if (FAILED(::OleInitialize(nullptr))) {
        return 2;
    }
    int status = 0;
    {
        quill::host::Host host;
        auto window = host.NewWindow(300, 460);
        if (FAILED(host.Status()) || !window) {
            status = 2;
        } else {
            const int small = quick ? 100 : 1000;
            const int large = small * 10;
            const int rounds = quick ? 1 : 9;
            const int repeats = quick ? 1 : 4;  // the short fills of one sample
            FillOnce(*window, small, true);     // warms the caches of COM and the host
            FillOnce(*window, small, false);
            Samples locked;
            Samples unlocked;
            for (int r = 0; r < rounds && status == 0; ++r) {
                const struct {
                    int items, repeats;
                    std::vector<double> Samples::*slot;
                } sizes[] = {
                    {0, repeats * 4, &Samples::none}, {small, repeats, &Samples::small}, {large, 1, &Samples::large}};
                for (const auto& size : sizes) {
                    std::vector<double> times;
                    if (!Sample(*window, size.items, size.repeats, times)) {
                        status = 1;
                        break;
                    }
                    (unlocked.*size.slot).push_back(times.back());
                    times.pop_back();
                    double total = 0;
                    for (double t : times) {
                        total += t;
                    }
                    (locked.*size.slot).push_back(total / static_cast<double>(times.size()));
                }
            }
            if (status == 0) {
                std::printf("taskpanel.fill_growth %.2f\n", locked.Growth());
                std::printf("taskpanel.unlocked_fill_growth %.2f\n", unlocked.Growth());
            }
        }
    }
    ::OleUninitialize();
    return status;
}
