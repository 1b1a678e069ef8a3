// The tree control in the stand-in host, driven by real window messages, placed away from
// the window's origin, on both painting paths.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <string>
#include <vector>

#include "host.h"
#include "host_fixture.h"

namespace {

using Microsoft::WRL::ComPtr;
using quill::host::PaintPath;

// Objects of the tree's default skin: the back fill and a 14 x 14 image section.
const wchar_t kTreeBack[] = L"GuidFCBE9317E9945333BF415993F52DD729";
const wchar_t kArrowImage[] = L"Guid1688653EE057573F87BD89BFE78E130B";
constexpr COLORREF kBackColor = RGB(0xD3, 0xEF, 0xF8);
using quill::tree::testing::kPlace;

// The shared hosted tree; here the window messages of one code are read as their wParam.
class TreeControl : public quill::tree::testing::HostTree {
protected:
    std::vector<hyper> SentNodes(UINT code) const {
        std::vector<hyper> nodes;
        for (const auto& message : Sent(code)) {
            nodes.push_back(static_cast<hyper>(message.wParam));
        }
        return nodes;
    }
};

TEST_P(TreeControl, ClicksAndHitTestsUseTheWindowsCoordinates) {
    const std::vector<hyper> rows = AddRows(3);
    window->Paint();
    EXPECT_EQ(At(150, RowY(1)), rows[1]);
    EXPECT_EQ(At(150, RowY(3)), 0);
    EXPECT_EQ(At(50, RowY(1)), 0) << "left of the control";
    window->ClearMessages();
    window->Click(150, RowY(2));
    hyper selected = 0;
    tree->GetSelectedItem(&selected);
    EXPECT_EQ(selected, rows[2]);
    EXPECT_EQ(SentNodes(TLXTREE_LBUTTONDOWN), std::vector<hyper>{rows[2]});
    EXPECT_EQ(SentNodes(TLXTREE_ITEMCHANGE), std::vector<hyper>{rows[2]});
    SkinRect rect{};
    ASSERT_EQ(tree->GetItemRect(rows[2], &rect), S_OK);
    const LONG offset = GetParam() == PaintPath::RenderSurface ? kPlace.top : 0;
    EXPECT_EQ(rect.top, 40 + offset) << "in the coordinates of the last paint's path";
}

// A caller's coordinates may be anywhere in the 32-bit range; far away nothing is hit.
TEST_P(TreeControl, HitTestsAtTheEndsOfTheRangeFindNothing) {
    AddRows(3);
    window->Paint();
    for (const LONG x : {LONG_MIN, LONG_MAX, 150L}) {
        for (const LONG y : {LONG_MIN, LONG_MAX}) {
            hyper node = -1;
            EXPECT_EQ(tree->HitTest(x, y, &node), S_OK);
            EXPECT_EQ(node, 0);
        }
    }
}

// A scroll-bar width at the ends of the range lays the rows out like a very wide one.
TEST_P(TreeControl, ScrollSizesAtTheEndsOfTheRange) {
    AddRows(30);
    for (const LONG size : {LONG_MIN, LONG_MAX, -1L}) {
        EXPECT_EQ(tree->SetScrollSize(size), S_OK);
        window->Move(placed, {kPlace.left, kPlace.top, kPlace.right, kPlace.bottom - 1});
        window->Paint();
        EXPECT_EQ(tree->SetScrollTop(), S_OK);
        window->Move(placed, kPlace);
        window->Paint();
    }
    long size = 0;
    tree->GetScrollSize(&size);
    EXPECT_EQ(size, -1) << "the value set reads back";
}

// While the scroll bar shows, the client is the control narrowed by the bar's width on its
// side. A negative width narrows nothing: no row is hit or drawn beyond the control's edge on
// either side. (A mend: the client grew by the width, so rows were hit outside the control.)
TEST_P(TreeControl, ANegativeScrollSizeKeepsTheRowsInsideTheControl) {
    ASSERT_TRUE(window->SetProperty(placed, L"BackColor.GradientColorId", kTreeBack));
    const std::vector<hyper> rows = AddRows(30);
    for (const bool left : {false, true}) {
        EXPECT_EQ(tree->SetLeftScroll(left ? VARIANT_TRUE : VARIANT_FALSE), S_OK);
        EXPECT_EQ(tree->SetScrollSize(-50), S_OK);
        window->Move(placed, {kPlace.left, kPlace.top, kPlace.right, kPlace.bottom - 1});
        window->Move(placed, kPlace);
        window->Paint();
        EXPECT_EQ(At(kPlace.left + 100, RowY(1)), rows[1]) << left;
        EXPECT_EQ(At(kPlace.right + 20, RowY(1)), 0) << left;
        EXPECT_EQ(At(kPlace.left - 20, RowY(1)), 0) << left;
        EXPECT_EQ(window->Pixel(kPlace.left + 100, RowY(1) + 4), kBackColor) << left;
        EXPECT_EQ(window->Pixel(kPlace.right + 20, RowY(1) + 4), RGB(0xFF, 0xFF, 0xFF)) << left;
        EXPECT_EQ(window->Pixel(kPlace.left - 20, RowY(1) + 4), RGB(0xFF, 0xFF, 0xFF)) << left;
    }
    long size = 0;
    tree->GetScrollSize(&size);
    EXPECT_EQ(size, -50) << "the value set reads back";
}

TEST_P(TreeControl, TheBackgroundIsPaintedOnEitherPathAfterTheOther) {
    ASSERT_TRUE(window->SetProperty(placed, L"BackColor.GradientColorId", kTreeBack));
    AddRows(2);
    for (const PaintPath path : {PaintPath::DeviceContext, PaintPath::RenderSurface, GetParam()}) {
        window->SetPaintPath(path);
        window->Paint();
        EXPECT_EQ(window->Pixel(150, 250), kBackColor);
        EXPECT_EQ(window->Pixel(90, 250), RGB(0xFF, 0xFF, 0xFF)) << "nothing outside the control";
    }
}

TEST_P(TreeControl, TheWheelScrollsAndDeletesBringTheRowsBack) {
    const std::vector<hyper> rows = AddRows(40);
    window->Paint();
    VARIANT_BOOL needs = VARIANT_FALSE;
    EXPECT_EQ(At(150, RowY(0)), rows[0]);
    window->Wheel(150, 150, -120);
    window->Paint();
    EXPECT_EQ(At(150, RowY(0)), rows[1]) << "one row per wheel step";
    for (int i = 0; i < 37; ++i) {
        VARIANT_BOOL done = VARIANT_FALSE;
        tree->DeleteItem(rows[static_cast<std::size_t>(i) + 3], VARIANT_FALSE, &done);
    }
    window->Paint();
    EXPECT_EQ(At(150, RowY(0)), rows[0]) << "the position follows the shorter content";
    EXPECT_EQ(At(150, RowY(2)), rows[2]);
    (void)needs;
}

TEST_P(TreeControl, ACheckBoxClickTogglesAndAHiddenBoxNeitherPaintsNorToggles) {
    ASSERT_TRUE(window->SetProperty(placed, L"UncheckedNormalCheckImage.ImageSecId", kArrowImage));
    ASSERT_TRUE(window->SetProperty(placed, L"UncheckedPressCheckImage.ImageSecId", kArrowImage));
    ASSERT_TRUE(window->SetProperty(placed, L"BackColor.GradientColorId", kTreeBack));
    tree->SetCheckBoxStyle(VARIANT_TRUE, VARIANT_FALSE);
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->SetDrawItemColor(VARIANT_TRUE, VARIANT_FALSE, &done);
    // Blank texts, so that only boxes can show where the boxes go.
    const std::vector<hyper> rows{Add(0, L" "), Add(0, L" ")};
    tree->SetItemHasCheckBox(rows[1], VARIANT_FALSE);
    window->Paint();
    // The box starts at the content's left edge, one indent in: x 116..130 of the window.
    int drawn = 0;
    int hidden = 0;
    for (int x = 116; x < 130; ++x) {
        for (int dy = -5; dy < 5; ++dy) {
            drawn += window->Pixel(x, RowY(0) + dy) != kBackColor;
            hidden += window->Pixel(x, RowY(1) + dy) != kBackColor;
        }
    }
    EXPECT_GT(drawn, 0);
    EXPECT_EQ(hidden, 0) << "a hidden box is not painted";
    for (const hyper row : rows) {
        window->Click(120, row == rows[0] ? RowY(0) : RowY(1));
    }
    VARIANT_BOOL checked = VARIANT_FALSE;
    tree->IsCheckItem(rows[0], &checked);
    EXPECT_EQ(checked, VARIANT_TRUE);
    tree->IsCheckItem(rows[1], &checked);
    EXPECT_EQ(checked, VARIANT_FALSE);
}

TEST_P(TreeControl, DraggingARowOntoAnotherPutsItInFront) {
    const std::vector<hyper> rows = AddRows(3);
    window->Paint();
    window->MouseDown(150, RowY(2));
    window->MouseMove(150, RowY(1) + 2, MK_LBUTTON);
    window->MouseMove(150, RowY(0), MK_LBUTTON);
    window->MouseUp(150, RowY(0));
    hyper first = 0;
    tree->GetChildItem(-65536, &first);
    EXPECT_EQ(first, rows[2]);
    EXPECT_EQ(SentNodes(TLXTREE_ITEMDRAG), std::vector<hyper>{rows[2]});
    // A release outside the control ends a drag and moves nothing.
    window->MouseDown(150, RowY(0));
    window->MouseUp(450, RowY(0));
    window->MouseUp(150, RowY(2));
    tree->GetChildItem(-65536, &first);
    EXPECT_EQ(first, rows[2]);
}

INSTANTIATE_TEST_SUITE_P(Paths, TreeControl, ::testing::Values(PaintPath::DeviceContext, PaintPath::RenderSurface),
                         [](const auto& info) {
                             return info.param == PaintPath::DeviceContext ? std::string("DeviceContext")
                                                                           : std::string("RenderSurface");
                         });

}  // namespace

