// The tooltip requests of the tree: a row's text when it becomes hot, a tool's tooltip first,
// nothing while the hot row stays the same, on a disabled row or while dragging.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host_fixture.h"

namespace quill::tree::testing {
namespace {

constexpr UINT kShowToolTip = 3464;

class TreeToolTips : public HostTree {
protected:
    void SetUp() override {
        HostTree::SetUp();
        tap = std::make_unique<WindowTap>(window->Hwnd(), kShowToolTip, [this](WPARAM wParam, LPARAM lParam) {
            shown.emplace_back(reinterpret_cast<const wchar_t*>(wParam));
            owners.push_back(lParam);
        });
    }
    void TearDown() override {
        tap.reset();
        HostTree::TearDown();
    }
    // Moves the mouse and answers the tooltips it asked for.
    std::vector<std::wstring> MoveTo(int x, int y, WPARAM keys = 0) {
        shown.clear();
        window->MouseMove(x, y, keys);
        return shown;
    }

    std::unique_ptr<WindowTap> tap;
    std::vector<std::wstring> shown;
    std::vector<LPARAM> owners;
};

TEST_P(TreeToolTips, ARowAndItsToolShowTheirTipsOnceWhenTheRowBecomesHot) {
    const std::vector<hyper> rows = AddRows(3);
    tree->SetSupportToolBar(VARIANT_TRUE);
    const ComPtr<ITLXTreeToolItemBase> tool = AppendTool(rows[1], 5, L"tool", 20, TREETOOLSTYLE_BUTTON);
    ASSERT_TRUE(tool);
    BSTR tip = ::SysAllocString(L"press me");
    tool->SetToolTip(tip);
    ::SysFreeString(tip);
    window->Paint();  // lays the tool out: the last 20 pixels of the row, x 280..299

    using Tips = std::vector<std::wstring>;
    EXPECT_EQ(MoveTo(150, RowY(0)), Tips{L"row 0"});
    EXPECT_EQ(MoveTo(160, RowY(0)), Tips{}) << "the same hot row";
    EXPECT_EQ(MoveTo(290, RowY(1)), (Tips{L"press me", L"row 1"})) << "the tool's tip comes first";
    EXPECT_EQ(MoveTo(285, RowY(1)), Tips{});
    EXPECT_EQ(MoveTo(150, RowY(2)), Tips{L"row 2"});
    EXPECT_EQ(MoveTo(150, RowY(1)), Tips{L"row 1"}) << "off the tool, no tool tip";
    EXPECT_EQ(MoveTo(150, RowY(5)), Tips{}) << "below the rows";
    tree->SetItemState(rows[0], ITEMSTATE_DISABLED);
    EXPECT_EQ(MoveTo(150, RowY(0)), Tips{}) << "a disabled row";
    for (const LPARAM owner : owners) {
        EXPECT_EQ(owner, owners.front()) << "one owner names every request";
        EXPECT_NE(owner, 0);
    }
}

TEST_P(TreeToolTips, NoTipsWhileDragging) {
    AddRows(3);
    window->Paint();
    window->MouseDown(150, RowY(0));
    EXPECT_EQ(MoveTo(150, RowY(1), MK_LBUTTON), std::vector<std::wstring>{});
    EXPECT_EQ(MoveTo(150, RowY(2), MK_LBUTTON), std::vector<std::wstring>{});
    window->MouseUp(450, RowY(2));
    // The last drop target stays the hot row; another row is hot again at once.
    EXPECT_EQ(MoveTo(150, RowY(0)), std::vector<std::wstring>{L"row 0"});
}

QUILL_BOTH_PATHS(TreeToolTips);

}  // namespace
}  // namespace quill::tree::testing
