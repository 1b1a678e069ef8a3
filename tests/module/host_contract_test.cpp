// The module against a host that is stricter than the stand-in's defaults: one that keeps a
// counted reference to every pointer a control hands it, records what it is asked in order,
// hides controls, and calls the "Both" classes from a second thread.
#include <windows.h>
#include <ocidl.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <atomic>
#include <thread>
#include <vector>

#include "QuillAll.h"
#include "host.h"
#include "module/gfx/canvas.h"
#include "module/gfx/gdi.h"
#include "skin/surface.h"
#include "core/resources.h"
#include "testing/class_objects.h"
#include "testing/text.h"
#include "testing/wine.h"

using Microsoft::WRL::ComPtr;
using quill::host::HookCall;

namespace {

const CLSID* const kControls[] = {&CLSID_TLXOutLookBar, &CLSID_TLXSimpleTree, &CLSID_TLXTaskPanel,
                                  &CLSID_TLXBookViewer};

bool IsControl(const CLSID& clsid) {
    for (const CLSID* control : kControls) {
        if (*control == clsid) {
            return true;
        }
    }
    return false;
}

using quill::testing::LoadedModuleCanUnloadNow;

std::vector<CLSID> ModuleClasses() {
    ComPtr<ITypeLib> library;
    EXPECT_EQ(::LoadTypeLibEx(quill::testing::ModulePath().c_str(), REGKIND_NONE, &library), S_OK);
    return library ? quill::testing::LibraryClasses(*library.Get()) : std::vector<CLSID>{};
}

IUnknown* Identity(IUnknown* object) {
    ComPtr<IUnknown> unknown;
    object->QueryInterface(IID_PPV_ARGS(&unknown));
    return unknown.Get();
}

// A control hands its main interface to the host's real control while it is being made. A
// host that counts that reference must find the control alive until it lets go of it, and
// every class starts with exactly one reference for its caller.
TEST(CountingHost, EveryClassKeepsTheReferencesItHandsOutWhileItIsMade) {
    quill::host::Host host;
    ASSERT_EQ(host.Status(), S_OK);
    host.SetKeepsReferences(true);
    auto window = host.NewWindow(640, 480);
    const std::vector<CLSID> classes = ModuleClasses();
    ASSERT_EQ(classes.size(), 18u);
    for (const CLSID& clsid : classes) {
        SCOPED_TRACE(testing::Message() << "class " << (&clsid - classes.data()));
        ComPtr<IUnknown> object;
        ASSERT_EQ(::CoCreateInstance(clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&object)), S_OK);
        // The caller's reference, the host's where it keeps one, and this one.
        const ULONG expected = IsControl(clsid) ? 3u : 2u;
        EXPECT_EQ(object->AddRef(), expected);
        EXPECT_EQ(object->Release(), expected - 1);
        if (!IsControl(clsid)) {
            continue;
        }
        ComPtr<ITLXControlBase> control;
        ASSERT_EQ(object.As(&control), S_OK);
        object.Reset();
        quill::host::Placed placed = window->Adopt(control, {120, 90, 360, 330});
        ASSERT_TRUE(placed);
        control.Reset();
        window->Paint();
        // TLXSM_DESTROYING, then the host lets go of everything it held: the control goes
        // with the last reference and not before.
        window->Remove(placed);
        EXPECT_EQ(window->LeftBehind(), 0);
    }
    window.reset();
    EXPECT_EQ(LoadedModuleCanUnloadNow(), S_OK);
}

// Whatever a control subscribed or registered with a counting host, it takes back at its
// TLXSM_DESTROYING, also with the focus and a scroll bar; the tree's keyboard hook is its
// real control.
TEST(CountingHost, NothingIsLeftWithTheHostAfterDestroying) {
    quill::host::Host host;
    ASSERT_EQ(host.Status(), S_OK);
    host.SetKeepsReferences(true);
    {
        auto window = host.NewWindow(640, 480);
        for (const CLSID* clsid : kControls) {
            SCOPED_TRACE(testing::Message()
                         << "control " << (std::find(std::begin(kControls), std::end(kControls), clsid) - kControls));
            quill::host::PlaceOptions options;
            options.scrollBar = true;
            quill::host::Placed placed = window->Place(*clsid, {150, 120, 400, 380}, options);
            ASSERT_TRUE(placed) << std::hex << window->Status();
            host.HookCalls().clear();
            window->Click(200, 200);
            window->Wheel(200, 200, -120);
            window->Key(VK_DOWN);
            IUnknown* real = Identity(placed.Real());
            for (const HookCall& call : host.HookCalls()) {
                if (call.kind == HookCall::RegisterKeyboard || call.kind == HookCall::UnregisterKeyboard) {
                    EXPECT_EQ(Identity(call.object), real);
                }
            }
            ComPtr<ITLXControlBase> last = placed.Control();
            window->Remove(placed);
            EXPECT_EQ(window->LeftBehind(), 0);
            // Everything ended at TLXSM_DESTROYING: the release asks nothing more of the host.
            const size_t calls = host.HookCalls().size();
            last.Reset();
            EXPECT_EQ(host.HookCalls().size(), calls);
        }
    }
    EXPECT_EQ(LoadedModuleCanUnloadNow(), S_OK);
}