namespace {

// The keyboard reaches the tree through the host's keyboard hook while its window is shown
// and active.
TEST(TreeKeyboard, ArrowKeysMoveTheSelectionThroughTheHook) {
    quill::host::Host host;
    ASSERT_EQ(host.Status(), S_OK);
    auto window = host.NewWindow(640, 480, L"Tree", true);
    ::SetActiveWindow(window->Hwnd());
    quill::host::Placed placed = window->Place(CLSID_TLXSimpleTree, kPlace);
    ComPtr<ITLXSimpleTree> tree = placed.As<ITLXSimpleTree>();
    ASSERT_TRUE(tree);
    std::vector<hyper> rows;
    for (const wchar_t* text : {L"a", L"b", L"c"}) {
        hyper node = 0;
        BSTR name = ::SysAllocString(text);
        tree->AppendChild(0, name, VARIANT_FALSE, &node);
        ::SysFreeString(name);
        rows.push_back(node);
    }
    window->Paint();
    window->Click(150, kPlace.top + 10);
    window->Paint();
    if (::GetActiveWindow() != window->Hwnd()) {
        GTEST_SKIP() << "the window could not be made active";
    }
    window->Key(VK_DOWN);
    window->Key(VK_DOWN);
    hyper selected = 0;
    tree->GetSelectedItem(&selected);
    EXPECT_EQ(selected, rows[2]);
    window->Key(VK_HOME);
    tree->GetSelectedItem(&selected);
    EXPECT_EQ(selected, rows[0]);
    tree.Reset();
    window->Remove(placed);
}

}  // namespace

