// The task panel in the stand-in host, through the DLL: a real window, the default skin, a
// scroll bar, the panel away from the window's origin, both painting paths.
#include <windows.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <string>
#include <utility>
#include <vector>

#include "QuillAll.h"
#include "host.h"
#include "host_stubs.h"
#include "testing/recording_surface.h"

using Microsoft::WRL::ComPtr;
using quill::host::PaintPath;

namespace {

constexpr UINT kExpand = 33358;
constexpr UINT kCollapse = 33359;
constexpr UINT kClicked = 33360;
constexpr VARIANT_BOOL kTrue = VARIANT_TRUE;

// The panel's place, and where the default skin puts things in it: margins 10, captions 28
// high, items 24 high and 2 apart, groups 12 apart, a 16-pixel scroll bar when one shows.
constexpr RECT kPanel{100, 80, 340, 380};
constexpr int kCaptionTop = 90;
constexpr int kFirstItemTop = kCaptionTop + 28;
constexpr int kItemPitch = 26;

class Text {
public:
    explicit Text(const std::wstring& text) : m_text(::SysAllocString(text.c_str())) {}
    ~Text() { ::SysFreeString(m_text); }
    operator BSTR() const noexcept { return m_text; }  // NOLINT(google-explicit-constructor)

private:
    BSTR m_text;
};

class HostedPanel : public ::testing::TestWithParam<PaintPath> {
protected:
    void SetUp() override {
        ASSERT_EQ(host->Status(), S_OK);
        window->SetPaintPath(GetParam());
        quill::host::PlaceOptions options;
        options.scrollBar = true;
        placed = window->Place(CLSID_TLXTaskPanel, kPanel, options);
        ASSERT_TRUE(placed);
        panel = placed.As<ITLXTaskPanel>();
        ASSERT_TRUE(panel);
        panel->SetCtrlID(42);
    }
    // The panel placed anew with these options, on a new window when asked.
    void PlaceAgain(const quill::host::PlaceOptions& options, bool newVisibleWindow = false) {
        panel.Reset();
        window->Remove(placed);
        placed = quill::host::Placed();
        if (newVisibleWindow) {
            window.reset();
            window = host->NewWindow(480, 440, L"Host", true);
            window->SetPaintPath(GetParam());
        }
        placed = window->Place(CLSID_TLXTaskPanel, kPanel, options);
        ASSERT_TRUE(placed);
        panel = placed.As<ITLXTaskPanel>();
        ASSERT_TRUE(panel);
    }
    void TearDown() override {
        panel.Reset();
        placed = quill::host::Placed();
        window.reset();
        host.reset();
        // Nothing of the panel stays behind: the module can unload.
        using CanUnloadNow = HRESULT(WINAPI*)();
        HMODULE module = ::GetModuleHandleW(L"QuillAll.dll");
        ASSERT_NE(module, nullptr);
        auto canUnload =
            reinterpret_cast<CanUnloadNow>(reinterpret_cast<void*>(::GetProcAddress(module, "DllCanUnloadNow")));
        EXPECT_EQ(canUnload(), S_OK);
    }

    // Groups 1, 2, ... each with `items` text items of IDs group * 100 + 1, ...
    void Build(int groups, int items) {
        panel->SetLockRedraw(kTrue);
        for (int g = 1; g <= groups; ++g) {
            ComPtr<ITLXTaskPanelGroup> group;
            ASSERT_EQ(panel->AddGroup(g, 0, &group), S_OK);
            group->SetCaptionText(Text(L"Group " + std::to_wstring(g)));
            for (int i = 1; i <= items; ++i) {
                ComPtr<ITLXTaskPanelGroupItem> item;
                group->AddTextItem(g * 100 + i, Text(L"Item " + std::to_wstring(g * 100 + i)), &item);
                ASSERT_TRUE(item);
            }
        }
        panel->SetLockRedraw(0);
    }
    LONG IdAt(int x, int y) {
        ComPtr<ITLXTaskPanelItem> item;
        panel->HitTestItem(SkinPoint{x, y}, 0, &item);
        LONG id = -1;
        if (item) {
            item->GetID(&id);
        }
        return id;
    }
    // A host message or a window message straight to the panel's EventNotify; the answer
    // left in its result, which starts as `initial`.
    VARIANT_BOOL Notify(TLXMsgID message, UINT windowMessage, hyper p1 = 0, hyper p2 = 0, hyper p3 = 0,
                        VARIANT_BOOL initial = VARIANT_FALSE) {
        TLXNotify notify{};
        notify.eTlxMsgId = message;
        notify.eWinMsgId = static_cast<LONG>(windowMessage);
        notify.lParam1 = p1;
        notify.lParam2 = p2;
        notify.lParam3 = p3;
        VARIANT_BOOL handled = initial;
        EXPECT_EQ(placed.Control()->EventNotify(&notify, &handled), S_OK);
        return handled;
    }
    // The scroll bar that the panel found among its children.
    ComPtr<ITLXScrollBar> Bar() {
        ComPtr<ISkinObjResBase> child;
        placed.Control()->GetSubObject(0, &child);
        ComPtr<ITLXScrollBar> bar;
        if (child) {
            child.As(&bar);
        }
        return bar;
    }
    int BarPos() {
        int position = -1;
        Bar()->GetPos(&position);
        return position;
    }
    std::vector<quill::host::WindowMessage> PanelMessages() const {
        std::vector<quill::host::WindowMessage> found;
        for (const auto& m : window->SentMessages()) {
            if (m.message >= kExpand && m.message <= kClicked) {
                found.push_back(m);
            }
        }
        return found;
    }
    // Pixels of a colour near the item text's (0x00A86025) in a strip of the panel, left of the
    // expand icons.
    int TextPixels(int top, int bottom) {
        window->Paint();
        int count = 0;
        for (int y = top; y < bottom; ++y) {
            for (int x = kPanel.left + 20; x < kPanel.left + 160; ++x) {
                const COLORREF c = window->Pixel(x, y);
                count += std::abs(GetRValue(c) - 0x25) < 24 && std::abs(GetGValue(c) - 0x60) < 24 &&
                         std::abs(GetBValue(c) - 0xA8) < 24;
            }
        }
        return count;
    }

