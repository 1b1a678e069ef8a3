// The tree's figures: its interface driven in the stand-in host with a scroll bar, each
// figure a ratio of medians measured in this run. Every growth figure is the worse of a
// flat tree and a fully expanded one of ten children a node.
//   bench_tree [--quick]
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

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
    // Shown, since the tree takes keys only while its window is shown and active.
    explicit Bench(quill::host::Host& host) : m_window(host.NewWindow(400, 500, L"Tree", true)) {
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

    // Appends count nodes with ten-character texts and answers the time the appends took.
    // The expanded shape is built a level at a time, ten children a node, each level opened
    // before the next is appended to it.
    double Fill(Shape shape, int count) {
        nodes.clear();
        BSTR text = ::SysAllocString(L"0123456789");
        double seconds = 0;
        std::vector<hyper> level{0};
        while (static_cast<int>(nodes.size()) < count) {
            std::vector<hyper> next;
            seconds += Seconds([&] {
                for (const hyper parent : level) {
                    const int children = shape == Shape::Flat ? count : 10;
                    for (int c = 0; c < children && static_cast<int>(nodes.size()) < count; ++c) {
                        hyper node = 0;
                        tree->AppendChild(parent, text, VARIANT_FALSE, &node);
                        nodes.push_back(node);
                        next.push_back(node);
                    }
                }
            });
            VARIANT_BOOL done = VARIANT_FALSE;
            for (const hyper node : next) {
                if (static_cast<int>(nodes.size()) < count) {
                    tree->Expand(node, VARIANT_FALSE, &done);
                }
            }
            level = std::move(next);
        }
        ::SysFreeString(text);
        return seconds;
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
    const HWND view = ::CreateWindowExW(0, WC_TREEVIEWW, L"", WS_POPUP | TVS_HASLINES | TVS_HASBUTTONS, 0, 0, 300, 400,
                                        nullptr, nullptr, nullptr, nullptr);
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
            items.push_back(reinterpret_cast<HTREEITEM>(
                ::SendMessageW(view, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert))));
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
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        bench.Clear();
        times.push_back(bench.Fill(shape, count));
    }
    return Median(times);
}

// Medians of paired samples, the large case and the small one taken in turn, so that a
// change of the machine's load weighs on both alike; the answer is large over small.
double PairedRatio(int runs, const std::function<void()>& large, const std::function<void()>& small) {
    std::vector<double> a;
    std::vector<double> b;
    for (int i = 0; i < runs; ++i) {
        a.push_back(Seconds(large));
        b.push_back(Seconds(small));
    }
    return Median(a) / Median(b);
}

void Prepare(Bench& bench, Shape shape, int count) {
    bench.Clear();
    bench.Fill(shape, count);
    bench.ScrollToMiddle();
}

double PaintGrowth(Bench& large, Bench& small, PaintPath path, int runs) {
    large.Paint(path);
    small.Paint(path);
    return PairedRatio(
        runs, [&] { large.Paint(path); }, [&] { small.Paint(path); });
}

// The worst of a mouse move, a wheel step and an arrow key.
double InputGrowth(Bench& large, Bench& small, int runs) {
    const int x = (kPlace.left + kPlace.right) / 2;
    int step = 0;
    const auto move = [&](Bench& bench) { bench.Window().MouseMove(x, kPlace.top + 5 + (step++ % 300)); };
    const auto wheel = [&](Bench& bench) { bench.Window().Wheel(x, kPlace.top + 100, (step++ % 2) ? 120 : -120); };
    const auto key = [&](Bench& bench) {
        ::SetActiveWindow(bench.Window().Hwnd());
        bench.Window().Key((step++ % 2) ? VK_DOWN : VK_UP);
    };
    const double moves = PairedRatio(
        runs, [&] { move(large); }, [&] { move(small); });
    const double wheels = PairedRatio(
        runs, [&] { wheel(large); }, [&] { wheel(small); });
    large.Window().Click(x, kPlace.top + 100);
    small.Window().Click(x, kPlace.top + 100);
    const double keys = PairedRatio(
        runs, [&] { key(large); }, [&] { key(small); });
    return std::max({moves, wheels, keys});
}

