// What tools and item-model forms report through real mouse input: the tool command record,
// a check tool's state after its command, single clicks confirmed by the click timer, double
// clicks and moves inside a row's form.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.h"

namespace quill::tree::testing {
namespace {

using Record = TLXTreeTool_MsgInfo;

long Low(hyper value) { return static_cast<long>(static_cast<DWORD>(value & 0xFFFFFFFF)); }

class TreeTools : public HostTree {};

// A check tool at the end of the second row: the command carries its id and node, and the
// tool's state changes only after the host has been told.
TEST_P(TreeTools, AToolClickSendsItsCommandBeforeTheToolChanges) {
    const std::vector<hyper> rows = AddRows(3);
    tree->SetSupportToolBar(VARIANT_TRUE);
    const ComPtr<ITLXTreeToolItemBase> item = AppendTool(rows[1], 41, L"check", 20, TREETOOLSTYLE_CHECK);
    ASSERT_TRUE(item);
    ComPtr<ITLXTreeToolCheck> check;
    ASSERT_EQ(item.As(&check), S_OK);
    window->Paint();  // lays the tool out: x 280..299 of the window

    std::vector<Record> records;
    std::vector<VARIANT_BOOL> checkedThen;
    const WindowTap tap(window->Hwnd(), TLXTREE_TOOL_COMMAND, [&](WPARAM wParam, LPARAM) {
        records.push_back(*reinterpret_cast<const Record*>(wParam));
        VARIANT_BOOL checked = VARIANT_FALSE;
        check->GetCheck(&checked);
        checkedThen.push_back(checked);
    });
    window->ClearMessages();
    window->Click(290, RowY(1));
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].lParam1, 41);
    EXPECT_EQ(records[0].lParam2, Low(rows[1]));
    EXPECT_EQ(records[0].lParam3, 0);
    EXPECT_EQ(checkedThen[0], VARIANT_FALSE) << "the host sees the state from before the click";
    VARIANT_BOOL checked = VARIANT_FALSE;
    check->GetCheck(&checked);
    EXPECT_EQ(checked, VARIANT_TRUE);
    EXPECT_EQ(Sent(TLXTREE_TOOL_COMMAND).at(0).lParam, reinterpret_cast<LPARAM>(RealCtrl()));
    EXPECT_EQ(Fired(TLXTREE_TOOL_COMMAND).size(), 1u);
    EXPECT_EQ(Events(TLXTREE_TOOL_COMMAND).size(), 1u);

    window->Click(250, RowY(1));
    EXPECT_EQ(records.size(), 1u) << "beside the tool no command";
    window->MouseDown(290, RowY(1));
    window->MouseUp(250, RowY(1));
    EXPECT_EQ(records.size(), 1u) << "released outside the tool";
    window->Click(290, RowY(1));
    ASSERT_EQ(records.size(), 2u);
    check->GetCheck(&checked);
    EXPECT_EQ(checked, VARIANT_FALSE) << "two clicks leave it as it was";
}

// Tools are drawn on both paths, centred in their slot, a check tool with its checked image
// while it is checked.
TEST_P(TreeTools, ToolImagesAreCentredInTheirSlots) {
    constexpr COLORREF kRed = RGB(0xE0, 0x10, 0x10);
    constexpr COLORREF kBlue = RGB(0x10, 0x10, 0xE0);
    const HBITMAP red = Square(kRed);
    const HBITMAP blue = Square(kBlue);
    const std::vector<hyper> rows = AddRows(3);
    tree->SetSupportToolBar(VARIANT_TRUE);
    const ComPtr<ITLXTreeToolItemBase> item = AppendTool(rows[1], 41, L"check", 20, TREETOOLSTYLE_CHECK);
    ASSERT_TRUE(item);
    ComPtr<ITLXTreeToolCheck> check;
    ASSERT_EQ(item.As(&check), S_OK);
    item->SetImage(reinterpret_cast<hyper>(red));
    check->SetCheckImage(reinterpret_cast<hyper>(blue));
    window->Paint();
    // The slot is x 280..299 and y 120..139: the image at (285, 125).
    const auto inks = [&](COLORREF color) {
        std::vector<POINT> found;
        for (int y = kPlace.top + 20; y < kPlace.top + 40; ++y) {
            for (int x = 270; x < 300; ++x) {
                if (window->Pixel(x, y) == color) {
                    found.push_back(POINT{x, y});
                }
            }
        }
        return found;
    };
    std::vector<POINT> shown = inks(kRed);
    ASSERT_EQ(shown.size(), 100u);
    EXPECT_EQ(shown.front().x, 285);
    EXPECT_EQ(shown.front().y, 125);
    EXPECT_EQ(shown.back().x, 294);
    EXPECT_EQ(shown.back().y, 134);
    window->Click(290, RowY(1));
    window->Paint();
    EXPECT_TRUE(inks(kRed).empty());
    EXPECT_EQ(inks(kBlue).size(), 100u) << "the checked image while checked";
    tree.Reset();
    window->Remove(placed);
    ::DeleteObject(red);  // the caller's bitmaps
    ::DeleteObject(blue);
}

