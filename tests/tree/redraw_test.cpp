// One row repainted at once after a change that concerns it alone: on a device context the
// row is drawn straight onto the window, where a full paint would draw it; through the render
// surface the host repaints. The control sits away from the window's origin, scrolled.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.h"

namespace quill::tree::testing {
namespace {

constexpr wchar_t kTreeBack[] = L"GuidFCBE9317E9945333BF415993F52DD729";

// The window's pixels as they are on the screen.
std::vector<COLORREF> Screen(HWND window, const RECT& area) {
    std::vector<COLORREF> pixels;
    const HDC dc = ::GetDC(window);
    for (int y = area.top; y < area.bottom; ++y) {
        for (int x = area.left; x < area.right; ++x) {
            pixels.push_back(::GetPixel(dc, x, y));
        }
    }
    ::ReleaseDC(window, dc);
    return pixels;
}

class TreeRedraw : public HostTree {
protected:
    void SetUp() override {
        HostTree::SetUp();
        ::ShowWindow(window->Hwnd(), SW_SHOWNA);
        ASSERT_TRUE(window->SetProperty(placed, L"BackColor.GradientColorId", kTreeBack));
        rows = AddRows(30);
        window->Paint();
        window->Wheel(150, 150, -120);  // the second row is shown first
        window->Paint();
        window->Pump();
    }
    // The host's picture of the control, as its last paint left it.
    std::vector<COLORREF> Picture() const {
        std::vector<COLORREF> pixels;
        for (int y = kPlace.top; y < kPlace.bottom; ++y) {
            for (int x = kPlace.left; x < kPlace.right; ++x) {
                pixels.push_back(window->Pixel(x, y));
            }
        }
        return pixels;
    }
    // Rows of the control (0 the first shown) whose pixels differ between two pictures.
    static std::vector<int> ChangedRows(const std::vector<COLORREF>& a, const std::vector<COLORREF>& b) {
        std::vector<int> changed;
        const int width = kPlace.right - kPlace.left;
        for (std::size_t i = 0; i < a.size() && i < b.size(); ++i) {
            const int row = static_cast<int>(i) / width / kRowHeight;
            if (a[i] != b[i] && (changed.empty() || changed.back() != row)) {
                changed.push_back(row);
            }
        }
        return changed;
    }