// A hidden control hears the window's subscribed mouse messages too. It does not act on them
// but answers them as its message table says: handled, and the task panel writes its result.
TEST(HiddenControl, AnswersTheSubscribedMouseWithoutActing) {
    struct Row {
        const CLSID* clsid;
        UINT message;
        bool writesResult;
    };
    const Row rows[] = {
        {&CLSID_TLXOutLookBar, WM_RBUTTONDOWN, false}, {&CLSID_TLXSimpleTree, WM_LBUTTONDOWN, false},
        {&CLSID_TLXSimpleTree, WM_MOUSEWHEEL, false},  {&CLSID_TLXSimpleTree, WM_RBUTTONUP, false},
        {&CLSID_TLXTaskPanel, WM_LBUTTONDOWN, true},   {&CLSID_TLXTaskPanel, WM_MOUSEMOVE, true},
        {&CLSID_TLXBookViewer, WM_MOUSEWHEEL, false},
    };
    quill::host::Host host;
    ASSERT_EQ(host.Status(), S_OK);
    auto window = host.NewWindow(640, 480);
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "row " << (&row - rows));
        quill::host::Placed placed = window->Place(*row.clsid, {150, 120, 400, 380});
        ASSERT_TRUE(placed);
        window->Click(300, 300);  // the focus, so that the wheel is subscribed where it follows it
        ASSERT_EQ(placed.Real()->SetVisible(VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE), S_OK);
        window->ClearMessages();
        LRESULT result = 0x77;
        TLXNotify notify{};
        notify.eWinMsgId = static_cast<LONG>(row.message);
        notify.lParam1 = row.message == WM_MOUSEWHEEL ? MAKEWPARAM(0, WHEEL_DELTA) : MK_LBUTTON;
        notify.lParam2 = MAKELPARAM(200, 200);
        notify.lParam3 = reinterpret_cast<hyper>(&result);
        VARIANT_BOOL handled = VARIANT_FALSE;
        EXPECT_EQ(placed.Control()->EventNotify(&notify, &handled), S_OK);
        EXPECT_EQ(handled, VARIANT_TRUE);
        EXPECT_EQ(result, row.writesResult ? 0 : 0x77);
        EXPECT_TRUE(window->SentMessages().empty());
        window->Remove(placed);
    }
}

// The task panel and the book hear the wheel while they have the focus; one that reaches them
// without it is answered as their table says, and nothing scrolls.
TEST(UnfocusedControl, AnswersTheWheelWithoutActing) {
    quill::host::Host host;
    ASSERT_EQ(host.Status(), S_OK);
    auto window = host.NewWindow(640, 480);
    for (const CLSID* clsid : {&CLSID_TLXTaskPanel, &CLSID_TLXBookViewer}) {
        quill::host::Placed placed = window->Place(*clsid, {150, 120, 400, 380});
        ASSERT_TRUE(placed);
        window->ClearMessages();
        TLXNotify notify{};
        notify.eWinMsgId = WM_MOUSEWHEEL;
        notify.lParam1 = MAKEWPARAM(0, -WHEEL_DELTA);
        notify.lParam2 = MAKELPARAM(200, 200);
        VARIANT_BOOL handled = VARIANT_FALSE;
        EXPECT_EQ(placed.Control()->EventNotify(&notify, &handled), S_OK);
        EXPECT_EQ(handled, VARIANT_TRUE);
        EXPECT_TRUE(window->SentMessages().empty());
        window->Remove(placed);
    }
}

