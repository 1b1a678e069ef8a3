// The tree's figures: its interface driven in the stand-in host with a scroll bar, each
// figure a ratio of medians measured in this run. Every growth figure is the worse of a
// flat tree and a fully expanded one of ten children a node.
//   bench_tree [--quick]
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>
#include <psapi.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <functional>
#include <string>
#include <vector>

#include "host.h"

namespace {

using Microsoft::WRL::ComPtr;
using quill::host::PaintPath;
using Clock = std::chrono::steady_clock;

constexpr RECT kPlace{40, 40, 340, 440};
constexpr int kRowHeight = 20;

double Seconds(const std::function<void()>& body) {
    const auto start = Clock::now();
    body();
    return std::chrono::duration<double>(Clock::now() - start).count();
}

double Median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

// The median of several runs of body, each after its own set-up.
double MedianOf(int runs, const std::function<void()>& setUp, const std::function<void()>& body) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        setUp();
        times.push_back(Seconds(body));
    }
    return Median(times);
}

enum class Shape { Flat, Expanded };

// One tree control on its own window.
class Bench {
public:
    explicit Bench(quill::host::Host& host) : m_window(host.NewWindow(400, 500)) {
        quill::host::PlaceOptions options;
        options.scrollBar = true;
        m_placed = m_window->Place(CLSID_TLXSimpleTree, kPlace, options);
        tree = m_placed.As<ITLXSimpleTree>();
        VARIANT_BOOL done = VARIANT_FALSE;
        tree->SetHasLines(VARIANT_TRUE, VARIANT_FALSE, &done);
    }
    ~Bench() {
        tree.Reset();
        m_window->Remove(m_placed);
    }

    // Appends count nodes with ten-character texts; the expanded shape fills each node
    // with ten children, breadth first, and opens it.
    void Fill(Shape shape, int count) {
        nodes.clear();
        BSTR text = ::SysAllocString(L"0123456789");
        std::size_t parent = 0;
        for (int i = 0; i < count; ++i) {
            hyper under = 0;
            if (shape == Shape::Expanded && i >= 10) {
                under = nodes[parent];
                if (i % 10 == 9) {
                    ++parent;
                }
            }
            hyper node = 0;
            tree->AppendChild(under, text, VARIANT_FALSE, &node);
            nodes.push_back(node);
        }
        ::SysFreeString(text);
        if (shape == Shape::Expanded) {
            VARIANT_BOOL done = VARIANT_FALSE;
            for (std::size_t i = 0; i < parent + 1 && i < nodes.size(); ++i) {
                tree->Expand(nodes[i], VARIANT_FALSE, &done);
            }
        }
    }
    void Clear() {
        VARIANT_BOOL done = VARIANT_FALSE;
        tree->DeleteItem(0, VARIANT_FALSE, &done);
        nodes.clear();
        m_window->ClearMessages();
    }
    // Scrolls the middle row of the shown rows to the top.
    void ScrollToMiddle() {
        VARIANT_BOOL done = VARIANT_FALSE;
        tree->SelectItem(nodes[nodes.size() / 2], VARIANT_TRUE, &done);
        m_window->Paint();
    }
    void Paint(PaintPath path) {
        m_window->SetPaintPath(path);
        m_window->Paint();
    }
    quill::host::HostWindow& Window() { return *m_window; }

    ComPtr<ITLXSimpleTree> tree;
    std::vector<hyper> nodes;

private:
    std::unique_ptr<quill::host::HostWindow> m_window;
    quill::host::Placed m_placed;
};

