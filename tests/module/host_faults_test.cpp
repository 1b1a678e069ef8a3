// Every control with each host service withheld or failing in turn: no window object, no or a
// failing resource manager, no or failing add-ins, no or failing properties, failing skin
// objects, failing painting objects, and everything failing once the control is up. In each case the control is filled
// through its interface, painted on both paths, clicked, keyed, scrolled, resized down to an
// empty rectangle, has its designer properties changed, and is released: nothing crashes, the
// model's calls still succeed, and (in the checked build) no block or GDI object is left over.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <regex>
#include <string>
#include <vector>

#include "QuillAll.h"
#include "host.h"
#include "testing/wine.h"
#include "testing/checked_heap.h"

namespace {

using Microsoft::WRL::ComPtr;
using quill::host::HostFaults;
using quill::host::PaintPath;
using quill::host::Placed;

// A BSTR for one call.
class Text {
public:
    // Used as a temporary in a call's argument list, the string lives until the whole expression
    // ends, so it outlasts the call and is freed straight after. SysAllocString stops at the first
    // null character.
    explicit Text(const std::wstring& text) : m_text(::SysAllocString(text.c_str())) {}
    ~Text() { ::SysFreeString(m_text); }
    // Two copies would free the same BSTR twice.
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    operator BSTR() const { return m_text; }  // NOLINT(google-explicit-constructor)

private:
    BSTR m_text;
};

// 300 by 300 inside the 640 by 480 window, which leaves room for the header in the 20 pixels above
// and for the book's bar in the 20 pixels to the right.
constexpr RECT kPlace{120, 90, 420, 390};

// What the fills and the input steps share during one life. Live fills it by position, so the
// order of the fields matters, and the host and the window must outlive it.
struct Scene {
    quill::host::Host& host;
    quill::host::HostWindow& window;
    Placed placed;
    // Empty unless the case is the book with add-ins; the users test it before they touch it.
    Placed bookBar;  // the book's scroll bar, a sibling found by its name
    Placed header;   // the tree's column header, a sibling found by its name
    // Starts as the case's faults and becomes Everything() only after the fill, so a fill sees
    // just the faults the control was created with.
    HostFaults faults;
    bool addIns = true;
};

// Each fill answers what the model did; none of it depends on the host's services.
void FillOutbar(Scene& scene) {
    // A failed ASSERT leaves only this function. Live carries on, and the test notices through
    // HasFatalFailure.
    auto bar = scene.placed.As<ITLXOutLookBar>();
    ASSERT_TRUE(bar);
    for (int f = 0; f < 2; ++f) {
        hyper folder = 0;
        ASSERT_EQ(bar->AddFolder(Text(L"Folder " + std::to_wstring(f)), f, VARIANT_FALSE, &folder), S_OK);
        ASSERT_NE(folder, 0);
        for (int i = 0; i < 6; ++i) {
            hyper item = 0;
            EXPECT_EQ(bar->AddItemByText(folder, Text(L"Item " + std::to_wstring(i)), &item), S_OK);
            EXPECT_NE(item, 0);
        }
    }
    // Hands the control skin objects that fail when they are used. Setting one has to succeed all
    // the same; SUCCEEDED also accepts S_FALSE.
    if (scene.faults.failingSkin) {
        VARIANT_BOOL done = VARIANT_FALSE;
        EXPECT_TRUE(SUCCEEDED(bar->SetBackColor(quill::host::FailingFill().Get(), VARIANT_TRUE, &done)));
        EXPECT_TRUE(SUCCEEDED(
            bar->SetItemBackColor(TLXOUTLOOKBAR_STATE_NORMAL, quill::host::FailingFill().Get(), VARIANT_TRUE, &done)));
        EXPECT_TRUE(SUCCEEDED(bar->SetFolderTextStyle(TLXOUTLOOKBAR_STATE_NORMAL, quill::host::FailingTextStyle().Get(),
                                                      VARIANT_TRUE, &done)));
    }
}

void FillTree(Scene& scene) {
    auto tree = scene.placed.As<ITLXSimpleTree>();
    ASSERT_TRUE(tree);
    for (int i = 0; i < 12; ++i) {
        hyper node = 0;
        // Parent 0 puts the row at the top level. The id that comes back is the parent for the
        // three children, which are added before the row is expanded.
        ASSERT_EQ(tree->AppendChild(0, Text(L"Row " + std::to_wstring(i)), VARIANT_FALSE, &node), S_OK);
        ASSERT_NE(node, 0);
        for (int c = 0; c < 3; ++c) {
            hyper child = 0;
            EXPECT_EQ(tree->AppendChild(node, Text(L"Child " + std::to_wstring(c)), VARIANT_FALSE, &child), S_OK);
        }
        VARIANT_BOOL done = VARIANT_FALSE;
        EXPECT_TRUE(SUCCEEDED(tree->Expand(node, VARIANT_TRUE, &done)));
    }
    for (short column = 0; column < 2; ++column) {
        short index = -1;
        EXPECT_TRUE(SUCCEEDED(tree->InsertCols(column, Text(L"Column"), 120, &index)));
    }
    if (scene.faults.failingSkin) {
        VARIANT_BOOL done = VARIANT_FALSE;
        EXPECT_TRUE(SUCCEEDED(tree->SetBackColor(quill::host::FailingFill().Get(), VARIANT_TRUE, &done)));
        EXPECT_TRUE(SUCCEEDED(
            tree->SetItemColor(TLXSIMPLETREE_STATE_NORMAL, quill::host::FailingFill().Get(), VARIANT_TRUE, &done)));
        EXPECT_TRUE(SUCCEEDED(tree->SetTextStyle(TLXSIMPLETREE_STATE_NORMAL, quill::host::FailingTextStyle().Get(),
                                                 VARIANT_TRUE, &done)));
    }
}

void FillTaskPanel(Scene& scene) {
    auto panel = scene.placed.As<ITLXTaskPanel>();
    ASSERT_TRUE(panel);
    for (int g = 0; g < 4; ++g) {
        ComPtr<ITLXTaskPanelGroup> group;
        ASSERT_EQ(panel->AddGroup(100 + g, 0, &group), S_OK);
        ASSERT_TRUE(group);
        EXPECT_EQ(group->SetCaption(Text(L"Group " + std::to_wstring(g))), S_OK);
        for (int i = 0; i < 5; ++i) {
            ComPtr<ITLXTaskPanelGroupItem> item;
            // The ids stay distinct across groups, because five items fit in a step of ten: group
            // 2, item 3 gets 1023, and the last is 1034.
            EXPECT_EQ(group->AddTextItem(1000 + g * 10 + i, Text(L"Task " + std::to_wstring(i)), &item), S_OK);
            EXPECT_TRUE(item);
        }
        EXPECT_TRUE(SUCCEEDED(panel->ExpandGroup(group.Get(), VARIANT_TRUE)));
    }
}

void FillBook(Scene& scene) {
    auto viewer = scene.placed.As<ITLXBookViewer>();
    ASSERT_TRUE(viewer);
    std::wstring text;
    for (int p = 0; p < 30; ++p) {
        text += L"<p>Paragraph " + std::to_wstring(p) + L":";
        for (int w = 0; w < 40; ++w) {
            // Every fifth word is a pair of Chinese characters (w = 4, 9, ... 39, so 8 of the 40),
            // which makes layout and painting deal with mixed scripts in one paragraph.
            text += w % 5 == 4 ? L" \u5b57\u4e32" : L" words";
        }
        text += L"</p>";
    }
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(viewer->SetContent(Text(text), &done), S_OK);
    // done started as VARIANT_FALSE, so this proves that the call wrote its answer as well as
    // returning S_OK.
    EXPECT_EQ(done, VARIANT_TRUE);
}

// One row per control. The name becomes part of the test's name, so it may hold only letters,
// digits and underscores.
struct ControlCase {
    const char* name;
    const CLSID* clsid;
    void (*fill)(Scene&);
};

const ControlCase kControls[] = {
    {"outbar", &CLSID_TLXOutLookBar, &FillOutbar},
    {"tree", &CLSID_TLXSimpleTree, &FillTree},
    {"taskpanel", &CLSID_TLXTaskPanel, &FillTaskPanel},
    {"bookviewer", &CLSID_TLXBookViewer, &FillBook},
};

struct FaultCase {
    const char* name;
    // Passed with the placing options, so the control is already created under these faults.
    HostFaults atStart;
    // Also decides whether the tree gets its column header and whether Drive clicks in the bar's
    // area.
    bool addIns;        // a scroll bar is placed for the control
    bool allFailLater;  // every service fails once the control is filled
};

// The pointer to member picks the flag to raise; the others keep HostFaults' defaults.
HostFaults Only(bool HostFaults::*flag) {
    HostFaults faults;
    faults.*flag = true;
    return faults;
}

// Takes the failing form of the resources and the properties, not the "no" form: those services
// are still there and answer with errors.
HostFaults Everything() {
    HostFaults all;
    for (bool HostFaults::*flag :
         {&HostFaults::noWindowObject, &HostFaults::failingResources, &HostFaults::failingProperties,
          &HostFaults::failingSkin, &HostFaults::failingAddIns, &HostFaults::failingPainting}) {
        all.*flag = true;
    }
    return all;
}

// Eleven cases against four controls give 44 tests. "none" runs the same life without a fault, and
// the last row starts like it but turns on every fault after the fill.
const FaultCase kFaults[] = {
    {"none", {}, true, false},
    {"noWindowObject", Only(&HostFaults::noWindowObject), true, false},
    {"noResources", Only(&HostFaults::noResources), true, false},
    {"failingResources", Only(&HostFaults::failingResources), true, false},
    {"noScrollBar", {}, false, false},
    {"failingScrollBar", Only(&HostFaults::failingAddIns), true, false},
    {"noProperties", Only(&HostFaults::noProperties), true, false},
    {"failingProperties", Only(&HostFaults::failingProperties), true, false},
    {"failingSkin", Only(&HostFaults::failingSkin), true, false},
    {"failingPainting", Only(&HostFaults::failingPainting), true, false},
    {"everythingFailsLater", {}, true, true},
};

// The saved keys of the control's designer properties.
std::vector<std::wstring> PropertyKeys(const std::wstring& saved) {
    std::vector<std::wstring> keys;
    // Matches key="value" pairs. From Name="a" HeadHaveHead="1" only HeadHaveHead is returned, so
    // ChangeEveryProperty does not rename the control.
    const std::wregex pair(L"([A-Za-z0-9_.]+)=\"([^\"]*)\"");
    for (std::wsregex_iterator it(saved.begin(), saved.end(), pair), end; it != end; ++it) {
        if ((*it)[1] != L"Name") {
            keys.push_back((*it)[1]);
        }
    }
    return keys;
}

// Every property changed as a designer would, one at a time: skin objects cleared, numbers
// and flags set to 1, text replaced.
void ChangeEveryProperty(Scene& scene) {
    // Taken before the first change, since the load at the end restores from it. An empty text
    // yields no keys, and then nothing is changed.
    const std::wstring saved = scene.window.SaveProperties(scene.placed);
    for (const std::wstring& key : PropertyKeys(saved)) {
        // A key that ends in "Id" is treated as a skin object and gets the empty text;
        // HeadHaveHead gets "1". The length test comes first, because size() - 2 would wrap around
        // for a key of one character.
        const bool object = key.size() > 2 && key.compare(key.size() - 2, 2, L"Id") == 0;
        const std::wstring value = object ? L"" : L"1";
        // A property that refuses "1" is tried once more with a word.
        if (!scene.window.ChangeProperty(scene.placed, key, value)) {
            scene.window.ChangeProperty(scene.placed, key, L"changed");
        }
    }
    // The changes pile up, so this paints with all of them in force at once.
    scene.window.Paint();
    EXPECT_EQ(scene.window.LoadProperties(scene.placed, saved), S_OK);
}

void PaintBothPaths(quill::host::HostWindow& window) {
    // The window is left on the render surface, so painting during a Drive that follows takes that
    // path.
    for (PaintPath path : {PaintPath::DeviceContext, PaintPath::RenderSurface}) {
        window.SetPaintPath(path);
        window.RunFor(30);
        window.Paint();
    }
}

// Mouse, wheel, keys and the scroll bar's arrows and thumb.
void Drive(Scene& scene) {
    quill::host::HostWindow& window = scene.window;
    const RECT r = scene.placed.Rect();
    const int cx = (r.left + r.right) / 2;
    // For kPlace this gives y = 98, 143, ... 368 and x = 130, 220, 310, so 21 points. The last 20
    // pixels on the right are left out, because the bar's strip lies there and is driven
    // separately below.
    for (int y = r.top + 8; y < r.bottom; y += 45) {
        for (int x = r.left + 10; x < r.right - 20; x += 90) {
            window.MouseMove(x, y);
            window.Click(x, y);
        }
    }
    window.DoubleClick(cx, r.top + 30);
    window.MouseDown(cx, r.top + 30);
    window.MouseMove(cx + 5, r.top + 120, MK_LBUTTON);
    window.MouseUp(cx + 5, r.top + 120);
    window.Wheel(cx, r.top + 50, -WHEEL_DELTA);
    window.Wheel(cx, r.top + 50, WHEEL_DELTA);
    for (UINT key : {VK_DOWN, VK_DOWN, VK_UP, VK_NEXT, VK_PRIOR, VK_HOME, VK_END, VK_RIGHT, VK_LEFT, VK_RETURN}) {
        window.Key(key);
    }
    window.Char(L'a');
    if (scene.header) {
        const RECT head = scene.header.Rect();
        const int hy = (head.top + head.bottom) / 2;
        window.Click(head.left + 40, hy);
        // The press is 120 pixels in, the width FillTree gives each column, and the drag goes 30
        // pixels further.
        window.MouseDown(head.left + 120, hy);
        window.MouseMove(head.left + 150, hy, MK_LBUTTON);
        window.MouseUp(head.left + 150, hy);
    }
    // The book's bar is a sibling with its own rectangle; for the others the bar is taken as the
    // control's rightmost 16 pixels. With kPlace that is x = 404 to 420, so the clicks land at x =
    // 412 and y = 386, 94 and 280, and the drag runs from y = 114 to 180.
    const RECT bar = scene.bookBar ? scene.bookBar.Rect() : RECT{r.right - 16, r.top, r.right, r.bottom};
    if (scene.addIns) {
        const int bx = (bar.left + bar.right) / 2;
        window.Click(bx, bar.bottom - 4);
        window.Click(bx, bar.top + 4);
        window.Click(bx, (bar.top + bar.bottom) / 2 + 40);
        window.MouseDown(bx, bar.top + 24);
        window.MouseMove(bx, bar.top + 90, MK_LBUTTON);
        window.MouseUp(bx, bar.top + 90);
    }
    window.RunFor(30);
}

void Resize(Scene& scene) {
    const RECT r = kPlace;
    // Goes through 120 by 60, empty and 2 by 1. The full size comes last, because the steps after
    // this need the control back in its place.
    for (const RECT& to : {RECT{r.left, r.top, r.left + 120, r.top + 60}, RECT{r.left, r.top, r.left, r.top},
                           RECT{r.left, r.top, r.left + 2, r.top + 1}, r}) {
        scene.window.Move(scene.placed, to);
        PaintBothPaths(scene.window);
    }
}

using quill::testing::LoadedModuleCanUnloadNow;

using Param = std::tuple<ControlCase, FaultCase>;

// One host serves the whole suite, while each Live makes its own window. Anything set on the host,
// such as design mode, carries over to the next life unless it is put back.
class HostServices : public ::testing::TestWithParam<Param> {
protected:
    static void SetUpTestSuite() { host = new quill::host::Host(); }
    static void TearDownTestSuite() {
        delete host;
        host = nullptr;
    }