    std::unique_ptr<quill::host::Host> host = std::make_unique<quill::host::Host>();
    std::unique_ptr<quill::host::HostWindow> window = host->NewWindow(480, 440);
    quill::host::Placed placed;
    ComPtr<ITLXTaskPanel> panel;
};

TEST_P(HostedPanel, ClickingAnItemReportsIt) {
    Build(2, 3);
    EXPECT_EQ(IdAt(150, kFirstItemTop + 5), 101);
    window->ClearMessages();
    window->Click(150, kFirstItemTop + kItemPitch + 5);
    const auto messages = PanelMessages();
    ASSERT_EQ(messages.size(), 1u);
    EXPECT_EQ(messages[0].message, kClicked);
    EXPECT_EQ(messages[0].wParam, 102u);
    EXPECT_EQ(messages[0].lParam, 42);
    bool fired = false;
    for (const auto& n : window->Notifications()) {
        fired |= n.code == kClicked && n.wParam == 102 && n.lParam == 42;
    }
    EXPECT_TRUE(fired);
    ComPtr<ITLXTaskPanelItem> focused;
    panel->GetFocusedItem(&focused);
    LONG id = 0;
    ASSERT_TRUE(focused);
    focused->GetID(&id);
    EXPECT_EQ(id, 102);
}

TEST_P(HostedPanel, CaptionClicksCollapseAndExpand) {
    Build(2, 3);
    const int secondCaption = kFirstItemTop + 3 * kItemPitch + 12 + 5;
    EXPECT_EQ(IdAt(150, secondCaption), 2);
    window->ClearMessages();
    window->Click(150, kCaptionTop + 10);
    ASSERT_EQ(PanelMessages().size(), 1u);
    EXPECT_EQ(PanelMessages()[0].message, kCollapse);
    EXPECT_EQ(PanelMessages()[0].wParam, 1u);
    EXPECT_EQ(IdAt(150, kCaptionTop + 28 + 12 + 5), 2);  // the second group moved up
    EXPECT_EQ(TextPixels(kFirstItemTop, kFirstItemTop + 24), 0);
    window->Click(150, kCaptionTop + 10);
    EXPECT_EQ(PanelMessages().back().message, kExpand);
    EXPECT_EQ(IdAt(150, kFirstItemTop + 5), 101);
}

// Items are painted inside their own group's client area, wherever the panel lies.
TEST_P(HostedPanel, ItemsPaintWhereTheyAreHit) {
    Build(2, 3);
    EXPECT_GT(TextPixels(kFirstItemTop, kFirstItemTop + 24), 20);
    const int secondFirstItem = kFirstItemTop + 3 * kItemPitch + 12 + 28;
    EXPECT_EQ(IdAt(150, secondFirstItem + 5), 201);
    EXPECT_GT(TextPixels(secondFirstItem, secondFirstItem + 24), 20);
    // Between the first group's items and the second caption: no text.
    EXPECT_EQ(TextPixels(kFirstItemTop + 3 * kItemPitch, kFirstItemTop + 3 * kItemPitch + 10), 0);
}

// The bar shows while the content is taller than the panel, and narrows the groups.
TEST_P(HostedPanel, ScrollRangeFollowsTheContent) {
    const int nearRight = kPanel.right - 10 - 8;  // on a caption without the bar, on the bar with it
    // 256 of content in a panel 300 high that lies 80 below the window's top: no bar.
    Build(1, 8);
    EXPECT_EQ(IdAt(nearRight, kCaptionTop + 10), 1);
    ComPtr<ITLXTaskPanelGroup> group;
    panel->FindGroup(1, &group);
    for (int i = 0; i < 2; ++i) {
        ComPtr<ITLXTaskPanelGroupItem> item;
        group->AddTextItem(1000 + i, Text(L"More"), &item);
    }
    EXPECT_EQ(IdAt(nearRight, kCaptionTop + 10), -1);
    EXPECT_EQ(IdAt(nearRight - 16, kCaptionTop + 10), 1);
    for (int i = 0; i < 2; ++i) {
        group->RemoveItem(1000 + i);
    }
    EXPECT_EQ(IdAt(nearRight, kCaptionTop + 10), 1);
}

// The wheel scrolls one item height a turn; the groups stay scrolled through model changes.
TEST_P(HostedPanel, WheelScrollsAndModelChangesKeepTheScroll) {
    Build(3, 6);
    window->Click(150, kPanel.bottom - 5);  // takes the focus, and with it the wheel
    ASSERT_EQ(IdAt(150, kFirstItemTop + 5), 101);
    window->Wheel(150, 200, -120);
    EXPECT_EQ(IdAt(150, kFirstItemTop + 5), 102);
    EXPECT_EQ(IdAt(150, kFirstItemTop - 24 + 5), 101);
    ComPtr<ITLXTaskPanelGroup> third;
    panel->FindGroup(3, &third);
    ComPtr<ITLXTaskPanelGroupItem> added;
    third->AddTextItem(399, Text(L"Added"), &added);
    EXPECT_EQ(IdAt(150, kFirstItemTop + 5), 102);
    third->SetCaptionText(Text(L"Renamed"));  // a change that leaves the content's height
    EXPECT_EQ(IdAt(150, kFirstItemTop + 5), 102);
    EXPECT_GT(TextPixels(kFirstItemTop, kFirstItemTop + 24), 20);
    window->Wheel(150, 200, 120);
    EXPECT_EQ(IdAt(150, kFirstItemTop + 5), 101);
    window->Wheel(150, 200, 120);  // already at the top
    EXPECT_EQ(IdAt(150, kFirstItemTop + 5), 101);
}

// Once the content fits again, the bar is hidden and nothing scrolls, whatever range the
// hidden bar still holds: neither after items went nor after a group collapsed.
TEST_P(HostedPanel, ContentThatFitsDoesNotScroll) {
    Build(2, 6);
    window->Click(150, kPanel.bottom - 5);  // the focus, and with it the wheel
    ComPtr<ITLXTaskPanelGroup> second;
    panel->FindGroup(2, &second);
    panel->ExpandGroup(second.Get(), VARIANT_FALSE);
    window->Paint();
    ASSERT_EQ(IdAt(150, kCaptionTop + 10), 1);
    window->Wheel(150, 200, -120);
    EXPECT_EQ(IdAt(150, kCaptionTop + 10), 1) << "the caption stays where it was";
    EXPECT_EQ(IdAt(150, kFirstItemTop + 5), 101);

    panel->ExpandGroup(second.Get(), VARIANT_TRUE);
    for (int i = 1; i <= 6; ++i) {
        second->RemoveItem(200 + i);
    }
    window->Wheel(150, 200, -120);
    EXPECT_EQ(IdAt(150, kCaptionTop + 10), 1);
}

// The bar's arrows move a line, its track a page.
TEST_P(HostedPanel, ScrollBarRequests) {
    Build(3, 6);
    const int barX = kPanel.right - 8;
    window->Click(barX, kPanel.bottom - 8);  // the down arrow
    EXPECT_EQ(IdAt(150, kFirstItemTop + 5), 102);
    window->Click(barX, kPanel.top + 8);  // the up arrow
    EXPECT_EQ(IdAt(150, kFirstItemTop + 5), 101);
    window->Click(barX, kPanel.bottom - 30);  // the track below the thumb: to the end
    EXPECT_EQ(IdAt(150, kPanel.bottom - 20), 306);
    EXPECT_GT(TextPixels(kPanel.bottom - 36, kPanel.bottom - 12), 20);
}

// A 32-bit bitmap file of one colour, as GDI+ reads it.
std::wstring WriteBitmapFile(const wchar_t* name, int size, DWORD argb) {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + name;
    BITMAPFILEHEADER file{};
    BITMAPINFOHEADER info{};
    info.biSize = sizeof(info);
    info.biWidth = size;
    info.biHeight = size;
    info.biPlanes = 1;
    info.biBitCount = 32;
    file.bfType = 0x4D42;
    file.bfOffBits = sizeof(file) + sizeof(info);
    file.bfSize = file.bfOffBits + static_cast<DWORD>(size * size * 4);
    std::string bytes(reinterpret_cast<const char*>(&file), sizeof(file));
    bytes.append(reinterpret_cast<const char*>(&info), sizeof(info));
    for (int i = 0; i < size * size; ++i) {
        bytes.append(reinterpret_cast<const char*>(&argb), sizeof(argb));
    }
    HANDLE out = ::CreateFileW(path.c_str(), GENERIC_WRITE, 0, nullptr, CREATE_ALWAYS, 0, nullptr);
    DWORD written = 0;
    ::WriteFile(out, bytes.data(), static_cast<DWORD>(bytes.size()), &written, nullptr);
    ::CloseHandle(out);
    return path;
}

// The caption icon sits at the skin's offset (8, 6) from the caption's corner, an item's icon
// at the item icon offset (8), centred on the item height (24); an unreadable file changes
// nothing, and a bitmap handed over stays its owner's.
// Lengths at the ends of the 32-bit range, from the designer and from callers, lay out and
// paint like very long ones.
TEST_P(HostedPanel, LengthsAtTheEndsOfTheRange) {
    Build(3, 3);
    for (const wchar_t* value : {L"2147483647", L"-2147483648"}) {
        for (const wchar_t* key : {L"GroupCaptionHeight", L"GroupGroupSpace", L"ItemItemHeight", L"ItemItemSpace",
                                   L"BackgroundTopMargin", L"BackgroundLeftMargin"}) {
            ASSERT_TRUE(window->SetProperty(placed, key, value)) << key;
        }
        panel->Reposition(0);
        window->Paint();
    }
    for (const LONG value : {LONG_MAX, LONG_MIN}) {
        panel->SetMargins(value, value, value, value, value);
        panel->SetIconSize(SkinSize{value, value});
        panel->SetGroupIconSize(SkinSize{value, value});
        panel->SetItemLayout(TLXTASKITEM_LAYOUT_TEXT);
        panel->Reposition(0);
        window->Paint();
    }
}

TEST_P(HostedPanel, IconsSitWhereTheSkinPutsThem) {
    Build(1, 2);
    const std::wstring red = WriteBitmapFile(L"taskpanel_red.bmp", 12, 0xFFFF0000);
    ComPtr<ITLXTaskPanelGroup> group;
    panel->FindGroup(1, &group);
    EXPECT_EQ(group->SetIconPath(Text(red)), S_OK);
    EXPECT_EQ(group->SetIconPath(Text(red + L".missing")), S_FALSE);
    ComPtr<ITLXTaskPanelGroupItem> first;
    panel->FindItem(101, &first);
    EXPECT_EQ(first->SetIconFile(Text(red)), S_OK);
    EXPECT_EQ(first->SetIconFile(Text(red + L".missing")), S_FALSE);
    void* bits = nullptr;
    BITMAPINFO blue{};
    blue.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HBITMAP own = ::CreateDIBSection(nullptr, &blue, DIB_RGB_COLORS, &bits, nullptr, 0);
    for (int i = 0; i < 256; ++i) {
        static_cast<DWORD*>(bits)[i] = 0xFF0000FF;
    }
    ComPtr<ITLXTaskPanelGroupItem> second;
    panel->FindItem(102, &second);
    EXPECT_EQ(second->SetIcon(reinterpret_cast<hyper>(own)), S_OK);

    window->Paint();
    const int left = kPanel.left + 10;
    EXPECT_EQ(window->Pixel(left + 8 + 1, kCaptionTop + 6 + 1), RGB(255, 0, 0));
    EXPECT_EQ(window->Pixel(left + 8 + 11, kCaptionTop + 6 + 11), RGB(255, 0, 0));
    EXPECT_NE(window->Pixel(left + 8 + 13, kCaptionTop + 6 + 6), RGB(255, 0, 0));
    EXPECT_NE(window->Pixel(left + 7, kCaptionTop + 6 + 6), RGB(255, 0, 0));
    // 12 high in a 24-high item: 6 from its top.
    EXPECT_EQ(window->Pixel(left + 8 + 1, kFirstItemTop + 6 + 1), RGB(255, 0, 0));
    EXPECT_NE(window->Pixel(left + 8 + 1, kFirstItemTop + 4), RGB(255, 0, 0));
    EXPECT_EQ(window->Pixel(left + 8 + 1, kFirstItemTop + kItemPitch + 4 + 1), RGB(0, 0, 255));
    EXPECT_EQ(window->Pixel(left + 8 + 15, kFirstItemTop + kItemPitch + 4 + 15), RGB(0, 0, 255));

    group.Reset();
    first.Reset();
    second.Reset();
    panel.Reset();
    placed = quill::host::Placed();
    window.reset();
    BITMAP info{};
    EXPECT_EQ(::GetObjectW(own, sizeof(info), &info), static_cast<int>(sizeof(info)));  // not deleted
    ::DeleteObject(own);
    ::DeleteFileW(red.c_str());
}

// A 16 x 16 premultiplied 32-bit icon: its left half opaque green (no red, no blue), its
// right half transparent.
constexpr DWORD kIconGreen = 0xFF00C000u;
HBITMAP HalfGreenIcon() {
    void* bits = nullptr;
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 16, -16, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    HBITMAP icon = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    for (int i = 0; i < 256; ++i) {
        static_cast<DWORD*>(bits)[i] = i % 16 < 8 ? kIconGreen : 0;
    }
    return icon;
}

// On the render path each icon is blended into a context that the surface lends at the
// icon's size, which is then laid on the surface at the icon's corner: the caption icon at
// the skin's offset (8, 6) from the caption, an item's icon 4 from the item's left (as set
// here) and centred on the 24-high item. Nothing else is drawn through lent contexts. (A mend:
// both icons went through the host's images.)
TEST_P(HostedPanel, IconsGoThroughContextsThatTheSurfaceLends) {
    using quill::testing::RecordingSurface;
    if (GetParam() != PaintPath::RenderSurface) {
        GTEST_SKIP() << "the render path only";
    }
    ComPtr<ITLXTaskPanelGroup> group;
    ASSERT_EQ(panel->AddGroup(1, 0, &group), S_OK);
    ComPtr<ITLXTaskPanelGroupItem> item;
    group->AddTextItem(101, Text(L""), &item);
    ASSERT_TRUE(item);
    const std::wstring red = WriteBitmapFile(L"taskpanel_lent.bmp", 12, 0xFFFF0000);
    ASSERT_EQ(group->SetIconPath(Text(red)), S_OK);
    HBITMAP icon = HalfGreenIcon();
    ASSERT_EQ(item->SetIcon(reinterpret_cast<hyper>(icon)), S_OK);
    ASSERT_TRUE(window->SetProperty(placed, L"ItemIconOffsetX", L"4"));

    auto surface = quill::host::Make<RecordingSurface>();
    VARIANT_BOOL drawn = VARIANT_FALSE;
    ASSERT_EQ(placed.Control()->RenderDrawObject(surface.Get(), SkinRect{0, 0, 480, 440}, &drawn), S_OK);
    const std::vector<RecordingSurface::Call> calls = surface->calls;
    ASSERT_EQ(calls.size(), 4u);
    const LONG left = kPanel.left + 10;
    const std::pair<LONG, LONG> lent[] = {{12, 12}, {16, 16}};
    const std::pair<LONG, LONG> laid[] = {{left + 8, kCaptionTop + 6}, {left + 4, kFirstItemTop + 4}};
    for (size_t i = 0; i < 2; ++i) {
        const RecordingSurface::Call& borrow = calls[2 * i];
        const RecordingSurface::Call& flush = calls[2 * i + 1];
        ASSERT_EQ(borrow.kind, RecordingSurface::Kind::GetHDC);
        EXPECT_EQ(std::make_pair(borrow.x, borrow.y), lent[i]);
        ASSERT_EQ(flush.kind, RecordingSurface::Kind::FlushHDC);
        EXPECT_EQ(flush.dc, borrow.dc);
        EXPECT_EQ(std::make_pair(flush.x, flush.y), laid[i]);
        const RECT whole{0, 0, lent[i].first, lent[i].second};
        EXPECT_TRUE(::EqualRect(&flush.source, &whole));
        EXPECT_TRUE(flush.autoDelete);
    }
    ASSERT_EQ(calls[1].pixels.size(), 144u);
    EXPECT_EQ(calls[1].pixels.front(), 0xFFFF0000u);
    EXPECT_EQ(calls[1].pixels.back(), 0xFFFF0000u);
    ASSERT_EQ(calls[3].pixels.size(), 256u);
    for (size_t i = 0; i < 256; ++i) {
        ASSERT_EQ(calls[3].pixels[i], i % 16 < 8 ? kIconGreen : RecordingSurface::kBlank) << i;
    }
    item.Reset();
    group.Reset();
    ::DeleteObject(icon);
    ::DeleteFileW(red.c_str());
}

// The icons need nothing of the host beyond the surface: with the host window object withheld,
// or a resource manager that fails every call, an item's icon shows, its transparent half the
// item's own backdrop, and the caption icon shows. (A mend: on the render path both icons
// needed the two.)
TEST_P(HostedPanel, IconsShowWithoutTheHostWindowObjectOrItsImages) {
    struct Case {
        const char* name;
        quill::host::HostFaults fromStart;
        quill::host::HostFaults later;  // from when the host pointers are fetched again
    };
    Case cases[2];
    cases[0].name = "no host window object";
    cases[0].fromStart.noWindowObject = true;
    cases[0].later = cases[0].fromStart;
    cases[1].name = "failing resource manager";
    cases[1].later.failingResources = true;
    const std::wstring red = WriteBitmapFile(L"taskpanel_alone.bmp", 12, 0xFFFF0000);
    HBITMAP icon = HalfGreenIcon();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        quill::host::PlaceOptions options;
        options.scrollBar = true;
        options.faults = c.fromStart;
        PlaceAgain(options);
        window->SetFaults(placed, c.later);
        Notify(TLXSM_ACCESSCONFIGED, 0);
        ComPtr<ITLXTaskPanelGroup> group;
        ASSERT_EQ(panel->AddGroup(1, 0, &group), S_OK);
        ComPtr<ITLXTaskPanelGroupItem> item;
        group->AddTextItem(101, Text(L""), &item);
        ASSERT_TRUE(item);
        ASSERT_EQ(group->SetIconPath(Text(red)), S_OK);
        ASSERT_EQ(item->SetIcon(reinterpret_cast<hyper>(icon)), S_OK);
        window->Paint();
        const int left = kPanel.left + 10;
        for (int y = kFirstItemTop + 5; y < kFirstItemTop + 20; y += 7) {
            const COLORREF backdrop = window->Pixel(left + 8 + 17, y);  // right of the icon
            ASSERT_NE(backdrop, RGB(0, 0xC0, 0));
            EXPECT_EQ(window->Pixel(left + 8 + 1, y), RGB(0, 0xC0, 0)) << y;
            EXPECT_EQ(window->Pixel(left + 8 + 7, y), RGB(0, 0xC0, 0)) << y;
            EXPECT_EQ(window->Pixel(left + 8 + 8, y), backdrop) << y;
            EXPECT_EQ(window->Pixel(left + 8 + 15, y), backdrop) << y;
        }
        EXPECT_EQ(window->Pixel(left + 8 + 1, kCaptionTop + 6 + 1), RGB(255, 0, 0));
        EXPECT_EQ(window->Pixel(left + 8 + 11, kCaptionTop + 6 + 11), RGB(255, 0, 0));
    }
    ::DeleteObject(icon);
    ::DeleteFileW(red.c_str());
}