struct Bulk {
    double append, check, walk, range, remove;
};

Bulk BulkTimes(Bench& bench, Shape shape, int count) {
    Bulk bulk{};
    bench.Clear();
    bulk.append = bench.Fill(shape, count);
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
    if (::GetEnvironmentVariableW(L"QUILL_BENCH_DETAIL", nullptr, 0) != 0) {
        const double again = Seconds([&] {
            ComPtr<ITLXTreeItem> item;
            bench.tree->GetFirstCheckItem(&item);
            while (item) {
                ComPtr<ITLXTreeItem> next;
                bench.tree->GetNextCheckItem(item.Get(), &next);
                item = next;
            }
        });
        std::fprintf(stderr, "count %d: walk %.4f, again %.4f\n", count, bulk.walk, again);
    }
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

// Paired runs of the bulk operations at two sizes; the worst ratio of their medians.
double BulkGrowth(Bench& bench, Shape shape, int large, int medium, int runs) {
    std::vector<Bulk> big;
    std::vector<Bulk> part;
    for (int i = 0; i < runs; ++i) {
        big.push_back(BulkTimes(bench, shape, large));
        part.push_back(BulkTimes(bench, shape, medium));
    }
    double worst = 0;
    for (double Bulk::*field : {&Bulk::append, &Bulk::check, &Bulk::walk, &Bulk::range, &Bulk::remove}) {
        std::vector<double> a;
        std::vector<double> b;
        for (int i = 0; i < runs; ++i) {
            a.push_back(big[static_cast<std::size_t>(i)].*field);
            b.push_back(part[static_cast<std::size_t>(i)].*field);
        }
        worst = std::max(worst, Median(a) / Median(b));
        if (::GetEnvironmentVariableW(L"QUILL_BENCH_DETAIL", nullptr, 0) != 0) {
            std::fprintf(stderr, "shape %d bulk %d: %.5f / %.5f\n", static_cast<int>(shape),
                         static_cast<int>(field == &Bulk::append ? 0 : 1), Median(a), Median(b));
        }
    }
    return worst;
}

// The committed private memory of the process, region by region.
std::size_t PrivateBytes() {
    std::size_t total = 0;
    MEMORY_BASIC_INFORMATION info{};
    for (const char* address = nullptr; ::VirtualQuery(address, &info, sizeof(info)) == sizeof(info);
         address = static_cast<const char*>(info.BaseAddress) + info.RegionSize) {
        if (info.State == MEM_COMMIT && info.Type == MEM_PRIVATE) {
            total += info.RegionSize;
        }
    }
    return total;
}

// Measured first, each shape in a control of its own, before freed memory could be reused.
double BytesPerNode(quill::host::Host& host, int count) {
    Bench flat(host);
    Bench expanded(host);
    double worst = 0;
    for (auto [bench, shape] : {std::pair{&flat, Shape::Flat}, std::pair{&expanded, Shape::Expanded}}) {
        const std::size_t before = PrivateBytes();
        bench->Fill(shape, count);
        const std::size_t after = PrivateBytes();
        worst = std::max(worst, static_cast<double>(after > before ? after - before : 0) / count);
    }
    return worst;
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
    const int smallCount = 100;
    const int runs = quick ? 1 : 7;
    const int inputRuns = quick ? 3 : 31;
    const double bytes = BytesPerNode(host, big);
    Bench bench(host);
    Bench small(host);
    double fill = 1e9, paint = 0, input = 0, bulk = 0;
    for (const Shape shape : {Shape::Flat, Shape::Expanded}) {
        fill = std::min(fill, NativeFill(shape, big, runs) / FillTime(bench, shape, big, runs));
        Prepare(bench, shape, big);
        Prepare(small, shape, smallCount);
        for (const PaintPath path : {PaintPath::DeviceContext, PaintPath::RenderSurface}) {
            bench.Window().SetPaintPath(path);
            small.Window().SetPaintPath(path);
            paint = std::max(paint, PaintGrowth(bench, small, path, inputRuns));
            input = std::max(input, InputGrowth(bench, small, inputRuns));
        }
        small.Clear();
        bulk = std::max(bulk, BulkGrowth(bench, shape, big, medium, runs));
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