namespace {

class TreeModels : public ::testing::TestWithParam<bool> {};

// A form placed in the tree and chosen as its item model: every row gets a clone of it, also
// the last one, which the client's edge cuts (it used to get none).
TEST_P(TreeModels, RowsShowClonesOfTheChosenForm) {
    const bool pool = GetParam();
    quill::host::Host host;
    ASSERT_EQ(host.Status(), S_OK);
    auto window = host.NewWindow(640, 480);
    window->SetPaintPath(PaintPath::RenderSurface);
    // Four rows of 20 fit in 70 pixels, the last one cut.
    constexpr RECT kShort{kPlace.left, kPlace.top, kPlace.right, kPlace.top + 70};
    quill::host::Placed placed = window->Place(CLSID_TLXSimpleTree, kShort);
    ComPtr<ITLXSimpleTree> tree = placed.As<ITLXSimpleTree>();
    ASSERT_TRUE(tree);
    quill::host::Placed form = window->AddForm(L"RowForm", RECT{100, 100, 300, 120}, &placed);
    ASSERT_TRUE(form);
    BSTR id = nullptr;
    ASSERT_EQ(form.As<ITLXObj>()->GetObjectID(&id), S_OK);
    std::wstring text = window->SaveProperties(placed);
    const std::size_t space = text.find(L' ');
    ASSERT_NE(space, std::wstring::npos);
    text.insert(space, std::wstring(L" ListModelID=\"") + id + L"\"");
    ::SysFreeString(id);
    ASSERT_EQ(window->LoadProperties(placed, text), S_OK);
    if (pool) {
        ASSERT_TRUE(window->SetProperty(placed, L"ItemUseVirtualModel", L"1"));
        window->Move(placed, kShort);  // the pool is made when the control is sized
    }

    std::vector<hyper> rows;
    for (const wchar_t* name : {L"a", L"b", L"c", L"d", L"e"}) {
        hyper node = 0;
        BSTR string = ::SysAllocString(name);
        tree->AppendChild(0, string, VARIANT_FALSE, &node);
        ::SysFreeString(string);
        rows.push_back(node);
    }
    ComPtr<ITLXControlBase> clone;
    if (!pool) {
        ASSERT_EQ(tree->GetItemModel(rows[1], &clone), S_OK);
        ASSERT_TRUE(clone) << "each row clones the form";
    }
    window->ClearMessages();
    window->Paint();
    if (pool) {
        // The paint bound the pool's clones to the shown rows and said so.
        std::vector<quill::host::WindowMessage> updates;
        for (const auto& message : window->SentMessages()) {
            if (message.message == TLXTREE_UPDATEITEM) {
                updates.push_back(message);
            }
        }
        ASSERT_EQ(updates.size(), 1u);
        EXPECT_EQ(updates[0].lParam, 4);
        ASSERT_EQ(tree->GetItemModel(rows[1], &clone), S_OK);
        ASSERT_TRUE(clone);
        window->ClearMessages();
        window->Paint();
        for (const auto& message : window->SentMessages()) {
            EXPECT_NE(message.message, static_cast<UINT>(TLXTREE_UPDATEITEM)) << "the same rows are bound again";
        }
    }
    VARIANT_BOOL visible = VARIANT_FALSE;
    clone->IsVisible(&visible);
    EXPECT_EQ(visible, VARIANT_TRUE) << "a shown row shows its clone";
    ComPtr<ITLXControlBase> cut;
    ASSERT_EQ(tree->GetItemModel(rows[3], &cut), S_OK);
    ASSERT_TRUE(cut);
    visible = VARIANT_FALSE;
    cut->IsVisible(&visible);
    EXPECT_EQ(visible, VARIANT_TRUE) << "the cut row shows its clone";
    cut.Reset();
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->DeleteItem(rows[1], VARIANT_TRUE, &done);
    window->Paint();
    clone.Reset();
    tree.Reset();
    window->Remove(placed);
}

INSTANTIATE_TEST_SUITE_P(Models, TreeModels, ::testing::Values(false, true),
                         [](const auto& info) { return info.param ? std::string("Pool") : std::string("PerNode"); });

}  // namespace
