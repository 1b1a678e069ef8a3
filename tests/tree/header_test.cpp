// The column header add-in beside the tree: InsertCols, sizing a column by dragging the
// header's divider, and a click on a column, with the tree away from the window's origin.
#include <windows.h>

#include <gtest/gtest.h>

#include <vector>

#include "addins/header_ctrl.h"
#include "host_fixture.h"

namespace quill::tree::testing {
namespace {

constexpr UINT kHeadButtonUp = 2966;
constexpr COLORREF kBackColor = RGB(0xD3, 0xEF, 0xF8);
// A strip 20 pixels high resting on the tree's top edge, y 80 to 100; the mouse tests aim at its
// middle, y 90.
constexpr RECT kHeaderRect{kPlace.left, kPlace.top - 20, kPlace.right, kPlace.top};
constexpr int kHeaderY = kPlace.top - 10;

class TreeHeader : public HostTree {
protected:
    // The header named in the tree's properties, attached when the configuration is read.
    quill::host::HeaderCtrl* AttachHeader() {
        // The header has to exist under this name and both properties have to be set before the
        // message below, on which the tree reads them.
        header = window->AddHeader(L"Head", kHeaderRect);
        EXPECT_TRUE(window->SetProperty(placed, L"HeadHaveHead", L"1"));
        EXPECT_TRUE(window->SetProperty(placed, L"HeadHeadCtrl", L"Head"));
        Send(TLXSM_ACCESSCONFIGED, VARIANT_TRUE);
        // Neither cast is checked at run time; they hold because AddHeader placed this very
        // control.
        auto* control = static_cast<ITLXHeaderCtrl*>(header.Control());
        return static_cast<quill::host::HeaderCtrl*>(control);
    }
    short InsertCols(short column, const wchar_t* text, short width) {
        // A value that is no column index: if it comes back, the call succeeded without writing a
        // result.
        short result = -7;
        BSTR name = ::SysAllocString(text);
        EXPECT_EQ(tree->InsertCols(column, name, width, &result), S_OK);
        ::SysFreeString(name);
        return result;
    }
    LONG ColsWidth(LONG column) {
        // Shows up in a comparison if the call leaves the width unwritten, since its return code
        // is not checked.
        LONG width = -1;
        tree->GetColsWidth(column, &width);
        return width;
    }
    // The leftmost pixel that is not the background in a row, from x on.
    int FirstInk(int row, int from, int to) {
        // Goes column by column over 13 lines around the row's middle, y 124 to 136 for row 1, so
        // the first hit is the leftmost. Answers -1 when all is background, and only works while
        // the background is exactly kBackColor.
        for (int x = from; x < to; ++x) {
            for (int dy = -6; dy <= 6; ++dy) {
                if (window->Pixel(x, RowY(row) + dy) != kBackColor) {
                    return x;
                }
            }
        }
        return -1;
    }

    // Empty until AttachHeader runs.
    quill::host::Placed header;
};

TEST_P(TreeHeader, InsertColsAddsAColumnToTheHeaderAndTheTree) {
    EXPECT_EQ(InsertCols(0, L"Name", 80), -7) << "without a header nothing happens";
    EXPECT_EQ(ColsWidth(0), 0);
    quill::host::HeaderCtrl* control = AttachHeader();
    EXPECT_EQ(InsertCols(0, L"Name", 80), 0);
    EXPECT_EQ(InsertCols(1, L"Size", 50), 1);
    EXPECT_EQ(control->ColumnWidth(0), 80);
    EXPECT_EQ(control->ColumnWidth(1), 50);
    EXPECT_EQ(ColsWidth(0), 80);
    EXPECT_EQ(ColsWidth(1), 50);
}

TEST_P(TreeHeader, DraggingADividerResizesTheTreesColumn) {
    // Gives the tree the plain background that FirstInk compares against.
    ASSERT_TRUE(window->SetProperty(placed, L"BackColor.GradientColorId", L"GuidFCBE9317E9945333BF415993F52DD729"));
    AttachHeader();
    InsertCols(0, L"Name", 80);
    InsertCols(1, L"Size", 60);
    const hyper parent = Add(0, L"p");
    tree->SetChildList(parent, VARIANT_TRUE);
    const hyper child = Add(parent, L"i");
    BSTR text = ::SysAllocString(L"WWW");
    tree->SetNodeItemText(child, 1, text, VARIANT_FALSE);
    ::SysFreeString(text);
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->Expand(parent, VARIANT_FALSE, &done);
    window->Paint();
    // Column 1 starts 80 pixels from the control's left edge.
    const int before = FirstInk(1, kPlace.left + 60, kPlace.right);
    // The scan begins at x 160, 20 pixels before the column, so text drawn too far left would be
    // found and fail here.
    ASSERT_GE(before, kPlace.left + 80);
    ASSERT_LT(before, kPlace.left + 90);

    const int divider = kPlace.left + 80;
    window->MouseDown(divider, kHeaderY);
    // The button flag marks the move as a drag. From x 180 to 205 the first column grows from 80
    // to 105, while the second keeps its 60 and only shifts.
    window->MouseMove(divider + 25, kHeaderY, MK_LBUTTON);
    window->MouseUp(divider + 25, kHeaderY);
    EXPECT_EQ(ColsWidth(0), 105);
    EXPECT_EQ(ColsWidth(1), 60);
    window->Paint();
    // Pixels come from the last painted picture, hence the Paint before this second look.
    EXPECT_EQ(FirstInk(1, kPlace.left + 60, kPlace.right), before + 25);
}

TEST_P(TreeHeader, AClickOnAColumnIsReportedOnEveryChannel) {
    AttachHeader();
    InsertCols(0, L"Name", 80);
    InsertCols(1, L"Size", 50);
    // Drops what attaching and inserting sent, so that the count of one below belongs to the
    // click.
    window->ClearMessages();
    // x 200 is 20 pixels into the second column, which spans 180 to 230, and well clear of both
    // dividers.
    window->Click(kPlace.left + 100, kHeaderY);
    const auto sent = Sent(kHeadButtonUp);
    // Stops the test here if nothing arrived, before the element is read.
    ASSERT_EQ(sent.size(), 1u);
    EXPECT_EQ(sent[0].wParam, 1u) << "the column";
    EXPECT_EQ(sent[0].lParam, 0);
    const auto fired = Fired(kHeadButtonUp);
    ASSERT_EQ(fired.size(), 1u);
    EXPECT_EQ(fired[0].wParam, 1);
    const auto events = Events(kHeadButtonUp);
    ASSERT_EQ(events.size(), 1u);
    EXPECT_EQ(events[0].wParam, 1);
    EXPECT_EQ(ColsWidth(0), 80) << "a click sizes nothing";
}

// Runs each test above twice, once per painting path.
QUILL_BOTH_PATHS(TreeHeader);

}  // namespace
}  // namespace quill::tree::testing
