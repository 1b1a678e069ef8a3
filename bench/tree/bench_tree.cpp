// The tree's figures: its interface driven in the stand-in host with a scroll bar, each figure
// a ratio of medians measured in this run. Every growth figure but that of changes at the
// front of one long list is the worse of a flat tree and a fully expanded one of ten children
// a node; paints and input compare trees of equal depth, less the host's own cost of the same
// paint or input on a window without a control.
//   bench_tree [--quick]
#include <windows.h>
#include <commctrl.h>
#include <ole2.h>

#include <algorithm>
#include <cstdio>
#include <string>
#include <vector>

#include "host.h"
#include "tree/timing.h"
#include "tree/tree_window.h"

namespace quill::bench {
namespace {

using host::PaintPath;
using Microsoft::WRL::ComPtr;

struct Sizes {
    int big;
    int medium;
    int small;
    int runs;       // samples of each case of the long operations
    int inputRuns;  // samples of each case of paints and input
    double sample;  // seconds that a sample of a short case lasts at least
};

void Print(const char* name, double value) { std::printf("%s %.3f\n", name, value); }

// With QUILL_BENCH_DETAIL set, the medians behind a figure, in seconds per operation.
void Detail(const char* what, const std::vector<double>& medians) {
    if (::GetEnvironmentVariableW(L"QUILL_BENCH_DETAIL", nullptr, 0) == 0) {
        return;
    }
    std::fprintf(stderr, "%s:", what);
    for (const double median : medians) {
        std::fprintf(stderr, " %.7f", median);
    }
    std::fprintf(stderr, "\n");
}

// --- memory ---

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

// Checks every node, outside the count: the host keeps a record of each report.
void CheckAll(TreeWindow& window) {
    for (const hyper node : window.nodes) {
        window.tree->CheckItem(node, VARIANT_TRUE);
    }
}

// Walks the checked nodes through their item wrappers, which each node makes on first request
// and keeps.
void WalkItems(TreeWindow& window) {
    ComPtr<ITLXTreeItem> item;
    window.tree->GetFirstCheckItem(&item);
    while (item) {
        ComPtr<ITLXTreeItem> next;
        window.tree->GetNextCheckItem(item.Get(), &next);
        item = next;
    }
}

struct Memory {
    double perNode = 0;
    double perNodeWalked = 0;
};

// Measured first, each shape in a control of its own, before freed memory could be reused.
// What the benchmark and the host keep for themselves stays out of the count: the handles'
// vector is made before, the host's records of the tree's reports are made outside it (the
// levels stay closed, and the checks are counted apart).
Memory BytesPerNode(host::Host& host, int count) {
    Memory worst;
    for (const Shape& shape : {Flat(count), Bushy()}) {
        TreeWindow window(host, true);
        window.nodes.reserve(static_cast<std::size_t>(count));
        const std::size_t before = PrivateBytes();
        window.Fill(shape, count, false);
        const std::size_t filled = PrivateBytes();
        CheckAll(window);
        const std::size_t checked = PrivateBytes();
        WalkItems(window);
        const std::size_t walked = PrivateBytes();
        const auto grew = [](std::size_t from, std::size_t to) { return to > from ? double(to - from) : 0.0; };
        worst.perNode = std::max(worst.perNode, grew(before, filled) / count);
        worst.perNodeWalked = std::max(worst.perNodeWalked, (grew(before, filled) + grew(checked, walked)) / count);
        window.Clear();
    }
    return worst;
}

// --- filling ---

// Windows' own tree view, filled with its redraw off.
class NativeTree {
public:
    NativeTree()
        : m_view(::CreateWindowExW(0, WC_TREEVIEWW, L"", WS_POPUP | TVS_HASLINES | TVS_HASBUTTONS, 0, 0, 300, 400,
                                   nullptr, nullptr, nullptr, nullptr)) {}
    ~NativeTree() { ::DestroyWindow(m_view); }
    NativeTree(const NativeTree&) = delete;
    NativeTree& operator=(const NativeTree&) = delete;

