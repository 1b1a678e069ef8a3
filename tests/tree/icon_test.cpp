// Row icons on both painting paths with the control away from the window's origin: where the
// icon goes, the selected icon of a selected row, and the room a check box takes before it.
#include <windows.h>
#include <commctrl.h>

#include <gtest/gtest.h>

#include <vector>

#include "host_fixture.h"

namespace quill::tree::testing {
namespace {

constexpr wchar_t kTreeBack[] = L"GuidFCBE9317E9945333BF415993F52DD729";
constexpr wchar_t kArrowImage[] = L"Guid1688653EE057573F87BD89BFE78E130B";  // 14 x 14
constexpr COLORREF kRed = RGB(0xE0, 0x10, 0x10);
constexpr COLORREF kBlue = RGB(0x10, 0x10, 0xE0);

class TreeIcons : public HostTree {
protected:
    void SetUp() override {
        HostTree::SetUp();
        ASSERT_TRUE(window->SetProperty(placed, L"BackColor.GradientColorId", kTreeBack));
        tree->SetShowIcon(VARIANT_TRUE);
        rows = {Add(0, L" "), Add(0, L" ")};
        VARIANT_BOOL done = VARIANT_FALSE;
        tree->SetItmeHBitmap(rows[0], reinterpret_cast<hyper>(red), reinterpret_cast<hyper>(blue), &done);
        ASSERT_EQ(done, VARIANT_TRUE);
    }
    void TearDown() override {
        HostTree::TearDown();
        ::DeleteObject(red);  // the caller's bitmaps
        ::DeleteObject(blue);
    }
    // The columns of the first row's middle line that show a colour.
    std::vector<int> Columns(COLORREF color) const {
        std::vector<int> found;
        for (int x = kPlace.left; x < kPlace.right; ++x) {
            if (window->Pixel(x, kPlace.top + 5) == color) {
                found.push_back(x);
            }
        }
        return found;
    }
    static std::vector<int> Span(int from, int count) {
        std::vector<int> span;
        for (int i = 0; i < count; ++i) {
            span.push_back(from + i);
        }
        return span;
    }

