// Input and focus: hot, pressed and focused items, clicks, expansion, hit testing, the
// walk to the next item, and handlers that change the panel while it reports to them.
#include <windows.h>

#include <gtest/gtest.h>

#include "fake_owner.h"
#include "taskpanel/engine/panel.h"

namespace quill::taskpanel {
namespace {

using testing::FakeOwner;
using testing::FakeWrapper;
using testing::SentMessage;

constexpr UINT kExpand = 33358;
constexpr UINT kCollapse = 33359;
constexpr UINT kClicked = 33360;

LPARAM At(int x, int y) { return (static_cast<LPARAM>(y & 0xFFFF) << 16) | (x & 0xFFFF); }

// A panel at (10, 100) of its window: group 1 with a link (ID 5) and a text (ID 6), then a
// collapsed group 2 with a link (ID 7). Captions 25 high, items 20.
class EngineInput : public ::testing::Test {
protected:
    EngineInput() {
        panel.SetOwner(&owner);
        first = panel.AddGroup(1, -1);
        link = first->AddLinkItem(5, 0);
        text = first->AddTextItem(L"text");
        text->SetID(6);
        second = panel.AddGroup(2, -1);
        hidden = second->AddLinkItem(7, 0);
        panel.ExpandGroup(second, false);
        panel.Reposition(false);
    }
    void Send(UINT message, int x, int y) { panel.DispatchMouseMessage(message, 0, At(x, y)); }
    void Click(int x, int y) {
        Send(WM_MOUSEMOVE, x, y);
        Send(WM_LBUTTONDOWN, x, y);
        Send(WM_LBUTTONUP, x, y);
    }