// A row that shows column texts shows no tool bar (its tools still take clicks): the red tool
// at the end of the second row is not drawn.
TEST_P(TreeTools, ARowWithColumnTextsShowsNoToolBar) {
    constexpr COLORREF kRed = RGB(0xE0, 0x10, 0x10);
    const HBITMAP red = Square(kRed);
    const hyper parent = Add(0, L"list");
    ASSERT_EQ(tree->SetChildList(parent, VARIANT_TRUE), S_OK);
    const hyper child = Add(parent, L"item");
    ASSERT_EQ(tree->SetColsWidth(80, 0), S_OK);
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->Expand(parent, VARIANT_FALSE, &done);
    tree->SetSupportToolBar(VARIANT_TRUE);
    for (const hyper node : {parent, child}) {
        const ComPtr<ITLXTreeToolItemBase> tool = AppendTool(node, 5, L"tool", 20, TREETOOLSTYLE_BUTTON);
        ASSERT_TRUE(tool);
        tool->SetImage(reinterpret_cast<hyper>(red));
    }
    window->Paint();
    const auto reds = [&](int row) {
        int found = 0;
        for (int y = kPlace.top + row * kRowHeight; y < kPlace.top + (row + 1) * kRowHeight; ++y) {
            for (int x = 270; x < 300; ++x) {
                found += window->Pixel(x, y) == kRed ? 1 : 0;
            }
        }
        return found;
    };
    EXPECT_EQ(reds(0), 100) << "the parent's row has no column texts";
    EXPECT_EQ(reds(1), 0) << "the child's row shows its column text";
    tree.Reset();
    window->Remove(placed);
    ::DeleteObject(red);
}

// A tool-bar offset at the end of the range puts the bar far left of the row: its tools are
// laid out there without overflow, and a click on the row selects it. (A mend: a wide tool
// overflowed the bar's arithmetic there, which the checked build traps.)
TEST_P(TreeTools, AToolBarOffsetAtTheEndOfTheRangeLaysItsToolsOutWithoutOverflow) {
    const hyper node = Add(0, L"row");
    tree->SetSupportToolBar(VARIANT_TRUE);
    ComPtr<ITLXTreeToolItemBase> item = AppendTool(node, 5, L"tool", 32767, TREETOOLSTYLE_BUTTON);
    ASSERT_TRUE(item);
    ASSERT_TRUE(window->SetProperty(placed, L"ToolBarOffset", L"2147483647"));
    window->Paint();
    window->Click(kPlace.left + 60, kPlace.top + kRowHeight / 2);
    hyper selected = 0;
    tree->GetSelectedItem(&selected);
    EXPECT_EQ(selected, node);
    item.Reset();
    tree.Reset();
    window->Remove(placed);
}

QUILL_BOTH_PATHS(TreeTools);

