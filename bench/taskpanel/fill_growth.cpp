// taskpanel.fill_growth: the time to add n items under SetLockRedraw and unlock, for n =
// 10,000 over n = 1,000, each the median of several fresh panels in the stand-in host. A
// panel whose filling grows in proportion to its items answers about 10.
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

// Seconds to fill one new panel with `items` items in kGroups groups.
double FillOnce(quill::host::HostWindow& window, int items) {
    quill::host::PlaceOptions options;
    options.scrollBar = true;
    quill::host::Placed placed = window.Place(CLSID_TLXTaskPanel, RECT{20, 20, 260, 420}, options);
    ComPtr<ITLXTaskPanel> panel = placed.As<ITLXTaskPanel>();
    if (!panel) {
        return -1;
    }
    BSTR caption = ::SysAllocString(L"An item of the benchmark");
    const auto start = std::chrono::steady_clock::now();
    panel->SetLockRedraw(VARIANT_TRUE);
    std::vector<ComPtr<ITLXTaskPanelGroup>> groups(kGroups);
    for (int g = 0; g < kGroups; ++g) {
        panel->AddGroup(g + 1, 0, &groups[static_cast<size_t>(g)]);
    }
    for (int i = 0; i < items; ++i) {
        ComPtr<ITLXTaskPanelGroupItem> item;
        groups[static_cast<size_t>(i % kGroups)]->AddTextItem(1000 + i, caption, &item);
    }
    panel->SetLockRedraw(VARIANT_FALSE);
    const auto end = std::chrono::steady_clock::now();
    ::SysFreeString(caption);
    groups.clear();
    panel.Reset();
    window.Remove(placed);
    return std::chrono::duration<double>(end - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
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
            const int runs = quick ? 1 : 7;
            std::vector<double> smallTimes;
            std::vector<double> largeTimes;
            FillOnce(*window, small);  // warms the caches of COM and the host
            for (int r = 0; r < runs; ++r) {
                smallTimes.push_back(FillOnce(*window, small));
                largeTimes.push_back(FillOnce(*window, large));
            }
            std::printf("taskpanel.fill_growth %.2f\n", Median(largeTimes) / Median(smallTimes));
        }
    }
    ::OleUninitialize();
    return status;
}
