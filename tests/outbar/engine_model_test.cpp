/*
 * Checks the bar's folders, rows and child windows: where headers lie, which folder is open after
 * a removal, and what is reported, redrawn or closed on the way. Many tests call back into the bar
 * from a notification or from a child's WM_CLOSE, while the outer call is still running, and then
 * check that it ended in a consistent state. Handles name a folder or row across removals; indexes
 * shift, so a test that needs the same object later keeps its handle.
 */
#include "engine_fixture.h"

namespace quill::outbar::testing {
namespace {

using ModelTest = BarTest;

// The child's own flag: the test's host window is never shown.
bool Shown(HWND window) { return (::GetWindowLongW(window, GWL_STYLE) & WS_VISIBLE) != 0; }

// With B open, A and B stack down from the top at 50 and C sits at the bottom, 22 pixels each. The
// inside starts at 93, one pixel into B's header that ends at 94, and the rows' area lies 2 pixels
// further in on each side.
TEST_F(ModelTest, HeadersStackAboveAndBelowTheOpenFolder) {
    for (const wchar_t* name : {L"A", L"B", L"C"}) {
        bar.AddFolder(name, 0);
    }
    bar.SetSelFolder(1);
    CRect r;
    ASSERT_TRUE(bar.GetFolderRect(0, r));
    EXPECT_EQ(r, CRect(100, 50, 300, 72));
    ASSERT_TRUE(bar.GetFolderRect(1, r));
    EXPECT_EQ(r, CRect(100, 72, 300, 94));
    ASSERT_TRUE(bar.GetFolderRect(2, r));
    EXPECT_EQ(r, CRect(100, 428, 300, 450));
    EXPECT_FALSE(bar.GetFolderRect(3, r));
    EXPECT_EQ(bar.GetInsideRect(), CRect(100, 93, 300, 428));
    EXPECT_EQ(bar.GetItemAreaRect(), CRect(102, 95, 298, 426));
}

// With no folder, the inside is the whole control and handles come back as 0. An index out of
// range, even a negative one, gives an empty answer.
TEST_F(ModelTest, WithoutFoldersEverythingAnswersEmpty) {
    CRect r;
    EXPECT_FALSE(bar.GetFolderRect(0, r));
    EXPECT_EQ(bar.GetInsideRect(), kRect);
    EXPECT_EQ(bar.GetSelFolder(), 0);
    EXPECT_EQ(bar.GetItemCount(0), 0);
    EXPECT_EQ(bar.GetSelectedItem(), 0);
    EXPECT_EQ(bar.GetFolderChild(-1), nullptr);
    EXPECT_EQ(bar.HitTestEx(CPoint(150, 60)), OUTBAR_HIT_NONE);
}

struct RemovalCase {
    const char* name;
    int selected;
    int removed;
    const wchar_t* open;  // caption of the open folder afterwards
};

class RemovalTest : public BarTest, public ::testing::WithParamInterface<RemovalCase> {};

// Removing a folder at or before the open one opens the one before the removed place, or the new
// first. In before_open C is open and A goes, yet B opens, not C. Removing one after the open
// folder leaves it open. No case sends a report.
TEST_P(RemovalTest, TheFolderBeforeTheRemovedOneOpens) {
    std::vector<Handle> folders;
    for (const wchar_t* name : {L"A", L"B", L"C"}) {
        folders.push_back(bar.AddFolder(name, 0));
    }
    bar.SetSelFolder(GetParam().selected);
    // Drops the report of the switch just made, so that only the removal is judged.
    owner.notes.clear();
    ASSERT_TRUE(bar.RemoveFolder(folders[static_cast<size_t>(GetParam().removed)]));
    EXPECT_EQ(bar.GetFolderText(bar.GetSelFolder()), GetParam().open);
    EXPECT_TRUE(owner.notes.empty());
}

INSTANTIATE_TEST_SUITE_P(Rows, RemovalTest,
                         ::testing::Values(RemovalCase{"before_open", 2, 0, L"B"}, RemovalCase{"open", 2, 2, L"B"},
                                           RemovalCase{"first_open", 0, 0, L"B"},
                                           RemovalCase{"after_open", 0, 1, L"A"}),
                         [](const auto& info) { return info.param.name; });

TEST_F(ModelTest, RemovingTheLastFolderLeavesIndexZero) {
    const Handle only = bar.AddFolder(L"A", 0);
    EXPECT_FALSE(bar.RemoveFolder(0));
    // Not the handle of any folder: the call must refuse it and leave the folder in place.
    EXPECT_FALSE(bar.RemoveFolder(only + 8));
    EXPECT_TRUE(bar.RemoveFolder(only));
    EXPECT_EQ(bar.GetFolderCount(), 0);
    EXPECT_EQ(bar.GetSelFolderIndex(), 0);
}

TEST_F(ModelTest, TheSwitchReportsTheChangeBeforeMakingIt) {
    bar.AddFolder(L"A", 0);
    bar.AddFolder(L"B", 0);
    int seenIndex = -1;
    // Runs inside SetSelFolder, so it records which folder is open at the moment of the report:
    // still the old one.
    owner.onNotify = [&](const Notification&) { seenIndex = bar.GetSelFolderIndex(); };
    bar.SetSelFolder(1);
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0], (Notification{TLXOUTBAR_FOLDERCHANGE, 0, 1}));
    EXPECT_EQ(seenIndex, 0);
    EXPECT_EQ(bar.GetSelFolderIndex(), 1);
    // Opening the folder that is already open changes nothing and reports nothing.
    bar.SetSelFolder(1);
    EXPECT_EQ(owner.notes.size(), 1u);
}

