// Layout: group placement, the three item layouts and multi-column, scrolling, animation.
#include <windows.h>

#include <gtest/gtest.h>

#include "fake_owner.h"
#include "taskpanel/engine/panel.h"

namespace quill::taskpanel {
namespace {

using testing::FakeOwner;

// A panel at (10, 100) - (210, 400) of its window, captions 25 high, items 20 high.
class EngineLayout : public ::testing::Test {
protected:
    EngineLayout() { panel.SetOwner(&owner); }
    FakeOwner owner;
    CTaskPanel panel;
};

TEST_F(EngineLayout, GroupsStackWithSpaceAndMargins) {
    owner.margins = CRect(4, 6, 8, 10);
    owner.groupSpace = 12;
    panel.Reposition(true);
    EXPECT_EQ(panel.GetClientHeight(), 100 + 6 + 10);
    EXPECT_EQ(panel.GetContentHeight(), 16);

    CTaskPanelGroup* first = panel.AddGroup(1, -1);
    CTaskPanelGroup* hidden = panel.AddGroup(2, -1);
    CTaskPanelGroup* third = panel.AddGroup(3, -1);
    hidden->SetVisible(false);
    third->SetExpandedFlags(false);
    panel.Reposition(true);
    // An expanded group without items: its caption and its minimum client height (0).
    panel.EnsureLayout();
    EXPECT_EQ(first->GetTargetRect(), CRect(14, 106, 202, 131));
    // The invisible group takes no space; the collapsed one is one caption high.
    panel.EnsureLayout();
    EXPECT_EQ(third->GetTargetRect(), CRect(14, 143, 202, 168));
    EXPECT_EQ(panel.GetContentHeight(), 6 + 25 + 12 + 25 + 10);
}

TEST_F(EngineLayout, SingleColumnItemsAreRelativeToTheirClientArea) {
    owner.itemSpace = 2;
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    for (int i = 0; i < 3; ++i) {
        group->AddLinkItem(i, 0);
    }
    panel.EnsureLayout();
    EXPECT_EQ(group->GetClientHeight(), 3 * (20 + 2));
    EXPECT_EQ(group->GetAt(0)->GetItemRect(), CRect(10, 0, 210, 20));
    EXPECT_EQ(group->GetAt(2)->GetItemRect(), CRect(10, 44, 210, 64));
    // The first item lies right below the caption, also on screen.
    panel.Reposition(false);
    panel.EnsureLayout();
    EXPECT_EQ(group->GetAt(0)->GetHitTestRect(), CRect(10, 125, 210, 145));
}

TEST_F(EngineLayout, ExplicitSizeKeepsItsSize) {
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    CTaskPanelGroupItem* item = group->AddTextItem(L"sized");
    item->SetSize(CSize(50, 20), false);
    panel.EnsureLayout();
    EXPECT_EQ(item->GetItemRect(), CRect(10, 0, 60, 20));
}

TEST_F(EngineLayout, IconGrid) {
    owner.hostRect = CRect(0, 0, 70, 300);
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    group->SetItemLayout(kLayoutIconGrid);
    panel.EnsureLayout();
    EXPECT_EQ(group->GetClientHeight(), 16);  // no visible item: still one row
    for (int i = 0; i < 5; ++i) {
        group->AddLinkItem(i, 0);
    }
    panel.EnsureLayout();
    EXPECT_EQ(group->GetItemsPerRow(), 4);
    EXPECT_EQ(group->GetClientHeight(), 32);
    EXPECT_EQ(group->GetAt(4)->GetItemRect(), CRect(0, 16, 16, 32));
    panel.SetIconSize(CSize(0, 16));  // a zero width gives one column
    panel.EnsureLayout();
    EXPECT_EQ(group->GetItemsPerRow(), 1);
    EXPECT_EQ(group->GetClientHeight(), 5 * 16);
}

TEST_F(EngineLayout, MultiColumn) {
    owner.hostRect = CRect(0, 0, 250, 300);
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    for (int i = 0; i < 3; ++i) {
        group->AddLinkItem(i, 0);
    }
    group->GetAt(1)->SetSize(CSize(40, 35), false);
    panel.SetMultiColumn(true);
    panel.EnsureLayout();
    EXPECT_EQ(group->GetItemsPerRow(), 2);
    EXPECT_EQ(group->GetAt(1)->GetItemRect(), CRect(100, 0, 140, 35));
    EXPECT_EQ(group->GetAt(2)->GetItemRect(), CRect(0, 35, 100, 55));  // the row is as high as its tallest
    EXPECT_EQ(group->GetClientHeight(), 55);
    for (int width : {0, -5}) {
        panel.SetColumnWidth(width);
        panel.EnsureLayout();
        EXPECT_EQ(group->GetItemsPerRow(), 1) << width;
    }
}

TEST_F(EngineLayout, IconAboveTextIsCentredAndAsWideAsItsCaption) {
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    group->SetItemLayout(kLayoutAbove);
    CTaskPanelGroupItem* narrow = group->AddTextItem(L"ab");
    CTaskPanelGroupItem* wide = group->AddTextItem(L"a much longer caption than the other");
    panel.EnsureLayout();
    const CRect a = narrow->GetItemRect();
    const CRect b = wide->GetItemRect();
    EXPECT_GT(a.Width(), 4);
    EXPECT_GT(b.Width(), a.Width());
    EXPECT_NEAR((a.left + a.right) / 2, 110, 1);
    EXPECT_EQ(a.Height(), 20);  // every measured item is ItemHeight high
}

TEST_F(EngineLayout, ScrollingMovesGroupsAndKeepsThemThroughModelChanges) {
    owner.scrollWidth = 16;
    owner.scrollPos = 40;
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    group->AddTextItem(L"one");
    const CRect scrolled(10, 60, 194, 105);
    panel.EnsureLayout();
    EXPECT_EQ(group->GetTargetRect(), scrolled);
    for (auto change :
         {+[](CTaskPanelGroup* g) { g->AddTextItem(L"two"); }, +[](CTaskPanelGroup* g) { g->GetItems().RemoveAt(1); },
          +[](CTaskPanelGroup* g) { g->SetCaption(L"renamed"); }}) {
        change(group);
        panel.EnsureLayout();
        EXPECT_EQ(group->GetTargetRect().TopLeft(), scrolled.TopLeft());
        EXPECT_EQ(group->GetTargetRect().right, scrolled.right);
    }
    // The content's own height, wherever the panel lies and however far it is scrolled.
    EXPECT_EQ(panel.GetContentHeight(), 45);
    owner.hostRect.OffsetRect(0, 300);
    panel.Reposition(false);
    EXPECT_EQ(panel.GetContentHeight(), 45);
}

TEST_F(EngineLayout, AnimationSteps) {
    CTaskPanelGroup* first = panel.AddGroup(1, -1);
    CTaskPanelGroup* second = panel.AddGroup(2, -1);
    panel.Reposition(false);
    EXPECT_FALSE(panel.IsDirty());
    first->AddTextItem(L"x");  // moves the second group down by 20 with TRUE: it waits
    panel.EnsureLayout();
    EXPECT_TRUE(second->IsDirty());
    EXPECT_EQ(second->GetCurrentRect().top + 20, second->GetTargetRect().top);
    EXPECT_TRUE(panel.AnimateGroups(true));
    EXPECT_EQ(second->GetTargetRect().top - second->GetCurrentRect().top, 18);
    panel.Reposition(false);
    EXPECT_FALSE(panel.IsDirty());
    EXPECT_FALSE(panel.AnimateGroups(true));
    EXPECT_TRUE(panel.AnimateGroups(false));

    panel.ExpandGroup(first, false);
    panel.EnsureLayout();
    EXPECT_TRUE(first->IsExpanding());
    while (panel.AnimateGroups(true)) {
    }
    panel.EnsureLayout();
    EXPECT_FALSE(first->IsExpanding());
}

TEST_F(EngineLayout, OffsetItemRoundsToRows) {
    owner.hostRect = CRect(0, 0, 48, 300);  // three 16-pixel icons a row
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    group->SetItemLayout(kLayoutIconGrid);
    for (int i = 0; i < 20; ++i) {
        group->AddLinkItem(i, 0);
    }
    panel.EnsureLayout();  // the offset is the layout's: a pass that waits would reset it
    group->SetOffsetItem(7, false);
    EXPECT_EQ(group->GetOffsetItem(), 6);
    while (group->GetItemCount() > 5) {
        group->GetItems().RemoveAt(0);
    }
    panel.EnsureLayout();
    group->SetOffsetItem(7, false);
    EXPECT_EQ(group->GetOffsetItem(), 4);
}

}  // namespace
}  // namespace quill::taskpanel