// Windows' own tree view, filled with its redraw off.
double NativeFill(Shape shape, int count, int runs) {
    const HWND view = ::CreateWindowExW(0, WC_TREEVIEWW, L"", WS_POPUP | TVS_HASLINES | TVS_HASBUTTONS, 0, 0, 300,
                                        400, nullptr, nullptr, nullptr, nullptr);
    std::vector<HTREEITEM> items;
    const auto fill = [&] {
        ::SendMessageW(view, WM_SETREDRAW, FALSE, 0);
        std::size_t parent = 0;
        wchar_t text[] = L"0123456789";
        for (int i = 0; i < count; ++i) {
            TVINSERTSTRUCTW insert{};
            insert.hParent = TVI_ROOT;
            if (shape == Shape::Expanded && i >= 10) {
                insert.hParent = items[parent];
                if (i % 10 == 9) {
                    ++parent;
                }
            }
            insert.hInsertAfter = TVI_LAST;
            insert.item.mask = TVIF_TEXT;
            insert.item.pszText = text;
            items.push_back(reinterpret_cast<HTREEITEM>(::SendMessageW(view, TVM_INSERTITEMW, 0,
                                                                       reinterpret_cast<LPARAM>(&insert))));
        }
    };
    const double time = MedianOf(
        runs,
        [&] {
            ::SendMessageW(view, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
            items.clear();
        },
        fill);
    ::DestroyWindow(view);
    return time;
}

double FillTime(Bench& bench, Shape shape, int count, int runs) {
    return MedianOf(runs, [&] { bench.Clear(); }, [&] { bench.Fill(shape, count); });
}

double PaintTime(Bench& bench, Shape shape, int count, PaintPath path, int runs) {
    bench.Clear();
    bench.Fill(shape, count);
    bench.ScrollToMiddle();
    bench.Paint(path);
    return MedianOf(runs, [] {}, [&] { bench.Paint(path); });
}

// The worst of a mouse move, a wheel step and an arrow key.
double InputTime(Bench& bench, Shape shape, int count, int runs) {
    bench.Clear();
    bench.Fill(shape, count);
    bench.ScrollToMiddle();
    auto& window = bench.Window();
    const int x = (kPlace.left + kPlace.right) / 2;
    int step = 0;
    const double move = MedianOf(runs, [] {}, [&] { window.MouseMove(x, kPlace.top + 5 + (step++ % 300)); });
    const double wheel = MedianOf(runs, [] {}, [&] { window.Wheel(x, kPlace.top + 100, (step++ % 2) ? 120 : -120); });
    window.Click(x, kPlace.top + 100);
    const double key = MedianOf(runs, [] {}, [&] { window.Key((step++ % 2) ? VK_DOWN : VK_UP); });
    return std::max({move, wheel, key});
}

struct Bulk {
    double append, check, walk, range, remove;
};

Bulk BulkTimes(Bench& bench, Shape shape, int count) {
    Bulk bulk{};
    bench.Clear();
    bulk.append = Seconds([&] { bench.Fill(shape, count); });
    bench.tree->SetAutoCheck(VARIANT_TRUE);
    bulk.check = Seconds([&] {
        for (const hyper node : bench.nodes) {
            bench.tree->CheckItem(node, VARIANT_TRUE);
        }
    });
    bulk.walk = Seconds([&] {
        ComPtr<ITLXTreeItem> item;
        bench.tree->GetFirstCheckItem(&item);
        while (item) {
            ComPtr<ITLXTreeItem> next;
            bench.tree->GetNextCheckItem(item.Get(), &next);
            item = next;
        }
    });
    bench.tree->SetSupportMultiSel(VARIANT_TRUE);
    auto& window = bench.Window();
    const int x = (kPlace.left + kPlace.right) / 2;
    bench.tree->SetScrollTop();
    bench.Paint(PaintPath::DeviceContext);
    window.Click(x, kPlace.top + kRowHeight / 2);
    bench.tree->SetScrollBottom();
    bench.Paint(PaintPath::DeviceContext);
    // The last row sits at the bottom of the control.
    const int lastY = kPlace.bottom - kRowHeight / 2;
    bulk.range = Seconds([&] {
        window.MouseDown(x, lastY, MK_LBUTTON | MK_SHIFT);
        window.MouseUp(x, lastY, MK_SHIFT);
    });
    bulk.remove = Seconds([&] { bench.Clear(); });
    bench.tree->SetSupportMultiSel(VARIANT_FALSE);
    bench.tree->SetAutoCheck(VARIANT_FALSE);
    return bulk;
}

std::size_t PrivateBytes() {
    PROCESS_MEMORY_COUNTERS_EX counters{};
    counters.cb = sizeof(counters);
    ::GetProcessMemoryInfo(::GetCurrentProcess(), reinterpret_cast<PROCESS_MEMORY_COUNTERS*>(&counters),
                           sizeof(counters));
    return counters.PrivateUsage;
}

double BytesPerNode(Bench& bench, Shape shape, int count) {
    bench.Clear();
    const std::size_t before = PrivateBytes();
    bench.Fill(shape, count);
    const std::size_t after = PrivateBytes();
    return static_cast<double>(after > before ? after - before : 0) / count;
}

void Print(const char* name, double value) { std::printf("%s %.3f\n", name, value); }

int Run(bool quick) {
    quill::host::Host host;
    if (FAILED(host.Status())) {
        std::printf("the stand-in host failed to start\n");
        return 2;
    }
    const int big = quick ? 2000 : 100000;
    const int medium = quick ? 200 : 10000;
    const int small = 100;
    const int runs = quick ? 1 : 5;
    const int inputRuns = quick ? 3 : 31;
    Bench bench(host);
    double fill = 1e9, paint = 0, input = 0, bulk = 0, bytes = 0;
    for (const Shape shape : {Shape::Flat, Shape::Expanded}) {
        fill = std::min(fill, NativeFill(shape, big, runs) / FillTime(bench, shape, big, runs));
        for (const PaintPath path : {PaintPath::DeviceContext, PaintPath::RenderSurface}) {
            bench.Window().SetPaintPath(path);
            paint = std::max(paint, PaintTime(bench, shape, big, path, inputRuns) /
                                        PaintTime(bench, shape, small, path, inputRuns));
            input = std::max(input, InputTime(bench, shape, big, inputRuns) / InputTime(bench, shape, small, inputRuns));
        }
        const Bulk large = BulkTimes(bench, shape, big);
        const Bulk part = BulkTimes(bench, shape, medium);
        for (const double ratio : {large.append / part.append, large.check / part.check, large.walk / part.walk,
                                   large.range / part.range, large.remove / part.remove}) {
            bulk = std::max(bulk, ratio);
        }
        bytes = std::max(bytes, BytesPerNode(bench, shape, big));
        bench.Clear();
    }
    Print("tree.fill_speedup", fill);
    Print("tree.paint_growth", paint);
    Print("tree.input_growth", input);
    Print("tree.bulk_growth", bulk);
    Print("tree.bytes_per_node", bytes);
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    const bool quick = argc > 1 && std::wstring(argv[1]) == L"--quick";
    if (FAILED(::OleInitialize(nullptr))) {
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    const int result = Run(quick);
    ::OleUninitialize();
    return result;
}