    // One whole life of the control in a window of its own.
    void Live() {
        const auto& [control, fault] = GetParam();
        auto window = host->NewWindow(640, 480);
        ASSERT_TRUE(window);
        Scene scene{*host, *window, {}, {}, {}, fault.atStart, fault.addIns};
        quill::host::PlaceOptions options;
        options.faults = fault.atStart;
        const bool book = *control.clsid == CLSID_TLXBookViewer;
        options.scrollBar = fault.addIns && !book;
        if (book && fault.addIns) {
            quill::host::PlaceOptions barOptions;
            barOptions.name = L"BookBar";
            barOptions.importSkin = false;
            // The bar gets only the add-in fault; the other faults stay with the control under
            // test.
            barOptions.faults.failingAddIns = fault.atStart.failingAddIns;
            scene.bookBar = window->Place(quill::host::kScrollBarClass,
                                          {kPlace.right + 4, kPlace.top, kPlace.right + 20, kPlace.bottom}, barOptions);
            ASSERT_TRUE(scene.bookBar);
        }
        scene.placed = window->Place(*control.clsid, kPlace, options);
        ASSERT_TRUE(scene.placed) << std::hex << window->Status();
        if (*control.clsid == CLSID_TLXSimpleTree && fault.addIns) {
            scene.header = window->AddHeader(L"TreeHead", {kPlace.left, kPlace.top - 20, kPlace.right, kPlace.top});
            ASSERT_TRUE(scene.header);
            HostFaults headerFaults;
            headerFaults.failingAddIns = fault.atStart.failingAddIns;
            // AddHeader takes no faults, so they are set here, before the tree is told the
            // header's name.
            window->SetFaults(scene.header, headerFaults);
            window->ChangeProperty(scene.placed, L"HeadHaveHead", L"1");
            window->ChangeProperty(scene.placed, L"HeadHeadCtrl", L"TreeHead");
        }
        if (book && fault.addIns) {
            // Single page, so that the book uses its named bar.
            window->ChangeProperty(scene.placed, L"ScrollBarScrollBarName", L"BookBar");
            window->ChangeProperty(scene.placed, L"ReadStyleTextStyle", L"1");
        }
        control.fill(scene);
        // The control now holds content and whatever it has fetched from the host, so this tests
        // services that fail in mid-life.
        if (fault.allFailLater) {
            scene.faults = Everything();
            window->SetFaults(scene.placed, scene.faults);
            HostFaults addInFaults;
            addInFaults.failingAddIns = true;
            for (const Placed* addIn : {&scene.bookBar, &scene.header}) {
                if (*addIn) {
                    window->SetFaults(*addIn, addInFaults);
                }
            }
        }
        PaintBothPaths(*window);
        Drive(scene);
        // Asks the starting faults, not scene.faults: in the later case the window object was
        // there during the fill, and messages may already have been sent.
        if (fault.atStart.noWindowObject) {
            EXPECT_TRUE(window->SentMessages().empty()) << "without the window object there is no window to tell";
        }
        PaintBothPaths(*window);
        Resize(scene);
        host->SetDesignMode(true);
        PaintBothPaths(*window);
        ChangeEveryProperty(scene);
        // Back to run mode before the second Drive, and for the next test on the shared host.
        host->SetDesignMode(false);
        Drive(scene);
        PaintBothPaths(*window);
        // Released while whatever it started (timers, a layout) may still run.
        window->Remove(scene.placed);
        // The siblings go after the control that refers to them, so they still exist while it is
        // torn down.
        for (Placed* addIn : {&scene.bookBar, &scene.header}) {
            if (*addIn) {
                window->Remove(*addIn);
            }
        }
        // Gives late timers a chance to fire while the window still exists but the control is
        // gone.
        window->RunFor(50);
        window.reset();
    }

