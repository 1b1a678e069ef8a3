// The README's examples of using each control, compiled and run here so that they stay true.
// The lines between a "[readme:NAME]" and the next "[readme]" mark appear in the README as
// they stand; tools/readme_snippets.py checks that they still do.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "host.h"
#include "testing/text.h"

namespace {

using Microsoft::WRL::ComPtr;
using quill::host::HostWindow;

using quill::testing::Text;  // a BSTR for the length of one call

struct TreeSample {
    ComPtr<ITLXSimpleTree> tree;
    hyper apple = 0;
};

TreeSample FillTree(HostWindow& window) {
    // [readme:tree]
    // The engine has placed the control on a form; here the stand-in host does it.
    ComPtr<ITLXSimpleTree> tree = window.Place(CLSID_TLXSimpleTree, {40, 40, 260, 240}).As<ITLXSimpleTree>();
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->SetHasLines(VARIANT_TRUE, VARIANT_FALSE, &done);
    tree->SetCheckBoxStyle(VARIANT_TRUE, VARIANT_FALSE);
    hyper fruit = 0, apple = 0, pear = 0;
    tree->AppendChild(0, Text(L"Fruit"), VARIANT_FALSE, &fruit);  // parent 0: the root
    tree->AppendChild(fruit, Text(L"Apple"), VARIANT_FALSE, &apple);
    tree->AppendChild(fruit, Text(L"Pear"), VARIANT_FALSE, &pear);
    tree->Expand(fruit, VARIANT_TRUE, &done);  // redraws, with the scroll range updated
    // [readme]
    return {tree, apple};
}

// [readme:tree-messages]
// In the host window's procedure: the user pressed and released the mouse on an item.
bool OnTreeMessage(ITLXSimpleTree* tree, UINT message, WPARAM wParam, std::wstring& clicked) {
    if (message != TLXTREE_LBUTTONUP || wParam == 0) {
        return false;
    }
    BSTR text = nullptr;
    tree->GetItemText(static_cast<hyper>(wParam), &text);  // wParam: the item's handle
    clicked.assign(text ? text : L"");
    ::SysFreeString(text);
    return true;
}
// [readme]

ComPtr<ITLXOutLookBar> FillOutlookBar(HostWindow& window) {
    // [readme:outbar]
    ComPtr<ITLXOutLookBar> bar = window.Place(CLSID_TLXOutLookBar, {300, 40, 460, 300}).As<ITLXOutLookBar>();
    hyper mail = 0, inbox = 0, sent = 0;
    bar->AddFolder(Text(L"Mail"), 0, VARIANT_FALSE, &mail);
    bar->AddItemByText(mail, Text(L"Inbox"), &inbox);
    bar->AddItemByText(mail, Text(L"Sent"), &sent);
    VARIANT_BOOL done = VARIANT_FALSE;
    bar->SetFolderSelected(mail, VARIANT_TRUE, &done);
    // A click on a row sends TLXOUTBAR_HITITEM: wParam the folder, lParam the row.
    // [readme]
    return bar;
}

ComPtr<ITLXTaskPanel> FillTaskPanel(HostWindow& window) {
    // [readme:taskpanel]
    ComPtr<ITLXTaskPanel> panel = window.Place(CLSID_TLXTaskPanel, {40, 320, 260, 560}).As<ITLXTaskPanel>();
    panel->SetCtrlID(42);
    ComPtr<ITLXTaskPanelGroup> group;
    panel->AddGroup(1, 0, &group);
    group->SetCaptionText(Text(L"File tasks"));
    ComPtr<ITLXTaskPanelGroupItem> item;
    group->AddTextItem(100, Text(L"Make a new folder"), &item);
    item->SetType(TLXTASKITEM_TYPE_LINK);
    // A click on the link sends TLXTASKPANEL_MSG_ITEM_CLICKED: wParam 100, lParam 42.
    // [readme]
    return panel;
}

ComPtr<ITLXBookViewer> FillBook(HostWindow& window) {
    // [readme:book]
    ComPtr<ITLXBookViewer> book = window.Place(CLSID_TLXBookViewer, {300, 320, 700, 560}).As<ITLXBookViewer>();
    VARIANT_BOOL taken = VARIANT_FALSE;
    book->SetContent(Text(L"<p>Call me Ishmael.</p><p>Some years ago...</p>"), &taken);
    // Pages are laid out on a thread of the book's own: GetTotalPage answers 0 until
    // the layout is done, then the number of spreads.
    // A click on a page sends TLXBOOK_TURNPAGE (wParam 1: the left page); the application
    // answers it, for instance with SetCurPage to the neighbouring spread.
    // [readme]
    return book;
}

class Usage : public ::testing::Test {
protected:
    quill::host::Host host;
    std::unique_ptr<HostWindow> window = host.NewWindow(760, 600);
};

TEST_F(Usage, TreeExampleShowsItemsAndReportsAClick) {
    ASSERT_EQ(host.Status(), S_OK);
    const TreeSample sample = FillTree(*window);
    ASSERT_TRUE(sample.tree);
    window->Paint();
    SkinRect row{};
    ASSERT_EQ(sample.tree->GetItemRect(sample.apple, &row), S_OK);
    // After a device-context paint the row is in the control's own coordinates; the mouse is
    // in the window's.
    window->Click(40 + (row.left + row.right) / 2, 40 + (row.top + row.bottom) / 2);
    std::vector<std::wstring> clicked;
    for (const auto& message : window->SentMessages()) {
        std::wstring text;
        if (OnTreeMessage(sample.tree.Get(), message.message, message.wParam, text)) {
            clicked.push_back(text);
        }
    }
    EXPECT_EQ(clicked, std::vector<std::wstring>{L"Apple"});
}

TEST_F(Usage, OutlookBarExampleHoldsItsRows) {
    ASSERT_EQ(host.Status(), S_OK);
    const ComPtr<ITLXOutLookBar> bar = FillOutlookBar(*window);
    ASSERT_TRUE(bar);
    short folders = 0;
    bar->GetFolderCount(&folders);
    EXPECT_EQ(folders, 1);
    hyper selected = 0;
    bar->GetFolderSelected(&selected);
    short rows = 0;
    bar->GetItemCount(selected, &rows);
    EXPECT_EQ(rows, 2);
}

TEST_F(Usage, TaskPanelExampleReportsTheLinkClick) {
    ASSERT_EQ(host.Status(), S_OK);
    const ComPtr<ITLXTaskPanel> panel = FillTaskPanel(*window);
    ASSERT_TRUE(panel);
    window->Paint();
    ComPtr<ITLXTaskPanelGroupItem> item;
    ASSERT_EQ(panel->FindItem(100, &item), S_OK);
    ASSERT_TRUE(item);
    // The link sits in the group's body, below its caption.
    int y = 320;
    for (; y < 560; ++y) {
        ComPtr<ITLXTaskPanelItem> hit;
        panel->HitTestItem(SkinPoint{80, y}, 0, &hit);
        LONG id = 0;
        if (hit && SUCCEEDED(hit->GetID(&id)) && id == 100) {
            break;
        }
    }
    ASSERT_LT(y, 560) << "the link is shown";
    window->ClearMessages();
    window->Click(80, y + 2);
    std::vector<quill::host::WindowMessage> clicks;
    for (const auto& message : window->SentMessages()) {
        if (message.message == TLXTASKPANEL_MSG_ITEM_CLICKED) {
            clicks.push_back(message);
        }
    }
    ASSERT_EQ(clicks.size(), 1u);
    EXPECT_EQ(clicks[0].wParam, 100u);
    EXPECT_EQ(clicks[0].lParam, 42);
}

TEST_F(Usage, BookExampleLaysOutItsText) {
    ASSERT_EQ(host.Status(), S_OK);
    const ComPtr<ITLXBookViewer> book = FillBook(*window);
    ASSERT_TRUE(book);
    long pages = -1;
    // The layout's end is handed over through the message loop, which has not run yet.
    EXPECT_EQ(book->GetTotalPage(&pages), S_OK);
    EXPECT_EQ(pages, 0);
    for (int wait = 0; wait < 100 && pages == 0; ++wait) {
        window->RunFor(20);
        book->GetTotalPage(&pages);
    }
    EXPECT_GE(pages, 1);
}

}  // namespace