// A layout pass asks the host for no repaint of the panel. A caption click that collapses a
// group with the bar shown reaches the host window's handler with nothing of the panel left of
// the bar invalidated, and asks for the repaint after it; a change through the API and a read
// that lays it out ask for none. The bar repaints itself as its range changes. (A mend: every
// pass that changed the content's height asked for a repaint of the whole panel.)
TEST_P(HostedPanel, LayoutPassesAskForNoRepaint) {
    quill::host::PlaceOptions options;
    options.scrollBar = true;
    PlaceAgain(options, true);  // a hidden window keeps no update region
    Build(3, 6);
    window->Paint();
    VARIANT_BOOL shown = VARIANT_FALSE;
    Bar()->IsVisible(&shown);
    ASSERT_EQ(shown, VARIANT_TRUE) << "the content is taller than the panel";
    const RECT body{kPanel.left, kPanel.top, kPanel.right - 16, kPanel.bottom};
    auto bodyInvalid = [&] {
        HRGN region = ::CreateRectRgn(0, 0, 0, 0);
        ::GetUpdateRgn(window->Hwnd(), region, FALSE);
        const bool invalid = ::RectInRegion(region, &body) != FALSE;
        ::DeleteObject(region);
        return invalid;
    };
    std::vector<bool> invalidAtMessage;
    window->SetMessageHandler([&](const quill::host::WindowMessage& m) {
        if (m.message == kCollapse) {
            invalidAtMessage.push_back(bodyInvalid());
        }
    });
    const LPARAM caption = MAKELPARAM(150, kCaptionTop + 10);
    LRESULT result = 0;
    const auto mouse = [&](UINT message) {
        Notify(TLXMsgID(0), message, 0, caption, reinterpret_cast<hyper>(&result));
    };
    mouse(WM_MOUSEMOVE);
    mouse(WM_LBUTTONDOWN);
    ::ValidateRect(window->Hwnd(), nullptr);
    mouse(WM_LBUTTONUP);
    EXPECT_EQ(invalidAtMessage, std::vector<bool>{false});
    EXPECT_TRUE(bodyInvalid()) << "the click's own repaint, after its message";
    EXPECT_EQ(IdAt(150, kCaptionTop + 28 + 12 + 5), 2) << "collapsed";

    ::ValidateRect(window->Hwnd(), nullptr);
    ComPtr<ITLXTaskPanelGroup> second;
    panel->FindGroup(2, &second);
    ComPtr<ITLXTaskPanelGroupItem> added;
    second->AddTextItem(207, Text(L"Item 207"), &added);
    SHORT height = 0;
    panel->GetClientHeight(&height);
    EXPECT_GT(height, 0);
    EXPECT_FALSE(bodyInvalid());
    window->SetMessageHandler(nullptr);
}

