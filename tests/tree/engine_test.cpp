// The tree engine on its own, driven through a fake control: layout arithmetic against a
// plain walk, hit tests away from the window's origin, re-entry from notifications,
// selection, checks, drag and deep trees.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>

#include "fake_owner.h"
#include "tree/engine/block_pool.h"
#include "tree/engine/simple_tree.h"

namespace quill::tree {
namespace {

using testing::FakeOwner;

// The handle a notification carries for a node, so that expected lists can be written with node
// pointers. Some tests call it for nodes already deleted and use the result just as a value to
// compare.
hyper H(const CTreeNode* node) { return CSimpleTreeCtrl::ToHandle(node); }

// Display order as a plain recursive walk of expanded children.
void Walk(CTreeNode* node, std::vector<CTreeNode*>& rows) {
    // The node passed in is not added itself and its own expanded flag is not asked, so a walk
    // from the root lists the first level whatever state the root is in. Below that, a collapsed
    // child gives its own row and hides its whole subtree.
    for (std::size_t i = 0; i < node->ChildCount(); ++i) {
        CTreeNode* child = node->Child(i);
        rows.push_back(child);
        if (child->m_bExpanded) {
            Walk(child, rows);
        }
    }
}

// Blocks come back lowest address first, oldest chunk first, however they were freed, so that
// nodes made one after the other lie one after the other; the chunks go back to the system
// with the last block.
TEST(BlockPool, HandsOutTheLowestFreeBlockAndReturnsItsChunksWithTheLast) {
#if defined(QUILL_CHECKED)
    GTEST_SKIP() << "the checked build takes every block from its guarded allocator";
#else
    using Pool = BlockPool<40, 8>;  // a size of no engine object: the pool is this test's alone
    std::vector<void*> blocks;
    // Five more blocks than three chunks hold, so the order is tested across chunk borders and not
    // just inside one chunk.
    for (std::size_t i = 0; i < 3 * Pool::kPerChunk + 5; ++i) {
        blocks.push_back(Pool::Allocate(40));
        ASSERT_EQ(reinterpret_cast<std::uintptr_t>(blocks.back()) % 8, 0u);
    }
    // Sorted in a copy, because std::unique compares neighbours only, and because the unsorted
    // list is needed below as the expected order of reuse.
    std::vector<void*> distinct = blocks;
    std::sort(distinct.begin(), distinct.end());
    ASSERT_EQ(std::unique(distinct.begin(), distinct.end()), distinct.end());
    // The first block keeps the chunks; the others go in a scrambled order.
    std::vector<void*> scrambled(blocks.begin() + 1, blocks.end());
    // The fixed seed frees the blocks in the same scrambled order on each run, so a failure can be
    // repeated.
    std::shuffle(scrambled.begin(), scrambled.end(), std::mt19937(3));
    for (void* block : scrambled) {
        Pool::Free(block, 40);
    }
    // Starts at 1 because block 0 is still held. The first round took the blocks in the pool's own
    // order, so asking again must give blocks 1, 2, 3 and so on at their old addresses, although
    // they were freed at random.
    for (std::size_t i = 1; i < blocks.size(); ++i) {
        ASSERT_EQ(Pool::Allocate(40), blocks[i]) << "block " << i;
    }
    for (void* block : blocks) {
        Pool::Free(block, 40);
    }
    // The first and the last block stand for the oldest and the newest chunk. Their addresses are
    // passed to VirtualQuery but never read through, since the memory behind them no longer
    // belongs to the pool.
    for (void* block : {blocks.front(), blocks.back()}) {
        MEMORY_BASIC_INFORMATION info{};
        ASSERT_EQ(::VirtualQuery(block, &info, sizeof(info)), sizeof(info));
        EXPECT_NE(info.State, static_cast<DWORD>(MEM_COMMIT)) << "the chunks were given back";
    }
#endif
}

// Connects a real tree engine to a fake control and gives the tests input points and a slow,
// simple model to compare with. Tests change owner.settings after SetUp, then send mouse or key
// input and read the result from the tree and from the notifications the owner recorded.
class Engine : public ::testing::Test {
protected:
    void SetUp() override {
        tree.SetOwner(&owner);
        tree.OnSize(owner.rect);
        tree.OnSizeChanged();
    }
    // Runs after each test built on this fixture, the parameterised drops included, so a path that
    // takes a hold on the control and does not release it fails there, even when the test itself
    // looks at something else.
    void TearDown() override { EXPECT_EQ(owner.holds, 0) << "the control was left held"; }

