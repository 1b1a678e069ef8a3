/*
 * Drives a real bar with made-up mouse messages and timer ticks and checks its scrolling,
 * selection, hit testing and hot state. No clock runs: FakeOwner only records which timers were
 * started, and a test calls OnTimer itself for each tick. Tests that use the arrows add rows, set
 * the item area's height and paint once before they read the layout, because the layout gives the
 * points to press. Results are read from the bar and from the owner's lists of notifications,
 * redraws and timers.
 */
#include "engine_fixture.h"

namespace quill::outbar::testing {
namespace {

using InputTest = BarTest;

CPoint Center(const CRect& r) { return CPoint((r.left + r.right) / 2, (r.top + r.bottom) / 2); }

// One row of the scroll table, in pixels except for rows. The rows must need more than area, or
// there is no down arrow to hold: with_space needs 10 * (20 + 3) = 230 of 100.
struct ScrollCase {
    const char* name;
    int area;
    int rows;
    int height;
    int space;
    int arrow;
};

class ScrollTest : public BarTest, public ::testing::WithParamInterface<ScrollCase> {};

// Holding the down arrow must bring every row into view and then stop by itself.
TEST_P(ScrollTest, HoldingTheDownArrowReachesTheLastRowAndStops) {
    const ScrollCase& c = GetParam();
    owner.metrics.itemHeight = c.height;
    owner.metrics.itemSpace = c.space;
    owner.metrics.arrow = CSize(c.arrow, c.arrow);
    AddFolderWithRows(c.rows);
    SetItemAreaHeight(c.area);
    PaintOnce(bar);
    // Checks the helper's arithmetic first, since each case is worked out for exactly this height.
    ASSERT_EQ(bar.GetItemAreaRect().Height(), c.area);
    std::vector<bool> seen(static_cast<size_t>(c.rows));
    // Marks the rows shown at this moment; last is inclusive. A step that jumped over a row would
    // leave its flag false, which the count at the end finds.
    auto look = [&] {
        const auto [first, last] = bar.GetVisibleRange();
        for (int i = first; i <= last; ++i) {
            seen[static_cast<size_t>(i)] = true;
        }
    };
    look();
    RowsLayout rows = bar.GetRowsLayout();
    ASSERT_TRUE(rows.down);
    bar.OnLButtonDown(0, Center(bar.GetGeometry().Arrow(false, rows.area)));
    ASSERT_TRUE(bar.IsTimerRunning(OUTBAR_TIMER_SCROLLDOWN));
    // The bound ends the loop even if the timer never stops, so that fault shows as a failed
    // expectation and not as a hang.
    for (int tick = 0; tick < 2 * c.rows && bar.IsTimerRunning(OUTBAR_TIMER_SCROLLDOWN); ++tick) {
        bar.OnTimer(OUTBAR_TIMER_SCROLLDOWN);
        look();
    }
    EXPECT_FALSE(bar.IsTimerRunning(OUTBAR_TIMER_SCROLLDOWN));
    // The arrow is held until the button comes up.
    EXPECT_TRUE(bar.FolderAt(0)->m_bDownPressed);
    EXPECT_EQ(bar.GetVisibleRange().second, c.rows - 1);
    EXPECT_EQ(std::count(seen.begin(), seen.end(), true), c.rows);
    // The layout is a copy taken before the scrolling, so it is read again. The last row must now
    // end inside the space that the up arrow leaves.
    rows = bar.GetRowsLayout();
    EXPECT_FALSE(rows.down);
    EXPECT_LE(bar.GetGeometry().Item(rows.first, c.rows - 1, rows.rows).bottom, rows.rows.bottom);
}

// one_row_past needs 120 pixels of 100. Hiding row 0 brings the 4-pixel up arrow, so rows 1 to 5
// need 100 of the 96 left; only with two rows hidden do the remaining 80 fit. In tall_arrows both
// arrows together leave 40 of 90 pixels, too little for two rows at a step of 22.
INSTANTIATE_TEST_SUITE_P(Rows, ScrollTest,
                         ::testing::Values(ScrollCase{"ten_rows_of_twenty", 100, 10, 20, 0, 10},
                                           ScrollCase{"with_space", 100, 10, 20, 3, 10},
                                           ScrollCase{"tall_arrows", 90, 7, 20, 2, 25},
                                           ScrollCase{"one_row_past", 100, 6, 20, 0, 4}),
                         [](const auto& info) { return info.param.name; });

TEST_F(InputTest, TheUpArrowScrollsBackToTheFirstRowAndHidesItself) {
    AddFolderWithRows(10);
    SetItemAreaHeight(100);
    PaintOnce(bar);
    // Set directly and before the layout is read: the up arrow exists only while rows are hidden
    // above.
    bar.FolderAt(0)->m_nFirstVisible = 3;
    const RowsLayout rows = bar.GetRowsLayout();
    ASSERT_TRUE(rows.up);
    bar.OnLButtonDown(0, Center(bar.GetGeometry().Arrow(true, rows.area)));
    for (int tick = 0; tick < 10 && bar.IsTimerRunning(OUTBAR_TIMER_SCROLLUP); ++tick) {
        bar.OnTimer(OUTBAR_TIMER_SCROLLUP);
    }
    EXPECT_EQ(bar.FolderAt(0)->m_nFirstVisible, 0);
    EXPECT_FALSE(bar.GetRowsLayout().up);
    EXPECT_FALSE(bar.IsTimerRunning(OUTBAR_TIMER_SCROLLUP));
}

TEST_F(InputTest, AReleaseAnywhereEndsThePressAndTheTimer) {
    AddFolderWithRows(10);
    SetItemAreaHeight(100);
    PaintOnce(bar);
    const RowsLayout rows = bar.GetRowsLayout();
    ASSERT_TRUE(rows.down);
    // Adding and sizing may have asked for whole redraws, so that count starts again. The
    // rectangle list is not cleared, so the sum below also expects none from the setup.
    owner.wholeRedraws = 0;
    bar.OnLButtonDown(0, Center(bar.GetGeometry().Arrow(false, rows.area)));
    // The press asks for no redraw; the first step does.
    EXPECT_EQ(owner.wholeRedraws + owner.rectRedraws.size(), 0u);
    bar.OnTimer(OUTBAR_TIMER_SCROLLDOWN);
    EXPECT_EQ(owner.wholeRedraws, 1);
    const int first = bar.FolderAt(0)->m_nFirstVisible;
    bar.OnLButtonUp(0, CPoint(5, 5));  // outside the control
    EXPECT_FALSE(bar.FolderAt(0)->m_bDownPressed);
    EXPECT_FALSE(bar.IsTimerRunning(OUTBAR_TIMER_SCROLLDOWN));
    // The bar's own record and the owner's timer are separate, and the release must end both.
    EXPECT_EQ(owner.timers.count(OUTBAR_TIMER_SCROLLDOWN), 0u);
    // A stray tick later does not undo or repeat anything.
    bar.OnTimer(OUTBAR_TIMER_SCROLLDOWN);
    EXPECT_EQ(bar.FolderAt(0)->m_nFirstVisible, first);
}

TEST_F(InputTest, ABarObeysAndEndsOnlyTheTimersThatItStarted) {
    AddFolderWithRows(10);
    SetItemAreaHeight(100);
    bar.OnTimer(OUTBAR_TIMER_SCROLLDOWN);
    bar.OnTimer(OUTBAR_TIMER_LEAVE);
    bar.OnTimer(OUTBAR_TIMER_SCROLLUP);
    EXPECT_EQ(bar.FolderAt(0)->m_nFirstVisible, 0);
    bar.OnLButtonUp(0, CPoint(150, 200));
    bar.OnDestroying();
    // FakeOwner notes every StopTimer call, even for a timer that is not running, so an empty list
    // proves that neither the release nor OnDestroying asked for one.
    EXPECT_TRUE(owner.stopped.empty());
}

TEST_F(InputTest, TwoBarsKeepTheirPressesApart) {
    FakeOwner otherOwner;
    COutBarCtrl other(otherOwner);
    other.SetHostWnd(window.get());
    // Beside the first bar in the same window, so both use the same timer ids. This one keeps its
    // 400 pixels, where ten rows of 20 fit without arrows and row 2 stays at its unscrolled place.
    other.SetCtrlRect(CRect(320, 50, 480, 450));
    for (COutBarCtrl* b : {&bar, &other}) {
        const int index = b->FindFolder(b->AddFolder(L"F", 0));
        for (int i = 0; i < 10; ++i) {
            b->AddItem(index, L"row", L"", 0, true, 0);
        }
    }
    SetItemAreaHeight(100);
    PaintOnce(bar);
    PaintOnce(other);
    bar.OnLButtonDown(0, Center(bar.GetGeometry().Arrow(false, bar.GetRowsLayout().area)));
    other.OnLButtonDown(0, Center(other.GetGeometry().Item(0, 2, other.GetRowsLayout().rows)));
    // The tick belongs to the first bar's press. The second has a row pressed, not an arrow, and
    // must not scroll.
    other.OnTimer(OUTBAR_TIMER_SCROLLDOWN);
    EXPECT_EQ(other.FolderAt(0)->m_nFirstVisible, 0);
    EXPECT_EQ(other.GetHotItem(), 2);
    EXPECT_EQ(bar.GetHotItem(), -1);
    EXPECT_TRUE(bar.FolderAt(0)->m_bDownPressed);
}

TEST_F(InputTest, APressOnARowSelectsItAndReportsIt) {
    const Handle folder = AddFolderWithRows(5);
    // Five rows need 100 of the 375 pixels in the default rectangle, so there are no arrows and no
    // paint is needed first.
    const RowsLayout rows = bar.GetRowsLayout();
    const CPoint point = Center(bar.GetGeometry().Item(0, 3, rows.rows));
    owner.wholeRedraws = 0;
    bar.OnLButtonDown(0, point);
    const Handle row = HandleOf(&bar.FolderAt(0)->Item(3));
    EXPECT_EQ(bar.GetSelectedItem(), row);
    EXPECT_GE(owner.wholeRedraws, 1);
    ASSERT_EQ(owner.notes.size(), 1u);
    EXPECT_EQ(owner.notes[0], (Notification{TLXOUTBAR_HITITEM, static_cast<WPARAM>(folder), static_cast<LPARAM>(row)}));
    // The row is already selected, yet a second press is reported again.
    bar.OnLButtonDown(0, point);
    EXPECT_EQ(owner.notes.size(), 2u);
}

TEST_F(InputTest, TheApplicationMayRemoveThePressedRowOrEverythingInTheReport) {
    AddFolderWithRows(5);
    const CPoint point = Center(bar.GetGeometry().Item(0, 1, bar.GetRowsLayout().rows));
    // The report carries the folder in wParam and the row in lParam, which is what RemoveItem
    // takes. It runs inside OnLButtonDown, so the bar cannot go on using the pressed row
    // afterwards.
    owner.onNotify = [&](const Notification& n) { bar.RemoveItem(static_cast<Handle>(n.wParam), n.lParam); };
    bar.OnLButtonDown(0, point);
    EXPECT_EQ(bar.GetItemCount(0), 4);
    owner.onNotify = [&](const Notification&) { bar.RemoveAllFolders(); };
    // The rows below moved up, so the same point hits a row again and the new handler runs. The
    // release and the move that follow then find no folder at all.
    bar.OnLButtonDown(0, point);
    EXPECT_EQ(bar.GetFolderCount(), 0);
    bar.OnLButtonUp(0, point);
    bar.OnMouseMove(0, point);
}

TEST_F(InputTest, AHeaderSwitchesWhenTheButtonComesUpOverIt) {
    bar.AddFolder(L"A", 0);
    bar.AddFolder(L"B", 0);
    bar.AddFolder(L"C", 0);
    // Both rectangles are taken while A is open; a switch would move the headers.
    CRect b, c;
    bar.GetFolderRect(1, b);
    bar.GetFolderRect(2, c);
    bar.OnLButtonDown(0, Center(b));
    EXPECT_EQ(bar.GetSelFolderIndex(), 0);
    EXPECT_TRUE(owner.notes.empty());
    // Pressed on B but released on C: the place of the release decides, so C opens. The report
    // gives the old index 0 and the new index 2.
    bar.OnLButtonUp(0, Center(c));
    EXPECT_EQ(owner.notes, (std::vector<Notification>{{TLXOUTBAR_FOLDERCHANGE, 0, 2}}));
    EXPECT_EQ(bar.GetSelFolderIndex(), 2);
}

TEST_F(InputTest, HitTestingUsesWhatTheArrowsLeave) {
    owner.metrics.itemHeight = 30;
    AddFolderWithRows(10);
    SetItemAreaHeight(100);
    PaintOnce(bar);
    const CRect area = bar.GetItemAreaRect();
    int index = -1;
    // Row 2 ends at the bottom of the area less the down arrow: it is shown and hit.
    EXPECT_EQ(bar.HitTestEx(CPoint(area.left + 1, area.top + 89), &index), OUTBAR_HIT_ITEM);
    EXPECT_EQ(index, 2);
    // One pixel lower is the strip beside the down arrow, which belongs to no row. The x at the
    // left edge misses the arrow itself.
    EXPECT_EQ(bar.HitTestEx(CPoint(area.left + 1, area.top + 90)), OUTBAR_HIT_NONE);
    // With rows hidden above, the up arrow takes the top 10 pixels, so row 2 begins at offset 10
    // and offset 9 hits nothing.
    bar.FolderAt(0)->m_nFirstVisible = 2;
    EXPECT_EQ(bar.HitTestEx(CPoint(area.left + 1, area.top + 9)), OUTBAR_HIT_NONE);
    EXPECT_EQ(bar.HitTestEx(CPoint(area.left + 1, area.top + 10), &index), OUTBAR_HIT_ITEM);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(bar.HitTestEx(CPoint(area.right - 5, area.top + 5)), OUTBAR_HIT_UPARROW);
    EXPECT_EQ(bar.HitTestEx(CPoint(area.right - 5, area.bottom - 5)), OUTBAR_HIT_DOWNARROW);
}

TEST_F(InputTest, TheRightButtonReportsWhatItHitInsideTheControlOnly) {
    const Handle folder = AddFolderWithRows(2);
    CRect header;
    bar.GetFolderRect(0, header);
    bar.OnRButtonDown(0, Center(header));
    bar.OnRButtonDown(0, Center(bar.GetGeometry().Item(0, 1, bar.GetRowsLayout().rows)));
    // Inside the control but below both rows, which end at 113: reported with 0. The next point
    // lies outside and gives no report, so four presses make three notes.
    bar.OnRButtonDown(0, CPoint(150, 400));
    bar.OnRButtonDown(0, CPoint(10, 10));
    const auto row = static_cast<WPARAM>(HandleOf(&bar.FolderAt(0)->Item(1)));
    EXPECT_EQ(owner.notes, (std::vector<Notification>{{TLXOUTBAR_RBUTTONDOWN, static_cast<WPARAM>(folder), 0},
                                                      {TLXOUTBAR_RBUTTONDOWN, row, 0},
                                                      {TLXOUTBAR_RBUTTONDOWN, 0, 0}}));
    EXPECT_EQ(bar.GetSelectedItem(), 0);
}

TEST_F(InputTest, HotHeadersAndRowsAreRepaintedAndClearedWhenTheMouseIsGone) {
    bar.AddFolder(L"A", 0);
    bar.AddFolder(L"B", 0);
    CRect b;
    bar.GetFolderRect(1, b);
    bar.OnMouseMove(0, Center(b));
    EXPECT_EQ(bar.GetHotFolder(), 1);
    EXPECT_EQ(owner.rectRedraws, (std::vector<CRect>{b}));
    EXPECT_TRUE(bar.IsTimerRunning(OUTBAR_TIMER_LEAVE));
    // The watch reads where the last message saw the cursor.
    ::SetCursorPos(2, 2);
    ::PostMessageW(window.get(), WM_NULL, 0, 0);
    MSG msg;
    // Taking out the message posted after the cursor moved makes the new place, outside the host
    // window at (40, 30), the last one seen. Nothing is dispatched to the window.
    while (::PeekMessageW(&msg, window.get(), 0, 0, PM_REMOVE)) {
    }
    bar.OnTimer(OUTBAR_TIMER_LEAVE);
    EXPECT_EQ(bar.GetHotFolder(), -1);
    EXPECT_FALSE(bar.IsTimerRunning(OUTBAR_TIMER_LEAVE));
}

TEST_F(InputTest, AnArrowGoingBackToNormalRepaintsItsPlace) {
    AddFolderWithRows(10);
    SetItemAreaHeight(100);
    PaintOnce(bar);
    const CRect arrow = bar.GetGeometry().Arrow(false, bar.GetRowsLayout().area);
    bar.OnMouseMove(0, Center(arrow));
    EXPECT_TRUE(bar.FolderAt(0)->m_bDownHot);
    bar.OnMouseMove(0, Center(arrow));
    // arrow.top is where the rows' area ends, so this point is on no row and adds no rectangle of
    // a hot row. Entering and leaving give the two redraws; the second move on the arrow gives
    // none.
    bar.OnMouseMove(0, CPoint(arrow.left - 50, arrow.top));
    EXPECT_FALSE(bar.FolderAt(0)->m_bDownHot);
    EXPECT_EQ(owner.rectRedraws, (std::vector<CRect>{arrow, arrow}));
}

TEST_F(InputTest, WithoutFoldersTheMouseDoesNothing) {
    bar.OnLButtonDown(0, CPoint(150, 100));
    bar.OnLButtonUp(0, CPoint(150, 100));
    bar.OnMouseMove(0, CPoint(150, 100));
    EXPECT_FALSE(bar.OnSetCursor());
    EXPECT_EQ(owner.wholeRedraws + owner.rectRedraws.size(), 0u);
    EXPECT_TRUE(owner.timers.empty());
}

}  // namespace
}  // namespace quill::outbar::testing