TEST_F(ModelTest, RemovingAllFoldersWithTheThirdOpenReadsNoFolderThatIsGone) {
    HWND child = window.AddChild();
    bar.AddFolder(L"A", 0);
    bar.AddFolder(L"B", 0);
    bar.AddFolderBar(L"C", child, 0);
    bar.SetSelFolder(2);
    owner.notes.clear();
    owner.wholeRedraws = 0;
    // Stays -1 if the handler never runs, which the check for 0 would catch.
    int redrawsBefore = -1;
    owner.onNotify = [&](const Notification&) { redrawsBefore = owner.wholeRedraws; };
    EXPECT_TRUE(bar.RemoveAllFolders());
    EXPECT_EQ(bar.GetFolderCount(), 0);
    EXPECT_EQ(bar.GetSelFolderIndex(), 0);
    EXPECT_EQ(owner.notes, (std::vector<Notification>{{TLXOUTBAR_FOLDERCHANGE, 2, 0}}));
    // The change is heard first, then redrawn.
    EXPECT_EQ(redrawsBefore, 0);
    EXPECT_EQ(owner.wholeRedraws, 1);
    EXPECT_EQ(window.Closes(child), 1);
}

// With the first folder open the index does not change: no report and no redraw of the
// switch's own (the interface method asks for its redraw itself).
TEST_F(ModelTest, RemovingAllFoldersWithTheFirstOpenSwitchesNothing) {
    bar.AddFolder(L"A", 0);
    bar.AddFolder(L"B", 0);
    owner.wholeRedraws = 0;
    EXPECT_TRUE(bar.RemoveAllFolders());
    EXPECT_TRUE(owner.notes.empty());
    EXPECT_EQ(owner.wholeRedraws, 0);
}

TEST_F(ModelTest, ASwitchWhoseTargetIsRemovedByTheHandlerIsGivenUp) {
    bar.AddFolder(L"A", 0);
    bar.AddFolder(L"B", 0);
    const Handle c = bar.AddFolder(L"C", 0);
    // The filter limits the handler to the switch to index 2. Removing C there leaves the outer
    // SetSelFolder with an index that no longer exists; A, open before, stays open.
    owner.onNotify = [&](const Notification& n) {
        if (n.lParam == 2) {
            bar.RemoveFolder(c);
        }
    };
    bar.SetSelFolder(2);
    EXPECT_EQ(bar.GetFolderCount(), 2);
    EXPECT_EQ(bar.GetFolderText(bar.GetSelFolder()), L"A");
}

