// Mouse input through real window messages, with the control away from the window's origin:
// which notifications go out, on which channels, and what a double click and a right click do.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "host_fixture.h"

namespace quill::tree::testing {
namespace {

// Shared steps for the mouse tests: the helpers read the recorded window messages and the tree's
// selection, and each test drives the control through window messages first.
class TreeInput : public HostTree {
protected:
    // Takes the node handle from each message's wParam and keeps order, repeats and zeros, so one
    // comparison checks how many notifications went out, for which nodes and in what order.
    std::vector<hyper> SentNodes(UINT code) const {
        std::vector<hyper> nodes;
        for (const auto& message : Sent(code)) {
            nodes.push_back(static_cast<hyper>(message.wParam));
        }
        return nodes;
    }
    // Walks the tree's own selection chain instead of asking for the selected node, since with
    // multiple selection a member need not be that node.
    bool Selected(hyper node) {
        // Next gets the old item's raw pointer before the assignment releases it, so the item is
        // alive while its successor is looked up.
        for (ComPtr<ITLXTreeItem> item = First(); item; item = Next(item.Get())) {
            hyper handle = 0;
            item->GetTreeNode(&handle);
            if (handle == node) {
                return true;
            }
        }
        return false;
    }
    // The result code is not looked at: an item left null means an empty selection and ends the
    // walk in Selected.
    ComPtr<ITLXTreeItem> First() {
        ComPtr<ITLXTreeItem> item;
        tree->GetFirstSelectedItem(&item);
        return item;
    }
    ComPtr<ITLXTreeItem> Next(ITLXTreeItem* item) {
        ComPtr<ITLXTreeItem> next;
        tree->GetNextSelectedItem(item, &next);
        return next;
    }
    short SelectedCount() {
        short count = 0;
        tree->GetSelectedItemCount(&count);
        return count;
    }
};

TEST_P(TreeInput, MovesBelowTheRowsReportNoNodeAndTheLeaveOnce) {
    const std::vector<hyper> rows = AddRows(2);
    window->Paint();
    // Puts the mouse on rows[1] first so that there is a row to leave; clearing afterwards drops
    // what this move itself reported.
    window->MouseMove(150, RowY(1));
    window->ClearMessages();
    for (int i = 0; i < 3; ++i) {
        window->MouseMove(150 + i, RowY(4));
    }
    // Three moves give three entries of node 0, but only the first of them leaves rows[1], so the
    // leave is expected once on every channel.
    EXPECT_EQ(SentNodes(TLXTREE_MOUSEMOVE), (std::vector<hyper>{0, 0, 0}));
    EXPECT_EQ(SentNodes(TLXTREE_MOUSELEAVE), std::vector<hyper>{rows[1]});
    EXPECT_EQ(Fired(TLXTREE_MOUSELEAVE).size(), 1u);
    EXPECT_EQ(Events(TLXTREE_MOUSELEAVE).size(), 1u);
}

TEST_P(TreeInput, AReleaseAfterAPressOnEmptySpaceIsReportedOnlyWithoutDragSupport) {
    AddRows(2);
    window->Paint();
    window->ClearMessages();
    window->Click(150, RowY(5));
    EXPECT_EQ(SentNodes(TLXTREE_LBUTTONDOWN), std::vector<hyper>{0});
    EXPECT_TRUE(Sent(TLXTREE_LBUTTONUP).empty()) << "drag support is on by default";
    ASSERT_TRUE(window->SetProperty(placed, L"MiscDragSupport", L"0"));
    window->Click(150, RowY(5));
    // Messages were not cleared since the first click, so the single entry also shows that only
    // the second release was reported.
    EXPECT_EQ(SentNodes(TLXTREE_LBUTTONUP), std::vector<hyper>{0});
}

TEST_P(TreeInput, PlainClicksReportTheSelectionEverywhereRangesOnlyToTheWindow) {
    const std::vector<hyper> rows = AddRows(4);
    tree->SetSupportMultiSel(VARIANT_TRUE);
    window->Paint();
    window->ClearMessages();
    window->Click(150, RowY(0));
    EXPECT_EQ(SentNodes(TLXTREE_ITEMCHANGE), std::vector<hyper>{rows[0]});
    EXPECT_EQ(Fired(TLXTREE_ITEMCHANGE).size(), 1u);
    EXPECT_EQ(Events(TLXTREE_ITEMCHANGE).size(), 1u);
    // The plain click on rows[0] is the range's start, so shift at row 2 selects rows 0 to 2,
    // three in all; the control click then adds rows[3].
    window->MouseDown(150, RowY(2), MK_LBUTTON | MK_SHIFT);
    window->MouseUp(150, RowY(2), MK_SHIFT);
    EXPECT_EQ(SelectedCount(), 3);
    window->MouseDown(150, RowY(3), MK_LBUTTON | MK_CONTROL);
    window->MouseUp(150, RowY(3), MK_CONTROL);
    EXPECT_EQ(SelectedCount(), 4);
    // A range reports the clicked row only: rows[1] joined the selection too but has no entry of
    // its own.
    EXPECT_EQ(SentNodes(TLXTREE_ITEMCHANGE), (std::vector<hyper>{rows[0], rows[2], rows[3]}));
    // The one event still counted here is that of the plain click above.
    EXPECT_EQ(Fired(TLXTREE_ITEMCHANGE).size(), 1u) << "ranges and control clicks: the window only";
    EXPECT_EQ(Events(TLXTREE_ITEMCHANGE).size(), 1u);

    // A right click inside the selection keeps it; outside it starts a new one.
    window->ClearMessages();
    ::SendMessageW(window->Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(150, RowY(1)));
    ::SendMessageW(window->Hwnd(), WM_RBUTTONUP, 0, MAKELPARAM(150, RowY(1)));
    window->Pump();
    EXPECT_EQ(SelectedCount(), 4);
    EXPECT_EQ(SentNodes(TLXTREE_RBUTTONDOWN), std::vector<hyper>{rows[1]});
    EXPECT_EQ(SentNodes(TLXTREE_RBUTTONUP), std::vector<hyper>{rows[1]});
    window->MouseDown(150, RowY(1), MK_LBUTTON | MK_CONTROL);
    window->MouseUp(150, RowY(1), MK_CONTROL);
    EXPECT_FALSE(Selected(rows[1]));
    // Starts at 1 so that the 0 expected below must have been written by the call.
    hyper selected = 1;
    tree->GetSelectedItem(&selected);
    EXPECT_EQ(selected, 0) << "a control click on a member leaves no selected node";
}

TEST_P(TreeInput, ADoubleClickTogglesTheRowButNotOnItsCheckBox) {
    const hyper parent = Add(0, L"p");
    // The child gives the row something to expand; the toggle is read back through IsNodeExpand.
    Add(parent, L"c");
    window->Paint();
    VARIANT_BOOL open = VARIANT_FALSE;
    window->ClearMessages();
    window->DoubleClick(150, RowY(0));
    tree->IsNodeExpand(parent, &open);
    EXPECT_EQ(open, VARIANT_TRUE);
    EXPECT_EQ(SentNodes(TLXTREE_LBUTTONDBLCLK), std::vector<hyper>{parent});
    EXPECT_EQ(SentNodes(TLXTREE_EXPANDCHANGE), std::vector<hyper>{parent});

    // The image is 14 pixels wide and the content starts at x 116, which puts the box at 116..129;
    // x 120 hits it, while x 150 above is right of it.
    ASSERT_TRUE(
        window->SetProperty(placed, L"UncheckedNormalCheckImage.ImageSecId", L"Guid1688653EE057573F87BD89BFE78E130B"));
    tree->SetCheckBoxStyle(VARIANT_TRUE, VARIANT_FALSE);
    window->Paint();
    window->ClearMessages();
    window->DoubleClick(120, RowY(0));  // the box: x 116..129 of the window
    tree->IsNodeExpand(parent, &open);
    // The row is still open from the first double click, so a toggle here would show as closed.
    EXPECT_EQ(open, VARIANT_TRUE) << "a double click on the box does not toggle the row";
    EXPECT_TRUE(Sent(TLXTREE_LBUTTONDBLCLK).empty());
    // With drag support the second release has no drag source and does nothing: one toggle.
    VARIANT_BOOL checked = VARIANT_FALSE;
    tree->IsCheckItem(parent, &checked);
    EXPECT_EQ(checked, VARIANT_TRUE);
    EXPECT_EQ(Sent(TLXTREE_CHECKITEM).size(), 1u);
    ASSERT_TRUE(window->SetProperty(placed, L"MiscDragSupport", L"0"));
    window->ClearMessages();
    window->DoubleClick(120, RowY(0));
    tree->IsCheckItem(parent, &checked);
    // Checked, then cleared, then checked again: the end state equals the start, so only the two
    // notifications below tell two toggles from none.
    EXPECT_EQ(checked, VARIANT_TRUE) << "without it both releases toggle";
    EXPECT_EQ(Sent(TLXTREE_CHECKITEM).size(), 2u);
    tree->IsNodeExpand(parent, &open);
    EXPECT_EQ(open, VARIANT_TRUE);
}

// SelectItem with the position flag opens the ancestors and brings the row to the top; the
// scroll range follows, so the row is shown and hit where it is painted.
TEST_P(TreeInput, SelectingWithThePositionFlagOpensAndScrollsTheRowIntoView) {
    const std::vector<hyper> rows = AddRows(30);
    const hyper middle = Add(rows[20], L"middle");
    const hyper deep = Add(middle, L"deep");
    window->Paint();
    VARIANT_BOOL done = VARIANT_FALSE;
    ASSERT_EQ(tree->SelectItem(deep, VARIANT_TRUE, &done), S_OK);
    VARIANT_BOOL open = VARIANT_FALSE;
    tree->IsNodeExpand(middle, &open);
    EXPECT_EQ(open, VARIANT_TRUE);
    window->Paint();
    // A third-level row's content starts two indents right of a first-level one's, hence the probe
    // at 180 instead of 150.
    EXPECT_EQ(At(180, RowY(0)), deep);
    SkinRect rect{};
    tree->GetItemRect(deep, &rect);
    // The rectangle is expected in window coordinates on the render surface and relative to the
    // control on a device context, where the top row starts at 0.
    const LONG top = GetParam() == PaintPath::RenderSurface ? kPlace.top : 0;
    EXPECT_EQ(rect.top, top);
    // The content is 32 rows now; the last one can be reached.
    window->Wheel(150, 150, -120 * 40);
    // These single steps reach the end even if the one large delta above scrolled less than 40
    // steps; steps beyond the end must not move the rows further.
    for (int i = 0; i < 40; ++i) {
        window->Wheel(150, 150, -120);
    }
    window->Paint();
    // Rows[29] is now the 32nd row, so a scroll range still counting 30 rows would stop two short
    // of it.
    EXPECT_EQ(At(150, kPlace.bottom - 5), rows[29]);
}

QUILL_BOTH_PATHS(TreeInput);

}  // namespace
}  // namespace quill::tree::testing