    static quill::host::Host* host;
};

quill::host::Host* HostServices::host = nullptr;

TEST_P(HostServices, NothingCrashesOrLeaks) {
    Live();
    // An ASSERT inside Live returns only from Live, so the test has to stop itself here.
    if (HasFatalFailure()) {
        return;
    }
    EXPECT_EQ(LoadedModuleCanUnloadNow(), S_OK) << "an object of the module is still alive";
    const quill::testing::CheckedHeap heap;
    if (!heap.Available()) {
        return;  // the release build counts nothing
    }
    // The first life warmed the module's caches; a second one must give back all it took.
    const LONG64 blocks = heap.LiveBlocks();
    // Counted after the first life: if the caches raised the count from 100 to 130, the second
    // life must end at 130 again.
    const int gdi = quill::testing::GdiObjectCount();
    Live();
    EXPECT_EQ(heap.LiveBlocks(), blocks) << "blocks of the module left alive";
    EXPECT_EQ(quill::testing::GdiObjectCount(), gdi) << "GDI objects left alive";
}

// Without the host's classes a control cannot make its real control: creation fails with
// COM's answer, and nothing of it stays alive.
TEST(WithoutAHost, ControlsAreNotCreated) {
    // Needs no host to be alive. The suite's host is deleted in TearDownTestSuite, and the other
    // tests keep theirs in local variables.
    for (const ControlCase& control : kControls) {
        SCOPED_TRACE(control.name);
        // Starts as a value other than null, so the null found below must have been written by the
        // failed call.
        void* object = reinterpret_cast<void*>(1);
        EXPECT_EQ(::CoCreateInstance(*control.clsid, nullptr, CLSCTX_INPROC_SERVER, IID_ITLXControlBase, &object),
                  REGDB_E_CLASSNOTREG);
        EXPECT_EQ(object, nullptr);
    }
    EXPECT_EQ(LoadedModuleCanUnloadNow(), S_OK);
}

INSTANTIATE_TEST_SUITE_P(Controls, HostServices,
                         ::testing::Combine(::testing::ValuesIn(kControls), ::testing::ValuesIn(kFaults)),
                         [](const ::testing::TestParamInfo<Param>& info) {
                             // Gives names such as tree_noResources, which must be unique within
                             // the suite.
                             return std::string(std::get<0>(info.param).name) + "_" + std::get<1>(info.param).name;
                         });

}  // namespace