    // Empties the view, then answers the seconds that appending count items took.
    double Fill(bool flat, int count) {
        ::SendMessageW(m_view, TVM_DELETEITEM, 0, reinterpret_cast<LPARAM>(TVI_ROOT));
        m_items.clear();
        m_items.reserve(static_cast<std::size_t>(count));
        return Seconds([&] {
            ::SendMessageW(m_view, WM_SETREDRAW, FALSE, 0);
            std::size_t parent = 0;
            wchar_t text[] = L"0123456789";
            for (int i = 0; i < count; ++i) {
                TVINSERTSTRUCTW insert{};
                insert.hParent = TVI_ROOT;
                if (!flat && i >= 10) {
                    insert.hParent = m_items[parent];
                    if (i % 10 == 9) {
                        ++parent;
                    }
                }
                insert.hInsertAfter = TVI_LAST;
                insert.item.mask = TVIF_TEXT;
                insert.item.pszText = text;
                m_items.push_back(reinterpret_cast<HTREEITEM>(
                    ::SendMessageW(m_view, TVM_INSERTITEMW, 0, reinterpret_cast<LPARAM>(&insert))));
            }
        });
    }

private:
    HWND m_view;
    std::vector<HTREEITEM> m_items;
};

// The view's fill and ours in turn, sample by sample.
double FillSpeedup(TreeWindow& window, const Sizes& sizes) {
    NativeTree native;
    double worst = 1e9;
    for (const bool flat : {true, false}) {
        std::vector<double> theirs;
        std::vector<double> ours;
        for (int run = 0; run < sizes.runs; ++run) {
            theirs.push_back(native.Fill(flat, sizes.big));
            window.Clear();
            ours.push_back(window.Fill(flat ? Flat(sizes.big) : Bushy(), sizes.big));
        }
        window.Clear();
        Detail("fill", {Median(theirs), Median(ours)});
        worst = std::min(worst, Median(theirs) / Median(ours));
    }
    return worst;
}

// --- changes at the front of a long list ---

// A thousand deletes of the first sibling, then a thousand inserts in front of all.
void FrontChanges(TreeWindow& window) {
    VARIANT_BOOL done = VARIANT_FALSE;
    for (int i = 0; i < 1000; ++i) {
        hyper first = 0;
        window.tree->GetChildItem(-65536, &first);
        window.tree->DeleteItem(first, VARIANT_FALSE, &done);
    }
    BSTR text = ::SysAllocString(L"0123456789");
    for (int i = 0; i < 1000; ++i) {
        hyper node = 0;
        window.tree->InsertChild(0, 0, text, VARIANT_FALSE, &node);
    }
    ::SysFreeString(text);
}

double FrontGrowth(TreeWindow& large, TreeWindow& small, const Sizes& sizes) {
    large.Fill(Flat(sizes.big), sizes.big);
    small.Fill(Flat(sizes.medium), sizes.medium);
    const auto onLarge = [&] { FrontChanges(large); };
    const auto onSmall = [&] { FrontChanges(small); };
    const auto times = Interleaved(
        sizes.runs, {{onLarge, RepeatsFor(onLarge, sizes.sample)}, {onSmall, RepeatsFor(onSmall, sizes.sample)}});
    Detail("front", times);
    large.Clear();
    small.Clear();
    return times[0] / times[1];
}

// --- paints and input ---

double PaintGrowth(TreeWindow& large, TreeWindow& small, TreeWindow& bare, const Sizes& sizes) {
    std::vector<Case> cases;
    for (TreeWindow* window : {&large, &small, &bare}) {
        const auto paint = [window] { window->Paint(); };
        cases.push_back({paint, RepeatsFor(paint, sizes.sample)});
    }
    const auto times = Interleaved(sizes.inputRuns, cases);
    Detail("paint", times);
    return GrowthOver(times[0], times[1], times[2], times[2]);
}

// One kind of input, sent to a window again and again; each window has its own sequence.
using Input = void (*)(TreeWindow& window, int step);

void MoveInput(TreeWindow& window, int step) {
    window.Window().MouseMove((kPlace.left + kPlace.right) / 2, kPlace.top + 5 + step % 300);
}
void WheelInput(TreeWindow& window, int step) {
    window.Window().Wheel((kPlace.left + kPlace.right) / 2, kPlace.top + 100, step % 2 ? 120 : -120);
}
void KeyInput(TreeWindow& window, int step) {
    ::SetActiveWindow(window.Window().Hwnd());
    window.Window().Key(step % 2 ? VK_DOWN : VK_UP);
}

// The host's own cost of an input is that of the same input on a window without a control,
// and of each paint that the input caused, as the same window paints it.
double InputGrowthOf(Input input, TreeWindow& large, TreeWindow& small, TreeWindow& bare, const Sizes& sizes) {
    std::vector<Case> cases;
    std::vector<int> steps(3, 0);
    TreeWindow* windows[] = {&large, &small, &bare};
    for (int i = 0; i < 3; ++i) {
        const auto body = [input, window = windows[i], step = &steps[static_cast<std::size_t>(i)]] {
            input(*window, (*step)++);
        };
        cases.push_back({body, RepeatsFor(body, sizes.sample)});
    }
    const auto barePaint = [&bare] {
        ::InvalidateRect(bare.Window().Hwnd(), &kPlace, FALSE);
        bare.Window().Pump();
    };
    cases.push_back({barePaint, RepeatsFor(barePaint, sizes.sample)});
    const long paintsBefore[] = {large.Paints(), small.Paints()};
    const auto times = Interleaved(sizes.inputRuns, cases);
    const auto hostCost = [&](int i) {
        const double inputs = double(sizes.inputRuns) * cases[static_cast<std::size_t>(i)].repeats;
        const double paints = double(windows[i]->Paints() - paintsBefore[i]) / inputs;
        return times[2] + paints * times[3];
    };
    Detail("input", times);
    return GrowthOver(times[0], times[1], hostCost(0), hostCost(1));
}

// The worst of a mouse move, a wheel step and an arrow key.
double InputGrowth(TreeWindow& large, TreeWindow& small, TreeWindow& bare, const Sizes& sizes) {
    const double moves = InputGrowthOf(&MoveInput, large, small, bare, sizes);
    const double wheels = InputGrowthOf(&WheelInput, large, small, bare, sizes);
    const int x = (kPlace.left + kPlace.right) / 2;
    for (TreeWindow* window : {&large, &small, &bare}) {
        window->Window().Click(x, kPlace.top + 100);
    }
    const double keys = InputGrowthOf(&KeyInput, large, small, bare, sizes);
    return std::max({moves, wheels, keys});
}

// --- bulk operations ---

struct Bulk {
    double append = 0, check = 0, walk = 0, range = 0, remove = 0;
};
struct BulkField {
    const char* name;
    double Bulk::*field;
};
constexpr BulkField kBulkFields[] = {{"append", &Bulk::append},
                                     {"check", &Bulk::check},
                                     {"walk", &Bulk::walk},
                                     {"range", &Bulk::range},
                                     {"remove", &Bulk::remove}};

// On a window of its own: the host keeps a record of every report of a tree for the life of
// its window, and records that grew with every earlier sample would weigh on later ones.
Bulk BulkTimes(host::Host& host, const Shape& shape, int count) {
    TreeWindow window(host, true);
    Bulk bulk;
    bulk.append = window.Fill(shape, count);
    window.tree->SetAutoCheck(VARIANT_TRUE);
    bulk.check = Seconds([&] { CheckAll(window); });
    bulk.walk = Seconds([&] { WalkItems(window); });
    window.tree->SetSupportMultiSel(VARIANT_TRUE);
    auto& input = window.Window();
    const int x = (kPlace.left + kPlace.right) / 2;
    window.tree->SetScrollTop();
    window.Paint();
    input.Click(x, kPlace.top + kRowHeight / 2);
    window.tree->SetScrollBottom();
    window.Paint();
    // The last row sits at the bottom of the control.
    const int lastY = kPlace.bottom - kRowHeight / 2;
    bulk.range = Seconds([&] {
        input.MouseDown(x, lastY, MK_LBUTTON | MK_SHIFT);
        input.MouseUp(x, lastY, MK_SHIFT);
    });
    bulk.remove = Seconds([&] { window.Clear(); });
    return bulk;
}

// The large case and the small one in turn, the small one repeated as often as it is smaller,
// so that both samples handle as many nodes; the ratio of the medians, operation by operation.
Bulk BulkGrowth(host::Host& host, Shape (*shape)(int), const Sizes& sizes) {
    const int repeats = sizes.big / sizes.medium;
    std::vector<Bulk> large;
    std::vector<Bulk> small;
    for (int run = 0; run < sizes.runs; ++run) {
        large.push_back(BulkTimes(host, shape(sizes.big), sizes.big));
        Bulk sum;
        for (int r = 0; r < repeats; ++r) {
            const Bulk one = BulkTimes(host, shape(sizes.medium), sizes.medium);
            for (const BulkField& f : kBulkFields) {
                sum.*f.field += one.*f.field / repeats;
            }
        }
        small.push_back(sum);
    }
    Bulk growth;
    for (const BulkField& f : kBulkFields) {
        std::vector<double> a;
        std::vector<double> b;
        for (int run = 0; run < sizes.runs; ++run) {
            a.push_back(large[static_cast<std::size_t>(run)].*f.field);
            b.push_back(small[static_cast<std::size_t>(run)].*f.field);
        }
        Detail(f.name, {Median(a), Median(b)});
        growth.*f.field = Median(a) / Median(b);
    }
    return growth;
}

Shape FlatOf(int count) { return Flat(count); }
Shape BushyOf(int) { return Bushy(); }

// --- the run ---

int Run(const Sizes& sizes) {
    host::Host host;
    if (FAILED(host.Status())) {
        std::printf("the stand-in host failed to start\n");
        return 2;
    }
    const Memory memory = BytesPerNode(host, sizes.big);
    TreeWindow large(host, true);
    TreeWindow small(host, true);
    TreeWindow bare(host, false);
    const double fill = FillSpeedup(large, sizes);
    const double front = FrontGrowth(large, small, sizes);
    double paint = 0, input = 0;
    Bulk bulk;
    for (const bool flat : {true, false}) {
        large.Fill(flat ? Flat(sizes.big) : Bushy(), sizes.big);
        small.Fill(flat ? Flat(sizes.small) : Narrow(large.Depth()), sizes.small);
        if (large.Depth() != small.Depth()) {
            std::printf("the trees compared differ in depth: %d, %d\n", large.Depth(), small.Depth());
            return 2;
        }
        large.ScrollToMiddle();
        small.ScrollToMiddle();
        for (const PaintPath path : {PaintPath::DeviceContext, PaintPath::RenderSurface}) {
            for (TreeWindow* window : {&large, &small, &bare}) {
                window->Window().SetPaintPath(path);
            }
            paint = std::max(paint, PaintGrowth(large, small, bare, sizes));
            input = std::max(input, InputGrowth(large, small, bare, sizes));
        }
        large.Clear();
        small.Clear();
        const Bulk growth = BulkGrowth(host, flat ? &FlatOf : &BushyOf, sizes);
        for (const BulkField& f : kBulkFields) {
            bulk.*f.field = std::max(bulk.*f.field, growth.*f.field);
        }
    }
    Print("tree.fill_speedup", fill);
    Print("tree.paint_growth", paint);
    Print("tree.input_growth", input);
    Print("tree.front_growth", front);
    double worst = 0;
    for (const BulkField& f : kBulkFields) {
        Print(("tree.bulk_growth." + std::string(f.name)).c_str(), bulk.*f.field);
        worst = std::max(worst, bulk.*f.field);
    }
    Print("tree.bulk_growth", worst);
    Print("tree.bytes_per_node", memory.perNode);
    Print("tree.bytes_per_node_walked", memory.perNodeWalked);
    return 0;
}

}  // namespace
}  // namespace quill::bench

int wmain(int argc, wchar_t** argv) {
    const bool quick = argc > 1 && std::wstring(argv[1]) == L"--quick";
    const quill::bench::Sizes sizes =
        quick ? quill::bench::Sizes{2000, 200, 100, 1, 1, 0.001} : quill::bench::Sizes{100000, 10000, 100, 9, 41, 0.02};
    if (FAILED(::OleInitialize(nullptr))) {
        return 2;
    }
    INITCOMMONCONTROLSEX controls{sizeof(controls), ICC_TREEVIEW_CLASSES};
    ::InitCommonControlsEx(&controls);
    const int result = quill::bench::Run(sizes);
    ::OleUninitialize();
    return result;
}
