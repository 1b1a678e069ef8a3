// Sibling order and positions through the interface while long lists change at the front, in
// the middle and at the end, also from inside the tree's notifications: the next and previous
// siblings and the children by position must answer the list's order, whatever moved.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <random>
#include <string>
#include <vector>

#include "host_fixture.h"

namespace quill::tree::testing {
namespace {

class TreeSiblings : public HostTree {
protected:
    hyper InsertFirst(hyper parent) {
        hyper node = 0;
        BSTR name = ::SysAllocString(L"front");
        EXPECT_EQ(tree->InsertChild(parent, 0, name, VARIANT_FALSE, &node), S_OK);
        ::SysFreeString(name);
        return node;
    }
    hyper InsertAfter(hyper sibling) {
        hyper node = 0;
        BSTR name = ::SysAllocString(L"after");
        EXPECT_EQ(tree->InsertSibling(sibling, name, VARIANT_FALSE, &node), S_OK);
        ::SysFreeString(name);
        return node;
    }
    void Delete(hyper node) {
        VARIANT_BOOL done = VARIANT_FALSE;
        EXPECT_EQ(tree->DeleteItem(node, VARIANT_FALSE, &done), S_OK);
        EXPECT_EQ(done, VARIANT_TRUE);
    }
    hyper ByIndex(int index, hyper parent) {
        hyper node = 0;
        tree->GetItemByIndex(static_cast<short>(index), parent, &node);
        return node;
    }
    hyper Prev(hyper node) {
        hyper prev = 0;
        tree->GetPrevSiblingItem(node, &prev);
        return prev;
    }
    // The children of a parent, 0 standing for the first level as it does for inserts.
    std::vector<hyper> Siblings(hyper parent) { return Children(parent == 0 ? kRoot : parent); }
    // Every answer that depends on a position, against the expected order; a failure names
    // where it was seen.
    void ExpectOrder(hyper parent, const std::vector<hyper>& expected, const std::string& where) {
        ASSERT_EQ(Siblings(parent), expected) << where;
        short count = -1;
        tree->GetChildItemCount(parent == 0 ? kRoot : parent, &count);
        ASSERT_EQ(count, static_cast<short>(expected.size())) << where;
        for (std::size_t i = 0; i < expected.size(); ++i) {
            ASSERT_EQ(ByIndex(static_cast<int>(i), parent), expected[i]) << where << ", index " << i;
            ASSERT_EQ(Prev(expected[i]), i > 0 ? expected[i - 1] : 0) << where << ", index " << i;
        }
        ASSERT_EQ(ByIndex(static_cast<int>(expected.size()), parent), 0) << where;
    }
};

TEST_P(TreeSiblings, PositionsFollowChangesAtTheFrontInTheMiddleAndAtTheEnd) {
    const hyper folder = Add(0, L"folder");
    std::vector<hyper> lists[2] = {{folder}, AddRows(400, folder)};
    const hyper parents[2] = {0, folder};
    std::mt19937 random(5);
    for (int step = 0; step < 1200; ++step) {
        const int which = static_cast<int>(random() % 2);
        auto& list = lists[which];
        const hyper parent = parents[which];
        const std::size_t at = random() % list.size();
        // Runs of front inserts and of front deletes, then every kind of change mixed.
        const unsigned kind = step < 300 ? 0 : step < 600 ? 1 : random() % 6;
        if (kind == 0 || list.size() < 3) {
            list.insert(list.begin(), InsertFirst(parent));
        } else if (kind == 1 && list.front() != folder) {
            Delete(list.front());
            list.erase(list.begin());
        } else if (kind == 2) {
            list.insert(list.begin() + static_cast<std::ptrdiff_t>(at) + 1, InsertAfter(list[at]));
        } else if (kind == 3 && list[at] != folder) {
            Delete(list[at]);
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
        } else if (kind == 4) {
            list.push_back(Add(parent, L"end"));
        } else if (kind == 5 && list[at] != list.front()) {
            // Moved in front of the first sibling, as a drop onto it does.
            const hyper first = list.front();
            EXPECT_EQ(tree->MoveItem(list[at], parent, first), S_OK);
            const hyper moved = list[at];
            list.erase(list.begin() + static_cast<std::ptrdiff_t>(at));
            list.insert(list.begin(), moved);
        }
        if (step % 25 == 0 || step == 299 || step == 599) {
            ExpectOrder(0, lists[0], "first level, step " + std::to_string(step));
            ExpectOrder(folder, lists[1], "folder, step " + std::to_string(step));
            if (HasFatalFailure()) {
                return;
            }
        }
    }
    ExpectOrder(0, lists[0], "first level at the end");
    ExpectOrder(folder, lists[1], "folder at the end");
}

// A handler of the check report that a front delete sends sees the list without the node, and
// may change the front again; the order it reads and the order after the delete agree.
TEST_P(TreeSiblings, AHandlerOfAFrontDeleteReadsAndChangesTheOrder) {
    std::vector<hyper> rows = AddRows(300);
    const hyper first = rows[0];
    const hyper fifth = rows[5];
    tree->CheckItem(first, VARIANT_TRUE);
    std::vector<hyper> inside;
    std::vector<hyper> afterChanges;
    hyper inserted = 0;
    window->SetMessageHandler([&](const quill::host::WindowMessage& message) {
        if (message.message != TLXTREE_CHECKITEM || static_cast<hyper>(message.wParam) != first) {
            return;
        }
        inside = Siblings(0);
        for (std::size_t i = 0; i < inside.size(); ++i) {
            EXPECT_EQ(ByIndex(static_cast<int>(i), 0), inside[i]) << "inside, index " << i;
        }
        inserted = InsertFirst(0);
        Delete(fifth);
        afterChanges = Siblings(0);
    });
    Delete(first);
    window->SetMessageHandler(nullptr);
    rows.erase(rows.begin());
    EXPECT_EQ(inside, rows) << "the handler saw the list without the deleted node";
    rows.erase(std::find(rows.begin(), rows.end(), fifth));
    rows.insert(rows.begin(), inserted);
    EXPECT_EQ(afterChanges, rows);
    ExpectOrder(0, rows, "after the delete");
}

// Checking a node reports it; a handler that deletes the node's front siblings and inserts new
// ones reads the positions of the changed list at once, and the checked node keeps its place.
TEST_P(TreeSiblings, AHandlerOfACheckMayRebuildTheFrontOfTheList) {
    std::vector<hyper> rows = AddRows(200);
    const hyper checked = rows[100];
    window->SetMessageHandler([&](const quill::host::WindowMessage& message) {
        if (message.message != TLXTREE_CHECKITEM || static_cast<hyper>(message.wParam) != checked) {
            return;
        }
        for (int i = 0; i < 50; ++i) {
            Delete(rows.front());
            rows.erase(rows.begin());
        }
        for (int i = 0; i < 70; ++i) {
            rows.insert(rows.begin(), InsertFirst(0));
        }
        ExpectOrder(0, rows, "inside the check report");
    });
    EXPECT_EQ(tree->CheckItem(checked, VARIANT_TRUE), S_OK);
    window->SetMessageHandler(nullptr);
    EXPECT_EQ(ByIndex(120, 0), checked);
    ExpectOrder(0, rows, "after the check");
}

INSTANTIATE_TEST_SUITE_P(Path, TreeSiblings, ::testing::Values(quill::host::PaintPath::DeviceContext), PathName);

}  // namespace
}  // namespace quill::tree::testing
