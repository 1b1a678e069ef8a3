// Dragging between the tree and other host objects (the host's drag messages), and the drop
// mark of a drag inside the tree, with the control away from the window's origin.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "host_fixture.h"

namespace quill::tree::testing {
namespace {

constexpr UINT kStartDrag = 1896;
constexpr UINT kEndDrag = 1897;

class TreeDrag : public HostTree {
protected:
    TLX_DRAGINFO Stored() {
        TLX_DRAGINFO info{};
        host.Resources()->GetDragInfo(&info);
        return info;
    }
    // Puts the cursor over a point of the window's client area; false when the system
    // does not let the cursor move.
    bool CursorAt(int x, int y) {
        POINT point{x, y};
        ::ClientToScreen(window->Hwnd(), &point);
        ::SetCursorPos(point.x, point.y);
        POINT now{};
        ::GetCursorPos(&now);
        return now.x == point.x && now.y == point.y;
    }
};

TEST_P(TreeDrag, AHostDragOffersTheSelectedNodeOnEveryChannel) {
    const std::vector<hyper> rows = AddRows(3);
    window->Paint();
    window->Click(150, RowY(1));
    window->ClearMessages();
    std::vector<TLX_DRAGINFO> delivered;
    {
        const WindowTap tap(window->Hwnd(), kStartDrag, [&](WPARAM wParam, LPARAM) {
            delivered.push_back(*reinterpret_cast<const TLX_DRAGINFO*>(wParam));
        });
        EXPECT_TRUE(Send(TLXSM_STARTDRAG));
    }
    ASSERT_EQ(delivered.size(), 1u);
    EXPECT_EQ(delivered[0].hData1, rows[1]);
    EXPECT_EQ(delivered[0].pFromObj, static_cast<ISkinObjResBase*>(RealCtrl()));
    EXPECT_EQ(delivered[0].pToObj, nullptr);
    EXPECT_EQ(delivered[0].hBitmap, 0);
    const TLX_DRAGINFO stored = Stored();
    EXPECT_EQ(stored.hData1, rows[1]);
    EXPECT_EQ(stored.pFromObj, static_cast<ISkinObjResBase*>(RealCtrl()));
    // One record, at full pointer width, on all three channels (the host window object twice).
    const hyper address = static_cast<hyper>(Sent(kStartDrag).at(0).wParam);
    const auto fired = Fired(kStartDrag);
    ASSERT_EQ(fired.size(), 2u);
    const auto events = Events(kStartDrag);
    ASSERT_EQ(events.size(), 1u);
    for (const hyper wParam : {fired[0].wParam, fired[1].wParam, events[0].wParam}) {
        EXPECT_EQ(wParam, address);
    }

    VARIANT_BOOL done = VARIANT_FALSE;
    tree->DeleteItem(rows[1], VARIANT_FALSE, &done);
    EXPECT_TRUE(Send(TLXSM_STARTDRAG));
    EXPECT_EQ(Stored().hData1, 0) << "the deleted selection is not offered";
}

TEST_P(TreeDrag, AHostDropNamesTheRowUnderTheCursorInClientCoordinates) {
    const std::vector<hyper> rows = AddRows(30);
    window->Paint();
    window->Wheel(150, 150, -120);
    window->Paint();
    const quill::host::Placed other = window->AddForm(L"Source", RECT{400, 100, 500, 200});
    struct Case {
        int x, y;
        hyper expected;
    };
    const Case cases[] = {
        {150, RowY(2), rows[3]},      // scrolled by one row
        {120, RowY(0) - 9, rows[1]},  // the row starts one indent in
        {150, RowY(9), rows[10]},
        {450, RowY(2), 0},  // over the other object, right of the tree
    };
    window->ClearMessages();
    for (const Case& drop : cases) {
        SCOPED_TRACE(drop.y);
        TLX_DRAGINFO offered{};
        offered.pFromObj = other.Real();
        offered.hData1 = 77;
        host.Resources()->SetDragInfo(offered);
        if (!CursorAt(drop.x, drop.y)) {
            GTEST_SKIP() << "the cursor cannot be moved here";
        }
        EXPECT_FALSE(Send(TLXSM_ENDDRAG)) << "a drop is not reported as handled";
        const TLX_DRAGINFO stored = Stored();
        EXPECT_EQ(stored.hData2, drop.expected);
        EXPECT_EQ(stored.pToObj, static_cast<ISkinObjResBase*>(RealCtrl()));
        EXPECT_EQ(stored.pFromObj, other.Real());
        EXPECT_EQ(stored.hData1, 77);
    }
    constexpr std::size_t count = std::size(cases);
    EXPECT_EQ(Fired(kEndDrag).size(), count);
    EXPECT_EQ(Events(kEndDrag).size(), count);
    EXPECT_TRUE(Sent(kEndDrag).empty()) << "no window message for a drop";
}

// The mark is a bar two pixels high along the top of the target row, 5 pixels in from each
// side of the row, that inverts what is under it on both paths (the render surface used to show
// it solid black). It moves with the target, survives the host's repaints and goes with the drag.
TEST_P(TreeDrag, TheDropMarkFollowsTheTarget) {
    ::ShowWindow(window->Hwnd(), SW_SHOWNA);
    AddRows(4);
    window->Paint();
    window->Pump();
    const HWND hwnd = window->Hwnd();
    const auto top = [](int row) { return kPlace.top + row * kRowHeight; };
    // A first-level row starts one indent (16) in and ends at the control's right edge (four
    // rows need no scroll bar): the bar spans x 121..294.
    constexpr int left = kPlace.left + 16 + 5;
    constexpr int right = kPlace.right - 5 - 1;
    const auto marked = [&](COLORREF under) { return under ^ 0xFFFFFF; };
    struct Probe {
        int x, dy;
        bool inside;
    };
    const Probe probes[] = {{left, 0, true},      {right, 1, true},      {150, 0, true},  {150, 1, true},
                            {left - 1, 0, false}, {right + 1, 0, false}, {150, 2, false}, {150, -1, false}};
    std::vector<std::vector<COLORREF>> before(4);
    for (int row = 0; row < 4; ++row) {
        for (const Probe& probe : probes) {
            before[static_cast<std::size_t>(row)].push_back(ScreenPixel(hwnd, probe.x, top(row) + probe.dy));
        }
    }
    ASSERT_NE(before[0][0], CLR_INVALID);
    const auto expectMark = [&](int row, bool shown) {
        SCOPED_TRACE(row);
        for (std::size_t i = 0; i < std::size(probes); ++i) {
            SCOPED_TRACE(i);
            const COLORREF under = before[static_cast<std::size_t>(row)][i];
            const bool drawn = shown && probes[i].inside && !(row == 0 && probes[i].dy < 0);
            EXPECT_EQ(ScreenPixel(hwnd, probes[i].x, top(row) + probes[i].dy), drawn ? marked(under) : under);
        }
    };
    window->MouseDown(150, RowY(3));
    window->MouseMove(150, RowY(1), MK_LBUTTON);
    expectMark(1, true);
    window->MouseMove(150, RowY(0), MK_LBUTTON);
    expectMark(0, true);
    expectMark(1, false);
    window->Paint();
    expectMark(0, true);
    window->MouseUp(450, RowY(0));  // outside: the drag ends, nothing moves
    expectMark(0, false);
}

// Within one row height of an edge every mouse move of a drag scrolls one row, until the end.
TEST_P(TreeDrag, DraggingNearAnEdgeScrollsOneRowAMove) {
    const std::vector<hyper> rows = AddRows(30);
    window->Paint();
    for (int i = 0; i < 3; ++i) {
        window->Wheel(150, 150, -120);
    }
    window->Paint();
    ASSERT_EQ(At(150, RowY(0)), rows[3]);
    window->MouseDown(150, RowY(5));
    for (const hyper top : {rows[2], rows[1], rows[0], rows[0]}) {
        window->MouseMove(150, kPlace.top + 5, MK_LBUTTON);
        EXPECT_EQ(At(150, RowY(0)), top);
    }
    window->MouseMove(150, RowY(5), MK_LBUTTON);
    EXPECT_EQ(At(150, RowY(0)), rows[0]) << "away from the edges nothing scrolls";
    window->MouseMove(150, kPlace.bottom - 5, MK_LBUTTON);
    EXPECT_EQ(At(150, RowY(0)), rows[1]);
    window->MouseUp(450, RowY(5));
    window->MouseMove(150, kPlace.bottom - 5);
    EXPECT_EQ(At(150, RowY(0)), rows[1]) << "not without a drag";
}

QUILL_BOTH_PATHS(TreeDrag);

}  // namespace
}  // namespace quill::tree::testing