// A sink that notices being called after its last release.
class CountedSink final : public IDispatch {
public:
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *out = static_cast<IDispatch*>(this);
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override {
        if (m_refs.load() == 0) {
            ++lateCalls;
        }
        return static_cast<ULONG>(++m_refs);
    }
    STDMETHODIMP_(ULONG) Release() override {
        const LONG left = --m_refs;
        if (left < 0) {
            ++lateCalls;
        }
        return static_cast<ULONG>(left < 0 ? 0 : left);
    }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
    // The test's own reference is dropped once the point holds its own.
    void DropFirst() { Release(); }

    static std::atomic<int> lateCalls;

private:
    std::atomic<LONG> m_refs{1};
};
std::atomic<int> CountedSink::lateCalls{0};

// The "Both" classes guard their sinks: one thread advises and unadvises while another
// enumerates, and no sink is referenced after its last release.
TEST(BothClasses, ASinkUnadvisedDuringAnEnumerationIsNotReferencedAfterItsRelease) {
    quill::testing::MakeEveryClassObject();
    for (const CLSID* clsid : {&CLSID_TLXTaskPanelItem, &CLSID_TLXTreeToolButton}) {
        ComPtr<IConnectionPointContainer> container;
        ASSERT_EQ(::CoCreateInstance(*clsid, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&container)), S_OK);
        ComPtr<IEnumConnectionPoints> points;
        ASSERT_EQ(container->EnumConnectionPoints(&points), S_OK);
        ComPtr<IConnectionPoint> point;
        ASSERT_EQ(points->Next(1, &point, nullptr), S_OK);
        constexpr int kRounds = 4000;
        std::vector<CountedSink> sinks(kRounds);
        CountedSink::lateCalls = 0;
        std::atomic<bool> done{false};
        std::thread enumerating([&] {
            while (!done.load()) {
                ComPtr<IEnumConnections> connections;
                if (point->EnumConnections(&connections) != S_OK) {
                    continue;
                }
                CONNECTDATA data{};
                while (connections->Next(1, &data, nullptr) == S_OK) {
                    data.pUnk->Release();
                }
            }
        });
        for (CountedSink& sink : sinks) {
            DWORD cookie = 0;
            ASSERT_EQ(point->Advise(&sink, &cookie), S_OK);
            sink.DropFirst();
            ASSERT_EQ(point->Unadvise(cookie), S_OK);
        }
        done = true;
        enumerating.join();
        EXPECT_EQ(CountedSink::lateCalls.load(), 0);
    }
}

}  // namespace

namespace {

// A 32-bit bitmap that GDI drew carries alpha 0. On the render surface it is opaque unless the
// caller says it carries alpha of its own: a fill of RGB(200, 100, 0) covers a white backdrop
// exactly, and only a bitmap with real alpha blends.
TEST(RenderCanvas, ABitmapWithoutAlphaOfItsOwnCoversTheSurface) {
    quill::host::Host host;
    ASSERT_EQ(host.Status(), S_OK);
    void* surfaceBits = nullptr;
    HDC surfaceDc = ::CreateCompatibleDC(nullptr);
    HBITMAP surfaceBitmap = quill::CreateDib32(64, 64, &surfaceBits);
    HGDIOBJ oldSurface = ::SelectObject(surfaceDc, surfaceBitmap);
    const RECT all{0, 0, 64, 64};
    HBRUSH white = ::CreateSolidBrush(RGB(255, 255, 255));
    ::FillRect(surfaceDc, &all, white);
    ::DeleteObject(white);

    void* fillBits = nullptr;
    HBITMAP fill = quill::CreateDib32(16, 16, &fillBits);
    {
        HDC dc = ::CreateCompatibleDC(nullptr);
        HGDIOBJ old = ::SelectObject(dc, fill);
        HBRUSH brush = ::CreateSolidBrush(RGB(200, 100, 0));
        const RECT cell{0, 0, 16, 16};
        ::FillRect(dc, &cell, brush);
        ::DeleteObject(brush);
        ::SelectObject(dc, old);
        ::DeleteDC(dc);
    }
    ::GdiFlush();
    ASSERT_EQ(static_cast<DWORD*>(fillBits)[0] >> 24, 0u) << "GDI left alpha in the fill";

    auto surface = quill::host::Make<quill::host::RenderSurface>(surfaceDc);
    auto window = host.NewWindow(64, 64);
    ComPtr<IDispatch> windowObject;
    ASSERT_TRUE(window->Place(CLSID_TLXBookViewer, {0, 0, 10, 10}).Real()->GetTesselux(&windowObject) == S_OK);
    ComPtr<ITLXHostWindow> hostWindow(static_cast<ITLXHostWindow*>(windowObject.Get()));
    quill::RenderCanvas canvas(surface.Get(), host.Resources(), hostWindow.Get());
    canvas.Bitmap(fill, quill::CRect(8, 8, 24, 24), quill::CPoint(0, 0), false);
    ::GdiFlush();
    EXPECT_EQ(::GetPixel(surfaceDc, 12, 12), RGB(200, 100, 0));
    EXPECT_EQ(::GetPixel(surfaceDc, 30, 30), RGB(255, 255, 255));

    // Half-transparent black, premultiplied: the white beneath shows through at half.
    for (int i = 0; i < 16 * 16; ++i) {
        static_cast<DWORD*>(fillBits)[i] = 0x80000000u;
    }
    canvas.Bitmap(fill, quill::CRect(32, 32, 48, 48), quill::CPoint(0, 0), true);
    ::GdiFlush();
    const COLORREF blended = ::GetPixel(surfaceDc, 40, 40);
    EXPECT_NEAR(GetRValue(blended), 127, 2);
    EXPECT_NEAR(GetGValue(blended), 127, 2);

    surface.Reset();
    ::DeleteObject(fill);
    ::SelectObject(surfaceDc, oldSurface);
    ::DeleteObject(surfaceBitmap);
    ::DeleteDC(surfaceDc);
}

}  // namespace

