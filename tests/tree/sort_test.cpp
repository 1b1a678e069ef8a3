// Sorting through the interface with the caller's compare function: the callback order of the
// exchange sort, the exchange asked for by changing the second handle, and the rows shown in
// the new order on both paths.
#include <windows.h>

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "host_fixture.h"

namespace quill::tree::testing {
namespace {

// What the compare function saw; one sort at a time.
struct CompareLog {
    ITLXSimpleTree* tree = nullptr;
    std::vector<std::pair<std::wstring, std::wstring>> calls;
    std::vector<void*> controls;
};
CompareLog* g_log = nullptr;

std::wstring TextOf(ITLXSimpleTree* tree, hyper node) {
    BSTR text = nullptr;
    tree->GetItemText(node, &text);
    std::wstring result = text != nullptr ? text : L"";
    ::SysFreeString(text);
    return result;
}

std::pair<std::wstring, std::wstring> Record(hyper* first, hyper* second, void* control) {
    auto texts = std::make_pair(TextOf(g_log->tree, *first), TextOf(g_log->tree, *second));
    g_log->calls.push_back(texts);
    g_log->controls.push_back(control);
    return texts;
}

// For Sort: asks for an exchange when the first text sorts after the second.
long __stdcall ExchangeWhenAfter(hyper* first, hyper* second, void* control) {
    const auto [a, b] = Record(first, second, control);
    if (a > b) {
        *second = *first;
    }
    return 0;
}

// For SortSingleNode: answers 0, asking for the exchange, at the first child that the node
// belongs in front of.
long __stdcall StopBeforeLarger(hyper* first, hyper* second, void* control) {
    const auto [a, b] = Record(first, second, control);
    if (a < b) {
        *second = *first;
        return 0;
    }
    return 1;
}

class TreeSort : public HostTree {
protected:
    void SetUp() override {
        HostTree::SetUp();
        log.tree = tree.Get();
        g_log = &log;
    }
    void TearDown() override {
        g_log = nullptr;
        HostTree::TearDown();
    }
    std::vector<std::wstring> Texts(hyper parent) {
        std::vector<std::wstring> texts;
        for (const hyper node : Children(parent)) {
            texts.push_back(TextOf(tree.Get(), node));
        }
        return texts;
    }
    template <class Function>
    static hyper Address(Function* function) {
        return reinterpret_cast<hyper>(function);
    }
    using Calls = std::vector<std::pair<std::wstring, std::wstring>>;

    CompareLog log;
};

TEST_P(TreeSort, SortExchangesChildrenInTheCallbackOrder) {
    const hyper c = Add(0, L"c");
    Add(0, L"a");
    Add(0, L"b");
    Add(c, L"z");
    Add(c, L"y");
    // Each position against every later one, on the children as they stand at that moment.
    ASSERT_EQ(tree->Sort(Address(&ExchangeWhenAfter), 0), S_OK);
    EXPECT_EQ(log.calls, (Calls{{L"c", L"a"}, {L"a", L"b"}, {L"c", L"b"}}));
    for (void* control : log.controls) {
        EXPECT_EQ(control, static_cast<void*>(tree.Get())) << "the tree's own interface";
    }
    EXPECT_EQ(Texts(kRoot), (std::vector<std::wstring>{L"a", L"b", L"c"}));
    EXPECT_EQ(Texts(c), (std::vector<std::wstring>{L"z", L"y"})) << "grandchildren keep their order";
    std::vector<LONG> indexes;
    for (const hyper node : Children(kRoot)) {
        hyper found = 0;
        tree->GetItemByIndex(static_cast<short>(indexes.size()), 0, &found);
        indexes.push_back(found == node ? 1 : 0);
    }
    EXPECT_EQ(indexes, (std::vector<LONG>{1, 1, 1})) << "indexes follow the new order";
    window->Paint();
    EXPECT_EQ(TextOf(tree.Get(), At(150, RowY(0))), L"a");
    EXPECT_EQ(TextOf(tree.Get(), At(150, RowY(2))), L"c");
}

TEST_P(TreeSort, SortSingleNodeExchangesWithTheFirstChildItBelongsBefore) {
    const hyper parent = Add(0, L"p");
    Add(parent, L"a");
    Add(parent, L"b");
    Add(parent, L"d");
    const hyper c = Add(parent, L"c");
    VARIANT_BOOL done = VARIANT_FALSE;
    tree->Expand(parent, VARIANT_FALSE, &done);
    ASSERT_EQ(tree->SortSingleNode(Address(&StopBeforeLarger), parent, c), S_OK);
    EXPECT_EQ(log.calls, (Calls{{L"c", L"a"}, {L"c", L"b"}, {L"c", L"d"}}));
    EXPECT_EQ(Texts(parent), (std::vector<std::wstring>{L"a", L"b", L"c", L"d"}));
    window->Paint();
    EXPECT_EQ(TextOf(tree.Get(), At(170, RowY(3))), L"c");
    EXPECT_EQ(TextOf(tree.Get(), At(170, RowY(4))), L"d");

    log.calls.clear();
    ASSERT_EQ(tree->SortSingleNode(Address(&StopBeforeLarger), 0, c), S_OK) << "not a child of the first level";
    EXPECT_TRUE(log.calls.empty());
}

QUILL_BOTH_PATHS(TreeSort);

}  // namespace
}  // namespace quill::tree::testing