    CTreeNode* Add(CTreeNode* parent, const wchar_t* text) { return tree.AppendChild(parent, text, false); }
    // A point in the window on the given row, x pixels into the control.
    POINT OnRow(const CTreeNode* node, int x = 150) const {
        // RowRect answers in the control's own coordinates with scrolling taken off, while the
        // mouse methods expect window coordinates, hence the added owner.rect corner. With the
        // control at (100, 100) and rows 20 high, row 1 spans 20..40, so the point is (250, 130).
        const CRect row = tree.RowRect(node, owner.scrollPos);
        return {owner.rect.left + x, owner.rect.top + row.top + row.Height() / 2};
    }
    // Checks the row arithmetic in both directions, row to node and node to row, and the
    // neighbours, with null before the first row and after the last. A failed ASSERT leaves just
    // this helper, so a caller that loops has to ask HasFatalFailure itself.
    void ExpectRowsMatchWalk() {
        std::vector<CTreeNode*> rows;
        Walk(tree.Root(), rows);
        ASSERT_EQ(tree.ShownRows(), rows.size());
        for (std::size_t i = 0; i < rows.size(); ++i) {
            ASSERT_EQ(tree.NodeAtRow(static_cast<std::uint32_t>(i)), rows[i]) << "row " << i;
            ASSERT_EQ(tree.RowOfNode(rows[i]), static_cast<int>(i));
            ASSERT_EQ(tree.NextRow(rows[i]), i + 1 < rows.size() ? rows[i + 1] : nullptr);
            ASSERT_EQ(tree.PrevRow(rows[i]), i > 0 ? rows[i - 1] : nullptr);
        }
    }