// Icon above text: each item centred and as wide as its caption in the item text's font.
TEST_P(HostedPanel, IconAboveTextMeasuresCaptions) {
    Build(1, 2);
    panel->SetItemLayout(TLXTASKITEM_LAYOUT_CONTROL);
    const int centre = (kPanel.left + 10 + kPanel.right - 10) / 2;
    EXPECT_EQ(IdAt(centre, kFirstItemTop + 5), 101);
    EXPECT_EQ(IdAt(kPanel.left + 15, kFirstItemTop + 5), -1);
    EXPECT_EQ(IdAt(kPanel.right - 15, kFirstItemTop + 5), -1);
    TLXTASKPANELITEM_LAYOUT layout{};
    panel->GetItemLayout(&layout);
    EXPECT_EQ(layout, TLXTASKITEM_LAYOUT_CONTROL);
}

// An application empties the panel: nothing is painted or hit any more, and the wrappers
// it still holds are detached.
TEST_P(HostedPanel, EmptyingThePanel) {
    Build(2, 3);
    ComPtr<ITLXTaskPanelGroupItem> held;
    panel->FindItem(101, &held);
    for (int g = 1; g <= 2; ++g) {
        ComPtr<ITLXTaskPanelGroup> group;
        panel->FindGroup(g, &group);
        for (int i = 1; i <= 3; ++i) {
            EXPECT_EQ(group->RemoveItem(g * 100 + i), S_OK);
        }
    }
    LONG id = 0;
    EXPECT_EQ(held->GetID(&id), S_FALSE);
    EXPECT_EQ(IdAt(150, kFirstItemTop + 5), -1);
    EXPECT_EQ(TextPixels(kFirstItemTop, kPanel.bottom), 0);
    window->ClearMessages();
    window->Click(150, kFirstItemTop + 5);
    EXPECT_TRUE(PanelMessages().empty());
}

// Late-bound, as a script builds a panel: names through the type library.
TEST_P(HostedPanel, BuildingThroughDispatch) {
    auto call = [](IDispatch* object, const wchar_t* name, std::vector<VARIANT> args) {
        DISPID id = 0;
        LPOLESTR names[] = {const_cast<LPOLESTR>(name)};
        EXPECT_EQ(object->GetIDsOfNames(IID_NULL, names, 1, LOCALE_USER_DEFAULT, &id), S_OK) << name;
        std::vector<VARIANT> reversed(args.rbegin(), args.rend());
        DISPPARAMS params{reversed.data(), nullptr, static_cast<UINT>(reversed.size()), 0};
        VARIANT result;
        ::VariantInit(&result);
        EXPECT_EQ(
            object->Invoke(id, IID_NULL, LOCALE_USER_DEFAULT, DISPATCH_METHOD, &params, &result, nullptr, nullptr),
            S_OK)
            << name;
        for (VARIANT& arg : args) {
            ::VariantClear(&arg);
        }
        return result;
    };
    auto number = [](long value) {
        VARIANT v;
        v.vt = VT_I4;
        v.lVal = value;
        return v;
    };
    auto text = [](const wchar_t* value) {
        VARIANT v;
        v.vt = VT_BSTR;
        v.bstrVal = ::SysAllocString(value);
        return v;
    };
    ComPtr<IDispatch> dispatch = placed.As<IDispatch>();
    VARIANT group = call(dispatch.Get(), L"AddGroup", {number(7), number(0)});
    ASSERT_EQ(group.vt, VT_DISPATCH);
    call(group.pdispVal, L"SetCaptionText", {text(L"Scripted")});
    VARIANT item = call(group.pdispVal, L"AddTextItem", {number(701), text(L"From a script")});
    ASSERT_EQ(item.vt, VT_DISPATCH);
    ::VariantClear(&item);
    ::VariantClear(&group);
    EXPECT_EQ(IdAt(150, kFirstItemTop + 5), 701);
    window->ClearMessages();
    window->Click(150, kFirstItemTop + 5);
    ASSERT_EQ(PanelMessages().size(), 1u);
    EXPECT_EQ(PanelMessages()[0].wParam, 701u);
}

// The bar's requests move within 0 and the bar's limit whatever their amount: lines are
// ItemHeight (24), pages the panel's height (300), top and bottom the amount given. The
// request leaves the answer as the host passed it.
TEST_P(HostedPanel, ScrollBarRequestsStayWithinTheRange) {
    Build(3, 6);
    ComPtr<ITLXScrollBar> bar = Bar();
    ASSERT_TRUE(bar);
    int limit = 0;
    bar->GetScrollLimit(&limit);
    ASSERT_GT(limit, 200);
    struct Case {
        int start, code, amount, expected;
    };
    const Case cases[] = {
        {0, SB_LINEDOWN, 0, 24},
        {10, SB_LINEUP, 0, 0},
        {limit - 5, SB_LINEDOWN, 0, limit},
        {20, SB_PAGEDOWN, 0, limit},
        {250, SB_PAGEUP, 0, 0},
        {20, SB_TOP, 50, 0},
        {40, SB_TOP, 10, 30},
        {20, SB_BOTTOM, 10, 30},
        {20, SB_BOTTOM, 1000, limit},
        {20, SB_BOTTOM, INT_MIN, 0},
        {20, SB_TOP, INT_MAX, 0},
        {20, 9, 1000, 20},
        // Sums beyond 32 bits end at the limit, not below 0.
        {20, SB_BOTTOM, INT_MAX, limit},
        {20, SB_TOP, INT_MIN, limit},
    };
    for (const Case& c : cases) {
        for (VARIANT_BOOL initial : {VARIANT_FALSE, VARIANT_TRUE}) {
            int ignored = 0;
            bar->SetPos(c.start, VARIANT_FALSE, &ignored);
            EXPECT_EQ(Notify(TLXMsgID(0), 2945, c.code, c.amount, 0, initial), initial);
        }
        EXPECT_EQ(BarPos(), c.expected) << "code " << c.code << " amount " << c.amount << " from " << c.start;
        // The groups follow the bar: the first item is scrolled up by the position.
        EXPECT_EQ(IdAt(150, kFirstItemTop - c.expected + 5), 101) << "code " << c.code << " amount " << c.amount;
    }
}

// An item is painted in its state: normal, hot under the mouse, focused once pressed, and
// focused it stays while the mouse moves on; the item left behind is normal again.
TEST_P(HostedPanel, ItemsPaintInTheirState) {
    Build(1, 3);
    const int x = kPanel.left + 10 + 16;  // inside the item image, left of the text
    const auto look = [&](int item) {
        window->Paint();
        return window->Pixel(x, kFirstItemTop + item * kItemPitch + 12);
    };
    const COLORREF normal = look(0);
    EXPECT_EQ(look(1), normal);
    window->MouseMove(150, kFirstItemTop + 5);
    const COLORREF hot = look(0);
    EXPECT_NE(hot, normal);
    EXPECT_EQ(look(1), normal);
    window->Click(150, kFirstItemTop + 5);
    const COLORREF focused = look(0);
    EXPECT_NE(focused, normal);
    EXPECT_NE(focused, hot);
    window->MouseMove(150, kFirstItemTop + kItemPitch + 5);
    EXPECT_EQ(look(0), focused);
    EXPECT_EQ(look(1), hot);
    window->MouseMove(150, kFirstItemTop + 2 * kItemPitch + 5);
    EXPECT_EQ(look(1), normal);
}

