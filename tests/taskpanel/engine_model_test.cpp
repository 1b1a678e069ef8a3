// The engine's object model: defaults, lists, identifiers, the lock, removal and wrappers.
#include <windows.h>

#include <gtest/gtest.h>

#include "fake_owner.h"
#include "taskpanel/engine/color_table.h"
#include "taskpanel/engine/paint_manager.h"
#include "taskpanel/engine/panel.h"

namespace quill::taskpanel {
namespace {

using testing::FakeOwner;
using testing::FakeWrapper;

// The owner is declared before the panel, so the panel is destroyed first, while the owner it was
// given still exists. Tests change the owner's fields directly and then read the panel.
class EngineModel : public ::testing::Test {
protected:
    EngineModel() { panel.SetOwner(&owner); }
    FakeOwner owner;
    CTaskPanel panel;
};

TEST_F(EngineModel, NewPanelAndGroupDefaults) {
    EXPECT_EQ(panel.GetGroupCount(), 0);
    // Setting an owner does not lay the panel out by itself. A pass would count from the host's
    // top, 100, so 0 shows that none has run.
    EXPECT_EQ(panel.GetClientHeight(), 0);
    EXPECT_EQ(panel.GetItemLayout(), kLayoutBeside);
    EXPECT_EQ(panel.GetBehaviour(), 1);
    EXPECT_TRUE(panel.IsExplorerBehaviour());
    EXPECT_EQ(panel.GetColumnWidth(), 100);
    EXPECT_EQ(panel.GetItemIconSize(), CSize(16, 16));
    EXPECT_EQ(panel.GetGroupIconSize(), CSize(32, 32));
    EXPECT_EQ(panel.GetScrollOffset(), 0);
    EXPECT_EQ(panel.GetMargins(), kNotSetRect);

    CTaskPanel bare;  // no owner: nothing is laid out
    CTaskPanelGroup* fresh = bare.AddGroup(7, 3);
    EXPECT_EQ(fresh->GetID(), 7);
    EXPECT_EQ(fresh->GetIconIndex(), 3);
    EXPECT_TRUE(fresh->IsExpanded());
    EXPECT_TRUE(fresh->IsExpandable());
    EXPECT_TRUE(fresh->IsCaptionVisible());
    // This is the height a group reports before any pass. Once laid out for an owner, an expanded
    // group without items has a client area 0 high.
    EXPECT_EQ(fresh->GetClientHeight(), 30);
    EXPECT_EQ(fresh->GetType(), kTypeGroup);
}

TEST_F(EngineModel, AddedItemsAndSearches) {
    CTaskPanelGroup* first = panel.AddGroup(1, -1);
    CTaskPanelGroup* second = panel.AddGroup(2, -1);
    CTaskPanelGroupItem* text = first->AddTextItem(L"a");
    // A text item is added without an identifier and reads 0, while a link item takes the one it
    // is given.
    EXPECT_EQ(text->GetID(), 0);
    EXPECT_EQ(text->GetType(), kTypeText);
    EXPECT_EQ(text->GetCaption(), L"a");
    CTaskPanelGroupItem* link = first->AddLinkItem(5, 2);
    EXPECT_EQ(link->GetID(), 5);
    EXPECT_EQ(link->GetType(), kTypeLink);
    EXPECT_EQ(link->GetIconIndex(), 2);
    CTaskPanelGroupItem* later = second->AddLinkItem(5, 0);
    CTaskPanelGroupItem* sameGroup = first->AddLinkItem(5, 0);
    // Identifiers need not be unique: three items share 5 here. The panel returns the match from
    // the earlier group, and within a group the item added first wins, so sameGroup is never the
    // answer.
    EXPECT_EQ(panel.FindItem(5), link);
    EXPECT_EQ(first->FindItem(5), link);
    EXPECT_EQ(second->FindItem(5), later);
    EXPECT_NE(sameGroup, link);
    EXPECT_EQ(panel.FindGroup(2), second);
    EXPECT_EQ(panel.FindGroup(3), nullptr);
    EXPECT_EQ(link->GetItemGroup(), first);
    // A group answers with itself, so a caller can ask any item for its group without testing the
    // type first.
    EXPECT_EQ(first->GetItemGroup(), first);
}

// An add asks for one pass, which waits until the layout is read; under an outer lock it
// asks for none, and the unlock asks for one.
TEST_F(EngineModel, EachAddLaysOutOnceAndNoneUnderAnOuterLock) {
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    // The unary plus turns each lambda into a plain function pointer. Without it the lambdas have
    // different types and the braced list could not be deduced.
    for (auto add :
         {+[](CTaskPanelGroup* g) { g->AddLinkItem(1, 0); }, +[](CTaskPanelGroup* g) { g->AddTextItem(L"x"); },
          +[](CTaskPanelGroup* g) { g->AddControlItem(nullptr); }}) {
        // Runs whatever an earlier step left waiting, so that the count below starts with nothing
        // pending.
        panel.EnsureLayout();
        owner.layouts = 0;
        add(group);
        EXPECT_EQ(owner.layouts, 0);
        panel.EnsureLayout();
        EXPECT_EQ(owner.layouts, 1);
        panel.SetLockRedraw(true);
        add(group);
        // With nothing waiting when the lock began, this read finds no pass to run and the count
        // stays at 1.
        panel.EnsureLayout();
        EXPECT_EQ(owner.layouts, 1);
        panel.SetLockRedraw(false);
        panel.EnsureLayout();
        // The second read must not lay out again: the unlock asked for one pass, and the first
        // read used it up.
        panel.EnsureLayout();
        EXPECT_EQ(owner.layouts, 2);
    }
}

// Many growing changes, one pass: at the first read. A pass that lets the groups jump runs
// at once; one that waited when a lock began still runs at the next read.
TEST_F(EngineModel, WaitingPassesRunAtTheFirstRead) {
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    panel.EnsureLayout();
    owner.layouts = 0;
    for (int i = 0; i < 50; ++i) {
        group->AddTextItem(L"x");
    }
    EXPECT_EQ(owner.layouts, 0);
    // The height is measured from the window's top: the host starts at 100, the caption takes 25
    // and the items 50 * 20, so 1125. Reading it is what runs the waiting pass.
    EXPECT_EQ(panel.GetClientHeight(), 100 + 25 + 50 * 20);
    EXPECT_EQ(owner.layouts, 1);
    panel.Reposition(false);
    EXPECT_EQ(owner.layouts, 2);
    group->AddTextItem(L"y");
    // The pass for "y" was asked for before the lock, so it survives it. Its 51 items give 1145.
    panel.SetLockRedraw(true);
    EXPECT_EQ(panel.GetClientHeight(), 100 + 25 + 51 * 20);
    group->AddTextItem(L"z");  // dropped: the panel is locked
    EXPECT_EQ(panel.GetClientHeight(), 100 + 25 + 51 * 20);
    EXPECT_EQ(owner.layouts, 3);
    panel.SetLockRedraw(false);
    // The unlock asks for a fresh pass, which picks up "z" although its own request was dropped:
    // 52 items, 1165.
    EXPECT_EQ(panel.GetClientHeight(), 100 + 25 + 52 * 20);
    // A collapse may shrink the content: the waiting pass runs before it, its own at once.
    // An expansion only adds height and waits.
    group->AddTextItem(L"w");
    // The pass for "w" is still waiting at this point, so the collapse accounts for two: that one
    // and its own.
    owner.layouts = 0;
    group->SetExpanded(false);
    EXPECT_EQ(owner.layouts, 2);
    group->SetExpanded(true);
    EXPECT_EQ(owner.layouts, 2);
    // The 53 items are the 50 from the loop plus "y", "z" and "w", giving 1185. This read runs the
    // pass that the expansion left waiting.
    EXPECT_EQ(panel.GetClientHeight(), 100 + 25 + 53 * 20);
    EXPECT_EQ(owner.layouts, 3);
}

TEST_F(EngineModel, InsertAndMove) {
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    CTaskPanelGroupItems& items = group->GetItems();
    CTaskPanelGroupItem* a = group->AddLinkItem(10, 0);
    CTaskPanelGroupItem* b = group->AddLinkItem(11, 0);
    // Both indexes lie outside the list, which holds two items at the first insertion and three at
    // the second. Each is taken as "append", and the identifiers become 39 and 45.
    for (int index : {-1, 5}) {
        auto item = std::make_unique<CTaskPanelGroupItem>(&panel);
        item->SetID(40 + index);
        // The list takes ownership of the item; the returned pointer is how the test reaches it
        // afterwards.
        CTaskPanelItem* inserted = items.InsertAt(index, std::move(item));
        EXPECT_EQ(items.GetIndex(inserted), items.GetCount() - 1);
        EXPECT_EQ(inserted->GetID(), 40 + index);
    }
    panel.EnsureLayout();
    owner.layouts = 0;
    // The item is already at 0, so the move changes nothing and must not ask for a pass.
    items.Move(a, 0);
    EXPECT_EQ(owner.layouts, 0);
    // Unlike an add, a real move lays out at once: the count reaches 1 with no EnsureLayout in
    // between. The index is the item's final place, so b slides down to 0.
    items.Move(a, 1);
    EXPECT_EQ(items.GetIndex(a), 1);
    EXPECT_EQ(items.GetIndex(b), 0);
    EXPECT_EQ(owner.layouts, 1);
    items.Move(b, 99);  // outside the list: to the end
    EXPECT_EQ(items.GetIndex(b), items.GetCount() - 1);
}

TEST_F(EngineModel, RemovalForgetsDetachesAndFrees) {
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    CTaskPanelGroupItem* link = group->AddLinkItem(1, 0);
    group->AddTextItem(L"stays");
    ComPtr<IDispatch> held = link->GetDispatch();
    ComPtr<IDispatch> olderItemWrapper = link->GetGroupItemDispatch();
    // GetGroupItemDispatch makes a new wrapper for each call, whereas GetDispatch keeps returning
    // the same one. Removal therefore has to reach several wrappers of one item.
    ComPtr<IDispatch> newerItemWrapper = link->GetGroupItemDispatch();
    EXPECT_NE(olderItemWrapper.Get(), newerItemWrapper.Get());
    EXPECT_EQ(link->GetDispatch(), held.Get());
    panel.SetHotItem(link);
    panel.SetFocusedItem(link, 0);
    const int before = FakeWrapper::live;

    group->GetItems().RemoveAt(0);

    EXPECT_EQ(panel.GetHotItem(), nullptr);
    EXPECT_EQ(panel.GetFocusedItem(), nullptr);
    EXPECT_EQ(group->GetItemCount(), 1);
    for (const auto& wrapper : {held, olderItemWrapper, newerItemWrapper}) {
        // Clients may hold a wrapper longer than the item lives. Its anchor is emptied on removal,
        // so the wrapper finds null instead of a pointer to a freed item. The cast holds because
        // FakeOwner creates nothing but FakeWrapper.
        EXPECT_EQ(static_cast<FakeWrapper*>(wrapper.Get())->anchor->item, nullptr);
    }
    EXPECT_EQ(FakeWrapper::live, before);  // the engine's references went, ours stay
    held.Reset();
    olderItemWrapper.Reset();
    newerItemWrapper.Reset();
    // With the test's references gone all three wrappers are freed, which proves the engine kept
    // none.
    EXPECT_EQ(FakeWrapper::live, before - 3);
}

TEST_F(EngineModel, RemovingAGroupDetachesItsItemsAndEverythingGoesWithThePanel) {
    ComPtr<IDispatch> itemWrapper;
    ComPtr<IDispatch> groupWrapper;
    {
        // The inner block ends the panel's life before the last checks, while the test still holds
        // a wrapper.
        CTaskPanel local;
        local.SetOwner(&owner);
        CTaskPanelGroup* group = local.AddGroup(1, -1);
        itemWrapper = group->AddTextItem(L"t")->GetDispatch();
        groupWrapper = group->GetGroupWrapper();
        CTaskPanelGroup* other = local.AddGroup(2, -1);
        ComPtr<IDispatch> otherWrapper = other->AddTextItem(L"u")->GetDispatch();
        group->Remove();
        EXPECT_EQ(static_cast<FakeWrapper*>(itemWrapper.Get())->anchor->item, nullptr);
        EXPECT_EQ(static_cast<FakeWrapper*>(groupWrapper.Get())->anchor->item, nullptr);
        EXPECT_NE(static_cast<FakeWrapper*>(otherWrapper.Get())->anchor->item, nullptr);
        // Carries the surviving item's wrapper out of the block and lets go of the removed item's.
        itemWrapper = otherWrapper;
    }
    EXPECT_EQ(static_cast<FakeWrapper*>(itemWrapper.Get())->anchor->item, nullptr);
    itemWrapper.Reset();
    groupWrapper.Reset();
    // The count is static and shared by the tests of the process, so a wrapper leaked by an
    // earlier test would show up here too.
    EXPECT_EQ(FakeWrapper::live, 0);
}

TEST_F(EngineModel, TypesDoNotCrossBetweenGroupsAndItems) {
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    CTaskPanelGroupItem* item = group->AddLinkItem(1, 0);
    // A refused change returns false and leaves the type alone. An item may still turn from link
    // to text, since both are item types.
    EXPECT_FALSE(group->SetType(kTypeLink));
    EXPECT_FALSE(item->SetType(kTypeGroup));
    EXPECT_TRUE(item->SetType(kTypeText));
    EXPECT_EQ(group->GetType(), kTypeGroup);
    EXPECT_EQ(item->GetType(), kTypeText);
}

TEST_F(EngineModel, DragAndDropInheritance) {
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    CTaskPanelGroupItem* item = group->AddTextItem(L"x");
    EXPECT_EQ(item->IsAllowDrag(), 0);  // the panel's default
    panel.AllowDrag(1);
    // The item has no setting of its own and looks upwards. The panel's 1 does not come through as
    // such but reads 204; a value set on the group is nearer, wins over the panel's and arrives
    // unchanged.
    EXPECT_EQ(item->IsAllowDrag(), 204);
    group->AllowDrag(3);
    EXPECT_EQ(item->IsAllowDrag(), 3);
    EXPECT_TRUE(item->IsAllowDrop());
    group->AllowDrop(false);
    EXPECT_FALSE(item->IsAllowDrop());
}

TEST_F(EngineModel, SingleSelectionFollowsTheFocus) {
    CTaskPanelGroup* group = panel.AddGroup(1, -1);
    CTaskPanelGroupItem* a = group->AddLinkItem(1, 0);
    CTaskPanelGroupItem* b = group->AddLinkItem(2, 0);
    group->SetSelectedItem(b);
    EXPECT_FALSE(a->IsItemSelected());
    EXPECT_TRUE(b->IsItemSelected());
    panel.SetSingleSelection(true);
    // In single selection mode, selecting an item also moves the focus to it, and b loses the
    // selection it was given before the mode was switched on.
    a->SetItemSelected(true);
    EXPECT_EQ(panel.GetFocusedItem(), a);
    EXPECT_TRUE(a->IsItemSelected());
    EXPECT_FALSE(b->IsItemSelected());
}

// The caption's height is measured on the given context and the rectangle fitted to it.
TEST_F(EngineModel, TextRectangleFitsTheCaption) {
    CTaskPanelGroupItem* item = panel.AddGroup(1, -1)->AddTextItem(L"Caption");
    UniqueDC dc(::CreateCompatibleDC(nullptr));
    LOGFONTW font{};
    font.lfHeight = 16;  // a cell 16 pixels high
    ::lstrcpyW(font.lfFaceName, L"Liberation Sans");
    UniqueFont handle(::CreateFontIndirectW(&font));
    // Declared last, so it ends before the font and the context are destroyed.
    const SelectScope select(dc.get(), handle.get());
    RECT centred{5, 100, 200, 140};
    // The rectangle is both input and output: it is narrowed to the text's height, and the item
    // keeps the same result.
    item->SetTextRect(dc.get(), centred, DT_SINGLELINE | DT_VCENTER);
    // The 16 pixel line is centred in 40 pixels: (40 - 16) / 2 = 12, so it runs from 112 to 128.
    // Left and right are not touched. Without DT_VCENTER, below, it stays at the top.
    EXPECT_EQ(CRect(centred), CRect(5, 112, 200, 128));
    EXPECT_EQ(item->GetTextRect(), CRect(centred));
    EXPECT_EQ(item->GetTextFormat(), static_cast<UINT>(DT_SINGLELINE | DT_VCENTER));
    RECT top{5, 100, 200, 140};
    item->SetTextRect(dc.get(), top, DT_SINGLELINE);
    EXPECT_EQ(CRect(top), CRect(5, 100, 200, 116));
}

TEST(PaintManager, MetricsAndColours) {
    // Sides that are kNotSet are filled from the second rectangle; the set ones, 3 and 4, stay.
    EXPECT_EQ(MergeRect(CRect(kNotSet, 3, kNotSet, 4), CRect(12, 12, 12, 12)), CRect(12, 3, 12, 4));
    // The percentage is the first colour's share: 255 * 0.30 = 76.5 and 255 * 0.70 = 178.5, both
    // rounded up.
    EXPECT_EQ(BlendColors(RGB(255, 0, 0), RGB(0, 0, 255), 30), RGB(77, 0, 179));
    EXPECT_EQ(GetTableColor(0x00FF00), 0x00FF00u);
    // A small value is taken as a system colour index, unless a custom colour has been set for
    // that index.
    EXPECT_EQ(GetTableColor(5), ::GetSysColor(5));
    const int index = 5;
    const COLORREF custom = RGB(1, 2, 3);
    GetColorTable().SetCustomColors(1, &index, &custom);
    EXPECT_EQ(GetTableColor(5), custom);
    // The table outlives this test, so the custom colour is replaced rather than left for later
    // tests.
    const COLORREF none = kColorNotSet;
    GetColorTable().SetCustomColors(1, &index, &none);
    EXPECT_EQ(GetColorTable().DetectDesktopTheme(), 0);

    CTaskPanel panel;
    // This panel has no owner, so 15 cannot come from FakeOwner, whose spacing is 0 by default.
    EXPECT_EQ(panel.GetPaintManager()->GetGroupSpacing(panel), 15);
    EXPECT_NE(panel.GetPaintManager()->GetAlphaBlend(), nullptr);  // from the system folder
}

}  // namespace
}  // namespace quill::taskpanel