    std::vector<hyper> rows;
};

TEST_P(TreeRedraw, ANewTextRepaintsItsRowWhereAFullPaintDrawsIt) {
    const HWND hwnd = window->Hwnd();
    const std::vector<COLORREF> screen = Screen(hwnd, kPlace);
    const std::vector<COLORREF> picture = Picture();
    ASSERT_EQ(screen, picture) << "the window shows the host's picture";
    BSTR text = ::SysAllocString(L"WWWWWWWW");
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->SetItemText(rows[3], text, VARIANT_TRUE, &done);
    ::SysFreeString(text);
    window->Pump();
    const std::vector<COLORREF> redrawn = Screen(hwnd, kPlace);
    EXPECT_EQ(ChangedRows(screen, redrawn), std::vector<int>{2}) << "only the row of the fourth node";
    if (GetParam() == PaintPath::DeviceContext) {
        EXPECT_EQ(Picture(), picture) << "drawn onto the window alone, without a paint of the host";
    }
    window->Paint();
    EXPECT_EQ(Screen(hwnd, kPlace), redrawn) << "a full paint shows the same row";
}

// The single-row paint records the row's expander where the row is, so a click still finds it.
TEST_P(TreeRedraw, AfterASingleRowRedrawTheExpanderIsStillHit) {
    Add(rows[3], L"child");
    window->Paint();
    BSTR text = ::SysAllocString(L"parent");
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->SetItemText(rows[3], text, VARIANT_TRUE, &done);
    ::SysFreeString(text);
    window->Pump();
    // Shown second (scrolled by one row); its expander is centred half an indent left of its
    // content, which starts one indent in: x 101..114 of the window.
    window->Click(kPlace.left + 8, RowY(2));
    VARIANT_BOOL open = VARIANT_FALSE;
    tree->IsNodeExpand(rows[3], &open);
    EXPECT_EQ(open, VARIANT_TRUE);
    hyper selected = 0;
    tree->GetSelectedItem(&selected);
    EXPECT_EQ(selected, 0) << "a click on the expander only toggles";
}

TEST_P(TreeRedraw, AControlClickRepaintsOnlyTheTouchedRows) {
    tree->SetSupportMultiSel(VARIANT_TRUE);
    const HWND hwnd = window->Hwnd();
    const std::vector<COLORREF> screen = Screen(hwnd, kPlace);
    const std::vector<COLORREF> picture = Picture();
    window->MouseDown(150, RowY(1), MK_LBUTTON | MK_CONTROL);
    window->MouseUp(150, RowY(1), MK_CONTROL);
    window->MouseDown(150, RowY(4), MK_LBUTTON | MK_CONTROL);
    window->MouseUp(150, RowY(4), MK_CONTROL);
    const std::vector<COLORREF> selected = Screen(hwnd, kPlace);
    EXPECT_EQ(ChangedRows(screen, selected), (std::vector<int>{1, 4}));
    if (GetParam() == PaintPath::DeviceContext) {
        EXPECT_EQ(Picture(), picture) << "drawn onto the window alone, without a paint of the host";
    }
    window->Paint();
    EXPECT_EQ(Screen(hwnd, kPlace), selected) << "a full paint shows the same rows";
    // A control click on a member takes it out again.
    window->MouseDown(150, RowY(1), MK_LBUTTON | MK_CONTROL);
    window->MouseUp(150, RowY(1), MK_CONTROL);
    const std::vector<COLORREF> after = Screen(hwnd, kPlace);
    EXPECT_EQ(ChangedRows(selected, after), std::vector<int>{1});
    EXPECT_EQ(ChangedRows(screen, after), std::vector<int>{4});
}

QUILL_BOTH_PATHS(TreeRedraw);

// Without a background of its own the tree shows the layer behind it: a single-row redraw
// must copy the part of the layer that lies behind the row, as a full paint shows it. The
// layer is taken while the window shows nothing of the tree, as an engine's layer holds only
// what lies behind the control.
class TreeRedrawOverLayer : public TreeRedraw {
protected:
    void SetUp() override {
        HostTree::SetUp();
        ::ShowWindow(window->Hwnd(), SW_SHOWNA);
        ASSERT_TRUE(window->SetProperty(placed, L"BackDrawColor", L"0"));
        rows = AddRows(30);
        placed.Real()->SetVisible(VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE);
        window->Paint();
        Send(TLXSM_ONSETFOCUS);
        placed.Real()->SetVisible(VARIANT_TRUE, VARIANT_FALSE, VARIANT_FALSE);
        window->Paint();  // shows the scroll bar, which the next paint draws
        window->Paint();
        window->Pump();
    }
};

// Mends a redraw that copied the layer from the row's place in the window instead of its
// place in the control.
TEST_P(TreeRedrawOverLayer, ARowRepaintedAloneShowsTheLayerAFullPaintShows) {
    const HWND hwnd = window->Hwnd();
    const std::vector<COLORREF> screen = Screen(hwnd, kPlace);
    tree->SetSupportMultiSel(VARIANT_TRUE);
    window->MouseDown(150, RowY(1), MK_LBUTTON | MK_CONTROL);
    window->MouseUp(150, RowY(1), MK_CONTROL);
    ASSERT_EQ(tree->RefreshItem(rows[3]), S_OK);
    window->Pump();
    const std::vector<COLORREF> redrawn = Screen(hwnd, kPlace);
    EXPECT_EQ(ChangedRows(screen, redrawn), std::vector<int>{1}) << "only the selected row looks other";
    window->Paint();
    EXPECT_EQ(Screen(hwnd, kPlace), redrawn) << "a full paint shows the same rows";
}

QUILL_BOTH_PATHS(TreeRedrawOverLayer);

}  // namespace
}  // namespace quill::tree::testing