// The bar shows while the content is at least as tall as the panel, with the content's
// height as its range and the panel's as its page, and hides, back at 0, when it is not.
TEST_P(HostedPanel, ScrollBarShowsWhileTheContentIsAtLeastAsTall) {
    Build(1, 6);  // margins 10 + caption 28 + 6 items of 26 + margin 10
    constexpr int kContent = 10 + 28 + 6 * kItemPitch + 10;
    ComPtr<ITLXScrollBar> bar = Bar();
    ASSERT_TRUE(bar);
    const auto visible = [&] {
        VARIANT_BOOL shown = VARIANT_FALSE;
        bar->IsVisible(&shown);
        return shown == VARIANT_TRUE;
    };
    struct Case {
        int height;
        bool shown;
    };
    for (const Case c : {Case{100, true}, Case{kContent, true}, Case{kContent + 1, false}, Case{150, true}}) {
        window->Move(placed, RECT{kPanel.left, kPanel.top, kPanel.right, kPanel.top + c.height});
        EXPECT_EQ(visible(), c.shown) << c.height;
        if (c.shown) {
            SCROLLINFO info{};
            info.cbSize = sizeof(info);
            VARIANT_BOOL done = VARIANT_FALSE;
            bar->GetScrollInfo(&info, SIF_RANGE | SIF_PAGE, &done);
            EXPECT_EQ(info.nMin, 0);
            EXPECT_EQ(info.nMax, kContent) << c.height;
            EXPECT_EQ(info.nPage, static_cast<UINT>(c.height));
            // Scrolled to the end, the last item's bottom is the panel's less the margin.
            int ignored = 0;
            bar->SetPos(kContent, VARIANT_TRUE, &ignored);
            Notify(TLXMsgID(0), 2945, SB_BOTTOM, 0);
            EXPECT_EQ(IdAt(150, kPanel.top + c.height - 10 - 2 - 5), 106) << c.height;
        } else {
            EXPECT_EQ(BarPos(), 0);
            EXPECT_EQ(IdAt(150, kFirstItemTop + 5), 101);
        }
    }
}

// Dragging the thumb scrolls the panel as it goes, and it stays where it was let go.
TEST_P(HostedPanel, ThumbDraggingScrollsAsItGoes) {
    Build(3, 6);
    const int barX = kPanel.right - 8;
    const int thumbTop = kPanel.top + 16;  // below the up arrow, at position 0
    window->MouseDown(barX, thumbTop + 4);
    window->MouseMove(barX, thumbTop + 44);
    const int dragged = BarPos();
    EXPECT_GT(dragged, 0);
    EXPECT_EQ(IdAt(150, kFirstItemTop - dragged + 5), 101);
    window->MouseMove(barX, thumbTop + 64);
    const int further = BarPos();
    EXPECT_GT(further, dragged);
    window->MouseUp(barX, thumbTop + 64);
    EXPECT_EQ(BarPos(), further);
    EXPECT_EQ(IdAt(150, kFirstItemTop - further + 5), 101);
}

// One line a wheel message whatever its delta, 0 included; a hidden panel ignores it.
TEST_P(HostedPanel, WheelScrollsOneLineAMessage) {
    Build(3, 6);
    window->Click(150, kPanel.bottom - 5);  // the focus brings the wheel
    const auto wheel = [&](short delta) {
        return Notify(TLXMsgID(0), WM_MOUSEWHEEL, static_cast<hyper>(MAKEWPARAM(0, delta)), MAKELPARAM(150, 200));
    };
    EXPECT_EQ(wheel(-360), VARIANT_TRUE);
    EXPECT_EQ(BarPos(), 24);
    wheel(0);
    EXPECT_EQ(BarPos(), 48);
    wheel(120);
    EXPECT_EQ(BarPos(), 24);
    placed.Real()->SetVisible(VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE);
    wheel(-120);
    EXPECT_EQ(BarPos(), 24);
}

// Window messages: the mouse is answered as handled with the engine's result, 0.
TEST_P(HostedPanel, MouseMessagesAnswerHandledWithZero) {
    Build(1, 2);
    LRESULT result = 77;
    EXPECT_EQ(
        Notify(TLXMsgID(0), WM_MOUSEMOVE, 0, MAKELPARAM(150, kFirstItemTop + 5), reinterpret_cast<hyper>(&result)),
        VARIANT_TRUE);
    EXPECT_EQ(result, 0);
    ComPtr<ITLXTaskPanelItem> hot;
    panel->GetHotItem(&hot);
    LONG id = 0;
    ASSERT_TRUE(hot);
    hot->GetID(&id);
    EXPECT_EQ(id, 101);
}

// The expand icon sits 8 from the caption's right edge (the skin's AlignRight and offset),
// or 8 from its left edge once AlignRight is off, centred on the 28-high caption; a
// collapsed group shows the other glyph.
TEST_P(HostedPanel, ExpandIconSitsWhereTheSkinPutsIt) {
    Build(1, 0);
    const int captionLeft = kPanel.left + 10;
    const int captionRight = kPanel.right - 10;
    const int top = kCaptionTop + (28 - 16) / 2;
    const auto block = [&](int left) {
        std::vector<COLORREF> pixels;
        for (int y = top; y < top + 16; ++y) {
            for (int x = left; x < left + 16; ++x) {
                pixels.push_back(window->Pixel(x, y));
            }
        }
        return pixels;
    };
    window->Paint();
    const std::vector<COLORREF> expanded = block(captionRight - 8 - 16);
    const std::vector<COLORREF> plain = block(captionLeft + 8);
    EXPECT_NE(expanded, plain);
    ASSERT_TRUE(window->SetProperty(placed, L"GroupIconAlignRight", L"0"));
    window->Paint();
    EXPECT_EQ(block(captionLeft + 8), expanded);
    ComPtr<ITLXTaskPanelGroup> group;
    panel->FindGroup(1, &group);
    panel->ExpandGroup(group.Get(), 0);
    window->Paint();
    const std::vector<COLORREF> collapsed = block(captionLeft + 8);
    EXPECT_NE(collapsed, expanded);
    EXPECT_NE(collapsed, plain);
}

// A property change reads the margins and the spacing from the skin again, over what
// SetMargins stored.
TEST_P(HostedPanel, PropertyChangesReadTheMarginsAgain) {
    panel->SetMargins(1, 2, 3, 4, 5);
    SkinRect margins{};
    panel->GetMargins(&margins);
    EXPECT_EQ(margins.left, 1);
    EXPECT_EQ(margins.bottom, 4);
    EXPECT_EQ(Notify(TLXSM_PROPCHANGEDNOTIFY, 0), VARIANT_FALSE);
    panel->GetMargins(&margins);
    EXPECT_EQ(margins.left, 10);
    EXPECT_EQ(margins.top, 10);
    EXPECT_EQ(margins.right, 10);
    EXPECT_EQ(margins.bottom, 10);
    ASSERT_TRUE(window->SetProperty(placed, L"BackgroundTopMargin", L"7"));
    Notify(TLXSM_PROPCHANGEDNOTIFY, 0);
    panel->GetMargins(&margins);
    EXPECT_EQ(margins.top, 7);
    EXPECT_EQ(margins.left, 10);
}

