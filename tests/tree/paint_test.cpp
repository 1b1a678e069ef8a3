// What a full paint shows on both paths, with the control away from the window's origin: the
// connecting lines of the whole tree and how they lie with the rows, and a row that the
// client's edge cuts.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.h"
#include "skin/fill_color.h"
#include "skin/shared.h"

namespace quill::tree::testing {
namespace {

constexpr wchar_t kTreeBack[] = L"GuidFCBE9317E9945333BF415993F52DD729";
constexpr wchar_t kHotFill[] = L"GuidC906118862605CE097C868D74A949D30";     // 0x00417A85
constexpr wchar_t kArrowImage[] = L"Guid1688653EE057573F87BD89BFE78E130B";  // 14 x 14
constexpr COLORREF kBackColor = RGB(0xD3, 0xEF, 0xF8);
constexpr COLORREF kRowFill = RGB(0x85, 0x7A, 0x41);
constexpr COLORREF kLine = RGB(0xFF, 0x00, 0x40);

class TreePaint : public HostTree {
protected:
    void SetUp() override {
        HostTree::SetUp();
        ASSERT_TRUE(window->SetProperty(placed, L"BackColor.GradientColorId", kTreeBack));
        VARIANT_BOOL done = VARIANT_FALSE;
        tree->SetHasLines(VARIANT_TRUE, VARIANT_FALSE, &done);
        tree->SetLineColor(kLine, VARIANT_FALSE, &done);
    }
    bool IsLine(int x, int y) const { return window->Pixel(x, y) == kLine; }
};

// Two collapsed first-level parents and a leaf, with the skin's 14 x 14 expanders: content
// at x 116 (one indent in), expanders at x 101..114 and y 3..16 of their rows. Each row's
// stub runs from its expander column (x 108) to its content at its middle; the vertical to
// the next sibling starts at the row's bottom when both rows have expanders, at its middle
// when one has, and ends at the next expander's top or the next row's middle.
TEST_P(TreePaint, TheLinesOfTheTreeRunFromTheExpanderColumn) {
    const hyper first = Add(0, L"first");
    Add(first, L"child");
    const hyper second = Add(0, L"second");
    Add(second, L"child");
    Add(0, L"leaf");
    window->Paint();
    constexpr int column = kPlace.left + 8;
    const auto rowTop = [](int row) { return kPlace.top + row * kRowHeight; };
    // Stubs: from the column to the content, over nothing but the background right of the
    // expander.
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        EXPECT_TRUE(IsLine(kPlace.left + 15, rowTop(row) + 10));
        EXPECT_FALSE(IsLine(kPlace.left + 15, rowTop(row) + 9));
        EXPECT_FALSE(IsLine(kPlace.left + 17, rowTop(row) + 10)) << "the stub ends at the content";
    }
    // first -> second: both have expanders, from first's bottom to second's expander top; the
    // gap under first's expander stays empty (it used to start at the expander's bottom).
    EXPECT_FALSE(IsLine(column, rowTop(0) + 18));
    EXPECT_TRUE(IsLine(column, rowTop(1) + 1));
    // second -> leaf: only second has an expander, from its middle to the leaf's middle.
    EXPECT_TRUE(IsLine(column, rowTop(1) + 18));
    EXPECT_TRUE(IsLine(column, rowTop(2) + 5));
    EXPECT_FALSE(IsLine(column, rowTop(2) + 13)) << "it ends at the leaf's middle";
    if (GetParam() == PaintPath::DeviceContext) {
        // On a device context the lines lie over the rows: the stub and the vertical from
        // second's middle cross its expander.
        EXPECT_TRUE(IsLine(kPlace.left + 10, rowTop(0) + 10));
        EXPECT_TRUE(IsLine(column, rowTop(1) + 11));
        EXPECT_FALSE(IsLine(column, rowTop(1) + 6));
    }
}

// A device context lays the lines over the rows, the render surface the rows over the lines:
// with a row background from the client's left edge, the lines show on the first path only.
TEST_P(TreePaint, TheLinesLieOverTheRowsOnlyOnADeviceContext) {
    ASSERT_TRUE(window->SetProperty(placed, L"ItemNormalColor.GradientColorId", kHotFill));
    ASSERT_TRUE(window->SetProperty(placed, L"ItemBackIndentation", L"0"));
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->SetDrawItemColor(VARIANT_TRUE, VARIANT_FALSE, &done);
    AddRows(3);
    window->Paint();
    const bool overRows = GetParam() == PaintPath::DeviceContext;
    const POINT probes[] = {{kPlace.left + 12, kPlace.top + 10}, {kPlace.left + 8, kPlace.top + 25}};
    for (const POINT& probe : probes) {
        SCOPED_TRACE(probe.y);
        EXPECT_EQ(window->Pixel(probe.x, probe.y), overRows ? kLine : kRowFill);
    }
    EXPECT_EQ(window->Pixel(kPlace.left + 60, kPlace.top + 10), kRowFill);
}

// Dozens of levels: the verticals of a deep row's ancestors that continue below pass through
// it, also when every one of those ancestors lies above the client.
TEST_P(TreePaint, DeepRowsShowTheVerticalsOfTheirAncestors) {
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->SetIndent(4, VARIANT_FALSE, &done);
    // A chain of 40 levels, each node with a sibling after it, and rows enough to scroll.
    hyper parent = 0;
    std::vector<hyper> chain;
    for (int level = 0; level < 40; ++level) {
        const hyper node = Add(parent, L"n");
        Add(parent, L"s");
        chain.push_back(node);
        parent = node;
    }
    AddRows(20, parent);
    for (const hyper node : chain) {
        tree->Expand(node, VARIANT_FALSE, &done);
    }
    tree->Expand(chain.back(), VARIANT_FALSE, &done);
    tree->Expand(chain.back(), VARIANT_TRUE, &done);  // the scroll range follows
    window->Paint();
    for (int i = 0; i < 30; ++i) {
        window->Wheel(150, 150, -120);  // one row a step
    }
    window->Paint();
    ASSERT_EQ(At(kPlace.left + 150, RowY(0)), chain[30]);
    // Above its expander, row 0 (level 31) crosses the columns of levels 1 to 30 (their
    // verticals to their next siblings) and 31 (its parent's, down to it); level d's column
    // is x 100 + 4 d - 2.
    const int y = kPlace.top + 1;
    for (int level = 1; level <= 40; ++level) {
        SCOPED_TRACE(level);
        EXPECT_EQ(IsLine(kPlace.left + 4 * level - 2, y), level <= 31);
    }
}

// A row that the client's bottom edge cuts is drawn whole as far as it shows: its check box
// and its text are there (the render surface used to show only its background).
TEST_P(TreePaint, ARowCutByTheClientsEdgeIsDrawn) {
    window->Move(placed, RECT{kPlace.left, kPlace.top, kPlace.right, kPlace.top + 190});
    ASSERT_TRUE(window->SetProperty(placed, L"UncheckedNormalCheckImage.ImageSecId", kArrowImage));
    tree->SetCheckBoxStyle(VARIANT_TRUE, VARIANT_FALSE);
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->SetHasLines(VARIANT_FALSE, VARIANT_FALSE, &done);
    const std::vector<hyper> rows = AddRows(12);
    window->Paint();
    // Row 9 spans y 280..300 of the window; the client ends at 290.
    const int top = kPlace.top + 9 * kRowHeight;
    const auto inked = [&](int left, int right) {
        int count = 0;
        for (int y = top; y < kPlace.top + 190; ++y) {
            for (int x = left; x < right; ++x) {
                count += window->Pixel(x, y) != kBackColor ? 1 : 0;
            }
        }
        return count;
    };
    const int boxLeft = kPlace.left + 16;
    EXPECT_GT(inked(boxLeft, boxLeft + 14), 0) << "the check box";
    EXPECT_GT(inked(boxLeft + 14, kPlace.left + 180), 0) << "the text";
    EXPECT_EQ(window->Pixel(kPlace.left + 60, kPlace.top + 195), RGB(255, 255, 255)) << "nothing below the control";
}

// Mends a cut row whose background was squeezed into the part that shows: the background
// is laid over the whole row and cut with it. With a fill from black at the row's top to
// white at its bottom, the cut row's upper half matches a whole row's.
TEST_P(TreePaint, ACutRowShowsThePartOfItsBackgroundThatIsInTheClient) {
    window->Move(placed, RECT{kPlace.left, kPlace.top, kPlace.right, kPlace.top + 190});
    ComPtr<IFillColor> fill;
    ASSERT_EQ(quill::host::Make<quill::host::FillColor>(0x00000000, 0x00FFFFFF, 90).As(&fill), S_OK);
    VARIANT_BOOL done = VARIANT_FALSE;
    ASSERT_EQ(tree->SetItemColor(TLXSIMPLETREE_STATE_NORMAL, fill.Get(), VARIANT_FALSE, &done), S_OK);
    tree->SetDrawItemColor(VARIANT_TRUE, VARIANT_FALSE, &done);
    AddRows(12);
    window->Paint();
    // Row 8 spans y 260..280 and shows whole; row 9 spans 280..300 and the client ends at 290.
    constexpr int x = kPlace.left + 160;  // right of the texts, left of the scroll bar
    ASSERT_NE(window->Pixel(x, 260), window->Pixel(x, 269)) << "the fill changes down the row";
    for (int y = 0; y < 10; ++y) {
        EXPECT_EQ(window->Pixel(x, 280 + y), window->Pixel(x, 260 + y)) << "line " << y << " of the row";
    }
}

// A node's own text style that counts the cells it is asked to draw.
class CountingStyle final : public quill::host::SharedObject<NotImpl_ITLXTextStyle<>, ITLXTextStyle> {
public:
    STDMETHODIMP DrawText(hyper, BSTR, SkinRect, VARIANT_BOOL, LONG, SkinRect*, VARIANT_BOOL* result) override {
        return Count(result);
    }
    STDMETHODIMP RenderDrawText(ITLXRenderDC*, BSTR, SkinRect, VARIANT_BOOL, LONG, SkinRect*,
                                VARIANT_BOOL* result) override {
        return Count(result);
    }
    long cells = 0;

protected:
    TLXObjType Kind() const override { return TLXOBJTYPE_TEXTSTYLE; }

private:
    HRESULT Count(VARIANT_BOOL* result) {
        ++cells;
        if (result != nullptr) {
            *result = VARIANT_TRUE;
        }
        return S_OK;
    }
};

// Mends a paint that visited every column text of a row, also the many past the last column,
// which have no width: only the cells of the columns that show are drawn.
TEST_P(TreePaint, APaintDrawsOnlyTheColumnsThatShow) {
    const hyper parent = Add(0, L"list");
    ASSERT_EQ(tree->SetChildList(parent, VARIANT_TRUE), S_OK);
    const hyper child = Add(parent, L"item");
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->Expand(parent, VARIANT_FALSE, &done);
    // Two columns fill the control; the texts go on far past them.
    ASSERT_EQ(tree->SetColsWidth(100, 0), S_OK);
    ASSERT_EQ(tree->SetColsWidth(100, 1), S_OK);
    BSTR text = ::SysAllocString(L"far");
    ASSERT_EQ(tree->SetNodeItemText(child, 1 << 20, text, VARIANT_FALSE), S_OK);
    ::SysFreeString(text);
    ComPtr<CountingStyle> style = quill::host::Make<CountingStyle>();
    ASSERT_EQ(tree->SetItemTextStyle(child, TLXSIMPLETREE_STATE_NORMAL, style.Get(), VARIANT_FALSE, &done), S_OK);
    window->Paint();
    EXPECT_GE(style->cells, 1);
    EXPECT_LE(style->cells, 2) << "the two columns, not the texts past them";
    tree.Reset();
    window->Remove(placed);
}

QUILL_BOTH_PATHS(TreePaint);

}  // namespace
}  // namespace quill::tree::testing
