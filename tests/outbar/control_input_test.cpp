// The control through the DLL in the stand-in host: real mouse messages and timers, two bars
// in one window.
#include "control_fixture.h"

namespace quill::outbar::testing {
namespace {

using quill::host::WindowMessage;
using ControlInput = BarsInAWindow;

// The bar's leave watch, a timer on the host window.
constexpr UINT_PTR kLeaveTimer = 1;

// The first row of a one-folder bar starts below the header and the back border.
int RowTop(const RECT& bar, int row) { return bar.top + 22 - 1 + 2 + 20 * row; }

TEST_F(ControlInput, AClickOnARowSelectsItInThatBarOnlyAndReportsIt) {
    const hyper lf = AddFolder(left.Get(), L"Left");
    const hyper rf = AddFolder(right.Get(), L"Right");
    const auto lrows = AddRows(left.Get(), lf, 5);
    const auto rrows = AddRows(right.Get(), rf, 5);
    window->Click(kLeft.left + 30, RowTop(kLeft, 2) + 10);
    window->Click(kRight.left + 30, RowTop(kRight, 4) + 10);
    EXPECT_EQ(TakeNotes(), (std::vector<WindowMessage>{
                               {TLXOUTBAR_HITITEM, static_cast<WPARAM>(lf), static_cast<LPARAM>(lrows[2])},
                               {TLXOUTBAR_HITITEM, static_cast<WPARAM>(rf), static_cast<LPARAM>(rrows[4])}}));
    hyper selected = 0;
    left->GetSelectedItem(&selected);
    EXPECT_EQ(selected, lrows[2]);
    right->GetSelectedItem(&selected);
    EXPECT_EQ(selected, rrows[4]);
}

// Over a header or a row the bar shows the hand and answers that it did; elsewhere, and
// without folders, it leaves the cursor to the host. The point is where the cursor was at
// the last message, as for a real WM_SETCURSOR.
TEST_F(ControlInput, TheCursorIsTheHandOverWhatCanBeClicked) {
    const hyper folder = AddFolder(left.Get(), L"Left");
    AddRows(left.Get(), folder, 3);
    auto answer = [&](const quill::host::Placed& bar, int x, int y) {
        POINT screen{x, y};
        ::ClientToScreen(window->Hwnd(), &screen);
        ::SetCursorPos(screen.x, screen.y);
        ::SetCursor(nullptr);
        ::PostMessageW(window->Hwnd(), WM_NULL, 0, 0);
        window->Pump();
        TLXNotify notify{};
        notify.eWinMsgId = WM_SETCURSOR;
        VARIANT_BOOL handled = VARIANT_FALSE;
        EXPECT_EQ(bar.Control()->EventNotify(&notify, &handled), S_OK);
        return handled;
    };
    const HCURSOR hand = ::LoadCursorW(nullptr, IDC_HAND);
    struct Case {
        const char* name;
        const quill::host::Placed* bar;
        POINT point;
        VARIANT_BOOL handled;
    };
    const Case cases[] = {
        {"header", &leftPlaced, {kLeft.left + 30, kLeft.top + 10}, VARIANT_FALSE},
        {"row", &leftPlaced, {kLeft.left + 30, RowTop(kLeft, 1) + 10}, VARIANT_FALSE},
        {"below the rows", &leftPlaced, {kLeft.left + 30, RowTop(kLeft, 3) + 100}, VARIANT_TRUE},
        {"outside the bar", &leftPlaced, {kLeft.right + 20, kLeft.top + 10}, VARIANT_TRUE},
        {"a bar without folders", &rightPlaced, {kRight.left + 30, kRight.top + 10}, VARIANT_TRUE},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(answer(*c.bar, c.point.x, c.point.y), c.handled) << c.name;
        EXPECT_EQ(::GetCursor() == hand, c.handled == VARIANT_FALSE) << c.name;
    }
}

// Mended: every move over something that can be clicked started the leave watch. Only a move
// over a header does (each such move sets it again); KillTimer says whether it was set.
TEST_F(ControlInput, OnlyAMoveOverAHeaderStartsTheLeaveWatch) {
    const hyper folder = AddFolder(left.Get(), L"Long");
    AddFolder(left.Get(), L"Below");
    AddRows(left.Get(), folder, 40);
    GiveArrows(left.Get(), 12);
    window->Paint();
    struct Case {
        const char* name;
        POINT point;
        bool watch;
    };
    const Case cases[] = {
        {"a row", {kLeft.left + 30, RowTop(kLeft, 1) + 5}, false},
        {"the down arrow", {kLeft.right - 8, kLeft.bottom - 22 - 8}, false},
        {"the open folder's header", {kLeft.left + 30, kLeft.top + 10}, true},
        {"another row", {kLeft.left + 30, RowTop(kLeft, 3) + 5}, false},
        {"the header below", {kLeft.left + 30, kLeft.bottom - 10}, true},
        {"the header below again", {kLeft.left + 40, kLeft.bottom - 10}, true},
    };
    for (const Case& c : cases) {
        window->MouseMove(c.point.x, c.point.y);
        EXPECT_EQ(::KillTimer(window->Hwnd(), kLeaveTimer) != FALSE, c.watch) << c.name;
    }
}

TEST_F(ControlInput, ReleasingOverAnotherHeaderSwitchesToIt) {
    AddFolder(left.Get(), L"A");
    AddFolder(left.Get(), L"B");
    const hyper c = AddFolder(left.Get(), L"C");
    window->MouseDown(kLeft.left + 50, kLeft.bottom - 30);  // header B, above C at the bottom
    EXPECT_TRUE(TakeNotes().empty());
    window->MouseUp(kLeft.left + 50, kLeft.bottom - 5);  // header C
    EXPECT_EQ(TakeNotes(), (std::vector<WindowMessage>{{TLXOUTBAR_FOLDERCHANGE, 0, 2}}));
    hyper open = 0;
    left->GetFolderSelected(&open);
    EXPECT_EQ(open, c);
}

TEST_F(ControlInput, HoldingTheDownArrowScrollsUntilTheLastRowShowsAndAReleaseElsewhereStopsIt) {
    const hyper folder = AddFolder(left.Get(), L"Long");
    AddRows(left.Get(), folder, 40);
    GiveArrows(left.Get(), 12);
    window->Paint();
    // The down arrow sits at the bottom right of the item area.
    const int x = kLeft.right - 2 - 6;
    const int y = kLeft.bottom - 2 - 6;
    window->MouseDown(x, y);
    window->RunFor(1000);
    window->MouseUp(kLeft.left + 20, kLeft.top + 5);
    // Three ticks or so have scrolled; the row now under the first row's place says how far.
    window->Paint();
    window->ClearMessages();
    window->Click(kLeft.left + 30, RowTop(kLeft, 0) + 12 + 10);
    auto notes = TakeNotes();
    ASSERT_EQ(notes.size(), 1u);
    BSTR text = nullptr;
    left->GetItemText(folder, static_cast<hyper>(notes[0].lParam), &text);
    const std::wstring first(text ? text : L"");
    ::SysFreeString(text);
    EXPECT_NE(first, L"Row 0");
    // Nothing scrolls any more after the release.
    window->RunFor(700);
    window->Click(kLeft.left + 30, RowTop(kLeft, 0) + 12 + 10);
    notes = TakeNotes();
    ASSERT_EQ(notes.size(), 1u);
    left->GetItemText(folder, static_cast<hyper>(notes[0].lParam), &text);
    EXPECT_EQ(std::wstring(text ? text : L""), first);
    ::SysFreeString(text);
}

// Mended: a scroll timer ran one tick past its last step. The tick whose step brings the last
// row into view (down) or the first row back (up) ends the timer. Ticks are handed to the bar
// as the host does, so that their number does not depend on the machine's speed; KillTimer
// says whether the timer was still set.
TEST_F(ControlInput, AScrollTimerEndsInTheTickOfItsLastStep) {
    constexpr UINT_PTR kDown = 2, kUp = 4;
    const hyper folder = AddFolder(left.Get(), L"Long");
    // 22 rows of 20 in an item area of 415: two steps down bring the last one into view.
    AddRows(left.Get(), folder, 22);
    GiveArrows(left.Get(), 12);
    window->Paint();
    auto tick = [&](UINT_PTR id) {
        TLXNotify notify{};
        notify.eTlxMsgId = TLXSM_TIMER;
        notify.lParam1 = static_cast<hyper>(id);
        VARIANT_BOOL handled = VARIANT_FALSE;
        leftPlaced.Control()->EventNotify(&notify, &handled);
    };
    auto firstShown = [&](int top) {
        window->ClearMessages();
        window->Click(kLeft.left + 30, top + 10);
        const auto notes = TakeNotes();
        BSTR text = nullptr;
        if (notes.size() == 1) {
            left->GetItemText(folder, static_cast<hyper>(notes[0].lParam), &text);
        }
        std::wstring label(text ? text : L"");
        ::SysFreeString(text);
        return label;
    };
    const int x = kLeft.right - 2 - 6;
    window->MouseDown(x, kLeft.bottom - 2 - 6);
    tick(kDown);
    tick(kDown);
    EXPECT_FALSE(::KillTimer(window->Hwnd(), kDown)) << "down";
    window->MouseUp(x, kLeft.bottom - 2 - 6);
    EXPECT_EQ(firstShown(RowTop(kLeft, 0) + 12), L"Row 2");

    window->MouseDown(x, RowTop(kLeft, 0) + 2);
    tick(kUp);
    tick(kUp);
    EXPECT_FALSE(::KillTimer(window->Hwnd(), kUp)) << "up";
    window->MouseUp(x, RowTop(kLeft, 0) + 2);
    EXPECT_EQ(firstShown(RowTop(kLeft, 0)), L"Row 0");
}

TEST_F(ControlInput, TheRightButtonReportsTheRowUnderItInTheBarThatHoldsIt) {
    const hyper folder = AddFolder(right.Get(), L"R");
    const auto rows = AddRows(right.Get(), folder, 3);
    AddFolder(left.Get(), L"L");
    const int x = kRight.left + 40, y = RowTop(kRight, 1) + 5;
    ::SendMessageW(window->Hwnd(), WM_RBUTTONDOWN, MK_RBUTTON, MAKELPARAM(x, y));
    window->Pump();
    EXPECT_EQ(TakeNotes(), (std::vector<WindowMessage>{{TLXOUTBAR_RBUTTONDOWN, static_cast<WPARAM>(rows[1]), 0}}));
}

// A record that carries WM_SETCURSOR and a host message: the cursor is handled after the host
// message, so that the answer is the cursor's (0 for the hand over a header), not the move's.
TEST_F(ControlInput, ARecordsCursorIsHandledAfterItsHostMessage) {
    AddFolder(left.Get(), L"Left");
    POINT screen{kLeft.left + 30, kLeft.top + 10};  // the header
    ::ClientToScreen(window->Hwnd(), &screen);
    ::SetCursorPos(screen.x, screen.y);
    ::PostMessageW(window->Hwnd(), WM_NULL, 0, 0);
    window->Pump();
    TLXNotify cursor{};
    cursor.eWinMsgId = WM_SETCURSOR;
    cursor.eTlxMsgId = TLXSM_MOUSEMOVE;
    cursor.lParam2 = kLeft.left + 30;
    cursor.lParam3 = kLeft.top + 10;
    VARIANT_BOOL handled = VARIANT_TRUE;
    EXPECT_EQ(leftPlaced.Control()->EventNotify(&cursor, &handled), S_OK);
    EXPECT_EQ(handled, VARIANT_FALSE) << "the hand cursor's answer, after the move's";
}

// The arrows' size is the Normal down arrow's at the last paint of rows: a new arrow image takes
// its place at the next paint, and a removed one leaves the last size.
TEST_F(ControlInput, TheArrowsKeepTheSizeOfTheLastPaint) {
    const hyper folder = AddFolder(left.Get(), L"Long");
    AddRows(left.Get(), folder, 40);
    GiveArrows(left.Get(), 12);
    window->Paint();
    GiveArrows(left.Get(), 24);
    // Inside a down arrow of 24 pixels, above and left of one of 12: a row until the next paint.
    const POINT probe{kLeft.right - 2 - 20, kLeft.bottom - 2 - 20};
    window->Click(probe.x, probe.y);
    EXPECT_EQ(TakeNotes().size(), 1u) << "before the paint: a row";
    window->Paint();
    window->Click(probe.x, probe.y);
    EXPECT_TRUE(TakeNotes().empty()) << "after the paint: the arrow";
    VARIANT_BOOL done = VARIANT_FALSE;
    left->SetDownArrowImage(TLXOUTLOOKBAR_STATE_NORMAL, nullptr, VARIANT_FALSE, &done);
    window->Paint();
    window->Click(probe.x, probe.y);
    EXPECT_TRUE(TakeNotes().empty()) << "without an image: the last size";
}

TEST_F(ControlInput, TheScrollTimerOfOneBarDoesNotMoveTheOther) {
    const hyper lf = AddFolder(left.Get(), L"L");
    const hyper rf = AddFolder(right.Get(), L"R");
    AddRows(left.Get(), lf, 40);
    const auto rrows = AddRows(right.Get(), rf, 40);
    GiveArrows(left.Get(), 12);
    GiveArrows(right.Get(), 12);
    window->Paint();
    window->MouseDown(kLeft.right - 8, kLeft.bottom - 8);
    window->RunFor(700);
    window->MouseUp(kLeft.right - 8, kLeft.bottom - 8);
    window->ClearMessages();
    window->Click(kRight.left + 30, RowTop(kRight, 0) + 5);
    const auto notes = TakeNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(static_cast<hyper>(notes[0].lParam), rrows[0]);
}

}  // namespace
}  // namespace quill::outbar::testing