// Extreme lengths from the skin leave the items in order, one below the other. Extreme
// sizes from an application are kept as given (mended: they came back cut to 16 bits); the
// layout ends what lies beyond the 32-bit range at its edge, so that no rectangle is
// inverted and none starts above the one before it. The panel paints all along.
TEST_P(HostedPanel, ExtremeNumbersKeepTheItemsInOrder) {
    ASSERT_TRUE(window->SetProperty(placed, L"ItemItemHeight", L"2147483647"));
    ASSERT_TRUE(window->SetProperty(placed, L"ItemItemSpace", L"2147483647"));
    ASSERT_TRUE(window->SetProperty(placed, L"GroupCaptionHeight", L"2147483647"));
    Build(2, 3);
    const auto rects = [&] {
        std::vector<SkinRect> found;
        for (int id : {101, 102, 103}) {
            ComPtr<ITLXTaskPanelGroupItem> item;
            panel->FindItem(id, &item);
            SkinRect rect{};
            ComPtr<ITLXTaskPanelItem> base;
            item.As(&base);
            base->GetHitTestRect(&rect);
            found.push_back(rect);
        }
        return found;
    };
    const auto strictlyInOrder = [](const std::vector<SkinRect>& v) {
        return v[0].top < v[1].top && v[1].top < v[2].top && v[2].bottom > v[2].top;
    };
    const auto neverBackwards = [](const std::vector<SkinRect>& v) {
        bool ordered = true;
        for (size_t i = 0; i < v.size(); ++i) {
            ordered &= v[i].bottom >= v[i].top && v[i].right >= v[i].left;
            ordered &= i == 0 || v[i].top >= v[i - 1].top;
        }
        return ordered;
    };
    EXPECT_TRUE(strictlyInOrder(rects()));
    window->Paint();

    ComPtr<ITLXTaskPanelGroupItem> first;
    panel->FindItem(101, &first);
    first->SetSize(SkinSize{INT_MAX, INT_MAX}, VARIANT_FALSE);
    SkinSize size{};
    first->GetSize(&size);
    EXPECT_EQ(size.cx, INT_MAX);
    EXPECT_EQ(size.cy, INT_MAX);
    EXPECT_TRUE(neverBackwards(rects()));
    window->Paint();

    panel->SetItemLayout(TLXTASKITEM_LAYOUT_LINK);  // the icon grid
    panel->SetIconSize(SkinSize{INT_MAX, INT_MAX});
    EXPECT_TRUE(neverBackwards(rects()));
    window->Paint();

    SkinRect placedAt{};
    first->OnReposition(SkinRect{0, INT_MAX, 100, INT_MAX}, &placedAt);
    EXPECT_GE(placedAt.bottom, placedAt.top);
    first->SetItemRect(&placedAt);
    window->Paint();
    SkinRect anywhere{INT_MIN, INT_MIN + 1, INT_MAX - 1, INT_MAX};
    first->SetItemRect(&anywhere);
    SkinRect back{};
    first->GetItemRect(&back);
    EXPECT_EQ(back.left, INT_MIN);
    EXPECT_EQ(back.top, INT_MIN + 1);
    EXPECT_EQ(back.right, INT_MAX - 1);
    EXPECT_EQ(back.bottom, INT_MAX);
    IdAt(150, kFirstItemTop + 5);
    window->Paint();

    ComPtr<ITLXTaskPanelItem> base;
    first.As(&base);
    HDC screen = ::GetDC(nullptr);
    base->SetTextRect(reinterpret_cast<hyper>(screen), SkinRect{0, INT_MIN, 100, INT_MAX}, DT_VCENTER | DT_SINGLELINE);
    ::ReleaseDC(nullptr, screen);
    SkinRect text{};
    base->GetTextRect(&text);
    EXPECT_GT(text.bottom - text.top, 0);
    EXPECT_LT(text.bottom - text.top, 100);
    EXPECT_LT(std::abs(text.top), 100);
}

// A group expanded or collapsed through the panel is laid out with the groups that moved left
// where they were until AnimateGroups brings them there, also when the bar shows or hides on
// the way (mended: fitting the scroll range laid the panel out again in a way that let every
// group jump). Hit testing uses the new places at once.
TEST_P(HostedPanel, ExpandingLeavesMovedGroupsDirtyUntilAnimated) {
    Build(3, 6);  // 596 of content in a panel 300 high: the bar shows
    panel->Reposition(0);
    VARIANT_BOOL dirty = 5;
    panel->IsDirty(&dirty);
    ASSERT_EQ(dirty, 0);
    ComPtr<ITLXTaskPanelGroup> first;
    ComPtr<ITLXTaskPanelGroup> second;
    ComPtr<ITLXTaskPanelGroup> third;
    panel->FindGroup(1, &first);
    panel->FindGroup(2, &second);
    panel->FindGroup(3, &third);
    const auto captionTop = [&] {
        SkinRect rect{};
        third->GetHitTestRect(&rect);  // the group's current caption
        return rect.top;
    };
    const LONG start = captionTop();
    constexpr int kGroupPitch = 28 + 6 * kItemPitch + 12;
    ASSERT_EQ(start, kCaptionTop + 2 * kGroupPitch);

    panel->ExpandGroup(first.Get(), 0);  // 440 of content: the bar stays
    panel->IsDirty(&dirty);
    EXPECT_EQ(dirty, 1);
    EXPECT_EQ(captionTop(), start);
    EXPECT_EQ(IdAt(150, start - 6 * kItemPitch + 5), 3);
    panel->ExpandGroup(second.Get(), 0);  // 284: the bar hides and the panel widens
    panel->IsDirty(&dirty);
    EXPECT_EQ(dirty, 1);
    EXPECT_EQ(captionTop(), start);
    const int target = kCaptionTop + 2 * (28 + 12);
    EXPECT_EQ(IdAt(kPanel.right - 10 - 8, target + 5), 3) << "laid out without the bar";

    int steps = 0;
    VARIANT_BOOL stepped = VARIANT_TRUE;
    while (stepped != 0 && steps < 1000) {
        ASSERT_EQ(panel->AnimateGroups(VARIANT_TRUE, &stepped), S_OK);
        ++steps;
    }
    EXPECT_GT(steps, 2);
    EXPECT_EQ(captionTop(), target);
    panel->IsDirty(&dirty);
    EXPECT_EQ(dirty, 0);
    panel->AnimateGroups(0, &stepped);
    EXPECT_EQ(stepped, 1) << "every group is stepped without the check";
}

// Scrolled to the end, the position follows the bar's own limit, nMax - nPage + 1, as the
// content shrinks (mended: it was set one short of it), and stays where it is while it is
// within it.
TEST_P(HostedPanel, ScrollPositionFollowsTheBarsLimit) {
    Build(3, 6);
    constexpr int kContent = 10 + 3 * 28 + 18 * kItemPitch + 2 * 12 + 10;
    Notify(TLXMsgID(0), 2945, SB_BOTTOM, INT_MAX);
    EXPECT_EQ(BarPos(), kContent - 300 + 1);
    ComPtr<ITLXTaskPanelGroup> third;
    panel->FindGroup(3, &third);
    third->RemoveItem(306);
    SHORT height = 0;
    panel->GetClientHeight(&height);  // a read lays the panel out
    int limit = 0;
    Bar()->GetScrollLimit(&limit);
    EXPECT_EQ(limit, kContent - kItemPitch - 300 + 1);
    EXPECT_EQ(BarPos(), limit);
    Notify(TLXMsgID(0), 2945, SB_TOP, 100);
    const int position = BarPos();
    third->RemoveItem(305);
    panel->GetClientHeight(&height);
    EXPECT_EQ(BarPos(), position);
    EXPECT_EQ(IdAt(150, kFirstItemTop - position + 5), 101);
}

// What a host or an application can read of a panel after a run of changes.
struct Reading {
    std::vector<long long> values;
};

::testing::AssertionResult Same(const Reading& a, const Reading& b) {
    if (a.values.size() != b.values.size()) {
        return ::testing::AssertionFailure() << a.values.size() << " readings against " << b.values.size();
    }
    for (size_t i = 0; i < a.values.size(); ++i) {
        if (a.values[i] != b.values[i]) {
            return ::testing::AssertionFailure()
                   << "reading " << i << ": " << a.values[i] << " against " << b.values[i];
        }
    }
    return ::testing::AssertionSuccess();
}

