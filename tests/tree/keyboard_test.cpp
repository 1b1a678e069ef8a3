// The keyboard through the host's hook while the window is shown and active: page keys select
// the first and last shown rows without scrolling, Home and End scroll, left and right open,
// close and climb.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "host_fixture.h"

namespace quill::tree::testing {
namespace {

// Keys reach the tree only while its window is active, so SetUp tries to activate it and each test
// checks Active() before its first key.
class TreeKeys : public HostTree {
protected:
    // The base SetUp has to run first, as it makes the window used here. Windows may refuse the
    // foreground request, which is why the tests skip instead of failing.
    void SetUp() override {
        HostTree::SetUp();
        ::ShowWindow(window->Hwnd(), SW_SHOW);
        ::SetForegroundWindow(window->Hwnd());
        ::SetActiveWindow(window->Hwnd());
        window->Pump();
    }
    hyper Selected() {
        hyper node = 0;
        tree->GetSelectedItem(&node);
        return node;
    }
    bool Active() const { return ::GetActiveWindow() == window->Hwnd(); }
};

TEST_P(TreeKeys, PageKeysSelectTheShownEndsAndHomeAndEndScroll) {
    const std::vector<hyper> rows = AddRows(30);
    window->Paint();
    // One notch moves the rows by one, so shown row 3 is rows[4]. It also makes the first shown
    // row differ from the first of all, which the page-up check needs.
    window->Wheel(150, 150, -120);
    window->Paint();
    window->Click(150, RowY(3));  // rows[4]
    window->Paint();
    if (!Active()) {
        GTEST_SKIP() << "the window could not be made active";
    }
    ASSERT_EQ(Selected(), rows[4]);
    window->Key(VK_NEXT);
    // With rows[1] on top, the tenth shown row is rows[10].
    EXPECT_EQ(Selected(), rows[10]) << "the last row that shows at all";
    EXPECT_EQ(At(150, RowY(0)), rows[1]) << "without scrolling";
    window->Key(VK_PRIOR);
    // Page up stops at the top shown row and does not go on to rows[0].
    EXPECT_EQ(Selected(), rows[1]);
    window->Key(VK_END);
    EXPECT_EQ(Selected(), rows[29]);
    EXPECT_EQ(At(150, kPlace.bottom - 5), rows[29]) << "scrolled to the end";
    window->Key(VK_HOME);
    EXPECT_EQ(Selected(), rows[0]);
    EXPECT_EQ(At(150, RowY(0)), rows[0]);
    window->Key(VK_UP);
    EXPECT_EQ(Selected(), rows[0]) << "nothing before the first row";
}

TEST_P(TreeKeys, LeftAndRightOpenCloseAndClimb) {
    const hyper parent = Add(0, L"p");
    const hyper child = Add(parent, L"c");
    const hyper leaf = Add(0, L"leaf");
    window->Paint();
    window->Click(150, RowY(0));
    if (!Active()) {
        GTEST_SKIP() << "the window could not be made active";
    }
    VARIANT_BOOL open = VARIANT_FALSE;
    window->Key(VK_RIGHT);
    tree->IsNodeExpand(parent, &open);
    EXPECT_EQ(open, VARIANT_TRUE) << "right opens a closed row";
    EXPECT_EQ(Selected(), parent);
    window->Key(VK_RIGHT);
    EXPECT_EQ(Selected(), child) << "and then goes to its first child";
    window->Key(VK_LEFT);
    EXPECT_EQ(Selected(), parent) << "left climbs to the parent";
    window->Key(VK_LEFT);
    tree->IsNodeExpand(parent, &open);
    EXPECT_EQ(open, VARIANT_FALSE) << "and closes an open row";
    window->Key(VK_LEFT);
    EXPECT_EQ(Selected(), parent) << "a closed first-level row stays";
    // Closing the parent hid the child, so the leaf is now row 1 and the next one down.
    window->Paint();
    window->Key(VK_DOWN);
    EXPECT_EQ(Selected(), leaf);
    // Disabled while the leaf holds the selection, so the two pixels below compare a disabled
    // unselected row with a selected one.
    tree->SetItemState(parent, ITEMSTATE_DISABLED);
    window->Paint();
    const COLORREF plain = window->Pixel(250, RowY(0));
    const COLORREF selected = window->Pixel(250, RowY(1));
    // If both looked alike, the last check could not tell whether selecting the disabled row
    // changed it.
    ASSERT_NE(plain, selected) << "a selected row has a look of its own";
    window->Key(VK_UP);
    EXPECT_EQ(Selected(), parent) << "the keyboard may select a disabled row";
    window->Paint();
    EXPECT_EQ(window->Pixel(250, RowY(0)), plain) << "which keeps its disabled look";
}

// Runs the tests above once for each paint path; a TEST_P without an instantiation does not run.
QUILL_BOTH_PATHS(TreeKeys);

}  // namespace
}  // namespace quill::tree::testing