TEST_F(ModelTest, ASwitchFollowsItsTargetWhenTheHandlerMovesIt) {
    const Handle a = bar.AddFolder(L"A", 0);
    bar.AddFolder(L"B", 0);
    const Handle c = bar.AddFolder(L"C", 0);
    owner.onNotify = [&](const Notification& n) {
        if (n.lParam == 2) {
            // Removing A moves C from index 2 to 1 during the report, so the switch has to find
            // its target again by identity and not by the index it was given.
            bar.RemoveFolder(a);
        }
    };
    bar.SetSelFolder(2);
    EXPECT_EQ(bar.GetSelFolder(), c);
}

TEST_F(ModelTest, AChildWindowClosingCallsBackIntoAFinishedChange) {
    int countSeen = -1;
    Handle openSeen = -1;
    HWND child = window.AddChild([&] {
        countSeen = bar.GetFolderCount();
        openSeen = bar.GetSelFolder();
    });
    const Handle a = bar.AddFolder(L"A", 0);
    const Handle b = bar.AddFolderBar(L"B", child, 0);
    bar.SetSelFolder(1);
    ASSERT_TRUE(bar.RemoveFolder(b));
    // No message loop runs in the test, so the close has to arrive within RemoveFolder itself. The
    // hook must already see one folder left and A open.
    EXPECT_EQ(window.Closes(child), 1);
    EXPECT_EQ(countSeen, 1);
    EXPECT_EQ(openSeen, a);
}

TEST_F(ModelTest, AChildWindowMayRemoveEverythingWhileItCloses) {
    // The first child's close starts a second RemoveAllFolders inside the first. The windows
    // outlive WM_CLOSE, so a child closed by both calls would show a count of 2.
    HWND first = window.AddChild([&] { bar.RemoveAllFolders(); });
    HWND second = window.AddChild();
    bar.AddFolderBar(L"A", first, 0);
    const Handle b = bar.AddFolder(L"B", 0);
    bar.SetFolderChild(b, second);
    EXPECT_TRUE(bar.RemoveAllFolders());
    EXPECT_EQ(bar.GetFolderCount(), 0);
    EXPECT_EQ(window.Closes(first), 1);
    EXPECT_EQ(window.Closes(second), 1);
}

TEST_F(ModelTest, SettingTheSameChildWindowDoesNotCloseIt) {
    HWND child = window.AddChild();
    HWND other = window.AddChild();
    const Handle folder = bar.AddFolderBar(L"A", child, 0);
    bar.SetFolderChild(folder, child);
    EXPECT_EQ(window.Closes(child), 0);
    // A null window does not clear the child. The single close counted below therefore comes from
    // the replacement by other.
    bar.SetFolderChild(folder, nullptr);
    EXPECT_EQ(bar.GetFolderChild(0), child);
    bar.SetFolderChild(folder, other);
    EXPECT_EQ(window.Closes(child), 1);
    EXPECT_EQ(bar.GetFolderChild(0), other);
}

TEST_F(ModelTest, ARemovalThatChangesTheOpenFolderHidesTheChildOfTheOneThatClosed) {
    HWND bChild = window.AddChild();
    HWND cChild = window.AddChild();
    const Handle a = bar.AddFolder(L"A", 0);
    bar.AddFolderBar(L"B", bChild, 0);
    bar.AddFolderBar(L"C", cChild, 0);
    bar.SetSelFolder(2);
    ASSERT_TRUE(Shown(cChild));
    // A goes while C is open, so B opens: the bar has to hide C's window and show B's, although
    // neither folder was removed.
    ASSERT_TRUE(bar.RemoveFolder(a));
    EXPECT_EQ(bar.GetFolderText(bar.GetSelFolder()), L"B");
    EXPECT_FALSE(Shown(cChild));
    EXPECT_TRUE(Shown(bChild));
    CRect placed;
    ::GetWindowRect(bChild, &placed);
    ::MapWindowPoints(nullptr, window.get(), reinterpret_cast<POINT*>(&placed), 2);
    // GetWindowRect gives screen coordinates, hence the mapping to the host's client area. The
    // child fills the inside less one pixel on each side: (101, 72, 299, 427) here.
    CRect expected = bar.GetInsideRect();
    expected.DeflateRect(1, 1);
    EXPECT_EQ(placed, expected);
}