Reading Read(ITLXTaskPanel* panel, ITLXScrollBar* bar) {
    Reading r;
    SHORT height = 0;
    panel->GetClientHeight(&height);
    r.values.push_back(height);
    VARIANT_BOOL dirty = 0;
    panel->IsDirty(&dirty);
    r.values.push_back(dirty);
    SHORT groups = 0;
    panel->GetGroupCount(&groups);
    for (short g = 0; g < groups; ++g) {
        ComPtr<ITLXTaskPanelGroup> group;
        panel->GetAt(g, &group);
        SkinRect rect{};
        group->GetHitTestRect(&rect);
        r.values.insert(r.values.end(), {rect.left, rect.top, rect.right, rect.bottom});
    }
    for (LONG id = 100; id < 400; ++id) {
        ComPtr<ITLXTaskPanelGroupItem> item;
        panel->FindItem(id, &item);
        if (item) {
            SkinRect hit{};
            SkinRect rect{};
            item->GetHitTestRect(&hit);
            item->GetItemRect(&rect);
            r.values.insert(r.values.end(), {id, hit.top, hit.bottom, rect.left, rect.top, rect.right, rect.bottom});
        }
    }
    for (int y = kPanel.top; y < kPanel.bottom; y += 7) {
        ComPtr<ITLXTaskPanelItem> item;
        panel->HitTestItem(SkinPoint{kPanel.right - 20, y}, VARIANT_TRUE, &item);
        LONG id = -1;
        if (item) {
            item->GetID(&id);
        }
        r.values.push_back(id);
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    VARIANT_BOOL done = VARIANT_FALSE;
    bar->GetScrollInfo(&info, SIF_RANGE | SIF_PAGE | SIF_POS, &done);
    VARIANT_BOOL shown = VARIANT_FALSE;
    bar->IsVisible(&shown);
    r.values.insert(r.values.end(), {info.nMax, info.nPage, info.nPos, shown});
    return r;
}

// A panel that shrinks until the bar hides sets the bar's position to 0, and one that grows
// again shows the bar at 0: nothing brings back the place that was scrolled to. Read while
// the bar is hidden or only when it shows again.
TEST_P(HostedPanel, HiddenBarStartsAtTheTopWhenItShowsAgain) {
    for (const bool readWhileHidden : {true, false}) {
        SCOPED_TRACE(readWhileHidden ? "read while hidden" : "read only at the end");
        if (!readWhileHidden) {  // a new panel
            panel.Reset();
            window->Remove(placed);
            quill::host::PlaceOptions options;
            options.scrollBar = true;
            placed = window->Place(CLSID_TLXTaskPanel, kPanel, options);
            panel = placed.As<ITLXTaskPanel>();
            ASSERT_TRUE(panel);
        }
        Build(3, 6);
        Notify(TLXMsgID(0), 2945, SB_BOTTOM, INT_MAX);
        ASSERT_GT(BarPos(), 100);
        ComPtr<ITLXTaskPanelGroup> first;
        ComPtr<ITLXTaskPanelGroup> second;
        panel->FindGroup(1, &first);
        panel->FindGroup(2, &second);
        panel->ExpandGroup(first.Get(), 0);
        panel->ExpandGroup(second.Get(), 0);  // 10 + 3 * 28 + 6 * 26 + 2 * 12 + 10 = 284 < 300
        if (readWhileHidden) {
            VARIANT_BOOL shown = VARIANT_TRUE;
            Bar()->IsVisible(&shown);
            EXPECT_EQ(shown, 0);
            EXPECT_EQ(BarPos(), 0);
        }
        panel->ExpandGroup(first.Get(), kTrue);
        SHORT height = 0;
        panel->GetClientHeight(&height);
        VARIANT_BOOL shown = 0;
        Bar()->IsVisible(&shown);
        EXPECT_EQ(shown, VARIANT_TRUE);
        EXPECT_EQ(BarPos(), 0);
        EXPECT_EQ(IdAt(150, kFirstItemTop + 5), 101);
    }
}

// The layout waits until it is read, yet every read answers as if each change had laid the
// panel out at once: a panel read after every change and one read only at the end agree at
// every step, on the panel, its groups and items, and its scroll bar. The runs scroll, make
// the bar hide and show again by collapsing and expanding, grow and shrink the content while
// scrolled to the end, lock the panel around changes, and leave groups waiting to animate.
TEST_P(HostedPanel, ReadingBetweenChangesChangesNothing) {
    using Change = void (*)(ITLXTaskPanel*);
    static const auto add = [](ITLXTaskPanel* p, LONG g, LONG id) {
        ComPtr<ITLXTaskPanelGroup> found;
        p->FindGroup(g, &found);
        ComPtr<ITLXTaskPanelGroupItem> item;
        found->AddTextItem(id, Text(L"Added"), &item);
    };
    static const auto expand = [](ITLXTaskPanel* p, LONG g, VARIANT_BOOL state) {
        ComPtr<ITLXTaskPanelGroup> found;
        p->FindGroup(g, &found);
        p->ExpandGroup(found.Get(), state);
    };
    static const auto scroll = [](ITLXTaskPanel* p, hyper code, hyper amount) {
        TLXNotify notify{};
        notify.eWinMsgId = 2945;
        notify.lParam1 = code;
        notify.lParam2 = amount;
        VARIANT_BOOL handled = VARIANT_FALSE;
        p->EventNotify(&notify, &handled);
    };
    static const auto lock = [](ITLXTaskPanel* p, VARIANT_BOOL state) { p->SetLockRedraw(state); };
    // The panel starts 362 high in 300, scrolled one line down.
    const std::vector<std::vector<Change>> runs = {
        {
            [](ITLXTaskPanel* p) { add(p, 1, 110); },
            [](ITLXTaskPanel* p) { add(p, 2, 210); },
            [](ITLXTaskPanel* p) { expand(p, 1, 0); },  // the bar hides
            [](ITLXTaskPanel* p) { add(p, 3, 310); },
            [](ITLXTaskPanel* p) {
                ComPtr<ITLXTaskPanelGroupItem> item;
                p->FindItem(201, &item);
                item->SetSize(SkinSize{60, 90}, 0);  // the bar shows again
            },
            [](ITLXTaskPanel* p) {
                ComPtr<ITLXTaskPanelGroup> found;
                p->FindGroup(2, &found);
                found->SetCaptionText(Text(L"Renamed"));
            },
            [](ITLXTaskPanel* p) {
                VARIANT_BOOL stepped = 0;
                p->AnimateGroups(VARIANT_TRUE, &stepped);
            },
            [](ITLXTaskPanel* p) { expand(p, 1, VARIANT_TRUE); },
            [](ITLXTaskPanel* p) {
                ComPtr<ITLXTaskPanelGroup> found;
                p->FindGroup(3, &found);
                found->RemoveItem(301);
            },
            [](ITLXTaskPanel* p) { p->SetItemLayout(TLXTASKITEM_LAYOUT_CONTROL); },
            [](ITLXTaskPanel* p) { add(p, 1, 111); },
        },
        {
            [](ITLXTaskPanel* p) { scroll(p, SB_BOTTOM, 1000); },
            [](ITLXTaskPanel* p) { add(p, 1, 110); },              // 388: the end moves away
            [](ITLXTaskPanel* p) { expand(p, 1, 0); },             // 284: the bar hides at 0
            [](ITLXTaskPanel* p) { expand(p, 1, VARIANT_TRUE); },  // and shows at 0
            [](ITLXTaskPanel* p) { scroll(p, SB_LINEDOWN, 0); },
            [](ITLXTaskPanel* p) { scroll(p, SB_LINEDOWN, 0); },
            [](ITLXTaskPanel* p) { add(p, 2, 210); },
            [](ITLXTaskPanel* p) { add(p, 3, 310); },
            [](ITLXTaskPanel* p) { scroll(p, SB_BOTTOM, 1000); },
            [](ITLXTaskPanel* p) { expand(p, 2, 0); },  // 336: the position meets the new limit
            [](ITLXTaskPanel* p) { expand(p, 3, 0); },  // 232: hidden
            [](ITLXTaskPanel* p) { expand(p, 3, VARIANT_TRUE); },
            [](ITLXTaskPanel* p) { expand(p, 2, VARIANT_TRUE); },
            [](ITLXTaskPanel* p) { add(p, 2, 211); },
            [](ITLXTaskPanel* p) { scroll(p, SB_PAGEDOWN, 0); },
            [](ITLXTaskPanel* p) {
                ComPtr<ITLXTaskPanelGroup> found;
                p->FindGroup(1, &found);
                found->RemoveItem(110);
            },
            [](ITLXTaskPanel* p) { expand(p, 1, 0); },
            [](ITLXTaskPanel* p) { add(p, 1, 112); },
            [](ITLXTaskPanel* p) { expand(p, 1, VARIANT_TRUE); },
        },
        {
            [](ITLXTaskPanel* p) { scroll(p, SB_LINEDOWN, 0); },
            [](ITLXTaskPanel* p) { add(p, 2, 210); },
            [](ITLXTaskPanel* p) { lock(p, VARIANT_TRUE); },
            [](ITLXTaskPanel* p) { expand(p, 1, 0); },
            [](ITLXTaskPanel* p) { add(p, 3, 310); },
            [](ITLXTaskPanel* p) { expand(p, 1, VARIANT_TRUE); },
            [](ITLXTaskPanel* p) { lock(p, 0); },
            [](ITLXTaskPanel* p) { scroll(p, SB_BOTTOM, 1000); },
            [](ITLXTaskPanel* p) { lock(p, VARIANT_TRUE); },
            [](ITLXTaskPanel* p) { expand(p, 1, 0); },
            [](ITLXTaskPanel* p) { expand(p, 2, 0); },
            [](ITLXTaskPanel* p) { lock(p, 0); },  // hidden at the unlock
            [](ITLXTaskPanel* p) { expand(p, 2, VARIANT_TRUE); },
            [](ITLXTaskPanel* p) { expand(p, 1, VARIANT_TRUE); },
            [](ITLXTaskPanel* p) { scroll(p, SB_LINEDOWN, 0); },
        },
    };
    const auto build = [&](ITLXTaskPanel* p) {
        for (LONG g = 1; g <= 3; ++g) {
            ComPtr<ITLXTaskPanelGroup> made;
            p->AddGroup(g, 0, &made);
            for (LONG i = 1; i <= 3; ++i) {
                ComPtr<ITLXTaskPanelGroupItem> item;
                made->AddTextItem(g * 100 + i, Text(L"Item"), &item);
            }
        }
    };
    for (size_t run = 0; run < runs.size(); ++run) {
        const std::vector<Change>& changes = runs[run];
        // Read after every change; scrolled a little on the way.
        quill::host::PlaceOptions options;
        options.scrollBar = true;
        quill::host::Placed each = window->Place(CLSID_TLXTaskPanel, kPanel, options);
        ComPtr<ITLXTaskPanel> stepped = each.As<ITLXTaskPanel>();
        ASSERT_TRUE(stepped);
        ComPtr<ISkinObjResBase> eachChild;
        each.Control()->GetSubObject(0, &eachChild);
        ComPtr<ITLXScrollBar> eachBar;
        eachChild.As(&eachBar);
        build(stepped.Get());
        Read(stepped.Get(), eachBar.Get());
        scroll(stepped.Get(), SB_LINEDOWN, 0);
        std::vector<Reading> stepwise{Read(stepped.Get(), eachBar.Get())};
        for (Change change : changes) {
            change(stepped.Get());
            stepwise.push_back(Read(stepped.Get(), eachBar.Get()));
        }
        stepped.Reset();
        window->Remove(each);
        // Read only once, after the first k changes.
        for (size_t k = 0; k <= changes.size(); ++k) {
            quill::host::Placed other = window->Place(CLSID_TLXTaskPanel, kPanel, options);
            ComPtr<ITLXTaskPanel> fresh = other.As<ITLXTaskPanel>();
            ASSERT_TRUE(fresh);
            build(fresh.Get());
            scroll(fresh.Get(), SB_LINEDOWN, 0);
            for (size_t i = 0; i < k; ++i) {
                changes[i](fresh.Get());
            }
            ComPtr<ISkinObjResBase> child;
            other.Control()->GetSubObject(0, &child);
            ComPtr<ITLXScrollBar> bar;
            child.As(&bar);
            EXPECT_TRUE(Same(Read(fresh.Get(), bar.Get()), stepwise[k]))
                << "run " << run << " after " << k << " changes";
            fresh.Reset();
            window->Remove(other);
        }
    }
}

// A resource manager whose skin import answers as it is told.
class ImportingRes final : public NotImpl_ITLXRes<> {
public:
    explicit ImportingRes(HRESULT answer) : m_answer(answer) {}
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = iid == IID_IUnknown || iid == IID_IDispatch || iid == __uuidof(ITLXRes) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }
    STDMETHODIMP ImportSkin(hyper, LONG resource, BSTR type, hyper, ITLXControlBase**) override {
        resourceAsked = resource;
        typeAsked = type ? type : L"";
        return m_answer;
    }
    LONG resourceAsked = 0;
    std::wstring typeAsked;

private:
    HRESULT m_answer;
};

