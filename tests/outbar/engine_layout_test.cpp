// The layout with sizes, counts and rectangles at the ends of what the interface and skins
// accept. Each side saturates at the 32-bit range where the plain sum would overflow (a trap
// in the checked build, a wrapped layout otherwise); values that fit come out as always.
#include <gtest/gtest.h>

#include <climits>
#include <ostream>

#include "outbar/engine/layout.h"

namespace quill {
inline void PrintTo(const CRect& r, std::ostream* out) {
    *out << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}
}  // namespace quill

namespace quill::outbar::testing {
namespace {

Geometry Make(CRect rc, int count, int selected, int folderHeight, int itemHeight, int itemSpace) {
    Geometry geo;
    geo.rc = rc;
    geo.count = count;
    geo.selected = selected;
    geo.m.folderHeight = folderHeight;
    geo.m.itemHeight = itemHeight;
    geo.m.itemSpace = itemSpace;
    geo.m.arrow = CSize(10, 10);
    return geo;
}

// SetItemHeight(32767) and SetItemSpace(32767) are accepted: a row step of 65534 passes the
// 32-bit range from row 32769 on, and the rows must still scroll.
TEST(LayoutRange, TheLargestRowStepKeepsTheLastRowBelowTheArea) {
    const Geometry geo = Make(CRect(0, 0, 100, 100), 0, 0, 22, 32767, 32767);
    const CRect area = geo.ItemArea();
    EXPECT_EQ(geo.Item(0, 32768, area), CRect(0, 2147450879, 100, 2147483646));
    EXPECT_EQ(geo.Item(0, 32769, area), CRect(0, LONG_MAX, 100, LONG_MAX));
    EXPECT_GT(geo.Item(0, 32769, area).bottom, 100);

    const RowsLayout rows = LayoutRows(geo, 32770, 0);
    EXPECT_TRUE(rows.down);
    EXPECT_EQ(rows.rows, CRect(0, 0, 100, 90));
    EXPECT_EQ(rows.end, 0);
}

// A skin may give sizes down to -32768: the rows then climb, and saturate at the top end.
TEST(LayoutRange, TheMostNegativeRowStepSaturatesAtTheTop) {
    const Geometry geo = Make(CRect(0, 0, 100, 100), 0, 0, 22, -32768, -32768);
    const CRect area = geo.ItemArea();
    EXPECT_EQ(geo.Item(0, 32767, area), CRect(0, -2147450880, 100, LONG_MIN));
    EXPECT_EQ(geo.Item(0, 32769, area), CRect(0, LONG_MIN, 100, LONG_MIN));
    EXPECT_FALSE(LayoutRows(geo, 32770, 0).down);
}

struct HeaderCase {
    const char* name;
    CRect rc;
    int count, selected, height;
    int index;
    CRect header;
    CRect inside;
};

TEST(LayoutRange, HeadersAndTheInsideSaturate) {
    const CRect whole(LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX);
    const CRect small(0, 0, 100, 100);
    const HeaderCase cases[] = {
        {"an ordinary header", small, 3, 1, 22, 1, {0, 22, 100, 44}, {0, 43, 100, 78}},
        {"below the open folder, ordinary", small, 3, 1, 22, 2, {0, 78, 100, 100}, {0, 43, 100, 78}},
        {"a negative height over the top", whole, 3, 1, -32768, 1, {LONG_MIN, LONG_MIN, LONG_MAX, LONG_MIN}, whole},
        {"a negative height under the bottom", whole, 3, 1, -32768, 2, {LONG_MIN, LONG_MAX, LONG_MAX, LONG_MAX}, whole},
        {"the last of 65540 open headers",
         small,
         65540,
         65539,
         32767,
         65539,
         {0, LONG_MAX, 100, LONG_MAX},
         {0, LONG_MAX, 100, 100}},
        {"the header that reaches the end",
         small,
         65540,
         65539,
         32767,
         65538,
         {0, 2147483646, 100, LONG_MAX},
         {0, LONG_MAX, 100, 100}},
        {"the first of 65539 closed headers",
         small,
         65540,
         0,
         32767,
         1,
         {0, LONG_MIN, 100, -2147483546},
         {0, 32766, 100, LONG_MIN}},
    };
    for (const HeaderCase& c : cases) {
        const Geometry geo = Make(c.rc, c.count, c.selected, c.height, 20, 0);
        CRect header;
        ASSERT_TRUE(geo.Folder(c.index, header)) << c.name;
        EXPECT_EQ(header, c.header) << c.name;
        EXPECT_EQ(geo.Inside(), c.inside) << c.name;
    }
}

// Arrows of a skin's arrow space in an area at either end of the range, and the rows' area
// that the shown arrows shrink.
TEST(LayoutRange, ArrowsAndTheRowsBetweenThemSaturate) {
    Geometry geo = Make(CRect(0, LONG_MIN, LONG_MIN + 5, LONG_MIN + 5), 0, 0, 22, 20, 0);
    geo.m.arrowSpace = 32767;
    EXPECT_EQ(geo.Arrow(false, geo.ItemArea()), CRect(LONG_MIN, LONG_MIN, LONG_MIN + 10, LONG_MIN + 10));
    geo.m.arrowSpace = -32768;
    geo.rc = CRect(LONG_MAX - 5, 0, LONG_MAX, 100);
    EXPECT_EQ(geo.Arrow(true, geo.ItemArea()), CRect(LONG_MAX, 0, LONG_MAX, 10));

    geo = Make(CRect(0, LONG_MIN, 100, LONG_MIN + 5), 0, 0, 22, 20, 0);
    geo.m.arrow = CSize(10, 32767);
    const RowsLayout down = LayoutRows(geo, 2, 0);
    EXPECT_TRUE(down.down);
    EXPECT_EQ(down.rows.bottom, LONG_MIN);
    EXPECT_EQ(down.end, 0);

    geo.rc = CRect(0, LONG_MAX - 5, 100, LONG_MAX);
    const RowsLayout up = LayoutRows(geo, 2, 1);
    EXPECT_TRUE(up.up);
    EXPECT_EQ(up.rows.top, LONG_MAX);
}

}  // namespace
}  // namespace quill::outbar::testing
