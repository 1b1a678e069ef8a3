// The tree control's answers to the host's messages: scroll-bar notifications from its own bar
// and from others, presses outside it, the scroll bar's side and width from the saved
// properties, and the design sample.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "core/real_control.h"
#include "core/resources.h"
#include "host_fixture.h"
#include "props/property.h"

namespace quill::tree::testing {
namespace {

constexpr LONG kScrollBarNotify = 2945;

class TreeMessages : public HostTree {
protected:
    // A window message as the host passes it on to a control that subscribed to it.
    bool SendWindow(LONG message, hyper p1, hyper p2, hyper p3 = 0) {
        TLXNotify notify{};
        notify.eWinMsgId = message;
        notify.lParam1 = p1;
        notify.lParam2 = p2;
        notify.lParam3 = p3;
        VARIANT_BOOL handled = VARIANT_FALSE;
        EXPECT_EQ(placed.Control()->EventNotify(&notify, &handled), S_OK);
        return handled != VARIANT_FALSE;
    }
    ComPtr<ITLXScrollBar> Bar(const quill::host::Placed& control) {
        ComPtr<ISkinObjResBase> child;
        ComPtr<ITLXScrollBar> bar;
        if (SUCCEEDED(control.Control()->GetSubObject(0, &child)) && child) {
            child.As(&bar);
        }
        return bar;
    }
    static RECT RectOf(IUnknown* object) {
        ComPtr<ISkinObjResBase> base;
        ComPtr<ITLXRect> rect;
        SkinRect r{};
        if (SUCCEEDED(object->QueryInterface(IID_PPV_ARGS(&base))) && SUCCEEDED(base->GetRect(&rect)) && rect) {
            rect->GetRectStruct(&r);
        }
        return RECT{r.left, r.top, r.right, r.bottom};
    }
};

TEST_P(TreeMessages, OnlyTheTreesOwnScrollBarScrollsIt) {
    const std::vector<hyper> rows = AddRows(30);
    window->Paint();
    const ComPtr<ITLXScrollBar> bar = Bar(placed);
    ASSERT_TRUE(bar);
    const quill::host::Placed stranger = window->AddScrollBar(window->AddForm(L"Other", RECT{400, 100, 500, 300}));
    ASSERT_TRUE(stranger);
    const hyper strangerBar = reinterpret_cast<hyper>(stranger.As<ITLXScrollBar>().Get());
    EXPECT_FALSE(SendWindow(kScrollBarNotify, SB_LINEDOWN, 0, strangerBar));
    EXPECT_EQ(At(150, RowY(0)), rows[0]) << "another bar's notification is ignored";
    EXPECT_FALSE(SendWindow(kScrollBarNotify, SB_LINEDOWN, 0, reinterpret_cast<hyper>(bar.Get())))
        << "not reported as handled";
    EXPECT_EQ(At(150, RowY(0)), rows[1]);
}

TEST_P(TreeMessages, APressOutsideTheControlIsTakenButNotSeen) {
    const std::vector<hyper> rows = AddRows(3);
    window->Paint();
    window->ClearMessages();
    const hyper outside = MAKELPARAM(50, RowY(1));
    EXPECT_TRUE(SendWindow(WM_LBUTTONDOWN, MK_LBUTTON, outside));
    hyper selected = 0;
    tree->GetSelectedItem(&selected);
    EXPECT_EQ(selected, 0);
    EXPECT_TRUE(Sent(TLXTREE_LBUTTONDOWN).empty());
    EXPECT_TRUE(SendWindow(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(150, RowY(1))));
    tree->GetSelectedItem(&selected);
    EXPECT_EQ(selected, rows[1]);
}

// A second tree placed from saved properties: the bar docks on the side and at the width they
// name, and the rows start beside it.
TEST_P(TreeMessages, TheScrollBarDocksOnTheSavedSideAtTheSavedWidth) {
    std::wstring text = window->SaveProperties(placed);
    for (const auto& [key, value] :
         {std::pair{L"ScrollBarInfoLeftScroll", L"1"}, std::pair{L"ScrollBarInfoScrollSize", L"24"}}) {
        const std::wstring attribute = std::wstring(key) + L"=\"";
        const std::size_t at = text.find(attribute);
        ASSERT_NE(at, std::wstring::npos) << text;
        const std::size_t start = at + attribute.size();
        text.replace(start, text.find(L'"', start) - start, value);
    }
    quill::host::PlaceOptions options;
    options.scrollBar = true;
    options.savedProperties = &text;
    constexpr RECT kSecond{340, 100, 540, 300};
    quill::host::Placed second = window->Place(CLSID_TLXSimpleTree, kSecond, options);
    ASSERT_TRUE(second);
    const ComPtr<ITLXSimpleTree> other = second.As<ITLXSimpleTree>();
    std::vector<hyper> rows;
    for (int i = 0; i < 30; ++i) {
        hyper node = 0;
        BSTR name = ::SysAllocString(L"row");
        other->AppendChild(0, name, VARIANT_FALSE, &node);
        ::SysFreeString(name);
        rows.push_back(node);
    }
    window->Paint();
    const ComPtr<ITLXScrollBar> bar = Bar(second);
    ASSERT_TRUE(bar);
    const RECT rect = RectOf(bar.Get());
    EXPECT_EQ(rect.left, kSecond.left);
    EXPECT_EQ(rect.right, kSecond.left + 24);
    hyper found = 0;
    // A first-level row starts one indent right of the client, which starts right of the bar.
    other->HitTest(kSecond.left + 24 + 16, RowY(0), &found);
    EXPECT_EQ(found, rows[0]);
    other->HitTest(kSecond.left + 24 + 15, RowY(0), &found);
    EXPECT_EQ(found, 0);
    EXPECT_EQ(RectOf(Bar(placed).Get()).left, kPlace.right - 16) << "by default on the right, 16 wide";
    window->Remove(second);
}

// A checked node that a delete takes is reported while it can still be read: its handler
// gets its data and texts (it used to get S_FALSE), may delete more, and cannot change or
// delete the node it is told about, which is already out of the tree.
TEST_P(TreeMessages, ADeletedCheckedNodeIsReadableInItsOwnCheckNotification) {
    const hyper a = Add(0, L"a");
    const hyper b = Add(a, L"b");
    const hyper c = Add(0, L"c");
    for (const auto& [node, data] : {std::pair{a, 1}, {b, 2}, {c, 3}}) {
        VARIANT_BOOL done = VARIANT_FALSE;
        tree->SetItemData(node, data, &done);
        ASSERT_EQ(tree->CheckItem(node, VARIANT_TRUE), S_OK);
    }
    struct Seen {
        hyper node;
        HRESULT dataResult;
        hyper data;
        std::wstring text;
        hyper parent;
        HRESULT deleteResult;
    };
    std::vector<Seen> seen;
    {
        const WindowTap tap(window->Hwnd(), TLXTREE_CHECKITEM, [&](WPARAM wParam, LPARAM) {
            Seen entry{static_cast<hyper>(wParam), E_FAIL, 0, L"", 0, E_FAIL};
            entry.dataResult = tree->GetItemData(entry.node, &entry.data);
            BSTR text = nullptr;
            if (tree->GetItemText(entry.node, &text) == S_OK && text != nullptr) {
                entry.text = text;
            }
            ::SysFreeString(text);
            tree->GetParentItem(entry.node, &entry.parent);
            VARIANT_BOOL done = VARIANT_FALSE;
            entry.deleteResult = tree->DeleteItem(entry.node, VARIANT_TRUE, &done);
            seen.push_back(entry);
            if (entry.node == b) {
                tree->DeleteItem(c, VARIANT_TRUE, &done);  // another checked node, reported inside
            }
        });
        VARIANT_BOOL done = VARIANT_FALSE;
        ASSERT_EQ(tree->DeleteItem(a, VARIANT_TRUE, &done), S_OK);
    }
    ASSERT_EQ(seen.size(), 3u);
    // A first-level node is its own parent item.
    const Seen expected[] = {
        {b, S_OK, 2, L"b", a, S_FALSE}, {c, S_OK, 3, L"c", c, S_FALSE}, {a, S_OK, 1, L"a", a, S_FALSE}};
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(seen[i].node, expected[i].node);
        EXPECT_EQ(seen[i].dataResult, expected[i].dataResult);
        EXPECT_EQ(seen[i].data, expected[i].data);
        EXPECT_EQ(seen[i].text, expected[i].text);
        EXPECT_EQ(seen[i].parent, expected[i].parent);
        EXPECT_EQ(seen[i].deleteResult, expected[i].deleteResult);
    }
    // Once reported, the handles are stale like any other.
    BSTR text = nullptr;
    EXPECT_EQ(tree->GetItemText(b, &text), S_FALSE);
    short count = 9;
    tree->GetItemCount(&count);
    EXPECT_EQ(count, 0);
    tree->GetCheckItemCount(&count);
    EXPECT_EQ(count, 0);
}

// The tree's hooks in their orders: at its creation the keyboard hook, then the seven window
// messages; at the focus the keyboard hook and the right button's two again; at
// TLXSM_DESTROYING the seven in their own order, each once, then the keyboard hook, and
// nothing more when the control goes.
TEST_P(TreeMessages, HooksComeAndGoInTheTreesOrder) {
    using quill::host::HookCall;
    const auto calls = [&](std::size_t from) {
        std::vector<std::pair<HookCall::Kind, UINT>> seen;
        const auto& all = host.HookCalls();
        for (std::size_t i = from; i < all.size(); ++i) {
            seen.emplace_back(all[i].kind, all[i].message);
        }
        return seen;
    };
    using Calls = std::vector<std::pair<HookCall::Kind, UINT>>;
    host.HookCalls().clear();
    quill::host::Placed other = window->Place(CLSID_TLXSimpleTree, RECT{400, 100, 600, 300});
    ASSERT_TRUE(other);
    const Calls created = {{HookCall::RegisterKeyboard, 0},       {HookCall::Subscribe, WM_MOUSEWHEEL},
                           {HookCall::Subscribe, WM_LBUTTONUP},   {HookCall::Subscribe, WM_LBUTTONDBLCLK},
                           {HookCall::Subscribe, WM_LBUTTONDOWN}, {HookCall::Subscribe, WM_MOUSEMOVE},
                           {HookCall::Subscribe, WM_RBUTTONUP},   {HookCall::Subscribe, WM_RBUTTONDOWN}};
    EXPECT_EQ(calls(0), created);
    host.HookCalls().clear();
    TLXNotify notify{};
    notify.eTlxMsgId = TLXSM_ONSETFOCUS;
    VARIANT_BOOL handled = VARIANT_FALSE;
    ASSERT_EQ(other.Control()->EventNotify(&notify, &handled), S_OK);
    EXPECT_EQ(handled, VARIANT_TRUE);
    const Calls focused = {
        {HookCall::RegisterKeyboard, 0}, {HookCall::Subscribe, WM_RBUTTONUP}, {HookCall::Subscribe, WM_RBUTTONDOWN}};
    EXPECT_EQ(calls(0), focused);
    host.HookCalls().clear();
    notify.eTlxMsgId = TLXSM_DESTROYING;
    ASSERT_EQ(other.Control()->EventNotify(&notify, &handled), S_OK);
    const Calls destroyed = {{HookCall::Unsubscribe, WM_LBUTTONDOWN},   {HookCall::Unsubscribe, WM_LBUTTONUP},
                             {HookCall::Unsubscribe, WM_LBUTTONDBLCLK}, {HookCall::Unsubscribe, WM_MOUSEMOVE},
                             {HookCall::Unsubscribe, WM_RBUTTONUP},     {HookCall::Unsubscribe, WM_RBUTTONDOWN},
                             {HookCall::Unsubscribe, WM_MOUSEWHEEL},    {HookCall::UnregisterKeyboard, 0}};
    EXPECT_EQ(calls(0), destroyed);
    window->Remove(other);
    EXPECT_EQ(calls(destroyed.size()), Calls{}) << "nothing after TLXSM_DESTROYING";
}

QUILL_BOTH_PATHS(TreeMessages);

// The device-context path keeps its background as a bitmap until a Back property changes in
// the designer; the render surface always draws the current one.
class TreeBackCache : public HostTree {
protected:
    // The property object behind a saved key, as the designer names it in its change message.
    hyper PropertyObject(const std::wstring& key) {
        auto* resources = static_cast<quill::host::Resources*>(host.Resources());
        quill::host::RealControl* node = resources->Find(placed.Control());
        quill::host::PropertyData* data = node ? node->FindProperty(key) : nullptr;
        return reinterpret_cast<hyper>(dynamic_cast<ITLXPropBase*>(data));
    }
    COLORREF BackAt(PaintPath path) {
        window->SetPaintPath(path);
        window->Paint();
        return window->Pixel(150, 250);
    }
};

TEST_P(TreeBackCache, ADesignerChangeOfTheBackDropsTheCachedBackground) {
    constexpr wchar_t kKey[] = L"BackColor.GradientColorId";
    ASSERT_TRUE(window->SetProperty(placed, kKey, L"GuidFCBE9317E9945333BF415993F52DD729"));
    const COLORREF first = BackAt(PaintPath::DeviceContext);
    ASSERT_TRUE(window->SetProperty(placed, kKey, L"GuidC906118862605CE097C868D74A949D30"));
    const COLORREF second = BackAt(PaintPath::RenderSurface);
    ASSERT_NE(first, second);
    EXPECT_EQ(BackAt(PaintPath::DeviceContext), first) << "the cache stands until it is dropped";
    const hyper property = PropertyObject(kKey);
    ASSERT_NE(property, 0);
    EXPECT_FALSE(Send(TLXSM_PROPCHANGEDNOTIFY, property));
    EXPECT_EQ(BackAt(PaintPath::DeviceContext), second);
    ASSERT_TRUE(window->SetProperty(placed, kKey, L"GuidFCBE9317E9945333BF415993F52DD729"));
    Send(TLXSM_DESTROYBMPPERPIXEL);
    EXPECT_EQ(BackAt(PaintPath::DeviceContext), first) << "the host's per-pixel bitmaps went";
}

INSTANTIATE_TEST_SUITE_P(Cache, TreeBackCache, ::testing::Values(quill::host::PaintPath::DeviceContext), PathName);

// In design status a fresh tree shows a sample of two first-level nodes.
TEST(TreeDesign, AFreshTreeShowsTheSampleInDesignStatus) {
    quill::host::Host host;
    ASSERT_EQ(host.Status(), S_OK);
    host.SetDesignMode(true);
    auto window = host.NewWindow(640, 480);
    quill::host::Placed placed = window->Place(CLSID_TLXSimpleTree, kPlace);
    ComPtr<ITLXSimpleTree> tree = placed.As<ITLXSimpleTree>();
    ASSERT_TRUE(tree);
    // The rows as shown, each with its depth, and whether it is open.
    std::vector<std::wstring> shown;
    const auto walk = [&](auto& self, hyper parent, int depth) -> void {
        hyper node = 0;
        tree->GetChildItem(parent, &node);
        while (node != 0) {
            BSTR text = nullptr;
            tree->GetItemText(node, &text);
            VARIANT_BOOL open = VARIANT_FALSE;
            tree->IsNodeExpand(node, &open);
            shown.push_back(std::wstring(static_cast<std::size_t>(depth), L'>') + text + (open ? L"+" : L""));
            ::SysFreeString(text);
            self(self, node, depth + 1);
            hyper next = 0;
            tree->GetNextSiblingItem(node, &next);
            node = next;
        }
    };
    walk(walk, kRoot, 0);
    EXPECT_EQ(shown, (std::vector<std::wstring>{L"Tree+", L">TreeNode1+", L">>TreeNode2", L">TreeNode3", L">TreeNode4",
                                                L"Tree", L">TreeNode1"}));
    tree.Reset();
    window->Remove(placed);
}

}  // namespace
}  // namespace quill::tree::testing