    FakeOwner owner;
    CTaskPanel panel;
    CTaskPanelGroup* first;
    CTaskPanelGroupItem* link;
    CTaskPanelGroupItem* text;
    CTaskPanelGroup* second;
    CTaskPanelGroupItem* hidden;
};

// Layout: group 1 caption 100-125, link 125-145, text 145-165; group 2 caption 165-190.
TEST_F(EngineInput, HitTesting) {
    bool caption = false;
    EXPECT_EQ(panel.HitTestGroup({50, 110}, &caption), first);
    EXPECT_TRUE(caption);
    EXPECT_EQ(panel.HitTestItem({50, 110}, false), first);
    EXPECT_EQ(panel.HitTestItem({50, 130}, false), link);
    EXPECT_EQ(panel.HitTestItem({50, 150}, false), text);
    EXPECT_EQ(panel.HitTestItem({50, 170}, false), second);
    EXPECT_EQ(panel.HitTestItem({50, 195}, false), nullptr);
    RECT rect{};
    EXPECT_EQ(first->HitTest({50, 150}, &rect), text);
    EXPECT_EQ(CRect(rect), CRect(10, 145, 210, 165));
    first->SetMinimumClientHeight(100);
    panel.Reposition(false);
    EXPECT_EQ(panel.HitTestItem({50, 180}, false), nullptr);  // client area below the last item
    EXPECT_EQ(panel.HitTestItem({50, 180}, true), first);
}

TEST_F(EngineInput, HotItemFollowsTheMouse) {
    Send(WM_MOUSEMOVE, 50, 130);
    EXPECT_EQ(panel.GetHotItem(), link);
    EXPECT_EQ(link->GetItemState(), kStateHot);
    const int redraws = owner.redraws;
    Send(WM_MOUSEMOVE, 60, 131);
    EXPECT_EQ(owner.redraws, redraws);
    Send(WM_MOUSEMOVE, 50, 150);
    EXPECT_EQ(link->GetItemState(), kStateNormal);
    EXPECT_EQ(text->GetItemState(), kStateHot);
    Send(WM_MOUSEMOVE, 500, 150);  // outside the panel: ignored
    EXPECT_EQ(panel.GetHotItem(), text);
}

TEST_F(EngineInput, ClickingALink) {
    Send(WM_MOUSEMOVE, 50, 150);
    Send(WM_LBUTTONDOWN, 50, 150);  // focus the text item first
    Send(WM_LBUTTONUP, 50, 150);
    owner.messages.clear();
    Send(WM_MOUSEMOVE, 50, 130);
    Send(WM_LBUTTONDOWN, 50, 130);
    EXPECT_EQ(link->GetItemState(), kStateFocus);
    EXPECT_EQ(text->GetItemState(), kStateNormal);
    EXPECT_EQ(panel.GetPressedItem(), link);
    Send(WM_LBUTTONUP, 50, 130);
    EXPECT_EQ(owner.messages, (std::vector<SentMessage>{{kClicked, 5, 77, true}}));
    EXPECT_EQ(panel.GetPressedItem(), nullptr);
}

TEST_F(EngineInput, ReleasingElsewhereSendsNothing) {
    Send(WM_MOUSEMOVE, 50, 130);
    Send(WM_LBUTTONDOWN, 50, 130);
    Send(WM_MOUSEMOVE, 50, 150);
    Send(WM_LBUTTONUP, 50, 150);
    EXPECT_TRUE(owner.messages.empty());
    EXPECT_EQ(panel.GetPressedItem(), nullptr);
}

// A caption click: the expansion, its message, the host's resize, then one repaint.
TEST_F(EngineInput, CaptionClicksToggleTheGroup) {
    Send(WM_MOUSEMOVE, 50, 170);
    Send(WM_LBUTTONDOWN, 50, 170);
    owner.calls.clear();
    Send(WM_LBUTTONUP, 50, 170);
    EXPECT_EQ(owner.calls, (std::vector<std::string>{"message", "resize", "redraw"}));
    EXPECT_EQ(owner.messages, (std::vector<SentMessage>{{kExpand, 2, 0, false}}));
    EXPECT_TRUE(second->IsExpanded());
    EXPECT_EQ(second->GetItemState(), kStatePress);  // until the mouse leaves it
    EXPECT_EQ(owner.resizes, 1);
    Send(WM_LBUTTONDOWN, 50, 170);
    Send(WM_LBUTTONUP, 50, 170);
    EXPECT_EQ(owner.messages.back(), (SentMessage{kCollapse, 2, 0, false}));
    EXPECT_FALSE(second->IsExpanded());
    // Clicks do not ask the enabled or the expandable flags.
    second->SetExpandable(false);
    second->SetEnabled(false);
    Click(50, 170);
    EXPECT_TRUE(second->IsExpanded());
}

TEST_F(EngineInput, CoordinatesAreUnsigned) {
    owner.hostRect = CRect(32000, 40000, 34000, 42000);
    panel.Reposition(false);
    Send(WM_MOUSEMOVE, 32800, 40010);  // both above 32767
    EXPECT_EQ(panel.GetHotItem(), first);
}

TEST_F(EngineInput, FocusingAHiddenLinkOpensItsGroup) {
    panel.SetFocusedItem(hidden, 0);
    EXPECT_EQ(panel.GetFocusedItem(), hidden);
    EXPECT_TRUE(second->IsExpanded());
    EXPECT_EQ(owner.messages, (std::vector<SentMessage>{{kExpand, 2, 0, false}}));
    panel.SetFocusedItem(first, 0);  // groups never take the focus
    EXPECT_EQ(panel.GetFocusedItem(), hidden);
    panel.SetFocusedItem(nullptr, 0);
    EXPECT_EQ(panel.GetFocusedItem(), nullptr);
    EXPECT_EQ(hidden->GetItemState(), kStateNormal);
}

TEST_F(EngineInput, NextItemWalk) {
    EXPECT_EQ(panel.GetNextItem(nullptr, 1, false, false), first);
    EXPECT_EQ(panel.GetNextItem(first, 1, false, false), link);
    EXPECT_EQ(panel.GetNextItem(link, 1, false, false), second);     // the text item does not take the focus
    EXPECT_EQ(panel.GetNextItem(second, 1, false, false), nullptr);  // its link is in a collapsed group
    EXPECT_EQ(panel.GetNextItem(link, -1, false, false), first);
    EXPECT_EQ(panel.GetNextItem(link, 1, true, false), second);
    EXPECT_EQ(panel.GetNextItem(nullptr, -1, false, false), second);
    first->SetEnabled(false);
    EXPECT_EQ(panel.GetNextItem(nullptr, 1, false, false), link);
}

// The application removes, from inside its handler, the very item or group being reported.
TEST_F(EngineInput, HandlersMayRemoveWhatIsReported) {
    ComPtr<IDispatch> wrapper = link->GetDispatch();
    owner.onMessage = [&](const SentMessage& m) {
        if (m.message == kClicked) {
            panel.FindItem(static_cast<int>(m.wParam))->Remove();
        }
    };
    Click(50, 130);
    EXPECT_EQ(first->GetItemCount(), 1);
    EXPECT_EQ(static_cast<FakeWrapper*>(wrapper.Get())->anchor->item, nullptr);
    EXPECT_EQ(panel.GetHotItem(), nullptr);
    EXPECT_EQ(panel.GetFocusedItem(), nullptr);

    owner.onMessage = [&](const SentMessage& m) {
        if (m.message == kExpand || m.message == kCollapse) {
            panel.FindGroup(static_cast<int>(m.wParam))->Remove();
        }
    };
    Click(50, 150);  // the second caption, now that the link is gone
    EXPECT_EQ(panel.GetGroupCount(), 1);
    EXPECT_EQ(panel.GetPressedItem(), nullptr);
    // A press whose focusing opens a group whose handler removes the item being pressed.
    CTaskPanelGroup* group = panel.AddGroup(3, -1);
    CTaskPanelGroupItem* inner = group->AddLinkItem(9, 0);
    panel.ExpandGroup(group, false);
    owner.onMessage = [&](const SentMessage& m) {
        if (m.message == kExpand) {
            panel.FindItem(9)->Remove();
        }
    };
    panel.SetFocusedItem(inner, 0);
    EXPECT_EQ(panel.GetFocusedItem(), nullptr);
}

}  // namespace
}  // namespace quill::taskpanel
