// The task panel in the stand-in host, through the DLL: a real window, the default skin, a
// scroll bar, the panel away from the window's origin, both painting paths.
#include <windows.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <climits>

#include <cstdlib>
#include <string>
#include <vector>

#include "QuillAll.h"
#include "host.h"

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