// Rows that show clones of a form: the render path lays them over the rows.
class TreeModelInput : public HostTree {
protected:
    void SetUp() override {
        HostTree::SetUp();
        form = window->AddForm(L"RowForm", RECT{100, 100, 300, 120}, &placed);
        ASSERT_TRUE(form);
        BSTR id = nullptr;
        ASSERT_EQ(form.As<ITLXObj>()->GetObjectID(&id), S_OK);
        std::wstring text = window->SaveProperties(placed);
        text.insert(text.find(L' '), std::wstring(L" ListModelID=\"") + id + L"\"");
        ::SysFreeString(id);
        ASSERT_EQ(window->LoadProperties(placed, text), S_OK);
        rows = AddRows(3);
        window->Paint();
    }
    ComPtr<ITLXControlBase> Clone(hyper row) {
        ComPtr<ITLXControlBase> clone;
        tree->GetItemModel(row, &clone);
        return clone;
    }
    // The tree's children that are clones: all but the form (and the scroll bar, no control).
    std::vector<ComPtr<ITLXControlBase>> Clones() const {
        std::vector<ComPtr<ITLXControlBase>> clones;
        short count = 0;
        placed.Control()->GetChildCount(&count);
        for (short i = 0; i < count; ++i) {
            ComPtr<ISkinObjResBase> child;
            ComPtr<ITLXControlBase> control;
            if (SUCCEEDED(placed.Control()->GetSubObject(i, &child)) && child && SUCCEEDED(child.As(&control)) &&
                control.Get() != form.Control()) {
                clones.push_back(control);
            }
        }
        return clones;
    }
    // The callbacks that the host holds for the clones, for the three messages the tree hooks.
    static int Hooked(const std::vector<ComPtr<ITLXControlBase>>& clones) {
        int callbacks = 0;
        for (const auto& clone : clones) {
            for (const LONG message : {TLXSM_LBUTTONUP, TLXSM_MOUSEMOVE, TLXSM_MOUSELEAVE}) {
                short one = 0;
                clone->GetMsgCallbackCount(message, &one);
                callbacks += one;
            }
        }
        return callbacks;
    }

    quill::host::Placed form;
    std::vector<hyper> rows;
    std::vector<Record> records;
};

TEST_P(TreeModelInput, ASingleClickInAFormIsReportedAfterTheTimerADoubleClickNot) {
    const ComPtr<ITLXControlBase> clone = Clone(rows[1]);
    ASSERT_TRUE(clone);
    const WindowTap tap(window->Hwnd(), TLXTREE_CUSTOMCLICK,
                        [&](WPARAM wParam, LPARAM) { records.push_back(*reinterpret_cast<const Record*>(wParam)); });
    window->ClearMessages();
    window->Click(200, RowY(1));
    EXPECT_TRUE(records.empty()) << "not before the timer";
    window->RunFor(::GetDoubleClickTime() / 2 + 200);
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(records[0].lParam1, Low(reinterpret_cast<hyper>(RealCtrl())));
    EXPECT_EQ(records[0].lParam2, Low(rows[1]));
    EXPECT_EQ(records[0].lParam3, Low(reinterpret_cast<hyper>(clone.Get())));
    EXPECT_EQ(Sent(TLXTREE_CUSTOMCLICK).at(0).lParam, 0);
    EXPECT_TRUE(Fired(TLXTREE_CUSTOMCLICK).empty()) << "the window channel only";
    EXPECT_TRUE(Events(TLXTREE_CUSTOMCLICK).empty());

    records.clear();
    window->DoubleClick(200, RowY(2));
    window->RunFor(::GetDoubleClickTime() / 2 + 200);
    EXPECT_TRUE(records.empty()) << "a double click reports no single click";
}

TEST_P(TreeModelInput, AMoveInAFormIsReportedAtOnce) {
    const ComPtr<ITLXControlBase> clone = Clone(rows[2]);
    ASSERT_TRUE(clone);
    const WindowTap tap(window->Hwnd(), TLXTREE_CUSTOMITEM_MOUSEMOVE,
                        [&](WPARAM wParam, LPARAM) { records.push_back(*reinterpret_cast<const Record*>(wParam)); });
    window->ClearMessages();
    window->MouseMove(200, RowY(2));
    ASSERT_FALSE(records.empty());
    EXPECT_EQ(records.back().lParam2, Low(rows[2]));
    EXPECT_EQ(records.back().lParam3, Low(reinterpret_cast<hyper>(clone.Get())));
    EXPECT_TRUE(Fired(TLXTREE_CUSTOMITEM_MOUSEMOVE).empty());
}