    HBITMAP red = Square(kRed);
    HBITMAP blue = Square(kBlue);
    std::vector<hyper> rows;
};

TEST_P(TreeIcons, TheIconSitsAtItsOffsetAndASelectedRowShowsTheSelectedOne) {
    window->Paint();
    // One indent in (first-level rows with lines on the root), then the offset (2, 1).
    EXPECT_EQ(Columns(kRed), Span(kPlace.left + 16 + 2, 10));
    EXPECT_NE(window->Pixel(kPlace.left + 20, kPlace.top), kRed);
    EXPECT_EQ(window->Pixel(kPlace.left + 20, kPlace.top + 1), kRed) << "one pixel down";
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->SelectItem(rows[0], VARIANT_FALSE, &done);
    window->Paint();
    EXPECT_EQ(Columns(kBlue), Span(kPlace.left + 16 + 2, 10));
    EXPECT_TRUE(Columns(kRed).empty());
}

TEST_P(TreeIcons, TheIconStartsRightOfTheCheckBox) {
    ASSERT_TRUE(window->SetProperty(placed, L"UncheckedNormalCheckImage.ImageSecId", kArrowImage));
    tree->SetCheckBoxStyle(VARIANT_TRUE, VARIANT_FALSE);
    window->Paint();
    EXPECT_EQ(Columns(kRed), Span(kPlace.left + 16 + 14 + 2, 10));
}

TEST_P(TreeIcons, WithAnImageListRowsShowTheirOwnBitmaps) {
    const HIMAGELIST list = ::ImageList_Create(10, 10, ILC_COLOR32, 1, 1);
    ASSERT_NE(list, nullptr);
    ::ImageList_Add(list, blue, nullptr);
    VARIANT_BOOL done = VARIANT_FALSE;
    ASSERT_EQ(tree->SetImageList(reinterpret_cast<hyper>(list), &done), S_OK);
    window->Paint();
    EXPECT_EQ(Columns(kRed), Span(kPlace.left + 16 + 2, 10));
    ASSERT_EQ(tree->SetItemImageIndex(rows[0], 0, -1, &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
    window->Paint();
    EXPECT_EQ(Columns(kBlue), Span(kPlace.left + 16 + 2, 10)) << "the list's icon became the row's own";
    ::ImageList_Destroy(list);
}

// With ShowState on no row shows its text; the state item alone shows the state image, at the
// right end of its row.
TEST_P(TreeIcons, ShowStateHidesTheTextsAndShowsTheStateItemsImage) {
    const std::vector<hyper> named = {Add(0, L"WWWWWW"), Add(0, L"WWWWWW")};
    tree->SetShowIcon(VARIANT_FALSE);
    ASSERT_TRUE(window->SetProperty(placed, L"StateIconNormalImage.ImageSecId", kArrowImage));
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->SetStateItem(named[1], &done);
    const auto ink = [&](int row, int from, int to) {
        int count = 0;
        for (int x = from; x < to; ++x) {
            for (int dy = -9; dy < 10; ++dy) {
                count += window->Pixel(x, RowY(row) + dy) != window->Pixel(kPlace.left + 2, RowY(row) + dy);
            }
        }
        return count;
    };
    // Rows 2 and 3 hold the texts; the state image would be at x 286..299.
    window->Paint();
    EXPECT_GT(ink(2, kPlace.left + 18, kPlace.left + 120), 0) << "texts while ShowState is off";
    EXPECT_EQ(ink(3, 286, 300), 0);
    tree->SetShowState(VARIANT_TRUE);
    window->Paint();
    EXPECT_EQ(ink(2, kPlace.left + 18, kPlace.left + 120), 0);
    EXPECT_EQ(ink(3, kPlace.left + 18, kPlace.left + 120), 0);
    EXPECT_GT(ink(3, 286, 300), 0) << "the state item's image";
    EXPECT_EQ(ink(3, 270, 286), 0) << "of its own width, at the right end";
    EXPECT_EQ(ink(2, 270, 300), 0) << "no other row";
}

// The check image of a row: unchecked, checked, and with AutoCheck the partly checked look of a
// parent with some checked children, which only the render surface shows (a device context
// showed it too before).
TEST_P(TreeIcons, CheckImagesShowTheRowsCheckState) {
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->DeleteItem(0, VARIANT_FALSE, &done);
    tree->SetShowIcon(VARIANT_FALSE);
    ASSERT_TRUE(window->SetProperty(placed, L"UncheckedNormalCheckImage.ImageSecId", kArrowImage));
    ASSERT_TRUE(
        window->SetProperty(placed, L"CheckedNormalCheckImage.ImageSecId", L"GuidE57C1D7563155C92BB4245090323EF80"));
    ASSERT_TRUE(
        window->SetProperty(placed, L"HalfcheckNormalCheckImage.ImageSecId", L"Guid4B74B8C792C75444BF2A1C0FF8A7D000"));
    tree->SetCheckBoxStyle(VARIANT_TRUE, VARIANT_FALSE);
    tree->SetAutoCheck(VARIANT_TRUE);
    const hyper parent = Add(0, L" ");
    const hyper checked = Add(parent, L" ");
    Add(parent, L" ");
    const hyper plain = Add(0, L" ");
    tree->Expand(parent, VARIANT_FALSE, &done);
    tree->CheckItem(checked, VARIANT_TRUE);
    window->Paint();
    // A row's 14 x 14 box starts at its content's left edge, 3 pixels below its top.
    const auto box = [&](int row, int level) {
        std::vector<COLORREF> pixels;
        const int left = kPlace.left + 16 * (level + 1);
        const int top = kPlace.top + row * kRowHeight + 3;
        for (int y = top; y < top + 14; ++y) {
            for (int x = left; x < left + 14; ++x) {
                pixels.push_back(window->Pixel(x, y));
            }
        }
        return pixels;
    };
    const auto unchecked = box(3, 0);
    ASSERT_NE(box(1, 1), unchecked) << "a checked row";
    EXPECT_EQ(box(2, 1), unchecked);
    if (GetParam() == PaintPath::RenderSurface) {
        EXPECT_NE(box(0, 0), unchecked) << "partly checked";
        EXPECT_NE(box(0, 0), box(1, 1));
    } else {
        EXPECT_EQ(box(0, 0), unchecked) << "a device context shows no partly checked look";
    }
    tree->CheckItem(plain, VARIANT_TRUE);
    window->Paint();
    EXPECT_EQ(box(3, 0), box(1, 1));
}

QUILL_BOTH_PATHS(TreeIcons);

}  // namespace
}  // namespace quill::tree::testing