namespace {

// A host's skin objects may report any size. With every image section of the default skins at
// the ends of the 32-bit range, each control with content paints on both paths and takes
// clicks and the wheel (the checked build traps any overflow).
TEST(ExtremeSkin, EveryControlPaintsAndTakesInputWithImagesOfAnySize) {
    using quill::testing::Text;
    quill::host::Host host;
    ASSERT_EQ(host.Status(), S_OK);
    auto window = host.NewWindow(640, 480);
    quill::host::Placed tree = window->Place(CLSID_TLXSimpleTree, {20, 20, 220, 220});
    quill::host::Placed bar = window->Place(CLSID_TLXOutLookBar, {240, 20, 400, 220});
    quill::host::Placed panel = window->Place(CLSID_TLXTaskPanel, {420, 20, 620, 220});
    quill::host::Placed book = window->Place(CLSID_TLXBookViewer, {20, 240, 620, 460});
    ASSERT_TRUE(tree && bar && panel && book);
    auto treeApi = tree.As<ITLXSimpleTree>();
    treeApi->SetCheckBoxStyle(VARIANT_TRUE, VARIANT_FALSE);
    hyper parent = 0, child = 0;
    treeApi->AppendChild(0, Text(L"Parent"), VARIANT_FALSE, &parent);
    treeApi->AppendChild(parent, Text(L"Child"), VARIANT_FALSE, &child);
    VARIANT_BOOL done = VARIANT_FALSE;
    treeApi->Expand(parent, VARIANT_TRUE, &done);
    auto barApi = bar.As<ITLXOutLookBar>();
    hyper folder = 0, row = 0;
    barApi->AddFolder(Text(L"Folder"), 0, VARIANT_FALSE, &folder);
    barApi->AddItemByText(folder, Text(L"Row"), &row);
    ComPtr<ITLXTaskPanelGroup> group;
    panel.As<ITLXTaskPanel>()->AddGroup(1, 0, &group);
    ComPtr<ITLXTaskPanelGroupItem> item;
    if (group) {
        group->AddTextItem(100, Text(L"Item"), &item);
    }
    book.As<ITLXBookViewer>()->SetContent(Text(L"<p>Some text of a page.</p>"), &done);

    const SkinRect extremes[] = {{0, 0, LONG_MAX, LONG_MAX}, {LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX}};
    for (const SkinRect& extreme : extremes) {
        for (const auto& [id, object] : static_cast<quill::host::Resources*>(host.Resources())->Objects()) {
            ComPtr<ITLXImageBase> section;
            if (SUCCEEDED(object.As(&section))) {
                section->put_rect(extreme);
            }
        }
        for (auto path : {quill::host::PaintPath::DeviceContext, quill::host::PaintPath::RenderSurface}) {
            window->SetPaintPath(path);
            window->Paint();
            for (const POINT point : {POINT{30, 30}, POINT{60, 50}, POINT{300, 40}, POINT{500, 50}, POINT{300, 300}}) {
                window->Click(point.x, point.y);
                window->Wheel(point.x, point.y, -WHEEL_DELTA);
            }
            window->Paint();
        }
    }
}

}  // namespace