// The designer's questions and the host messages the panel leaves alone, with the answer
// each leaves: its own cursor and icon, its names, FALSE where the host asks whether it
// drags or tabs, and the skin import reported as handled only when the host imported it.
TEST_P(HostedPanel, AnswersTheHostsQuestions) {
    HCURSOR cursor = nullptr;
    EXPECT_EQ(Notify(TLXSM_GETDRAGCURSOR, 0, reinterpret_cast<hyper>(&cursor)), VARIANT_TRUE);
    EXPECT_NE(cursor, nullptr);
    for (int size : {16, 32}) {
        HICON icon = nullptr;
        EXPECT_EQ(Notify(TLXSM_GETCONTROLICON, 0, size, size, reinterpret_cast<hyper>(&icon)), VARIANT_TRUE);
        ICONINFO info{};
        ASSERT_TRUE(icon != nullptr && ::GetIconInfo(icon, &info)) << size;
        BITMAP mask{};
        ::GetObjectW(info.hbmMask, sizeof(mask), &mask);
        EXPECT_EQ(mask.bmWidth, size);
        ::DeleteObject(info.hbmMask);
        ::DeleteObject(info.hbmColor);
        ::DestroyIcon(icon);
    }
    const wchar_t* author[4] = {};
    EXPECT_EQ(Notify(TLXSM_GETAUTHORINFO, 0, reinterpret_cast<hyper>(author)), VARIANT_TRUE);
    EXPECT_STREQ(author[3], L"1.0.0");
    const wchar_t* name = nullptr;
    EXPECT_EQ(Notify(TLXSM_GETCONTROLTYPENAME, 0, reinterpret_cast<hyper>(&name)), VARIANT_TRUE);
    EXPECT_STREQ(name, L"TaskPanel");
    EXPECT_EQ(Notify(TLXSM_GETCATEGORYNAME, 0, reinterpret_cast<hyper>(&name)), VARIANT_TRUE);
    EXPECT_STREQ(name, L"QuillControls");
    VARIANT_BOOL first = VARIANT_TRUE;
    VARIANT_BOOL second = VARIANT_TRUE;
    EXPECT_EQ(Notify(TLXSM_ISDRAGABLED, 0, reinterpret_cast<hyper>(&first)), VARIANT_TRUE);
    EXPECT_EQ(first, VARIANT_FALSE);
    first = VARIANT_TRUE;
    EXPECT_EQ(Notify(TLXSM_GETTABINFO, 0, reinterpret_cast<hyper>(&first), reinterpret_cast<hyper>(&second)),
              VARIANT_TRUE);
    EXPECT_EQ(first, VARIANT_FALSE);
    EXPECT_EQ(second, VARIANT_FALSE);
    first = VARIANT_TRUE;
    EXPECT_EQ(Notify(TLXSM_SETFOCUS, 0, reinterpret_cast<hyper>(&first), 0, 0, VARIANT_TRUE), VARIANT_FALSE);
    EXPECT_EQ(first, VARIANT_FALSE);
    EXPECT_EQ(Notify(TLXSM_DESTROYBMPPERPIXEL, 0), VARIANT_TRUE);
    for (TLXMsgID left : {TLXSM_LBUTTONDOWN, TLXSM_LBUTTONUP, TLXSM_MOUSEMOVE, TLXSM_MOUSELEAVE, TLXSM_TIMER,
                          TLXSM_CALLPROP, TLXSM_ACCESSCONFIGED}) {
        EXPECT_EQ(Notify(left, 0, 0, 0, 0, VARIANT_TRUE), VARIANT_FALSE) << left;
    }
    for (HRESULT answer : {S_OK, S_FALSE, E_FAIL}) {
        ImportingRes resources(answer);
        ITLXControlBase* imported = nullptr;
        const VARIANT_BOOL handled =
            Notify(TLXSM_IMPORTCONFIG, 0, reinterpret_cast<hyper>(static_cast<ITLXRes*>(&resources)), 0,
                   reinterpret_cast<hyper>(&imported), answer == S_OK ? VARIANT_FALSE : VARIANT_TRUE);
        EXPECT_EQ(handled, answer == S_OK ? VARIANT_TRUE : VARIANT_FALSE) << std::hex << answer;
        EXPECT_EQ(resources.resourceAsked, 1020);
        EXPECT_EQ(resources.typeAsked, L"UIFILES");
    }
}

// In the designer an empty panel shows a group in each state.
TEST(HostedPanelDesign, SampleContent) {
    quill::host::Host host;
    ASSERT_EQ(host.Status(), S_OK);
    host.SetDesignMode(true);
    auto window = host.NewWindow(480, 440);
    quill::host::Placed placed = window->Place(CLSID_TLXTaskPanel, kPanel);
    ComPtr<ITLXTaskPanel> panel = placed.As<ITLXTaskPanel>();
    ASSERT_TRUE(panel);
    SHORT count = 0;
    panel->GetGroupCount(&count);
    ASSERT_EQ(count, 5);
    const wchar_t* captions[] = {L"normal", L"Disable", L"Hot", L"Press", L"Focus"};
    for (short i = 0; i < 5; ++i) {
        ComPtr<ITLXTaskPanelGroup> group;
        panel->GetAt(i, &group);
        LONG id = -1;
        group->GetID(&id);
        EXPECT_EQ(id, i);
        BSTR caption = nullptr;
        group->GetCaption(&caption);
        EXPECT_STREQ(caption, captions[i]);
        ::SysFreeString(caption);
    }
    // A property change adds nothing to a panel that has groups.
    TLXNotify changed{};
    changed.eTlxMsgId = TLXSM_PROPCHANGEDNOTIFY;
    VARIANT_BOOL handled = VARIANT_TRUE;
    placed.Control()->EventNotify(&changed, &handled);
    EXPECT_EQ(handled, VARIANT_FALSE);
    panel->GetGroupCount(&count);
    EXPECT_EQ(count, 5);
    // The first group's items all have ID 0: the first of them is found.
    ComPtr<ITLXTaskPanelGroupItem> first;
    panel->FindItem(0, &first);
    ASSERT_TRUE(first);
    BSTR caption = nullptr;
    first->GetCaption(&caption);
    EXPECT_STREQ(caption, L"Text Item 1");
    ::SysFreeString(caption);
    panel.Reset();
    placed = quill::host::Placed();
    window.reset();
}

INSTANTIATE_TEST_SUITE_P(BothPaths, HostedPanel, ::testing::Values(PaintPath::DeviceContext, PaintPath::RenderSurface),
                         [](const auto& info) {
                             return std::string(info.param == PaintPath::DeviceContext ? "DeviceContext"
                                                                                       : "RenderSurface");
                         });

}  // namespace