// With the pool the tree keeps a clone for every row that fits, plus one, and tells the host
// which rows its clones show after each render paint that changed them.
TEST_P(TreeModelInput, ThePoolCoversTheRowsThatFitAndReportsTheBoundRows) {
    const auto clones = [&] {
        short count = 0;
        placed.Control()->GetChildCount(&count);
        return count - 2;  // less the form and the scroll bar
    };
    EXPECT_EQ(clones(), 3) << "without the pool every row has its own";
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->DeleteItem(0, VARIANT_FALSE, &done);
    EXPECT_EQ(clones(), 0) << "deleted rows remove their clones";
    ASSERT_TRUE(window->SetProperty(placed, L"ItemUseVirtualModel", L"1"));
    const auto moveTo = [&](LONG height) {
        window->Move(placed, RECT{kPlace.left, kPlace.top, kPlace.right, kPlace.top + height});
    };
    moveTo(100);
    EXPECT_EQ(clones(), 6);
    moveTo(50);
    EXPECT_EQ(clones(), 6) << "the pool never shrinks";
    moveTo(150);
    EXPECT_EQ(clones(), 9) << "7.5 rows are taken as 8, and one more";
    moveTo(200);
    EXPECT_EQ(clones(), 11);
    const std::vector<hyper> all = AddRows(30);
    std::vector<std::vector<hyper>> bound;
    const WindowTap tap(window->Hwnd(), TLXTREE_UPDATEITEM, [&](WPARAM wParam, LPARAM lParam) {
        const auto* handles = reinterpret_cast<const hyper*>(wParam);
        bound.emplace_back(handles, handles + lParam);
    });
    window->Paint();
    window->Wheel(150, 150, -120);
    window->Paint();
    window->Paint();
    ASSERT_EQ(bound.size(), 2u) << "a paint that binds the same rows reports nothing";
    EXPECT_EQ(bound[0], std::vector<hyper>(all.begin(), all.begin() + 10));
    EXPECT_EQ(bound[1], std::vector<hyper>(all.begin() + 1, all.begin() + 11)) << "in layout order";
    EXPECT_TRUE(Events(TLXTREE_UPDATEITEM).empty()) << "no event channel";
    EXPECT_EQ(Fired(TLXTREE_UPDATEITEM).size(), 2u);
}

// When the tree goes, no clone keeps a callback into it.
TEST_P(TreeModelInput, DestroyingTheTreeUnhooksEveryClone) {
    ASSERT_TRUE(window->SetProperty(placed, L"ItemUseVirtualModel", L"1"));
    window->Move(placed, kPlace);  // a pool beside the rows' own clones
    window->Paint();
    const std::vector<ComPtr<ITLXControlBase>> clones = Clones();
    EXPECT_GE(Hooked(clones), 3 * 3 + 11 * 3) << "three rows' own clones and the pool, three callbacks each";
    tree.Reset();
    window->Remove(placed);
    EXPECT_EQ(Hooked(clones), 0);
}

// Mends a tree released without being told it is destroyed, which left its clones calling
// back into the freed tree: a host that keeps the clones must find them unhooked.
TEST_P(TreeModelInput, ReleasingTheTreeWithoutDestroyingUnhooksEveryClone) {
    ASSERT_TRUE(window->SetProperty(placed, L"ItemUseVirtualModel", L"1"));
    window->Move(placed, kPlace);
    window->Paint();
    const std::vector<ComPtr<ITLXControlBase>> clones = Clones();
    ASSERT_GE(Hooked(clones), 3 * 3 + 11 * 3);
    // The host lets the tree go without TLXSM_DESTROYING; only the clones stay held here.
    VARIANT_BOOL removed = VARIANT_FALSE;
    ASSERT_EQ(placed.Real()->Remove(&removed), S_OK);
    ASSERT_EQ(removed, VARIANT_TRUE);
    tree.Reset();
    form = {};
    placed = {};
    EXPECT_EQ(Hooked(clones), 0);
}

// Only the render path lays clones over the rows; the device context draws the rows' texts.
INSTANTIATE_TEST_SUITE_P(Render, TreeModelInput, ::testing::Values(quill::host::PaintPath::RenderSurface), PathName);

}  // namespace
}  // namespace quill::tree::testing