TEST_F(ModelTest, RowOperationsRejectRowsThatDoNotExist) {
    const Handle a = AddFolderWithRows(2, L"A");
    const Handle b = AddFolderWithRows(1, L"B");
    const CBarFolder& fa = *bar.FolderAt(0);
    const Handle row = HandleOf(&fa.Item(1));
    // A real row, but of folder B. A row handle counts only together with its own folder, so using
    // it with A must fail like a handle of 0.
    const Handle other = HandleOf(&bar.FolderAt(1)->Item(0));
    EXPECT_FALSE(bar.SetItemText(a, other, L"x"));
    EXPECT_FALSE(bar.SetItemImage(b, row, L"p", 2, true));
    EXPECT_FALSE(bar.SetItemText(a, 0, L"x"));
    EXPECT_TRUE(bar.SetItemText(a, row, L"x"));
    EXPECT_EQ(bar.GetItemText(a, row), L"x");
    EXPECT_EQ(bar.GetItemText(b, row), L"");
    EXPECT_EQ(bar.GetItemData(a, row), 1);
    EXPECT_EQ(bar.GetItemCount(0), 2);
    // The count can be asked by index, as above, or by handle, as here.
    EXPECT_EQ(bar.GetItemCount(b), 1);
}

TEST_F(ModelTest, RemovingRowsKeepsTheSelectionOnTheSameRow) {
    const Handle a = AddFolderWithRows(4);
    CBarFolder& folder = *bar.FolderAt(0);
    const Handle second = HandleOf(&folder.Item(1));
    const Handle third = HandleOf(&folder.Item(2));
    bar.SetSelectedItem(third);
    // The selected row moves from index 2 to 1. Its handle must outlast the removal of a
    // neighbour, while the stored index has to follow it.
    ASSERT_TRUE(bar.RemoveItem(a, second));
    EXPECT_EQ(bar.GetSelectedItem(), third);
    EXPECT_EQ(folder.m_nSelItem, 1);
    ASSERT_TRUE(bar.RemoveItem(a, third));
    EXPECT_EQ(bar.GetSelectedItem(), 0);
    EXPECT_FALSE(bar.RemoveItem(a, third));
}

TEST_F(ModelTest, RemovingAllRowsScrollsBackToTheTop) {
    const Handle a = AddFolderWithRows(30);
    // A scroll position left at 12 would hide the next row added, so emptying the folder must
    // reset it. The range (0, 0) is inclusive and means one visible row.
    bar.FolderAt(0)->m_nFirstVisible = 12;
    ASSERT_TRUE(bar.RemoveAllItems(a));
    EXPECT_EQ(bar.FolderAt(0)->m_nFirstVisible, 0);
    bar.AddItem(0, L"new", L"", 0, true, 0);
    EXPECT_EQ(bar.GetVisibleRange(), std::make_pair(0, 0));
}

TEST_F(ModelTest, RedrawsWaitForAWindowAndAVisibleControl) {
    AddFolderWithRows(0);
    owner.wholeRedraws = 0;
    owner.visible = false;
    // The change made while hidden asks for no redraw. Once visible, a changed value asks for one,
    // and the same value again for none.
    bar.SetSmallIconView(false);
    EXPECT_EQ(owner.wholeRedraws, 0);
    owner.visible = true;
    bar.SetSmallIconView(true);
    EXPECT_EQ(owner.wholeRedraws, 1);
    bar.SetSmallIconView(true);
    EXPECT_EQ(owner.wholeRedraws, 1);
}

}  // namespace
}  // namespace quill::outbar::testing