    FakeOwner owner;
    CSimpleTreeCtrl tree;
};

TEST_F(Engine, RowArithmeticFollowsEveryChangeOfTheTree) {
    std::mt19937 random(7);
    // The model: every node that should be alive, with the root at index 0. The root can be picked
    // as a parent, but the cases that would insert beside it, expand it or delete it skip it.
    std::vector<CTreeNode*> nodes{tree.Root()};
    for (int step = 0; step < 600; ++step) {
        CTreeNode* target = nodes[random() % nodes.size()];
        switch (random() % 6) {
            case 0:
            case 1:
                nodes.push_back(tree.AppendChild(target, L"a", false));
                break;
            case 2:
                nodes.push_back(tree.InsertFirstChild(target, L"f", false));
                break;
            case 3:
                if (target != tree.Root()) {
                    nodes.push_back(tree.InsertAfter(target, L"s", false));
                }
                break;
            case 4:
                if (target != tree.Root()) {
                    tree.Expand(target, false);
                }
                break;
            case 5:
                if (target != tree.Root() && random() % 4 == 0) {
                    tree.DeleteItem(target, false);
                    // A delete takes the whole subtree along, so each pointer the tree no longer
                    // knows is dropped, not just the target. Leaving one in would let a later step
                    // pick a freed node. The root is kept whatever IsLive answers for it.
                    std::erase_if(nodes, [&](CTreeNode* n) { return !tree.IsLive(n) && n != tree.Root(); });
                } else if (nodes.size() > 2) {
                    CTreeNode* other = nodes[random() % nodes.size()];
                    // The result is not checked, because the random pair may be an impossible
                    // move: the root itself, or a node put under itself or its own descendant.
                    // Whether the tree moves or refuses, its rows must still agree with the walk
                    // below.
                    tree.MoveNode(target, other, nullptr);
                }
                break;
        }
        ExpectRowsMatchWalk();
        if (HasFatalFailure()) {
            return;
        }
    }
    // The walk sees shown rows only; this also covers nodes inside collapsed parents. The model
    // contains the root and ItemCount does not, hence the minus one.
    EXPECT_EQ(tree.ItemCount(), nodes.size() - 1);
}

// Long sibling lists changed at the front, in the middle and at the end, against plain lists:
// every child answers its position, its neighbours and its rows after each change.
TEST_F(Engine, SiblingPositionsFollowPlainListsThroughChangesAtEitherEnd) {
    std::mt19937 random(11);
    CTreeNode* top = Add(nullptr, L"top");
    tree.Expand(top, false);
    // lists[0] mirrors the children of the root and lists[1] those of top. Since top is itself a
    // parent under test, the branches below never delete it, move it or give it children that
    // lists[1] would not know; swapping it with a sibling is fine.
    std::vector<CTreeNode*> parents{tree.Root(), top};
    std::vector<std::vector<CTreeNode*>> lists(2);
    const auto pick = [&](std::size_t size) { return static_cast<std::size_t>(random() % size); };
    lists[0].push_back(top);
    for (int step = 0; step < 3000; ++step) {
        const std::size_t which = pick(2);
        CTreeNode* parent = parents[which];
        auto& list = lists[which];
        // Bursts at the front grow the list there; the rest mixes every kind of change.
        const unsigned kind = step % 500 < 150 ? step % 2 : random() % 8;
        // An empty list must not reach pick, which would divide by zero. The index is then unused
        // anyway: a list with fewer than two entries always takes the first branch, so the later
        // ones can rely on at least two.
        const std::size_t at = list.empty() ? 0 : pick(list.size());
        if (kind == 0 || list.size() < 2) {
            list.insert(list.begin(), tree.InsertFirstChild(parent, L"f", false));
        } else if (kind == 1 && list.front() != top) {
            tree.DeleteItem(list.front(), false);
            list.erase(list.begin());
        } else if (kind == 2) {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at) + 1, tree.InsertAfter(list[at], L"s", false));
        } else if (kind == 3) {
            list.push_back(tree.AppendChild(parent, L"a", false));
        } else if (kind == 4 && list[at] != top) {
            tree.DeleteItem(list[at], false);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (kind == 5) {
            const std::size_t other = pick(list.size());
            // Both picks may be the same position. The exchange of a node with itself must then
            // leave the order as it is, just as std::swap does in the list.
            tree.SwapNode(list[at], list[other]);
            std::swap(list[at], list[other]);
        } else if (kind == 6 && list[at] != top) {
            // In front of another sibling: the node leaves its place first.
            CTreeNode* node = list[at];
            CTreeNode* before = list[pick(list.size())];
            // A null third argument puts the node at the end, which is how the case of picking the
            // node itself is turned into a valid request. The list does the same by using end() as
            // the place.
            ASSERT_TRUE(tree.MoveNode(node, parent, before == node ? nullptr : before));
            // Erased before the search, since erasing shifts the later positions. Moving x in
            // front of z in [x, y, z] first leaves [y, z], then finds z at 1 and gives [y, x, z].
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
            const auto place = before == node ? list.end() : std::find(list.begin(), list.end(), before);
            list.insert(place, node);
        } else if (kind == 7 && list[at] != top) {
            // Children make a row that shows more than itself, and so stored offsets.
            tree.AppendChild(list[at], L"c", false);
            // These grandchildren are in neither list. They show up in the row walk only, and they
            // disappear together with their parent when a later step deletes it.
            tree.Expand(list[at], false);
        }
        // Both parents are compared although the step changed one of them, so a change that
        // disturbs the other list is caught at once.
        for (std::size_t p = 0; p < parents.size(); ++p) {
            const auto& expected = lists[p];
            ASSERT_EQ(parents[p]->ChildCount(), expected.size()) << "step " << step;
            for (std::size_t i = 0; i < expected.size(); ++i) {
                ASSERT_EQ(parents[p]->Child(i), expected[i]) << "step " << step << ", position " << i;
                ASSERT_EQ(expected[i]->Index(), static_cast<std::int32_t>(i)) << "step " << step;
                ASSERT_EQ(expected[i]->PrevSibling(), i > 0 ? expected[i - 1] : nullptr);
                ASSERT_EQ(expected[i]->NextSibling(), i + 1 < expected.size() ? expected[i + 1] : nullptr);
            }
        }
        // The walk covers the whole tree and is therefore made on one step in fifty; the sibling
        // checks above run on each step.
        if (step % 50 == 0) {
            ExpectRowsMatchWalk();
        }
        // Needed for the walk alone: a failed ASSERT written directly in this body already ends
        // the test, but one inside the helper returns here.
        if (HasFatalFailure()) {
            return;
        }
    }
    // The last walk in the loop was at step 2950, so this one covers the 49 steps after it.
    ExpectRowsMatchWalk();
}

TEST_F(Engine, HitTestsAreInWindowCoordinatesAwayFromTheOrigin) {
    owner.settings.linesOnRoot = false;
    tree.SetButtonImageSize(CRect(0, 0, 9, 9));
    CTreeNode* a = Add(nullptr, L"a");
    CTreeNode* b = Add(a, L"b");
    Add(b, L"collapsed under b");
    tree.Expand(a, false);
    // Row 0 at y 100..120 of the window, row 1 at 120..140, indented by 16.
    EXPECT_EQ(tree.HitTestDrop({150, 105}), a);
    EXPECT_EQ(tree.HitTestDrop({150, 125}), b);
    EXPECT_EQ(tree.HitTestDrop({150, 145}), nullptr);
    EXPECT_EQ(tree.HitTestDrop({150, 95}), nullptr);
    // An expander sits centred half an indent left of its content: b's at 4..13, 25..34;
    // a's falls left of the client, where nothing is hit.
    bool onButton = false;
    EXPECT_EQ(tree.HitTestButton({8, 28}, onButton), b);
    EXPECT_TRUE(onButton);
    // The flag still holds true from the call before, so it is cleared for the next check. The
    // returned node names the row and the flag alone tells whether the expander was hit: (2, 8)
    // gives a with the flag false.
    onButton = false;
    EXPECT_EQ(tree.HitTestButton({2, 8}, onButton), a);
    EXPECT_FALSE(onButton);
    EXPECT_EQ(tree.HitTest({8, 28}), nullptr) << "a point on an expander is no row hit";
    // Left is one indent (16), top is one row (20) and right is the control's width, so the
    // control's place in the window is not part of the result.
    EXPECT_EQ(tree.GetItemRect(b), CRect(16, 20, 200, 40)) << "device-context coordinates";
}

// An expander wider than the indent reaches into its row: there the point is on the row as
// well as on the expander, and a row hit test answers the row.
TEST_F(Engine, AnExpanderThatOverlapsItsRowLeavesThatPartToTheRow) {
    owner.settings.linesOnRoot = false;
    tree.SetButtonImageSize(CRect(0, 0, 20, 20));
    CTreeNode* a = Add(nullptr, L"a");
    CTreeNode* b = Add(a, L"b");
    Add(b, L"collapsed under b");
    tree.Expand(a, false);
    // b's row starts one indent in, at x 16; its expander is centred half an indent left of
    // the content: x -2..18, so x 16 and 17 lie on both.
    ASSERT_EQ(tree.GetItemRect(b).left, 16);
    // Both hit tests are asked about the same point, x 17, and both must claim it. The point x 10
    // further down is left of the row's start at 16, so there the expander has no row under it.
    bool onButton = false;
    EXPECT_EQ(tree.HitTestButton({17, 28}, onButton), b);
    EXPECT_TRUE(onButton) << "a click there still toggles";
    EXPECT_EQ(tree.HitTest({17, 28}), b) << "mends a row hit test that answered no row here";
    EXPECT_EQ(tree.HitTest({10, 28}), nullptr) << "left of the row, on the expander only";
}

TEST_F(Engine, AClickSelectsAndAClickOnTheExpanderOnlyToggles) {
    tree.SetButtonImageSize(CRect(0, 0, 9, 9));
    CTreeNode* a = Add(nullptr, L"a");
    Add(a, L"child");
    CTreeNode* b = Add(nullptr, L"b");
    tree.OnLButtonDown(0, OnRow(b));
    tree.OnLButtonUp(0, OnRow(b));
    EXPECT_EQ(tree.GetSelectedItem(), b);
    // The order matters to handlers: the selection has already changed, and been reported, by the
    // time the button press is reported.
    EXPECT_EQ(owner.Codes(), (std::vector<UINT>{TLXTREE_ITEMCHANGE, TLXTREE_LBUTTONDOWN, TLXTREE_LBUTTONUP}));
    owner.notifications.clear();
    // a's expander: content starts at 16 (lines on root), so the expander is at 4..13.
    const POINT expander{owner.rect.left + 8, owner.rect.top + 10};
    // The expander acts on the press, without waiting for a release. The selection stays on b, and
    // EXPANDCHANGE takes the place of ITEMCHANGE in front of the button message.
    tree.OnLButtonDown(0, expander);
    EXPECT_TRUE(a->m_bExpanded);
    EXPECT_EQ(tree.GetSelectedItem(), b);
    EXPECT_EQ(owner.Codes(), (std::vector<UINT>{TLXTREE_EXPANDCHANGE, TLXTREE_LBUTTONDOWN}));
    tree.EndDrag();
}

TEST_F(Engine, AHandlerMayDeleteTheNodeItIsToldAbout) {
    CTreeNode* a = Add(nullptr, L"a");
    CTreeNode* b = Add(a, L"b");
    Add(b, L"c");
    tree.Expand(a, false);
    tree.SelectItem(b, false);
    owner.notifications.clear();
    // The handler empties the tree from inside the check. With autoCheck on, a above b and c below
    // it also belong to that operation, so the engine has to cope with their disappearance. The
    // FromHandle test keeps the handler from deleting again for a node that is gone.
    owner.onNotify = [&](const testing::Notification& n) {
        if (n.code == TLXTREE_CHECKITEM && tree.FromHandle(n.wParam, false) != nullptr) {
            tree.DeleteItem(tree.Root(), false);
        }
    };
    owner.settings.autoCheck = true;
    tree.CheckItem(b, true, true);
    // The count, the checked and selected lists and the rows must all answer as for an empty tree.
    // The pointers a and b are dangling from here on.
    EXPECT_EQ(tree.ItemCount(), 0u);
    EXPECT_EQ(tree.CheckedCount(), 0u);
    EXPECT_EQ(tree.GetFirstCheckItem(), nullptr);
    EXPECT_EQ(tree.GetSelectedItem(), nullptr);
    EXPECT_EQ(tree.GetFirstSelectedItem(), nullptr);
    EXPECT_EQ(tree.ShownRows(), 0u);
    EXPECT_EQ(tree.FromHandle(H(b), false), nullptr) << "a deleted handle is refused";
}

TEST_F(Engine, DeletingCheckedNodesReportsEachAfterTheyLeftTheTree) {
    CTreeNode* a = Add(nullptr, L"a");
    CTreeNode* b = Add(a, L"b");
    CTreeNode* c = Add(nullptr, L"c");
    tree.CheckItem(b, false, false);
    tree.CheckItem(c, false, false);
    owner.notifications.clear();
    std::vector<std::size_t> countsSeen;
    owner.onNotify = [&](const testing::Notification&) { countsSeen.push_back(tree.ItemCount()); };
    tree.DeleteItem(tree.Root(), true);
    // The reports come in tree order, b before c, and leave out a, which was never checked. The
    // handles name nodes that have already gone, so a handler can compare them but not use them.
    EXPECT_EQ(owner.Nodes(TLXTREE_CHECKITEM), (std::vector<hyper>{H(b), H(c)}));
    EXPECT_EQ(countsSeen, (std::vector<std::size_t>{0, 0})) << "no handler sees a half-emptied tree";
}

TEST_F(Engine, TheSelectionHoldsANodeOnce) {
    owner.settings.multiSelect = true;
    owner.settings.dragSupport = false;
    CTreeNode* a = Add(nullptr, L"a");
    CTreeNode* b = Add(nullptr, L"b");
    CTreeNode* c = Add(nullptr, L"c");
    for (CTreeNode* node : {a, b, c}) {
        tree.OnLButtonDown(MK_CONTROL, OnRow(node));
    }
    tree.SelectItem(a, false);
    std::vector<CTreeNode*> walked;
    // Each step asks for the successor of a node, so a selection that held a node twice could lead
    // round in a circle. The bound of ten ends the walk in that case and lets the comparison below
    // fail.
    for (CTreeNode* node = tree.GetFirstSelectedItem(); node != nullptr && walked.size() < 10;
         node = tree.GetNextSelectedItem(node)) {
        walked.push_back(node);
    }
    EXPECT_EQ(walked, (std::vector<CTreeNode*>{a, b}));
    EXPECT_EQ(tree.SelectedCount(), 2u);
}

TEST_F(Engine, ShiftRangesFollowDisplayOrderAndLeaveDisabledRowsDisabled) {
    owner.settings.multiSelect = true;
    owner.settings.dragSupport = false;
    CTreeNode* a = Add(nullptr, L"a");
    CTreeNode* a1 = Add(a, L"a1");
    CTreeNode* b = Add(nullptr, L"b");
    CTreeNode* c = Add(nullptr, L"c");
    tree.Expand(a, false);
    tree.SetItemState(b, kDisabled);
    tree.OnLButtonDown(0, OnRow(a));
    // The plain click made a the anchor, and the range runs from there over the shown rows, so a1
    // counts because a is expanded. The anchor stays on a, so a further shift click would again
    // measure from a. The disabled b joins the selection but keeps its own state.
    tree.OnLButtonDown(MK_SHIFT, OnRow(c));
    std::vector<CTreeNode*> walked;
    for (CTreeNode* node = tree.GetFirstSelectedItem(); node != nullptr; node = tree.GetNextSelectedItem(node)) {
        walked.push_back(node);
    }
    EXPECT_EQ(walked, (std::vector<CTreeNode*>{a, a1, b, c}));
    EXPECT_EQ(b->m_eState, kDisabled);
    EXPECT_EQ(c->m_eState, kSelected);
    EXPECT_EQ(tree.Anchor(), a);
}

TEST_F(Engine, EveryReleaseEndsADragAndOnlyAReleaseOnARowMoves) {
    CTreeNode* a = Add(nullptr, L"a");
    CTreeNode* b = Add(nullptr, L"b");
    CTreeNode* c = Add(nullptr, L"c");
    tree.SetItemState(b, kDisabled);
    tree.OnLButtonDown(0, OnRow(c));
    ASSERT_TRUE(tree.IsDragPending());
    owner.notifications.clear();
    // The press on c left a drag pending. Releasing on a disabled row must still end it, silently;
    // otherwise the release on a below would complete the old drag and move c from index 2.
    tree.OnLButtonUp(0, OnRow(b));
    EXPECT_FALSE(tree.IsDragPending());
    EXPECT_TRUE(owner.notifications.empty()) << "a release on a disabled row reports nothing";
    tree.OnLButtonUp(0, OnRow(a));
    EXPECT_EQ(c->Index(), 2) << "the ended drag moves nothing later";
    // A real drag: c onto a puts c first.
    tree.OnLButtonDown(0, OnRow(c));
    tree.OnMouseMove(0, OnRow(a));
    tree.OnLButtonUp(0, OnRow(a));
    EXPECT_EQ(tree.Root()->FirstChild(), c);
    EXPECT_EQ(owner.Nodes(TLXTREE_ITEMDRAG), (std::vector<hyper>{H(c)}));
    EXPECT_EQ(owner.dragCursors, 1);
}

struct DropCase {
    const char* name;
    int source;  // indexes into the fixture's nodes
    int target;
    int newParent;  // -1: nothing moves
};

// r: root; p, q first level; p1, p2, p3 under p; q1 under q; p21 under p2.
class Drops : public Engine, public ::testing::WithParamInterface<DropCase> {};

TEST_P(Drops, FollowTheRules) {
    const DropCase& drop = GetParam();
    CTreeNode* p = Add(nullptr, L"p");
    CTreeNode* q = Add(nullptr, L"q");
    CTreeNode* p1 = Add(p, L"p1");
    CTreeNode* p2 = Add(p, L"p2");
    CTreeNode* p3 = Add(p, L"p3");
    CTreeNode* q1 = Add(q, L"q1");
    CTreeNode* p21 = Add(p2, L"p21");
    // Each node needs a row of its own, since OnRow aims at the row's middle. Without this the
    // deeper nodes, such as p21 under p2, would not be shown.
    for (CTreeNode* node : {p, q, p2}) {
        tree.Expand(node, false);
    }
    // The numbers in DropCase count into this array: 0 root, 1 p, 2 q, 3 p1, 4 p2, 5 p3, 6 q1, 7
    // p21. The case {3, 6, 2} thus drags p1 onto q1 and expects q as the new parent. Changing the
    // order here changes the meaning of the cases.
    CTreeNode* nodes[] = {tree.Root(), p, q, p1, p2, p3, q1, p21};
    CTreeNode* source = nodes[drop.source];
    CTreeNode* target = nodes[drop.target];
    CTreeNode* oldParent = source->Parent();
    owner.notifications.clear();
    tree.OnLButtonDown(0, OnRow(source));
    tree.OnMouseMove(0, OnRow(target));
    tree.OnLButtonUp(0, OnRow(target));
    if (drop.newParent < 0) {
        EXPECT_EQ(source->Parent(), oldParent);
        EXPECT_TRUE(owner.Nodes(TLXTREE_ITEMDRAG).empty());
    } else {
        EXPECT_EQ(source->Parent(), nodes[drop.newParent]);
        // Holds in both directions: p1 dropped on p3 gives p2, p1, p3, so the source's old place
        // in front of the target does not shift where it lands.
        EXPECT_EQ(source->NextSibling(), target) << "the node lands in front of the target";
        EXPECT_EQ(owner.Nodes(TLXTREE_ITEMDRAG), (std::vector<hyper>{H(source)}));
    }
    ExpectRowsMatchWalk();
}

// Where a node moves, the new parent is the target's parent: p1 onto p21 ends up under p2 (4). The
// cases with -1 are a deeper node dropped on the first level, a node dropped on its own parent and
// a parent dropped on its child. The names become part of the test names, so they may hold only
// letters, digits and underscores and must differ.
INSTANTIATE_TEST_SUITE_P(Engine, Drops,
                         ::testing::Values(DropCase{"third_onto_first", 5, 3, 1}, DropCase{"first_onto_third", 3, 5, 1},
                                           DropCase{"up_to_first_level", 3, 2, -1},
                                           DropCase{"onto_own_parent", 3, 1, -1},
                                           DropCase{"into_sibling_child", 3, 7, 4},
                                           DropCase{"into_cousin_list", 3, 6, 2},
                                           DropCase{"parent_onto_own_child", 4, 7, -1}),
                         [](const auto& info) { return std::string(info.param.name); });

TEST_F(Engine, AutoCheckReportsTheNodeThenItsAncestorsThenItsDescendants) {
    owner.settings.autoCheck = true;
    CTreeNode* a = Add(nullptr, L"a");
    CTreeNode* b = Add(a, L"b");
    CTreeNode* c = Add(b, L"c");
    CTreeNode* d = Add(c, L"d");
    CTreeNode* e = Add(c, L"e");
    tree.CheckItem(c, true, true);
    // Ancestors are reported from the nearest upwards, then descendants in display order.
    EXPECT_EQ(owner.Nodes(TLXTREE_CHECKITEM), (std::vector<hyper>{H(c), H(b), H(a), H(d), H(e)}));
    EXPECT_FALSE(tree.Root()->IsChecked()) << "the invisible root is never checked";
    owner.notifications.clear();
    // CheckItem is not told a state; it flips the present one. The first call checked d along with
    // c, so this one clears it, and c, b and a are cleared too although e stays checked. That
    // leaves a count of 1.
    tree.CheckItem(d, true, true);
    EXPECT_EQ(owner.Nodes(TLXTREE_CHECKITEM), (std::vector<hyper>{H(d), H(c), H(b), H(a)}));
    EXPECT_TRUE(e->IsChecked());
    EXPECT_EQ(tree.CheckedCount(), 1u);
}

TEST_F(Engine, ADeepChainIsBuiltPaintedCheckedAndDeleted) {
    owner.settings.autoCheck = true;
    owner.settings.hasLines = true;
    CTreeNode* node = nullptr;
    CTreeNode* first = nullptr;
    // Each node becomes the parent of the next, so the chain has 10000 levels. Code that recursed
    // once per level while painting, checking or deleting would need as many stack frames.
    for (int i = 0; i < 10000; ++i) {
        node = tree.AppendChild(node, L"deep", false);
        tree.Expand(node, false);
        first = first ? first : node;
    }
    EXPECT_EQ(tree.ShownRows(), 10000u);
    tree.SelectItem(node, true);
    EXPECT_GT(owner.scrollPos, 0) << "the selected row was scrolled into view";
    const HDC screen = ::GetDC(nullptr);
    const HDC memory = ::CreateCompatibleDC(screen);
    const HBITMAP bitmap = ::CreateCompatibleBitmap(screen, 400, 400);
    ::SelectObject(memory, bitmap);
    {
        // The inner block ends the canvas before the device context it draws on is deleted.
        DcCanvas canvas(memory);
        tree.Paint(canvas);
    }
    EXPECT_FALSE(tree.VisibleRows().empty());
    tree.CheckItem(first, true, true);
    EXPECT_EQ(tree.CheckedCount(), 10000u);
    tree.DeleteItem(first, false);
    EXPECT_EQ(tree.ItemCount(), 0u);
    EXPECT_EQ(tree.CheckedCount(), 0u);
    ::DeleteDC(memory);
    ::DeleteObject(bitmap);
    ::ReleaseDC(nullptr, screen);
}

TEST_F(Engine, TheScrollRangeFollowsDeletesByTheNextPaint) {
    std::vector<CTreeNode*> nodes;
    for (int i = 0; i < 50; ++i) {
        nodes.push_back(Add(nullptr, L"row"));
    }
    tree.UpdateScrollRange();
    EXPECT_TRUE(owner.scrollShown);
    EXPECT_EQ(owner.scrollMax, 1000);
    // Fifty rows of 20 pixels make the range of 1000. The position 800 lies far beyond the 100
    // pixels that the last five rows need, and no call updates the range after the deletes, so
    // Paint has to correct both range and position.
    owner.SetScrollPos(800, true);
    for (int i = 0; i < 45; ++i) {
        tree.DeleteItem(nodes[static_cast<std::size_t>(i)], false);
    }
    const HDC memory = ::CreateCompatibleDC(nullptr);
    {
        DcCanvas canvas(memory);
        tree.Paint(canvas);
    }
    ::DeleteDC(memory);
    EXPECT_FALSE(owner.scrollShown);
    EXPECT_EQ(owner.scrollPos, 0);
    EXPECT_EQ(tree.VisibleRows().size(), 5u) << "the remaining rows are in view";
}

TEST_F(Engine, ToolsThatDoNotFitGetNoSlot) {
    CTreeNode* a = Add(nullptr, L"a");
    CNodeToolBar& bar = tree.GetItemToolBar(a);
    CTreeToolBase* t1 = bar.AppendItem(1, L"one", 20, kToolButton);
    CTreeToolBase* t2 = bar.AppendItem(2, L"two", 20, kToolCheck);
    CTreeToolBase* t3 = bar.AppendItem(3, L"three", 20, kToolRadio);
    t1->m_rcTool = CRect(1, 1, 5, 5);
    // An id already in the bar gives back the existing tool, and the new width of 99 is ignored,
    // as t2's 20 pixels below show. An unknown kind, 7, is refused with null.
    EXPECT_EQ(bar.AppendItem(2, L"again", 99, kToolStatic), t2);
    EXPECT_EQ(bar.AppendItem(9, L"bad", 5, 7), nullptr);
    // Slots are handed out from the right edge, last tool first: t3 takes 130..150, t2 110..130,
    // and t1 gets the 10 pixels left over. In the narrower area t2 is the clipped one and t1 gets
    // nothing, so its earlier rectangle has to be emptied.
    bar.LayoutTools(CRect(100, 0, 150, 20));
    EXPECT_EQ(t3->m_rcTool, CRect(130, 0, 150, 20));
    EXPECT_EQ(t2->m_rcTool, CRect(110, 0, 130, 20));
    EXPECT_EQ(t1->m_rcTool, CRect(100, 0, 110, 20));
    bar.LayoutTools(CRect(100, 0, 130, 20));
    EXPECT_TRUE(t1->m_rcTool.IsRectEmpty()) << "a tool in front of the clipped one keeps no old slot";
}

TEST_F(Engine, AToolHandlerMayRemoveTheToolAndItsNode) {
    owner.settings.hasToolBar = true;
    owner.settings.dragSupport = false;
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    tree.SetHwnd(window);
    CTreeNode* a = Add(nullptr, L"a");
    CTreeToolBase* check = tree.GetItemToolBar(a).AppendItem(5, L"c", 20, kToolCheck);
    owner.onNotify = [&](const testing::Notification& n) {
        if (n.code == TLXTREE_TOOL_COMMAND) {
            // For this code wParam carries the address of a record and not a node handle, so it is
            // read here, inside the notification.
            const auto* record = reinterpret_cast<const TLXTreeTool_MsgInfo*>(static_cast<INT_PTR>(n.wParam));
            EXPECT_EQ(record->lParam1, 5);
            tree.DeleteItem(tree.Root(), false);
        }
    };
    // Ten pixels in from the right edge is the middle of the 20 pixel wide tool, and ten down is
    // the middle of row 0.
    const POINT onTool{owner.rect.right - 10, owner.rect.top + 10};
    tree.OnLButtonDown(0, onTool);
    tree.OnLButtonUp(0, onTool);
    EXPECT_EQ(owner.Nodes(TLXTREE_TOOL_COMMAND).size(), 1u);
    EXPECT_EQ(tree.ItemCount(), 0u);
    (void)check;
    ::DestroyWindow(window);
}

TEST_F(Engine, ACompareCallbackThatEmptiesTheListStopsTheSort) {
    for (const wchar_t* text : {L"c", L"a", L"b"}) {
        Add(nullptr, text);
    }
    // Sort takes a plain function, so the lambda cannot capture the tree and reaches it through
    // this static pointer instead.
    static CSimpleTreeCtrl* current = nullptr;
    current = &tree;
    tree.Sort(
        [](hyper*, hyper*, void*) -> long {
            current->DeleteItem(current->Root(), false);
            return 0;
        },
        nullptr);
    EXPECT_EQ(tree.ItemCount(), 0u);
    for (const wchar_t* text : {L"c", L"a", L"b"}) {
        Add(nullptr, text);
    }
    // An exchange is asked for by changing the second handle.
    tree.Sort(
        [](hyper* a, hyper* b, void*) -> long {
            // The handles are node addresses and can be cast back. The callback returns 0 either
            // way; the order is told by the changed handle alone. For c and a, "c" > "a" sets the
            // second handle to 0 and the two are exchanged.
            const auto* first = reinterpret_cast<CTreeNode*>(static_cast<INT_PTR>(*a));
            const auto* second = reinterpret_cast<CTreeNode*>(static_cast<INT_PTR>(*b));
            if (first->Text() > second->Text()) {
                *b = 0;
            }
            return 0;
        },
        nullptr);
    std::wstring order;
    for (CTreeNode* node = tree.Root()->FirstChild(); node != nullptr; node = node->NextSibling()) {
        order += node->Text();
    }
    EXPECT_EQ(order, L"abc");
}

TEST_F(Engine, AClickOnTheCheckBoxOfTheSelectedRowTogglesItUnlessTheBoxIsHidden) {
    owner.settings.hasCheckStyle = true;
    owner.settings.dragSupport = false;
    CTreeNode* a = Add(nullptr, L"a");
    CTreeNode* b = Add(nullptr, L"b");
    b->m_bHasCheckBox = false;
    // The check box starts at the content's left edge (16 with lines on root), 13 pixels wide.
    const auto click = [&](CTreeNode* node) {
        // The box spans x 16..29 of the control, so 20 is inside it on both rows, whether or not
        // the box is drawn.
        const POINT box{owner.rect.left + 20, OnRow(node).y};
        tree.OnLButtonDown(0, box);
        tree.OnLButtonUp(0, box);
    };
    click(a);
    EXPECT_TRUE(a->IsChecked());
    click(a);
    EXPECT_FALSE(a->IsChecked());
    click(b);
    click(b);
    EXPECT_FALSE(b->IsChecked()) << "a hidden check box takes no click";
}

TEST_F(Engine, ArrowKeysWalkTheShownRowsAndNeverTouchADisabledRow) {
    CTreeNode* a = Add(nullptr, L"a");
    CTreeNode* a1 = Add(a, L"a1");
    CTreeNode* b = Add(nullptr, L"b");
    tree.Expand(a, false);
    tree.SelectItem(a, false);
    EXPECT_TRUE(tree.OnKeyDown(VK_DOWN, 1, 0));
    EXPECT_EQ(tree.GetSelectedItem(), a1);
    EXPECT_TRUE(tree.OnKeyDown(VK_END, 1, 0));
    EXPECT_EQ(tree.GetSelectedItem(), b);
    EXPECT_TRUE(tree.OnKeyDown(VK_UP, 1, 0));
    EXPECT_EQ(tree.GetSelectedItem(), a1);
    // Left answers false even though it moves the selection, unlike Up, Down and End. The first
    // press goes from a1 to its parent; the second finds a open and closes it.
    EXPECT_FALSE(tree.OnKeyDown(VK_LEFT, 1, 0));
    EXPECT_EQ(tree.GetSelectedItem(), a) << "left goes to the parent";
    EXPECT_FALSE(tree.OnKeyDown(VK_LEFT, 1, 0));
    EXPECT_FALSE(a->m_bExpanded) << "left on an open row closes it";
    tree.SetItemState(b, kDisabled);
    // With a closed, a1 has no row and Down goes straight to b. A disabled row can become the
    // selected item, but its state must not be overwritten with the selected one.
    EXPECT_TRUE(tree.OnKeyDown(VK_DOWN, 1, 0));
    EXPECT_EQ(tree.GetSelectedItem(), b);
    EXPECT_EQ(b->m_eState, kDisabled);
}

TEST_F(Engine, LinesArePaintedOnTheRowsAtTheControlsPlace) {
    owner.settings.hasLines = true;
    owner.settings.lineColor = RGB(255, 0, 0);
    tree.SetButtonImageSize(CRect(0, 0, 9, 9));
    CTreeNode* a = Add(nullptr, L"a");
    Add(nullptr, L"b");
    // Gives a an expander. As a stays collapsed, a1 has no row and b is row 1, with its middle at
    // y 30.
    Add(a, L"a1");
    void* bits = nullptr;
    BITMAPINFO info{};
    // The negative height makes the bitmap top-down, so row y starts at y * 400 in the pixel
    // array.
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 400, -400, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    const HDC memory = ::CreateCompatibleDC(nullptr);
    const HBITMAP bitmap = ::CreateDIBSection(memory, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    const HGDIOBJ old = ::SelectObject(memory, bitmap);
    {
        DcCanvas canvas(memory);
        tree.Paint(canvas);
    }
    ::GdiFlush();
    // A 32 bit DIB pixel holds red in the third byte, the reverse of a COLORREF, so RGB(255, 0, 0)
    // reads back as 0xFF0000. The mask drops the unused top byte.
    const auto pixel = [&](int x, int y) { return static_cast<const DWORD*>(bits)[y * 400 + x] & 0xFFFFFF; };
    // a's expander spans x 4..12 and y 5..13 of the control, which sits at (100, 100): its
    // stub runs at the row's middle from the expander column (x 8) to the content at x 16,
    // over the expander (it used to start right of it, at the expander's own middle), and
    // the vertical from its middle down to the middle of b, which has no expander.
    EXPECT_EQ(pixel(100 + 10, 100 + 10), 0xFF0000u) << "stub over the expander";
    EXPECT_EQ(pixel(100 + 14, 100 + 10), 0xFF0000u) << "stub right of the expander";
    EXPECT_EQ(pixel(100 + 14, 100 + 9), 0u);
    EXPECT_EQ(pixel(100 + 8, 100 + 17), 0xFF0000u) << "vertical to the next sibling";
    EXPECT_EQ(pixel(100 + 8, 100 + 7), 0u) << "which starts at a's middle";
    EXPECT_EQ(pixel(100 + 12, 100 + 30), 0xFF0000u) << "b's stub";
    EXPECT_EQ(pixel(50, 50), 0u) << "nothing outside the control";
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
}

}  // namespace
}  // namespace quill::tree
