// The tree through the DLL in the stand-in host while its allocations fail one by one.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuillAll.h"
#include "host.h"
#include "testing/allocation_failure.h"
#include "testing/checked_heap.h"
#include "testing/text.h"

namespace {

using Microsoft::WRL::ComPtr;
using quill::host::PaintPath;
using quill::testing::Answers;
using quill::testing::Take;
using quill::testing::Text;

// In the window's coordinates, 240 by 240. The input points below are offsets from its corner:
// left + 60 and top + 10 give (180, 100).
constexpr RECT kPlace{120, 90, 360, 330};

// A parent with three children under the root, returned as parent first.
std::vector<hyper> Fill(ITLXSimpleTree* tree, Answers& a) {
    std::vector<hyper> nodes;
    hyper parent = 0;
    if (!a.Call(tree->AppendChild(0, Text(L"a parent node of the tree"), VARIANT_FALSE, &parent),
                "AppendChild of a parent")) {
        return nodes;
    }
    a.Check(parent != 0, "a new node has a handle");
    nodes.push_back(parent);
    for (int i = 0; i < 3 && parent != 0; ++i) {
        hyper child = 0;
        // A child that runs out is left out, so an index in the list is not the child's number:
        // when only the second child fails, the list is the parent, child 0 and child 2. Callers
        // test the size before they index.
        if (a.Call(tree->AppendChild(parent, Text(L"child node number " + std::to_wstring(i)), VARIANT_TRUE, &child),
                   "AppendChild of a child")) {
            a.Check(child != 0, "a new child has a handle");
            nodes.push_back(child);
        }
    }
    short count = -1;
    if (parent != 0 && a.Call(tree->GetChildItemCount(parent, &count), "GetChildItemCount")) {
        // The list holds the parent too, hence the - 1. The parent is new in this run, so children
        // left by earlier runs on the same control do not count.
        a.Check(count == static_cast<short>(nodes.size() - 1), "the child count counts the children made");
    }
    return nodes;
}

// A rename either happens or leaves the old text.
void Rename(ITLXSimpleTree* tree, hyper node, Answers& a) {
    BSTR before = nullptr;
    if (!a.Call(tree->GetItemText(node, &before), "GetItemText")) {
        return;
    }
    // Taken before the rename, because a rename that runs out must be compared with the text that
    // was there.
    const std::wstring old = Take(before);
    VARIANT_BOOL done = VARIANT_FALSE;
    // Call also accepts S_FALSE, so the rename counts as done only if the out value says so too.
    // In all other cases the old text is expected.
    const bool renamed =
        a.Call(tree->SetItemText(node, Text(L"a renamed node of the tree"), VARIANT_TRUE, &done), "SetItemText") &&
        done;
    BSTR after = nullptr;
    // The failing allocation may fall in this read instead of the rename. Call then notes that
    // memory ran out and nothing is compared.
    if (a.Call(tree->GetItemText(node, &after), "GetItemText after a rename")) {
        a.Check(Take(after) == (renamed ? L"a renamed node of the tree" : old),
                "the text is the new one or the old one");
    }
}

// A tool is on the node's bar exactly when AppendItem succeeded.
void AddAndRemoveTool(ITLXSimpleTree* tree, hyper node, Answers& a) {
    ComPtr<ITLXTreeToolBar> bar;
    if (!a.Call(tree->GetItemToolBar(node, &bar), "GetItemToolBar")) {
        return;
    }
    a.Check(bar != nullptr, "a node's tool bar is handed out");
    if (!bar) {
        return;
    }
    short before = -1;
    short after = -1;
    ComPtr<ITLXTreeToolItemBase> tool;
    const bool counted = a.Call(bar->GetItemCount(&before), "GetItemCount of a tool bar");
    // Success here needs both a good answer and a tool handed out. A good answer with a null tool
    // counts as not added, and the count must then be unchanged.
    const bool added =
        a.Call(bar->AppendItem(7, Text(L"a tool of the node"), 16, TREETOOLSTYLE_BUTTON, &tool), "AppendItem") && tool;
    if (counted && a.Call(bar->GetItemCount(&after), "GetItemCount of a tool bar after AppendItem")) {
        a.Check(after == before + (added ? 1 : 0), "a tool is added exactly when AppendItem succeeds");
    }
    if (added) {
        const bool removed = a.Call(bar->RemoveItem(7), "RemoveItem of a tool");
        if (a.Call(bar->GetItemCount(&after), "GetItemCount of a tool bar after RemoveItem")) {
            a.Check(after == before + (removed ? 0 : 1), "a tool is removed exactly when RemoveItem succeeds");
        }
    }
}

// A moved node is under its new parent exactly when MoveItem succeeded.
void Move(ITLXSimpleTree* tree, hyper node, hyper parent, Answers& a) {
    // The answer is kept because Call lets S_FALSE through as well, while only S_OK is held to the
    // new parent.
    const HRESULT hr = tree->MoveItem(node, parent, 0);
    hyper now = 0;
    if (a.Call(hr, "MoveItem") && hr == S_OK && a.Call(tree->GetParentItem(node, &now), "GetParentItem")) {
        a.Check(now == parent, "a moved node is under its new parent");
    }
}

void Scenario(quill::host::HostWindow& window, const quill::host::Placed& placed, Answers& a) {
    ComPtr<ITLXSimpleTree> tree = placed.As<ITLXSimpleTree>();
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->SetCheckBoxStyle(VARIANT_TRUE, VARIANT_FALSE);
    // Earlier runs on the same control leave their nodes behind, since a run deletes at most one
    // child. The checks therefore use the handles made here and differences between counts, not
    // totals.
    const std::vector<hyper> nodes = Fill(tree.Get(), a);
    if (!nodes.empty()) {
        a.Call(tree->Expand(nodes[0], VARIANT_TRUE, &done), "Expand");
    }
    // Painting both ways puts the drawing allocations of both paths among those that the harness
    // counts and then fails.
    for (const PaintPath path : {PaintPath::DeviceContext, PaintPath::RenderSurface}) {
        window.SetPaintPath(path);
        window.Paint();
    }
    // Presses and moves 10 and 30 pixels below the control's top edge. Nothing is checked about
    // which node they meet, as that depends on what earlier runs left.
    window.Click(kPlace.left + 60, kPlace.top + 10);
    window.MouseMove(kPlace.left + 60, kPlace.top + 30);
    // More than two entries means the parent and at least two children, so nodes[1] and nodes[2]
    // are both children of nodes[0].
    if (nodes.size() > 2) {
        Rename(tree.Get(), nodes[1], a);
        a.Call(tree->CheckItem(nodes[2], VARIANT_TRUE), "CheckItem");
        if (a.Call(tree->SelectItem(nodes[2], VARIANT_TRUE, &done), "SelectItem") && done) {
            hyper selected = 0;
            if (a.Call(tree->GetSelectedItem(&selected), "GetSelectedItem")) {
                a.Check(selected == nodes[2], "the selected node is the one selected");
            }
        }
        short selectedCount = 0;
        ComPtr<ITLXTreeItem> first;
        // The first selected item is asked for only when the count is above 0. A count of 0 is no
        // fault, because the selection itself may have run out.
        if (a.Call(tree->GetSelectedItemCount(&selectedCount), "GetSelectedItemCount") && selectedCount > 0 &&
            a.Call(tree->GetFirstSelectedItem(&first), "GetFirstSelectedItem")) {
            a.Check(first != nullptr, "a selected node is handed out");
            hyper node = 0;
            if (first && a.Call(first->GetTreeNode(&node), "GetTreeNode")) {
                a.Check(node != 0, "a handed-out node has a handle");
            }
        }
        ComPtr<ITLXTreeItem> checked;
        // Only the answer is recorded, not the item: CheckItem may have run out, so there may be
        // no checked node to hand out.
        a.Call(tree->GetFirstCheckItem(&checked), "GetFirstCheckItem");
        tree->SetSupportToolBar(VARIANT_TRUE);
        AddAndRemoveTool(tree.Get(), nodes[1], a);
        Move(tree.Get(), nodes[2], nodes[1], a);
    }
    hyper hit = 0;
    a.Call(tree->HitTest(kPlace.left + 60, kPlace.top + 10, &hit), "HitTest");
    window.Paint();
    // Four entries mean that all three children were made. nodes[3] is still under nodes[0], since
    // the move above touched only nodes[2].
    if (nodes.size() > 3) {
        short before = -1;
        short after = -1;
        // Read afresh instead of derived from the list, because the move may have taken nodes[2]
        // from this parent. If it is 2 here, a delete that succeeds must leave 1 and one that
        // fails must leave 2.
        if (a.Call(tree->GetChildItemCount(nodes[0], &before), "GetChildItemCount")) {
            const bool deleted =
                a.Call(tree->DeleteItem(nodes[3], VARIANT_TRUE, &done), "DeleteItem") && done == VARIANT_TRUE;
            if (a.Call(tree->GetChildItemCount(nodes[0], &after), "GetChildItemCount after DeleteItem")) {
                a.Check(after == before - (deleted ? 1 : 0), "a node is deleted exactly when DeleteItem succeeds");
            }
        }
    }
    short total = 0;
    // The total includes nodes of earlier runs, so there is no fixed number to check it against.
    a.Call(tree->GetItemCount(&total), "GetItemCount");
}

TEST(TreeAllocationFailure, EveryCallAnswersOrRunsOutAndTheTreeStaysUsable) {
    quill::host::Host host;
    quill::testing::AllocationScenario scenario;
    scenario.control = CLSID_TLXSimpleTree;
    scenario.place = kPlace;
    scenario.options.scrollBar = true;
    // The harness places a new control for each failing allocation and runs this on it, then once
    // more on that control with memory back.
    scenario.run = Scenario;
    quill::testing::ExpectEveryAllocationFailureHandled(host, scenario);
}

// Callbacks that the host holds for a control and its children, for the messages the tree hooks.
int Hooked(ITLXControlBase* control) {
    int callbacks = 0;
    for (const LONG message : {TLXSM_LBUTTONUP, TLXSM_MOUSEMOVE, TLXSM_MOUSELEAVE}) {
        // Starts at 0, so a call that fails without writing adds nothing to the sum.
        short one = 0;
        control->GetMsgCallbackCount(message, &one);
        callbacks += one;
    }
    short count = 0;
    control->GetChildCount(&count);
    for (short i = 0; i < count; ++i) {
        ComPtr<ISkinObjResBase> child;
        ComPtr<ITLXControlBase> childControl;
        // Sub-objects that are not controls are passed over. The others are counted with their own
        // children, so a control with three callbacks and one child with three gives 6.
        if (SUCCEEDED(control->GetSubObject(i, &child)) && child && SUCCEEDED(child.As(&childControl))) {
            callbacks += Hooked(childControl.Get());
        }
    }
    return callbacks;
}

// Mends a delete that needed memory to unhook a node's own clone of a form with a child, in
// code that may not fail: every allocation of the delete failing in turn, the delete either
// runs out with the node kept or takes the node and unhooks its clone.
TEST(TreeAllocationFailure, DeletingANodeWithItsOwnCloneNeedsNoMemoryOnceItStarts) {
    quill::host::Host host;
    auto window = host.NewWindow(800, 600);
    quill::host::PlaceOptions options;
    options.scrollBar = true;
    quill::host::Placed placed = window->Place(CLSID_TLXSimpleTree, kPlace, options);
    ASSERT_TRUE(placed);
    const quill::host::Placed form = window->AddForm(L"RowForm", RECT{120, 90, 360, 110}, &placed);
    ASSERT_TRUE(form);
    // The form gets a child so that unhooking its clone has to reach two controls, not one.
    ASSERT_TRUE(window->AddForm(L"Inner", RECT{130, 92, 200, 108}, &form));
    BSTR id = nullptr;
    ASSERT_EQ(form.As<ITLXObj>()->GetObjectID(&id), S_OK);
    std::wstring text = window->SaveProperties(placed);
    // Goes in before the first space, right after the leading name: text that begins T A= then
    // begins T ListModelID="id" A=. With no space at all, insert would throw out_of_range.
    text.insert(text.find(L' '), std::wstring(L" ListModelID=\"") + id + L"\"");
    ::SysFreeString(id);
    ASSERT_EQ(window->LoadProperties(placed, text), S_OK);
    // Made only after the control is placed: the constructor looks the DLL up among the loaded
    // modules, and if it were not loaded yet the test would skip.
    const quill::testing::CheckedHeap heap;
    if (!heap.Available()) {
        window->Remove(placed);
        GTEST_SKIP() << "the DLL fails no allocations: not the checked build";
    }
    ComPtr<ITLXSimpleTree> tree = placed.As<ITLXSimpleTree>();
    int deleted = 0;
    // Each round starts and ends with an empty tree, which is why the counts below are exactly 0
    // or 1. Once nth exceeds the allocations that a delete makes, nothing fails and the delete
    // must succeed.
    for (LONG64 nth = 1; nth <= 40; ++nth) {
        SCOPED_TRACE(::testing::Message() << "allocation " << nth << " of the delete failing");
        hyper node = 0;
        ASSERT_EQ(tree->AppendChild(0, Text(L"a row with its own clone"), VARIANT_FALSE, &node), S_OK);
        // This reference keeps the clone alive past the delete, so its callbacks can still be
        // counted when the node is gone.
        ComPtr<ITLXControlBase> clone;
        ASSERT_EQ(tree->GetItemModel(node, &clone), S_OK);
        ASSERT_TRUE(clone);
        ASSERT_EQ(Hooked(clone.Get()), 2 * 3) << "the clone and its child, three callbacks each";
        VARIANT_BOOL done = VARIANT_FALSE;
        heap.FailAllocation(nth);
        const HRESULT hr = tree->DeleteItem(node, VARIANT_FALSE, &done);
        // Cancelled at once: a failure not yet used up would otherwise hit the checks below or the
        // next round's AppendItem and clone.
        heap.FailAllocation(0);
        short count = -1;
        ASSERT_EQ(tree->GetItemCount(&count), S_OK);
        if (hr == S_OK && done == VARIANT_TRUE) {
            ++deleted;
            EXPECT_EQ(count, 0);
            EXPECT_EQ(Hooked(clone.Get()), 0) << "a deleted node's clone is unhooked";
        } else {
            EXPECT_EQ(hr, E_OUTOFMEMORY);
            EXPECT_EQ(count, 1) << "a delete that ran out keeps the node";
            // The node that was kept is deleted with memory back, which shows that the failed
            // attempt left it deletable and empties the tree for the next round.
            ASSERT_EQ(tree->DeleteItem(node, VARIANT_FALSE, &done), S_OK);
        }
    }
    // If every delete had run out, the unhooking would never have been checked.
    EXPECT_GT(deleted, 0);
    // The test's own reference goes first, so that Remove is not left with a control still held
    // from here.
    tree.Reset();
    window->Remove(placed);
}

// Mends a column text that, running out of memory half-way, left some of the empty columns
// before it: a call that cannot be met changes no column's answer.
TEST(TreeAllocationFailure, AColumnTextThatRunsOutChangesNoColumn) {
    quill::host::Host host;
    auto window = host.NewWindow(800, 600);
    quill::host::Placed placed = window->Place(CLSID_TLXSimpleTree, kPlace);
    ASSERT_TRUE(placed);
    const quill::testing::CheckedHeap heap;
    if (!heap.Available()) {
        window->Remove(placed);
        GTEST_SKIP() << "the DLL fails no allocations: not the checked build";
    }
    ComPtr<ITLXSimpleTree> tree = placed.As<ITLXSimpleTree>();
    hyper parent = 0;
    ASSERT_EQ(tree->AppendChild(0, Text(L"p"), VARIANT_FALSE, &parent), S_OK);
    ASSERT_EQ(tree->SetChildList(parent, VARIANT_TRUE), S_OK);
    const auto column = [&](hyper node, LONG n) {
        BSTR read = nullptr;
        // EXPECT and not ASSERT, since a failing ASSERT returns without a value and this lambda
        // returns a string.
        EXPECT_EQ(tree->GetNodeItemText(node, n, &read), S_OK);
        return Take(read);
    };
    int ranOut = 0;
    for (LONG64 nth = 1; nth <= 8; ++nth) {
        SCOPED_TRACE(::testing::Message() << "allocation " << nth << " failing");
        hyper child = 0;
        // A new child each round has no column texts yet, so setting column 5 has to deal with
        // columns 1 to 4 as well.
        ASSERT_EQ(tree->AppendChild(parent, Text(L"c"), VARIANT_FALSE, &child), S_OK);
        heap.FailAllocation(nth);
        const HRESULT hr = tree->SetNodeItemText(child, 5, Text(L"x"), VARIANT_FALSE);
        heap.FailAllocation(0);
        if (hr == E_OUTOFMEMORY) {
            ++ranOut;
            // Until a column text is set, every column answers the node's own text. An empty
            // answer in any of these six would show that the failed call had left some columns
            // behind.
            for (LONG n = 0; n <= 5; ++n) {
                EXPECT_EQ(column(child, n), L"c") << "column " << n << " answers the node's text";
            }
        } else {
            EXPECT_EQ(hr, S_OK);
            EXPECT_EQ(column(child, 0), L"c");
            // After success the columns skipped over are empty and no longer answer the node's
            // text, while column 0 still does.
            for (LONG n = 1; n < 5; ++n) {
                EXPECT_EQ(column(child, n), L"") << "column " << n;
            }
            EXPECT_EQ(column(child, 5), L"x");
        }
        VARIANT_BOOL done = VARIANT_FALSE;
        ASSERT_EQ(tree->DeleteItem(child, VARIANT_FALSE, &done), S_OK);
    }
    // Without at least one failure, the check that nothing changed would never have run.
    EXPECT_GT(ranOut, 0);
    tree.Reset();
    window->Remove(placed);
}

}  // namespace
