// The tree control through the DLL and its interfaces, over a recording stand-in for the
// host's real control: handles, stale and foreign pointers, item data, wrappers and tools.
#include <windows.h>
#include <psapi.h>
#include <wrl/client.h>

#include <gtest/gtest.h>

#include <atomic>
#include <climits>
#include <cstring>
#include <functional>
#include <mutex>
#include <thread>
#include <unordered_set>
#include <utility>
#include <vector>

#include "../module/fake_host_object.h"
#include "QuillAll.h"

using Microsoft::WRL::ComPtr;
using quill::testing::FakeHostObject;

namespace {

// {2D97AF66-11FB-4DF7-8D15-960247FF4F60}: the host's real control.
constexpr CLSID kRealControlClass = {0x2D97AF66, 0x11FB, 0x4DF7, {0x8D, 0x15, 0x96, 0x02, 0x47, 0xFF, 0x4F, 0x60}};
// TVI_ROOT is -0x10000, which is -65536 once widened with its sign to a 64-bit handle.
constexpr hyper kRoot = -65536;

// Answers every creation of its class with one existing object, so whatever the tree creates under
// that class id is the instance the fixture holds. It neither owns nor counts that object, which
// must outlive the registration.
class ObjectFactory final : public IClassFactory {
public:
    explicit ObjectFactory(IUnknown* object) : m_object(object) {}
    // Hands out the pointer without AddRef, which is harmless here because the counts are
    // constants. An unknown interface id leaves null in the out pointer, as COM requires.
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        *out = (iid == IID_IUnknown || iid == IID_IClassFactory) ? this : nullptr;
        return *out ? S_OK : E_NOINTERFACE;
    }
    // Constant counts: the factory is a member of the fixture, so no Release may ever delete it.
    STDMETHODIMP_(ULONG) AddRef() override { return 2; }
    STDMETHODIMP_(ULONG) Release() override { return 1; }
    // The outer object is ignored, and repeated calls return interfaces of the same object rather
    // than new ones.
    STDMETHODIMP CreateInstance(IUnknown*, REFIID iid, void** out) override {
        return m_object->QueryInterface(iid, out);
    }
    STDMETHODIMP LockServer(BOOL) override { return S_OK; }

private:
    // Borrowed, with no reference taken.
    IUnknown* m_object;
};

class TreeApi : public ::testing::Test {
protected:
    void SetUp() override {
        // Registered before the tree is created, so a request for this class from the tree's
        // creation onwards reaches the factory. REGCLS_MULTIPLEUSE lets one registration serve
        // repeated requests.
        ASSERT_EQ(
            ::CoRegisterClassObject(kRealControlClass, &m_factory, CLSCTX_INPROC_SERVER, REGCLS_MULTIPLEUSE, &m_cookie),
            S_OK);
        ASSERT_EQ(::CoCreateInstance(CLSID_TLXSimpleTree, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&tree)), S_OK);
        // Everything but the message id stays zero. The tree gets this notification before any
        // test body runs, so the tests start from a control past its final creation step.
        TLXNotify notify{};
        notify.eTlxMsgId = TLXSM_FINALCREATE;
        VARIANT_BOOL handled = VARIANT_FALSE;
        ASSERT_EQ(tree->EventNotify(&notify, &handled), S_OK);
    }
    void TearDown() override {
        tree.Reset();
        ::CoRevokeClassObject(m_cookie);
    }
    // A parent of 0 appends at the top level. A failed call is recorded without stopping the test,
    // and the handle then returned is whatever the tree wrote, or 0. The string is freed at once,
    // so callers pass plain literals.
    hyper Append(hyper parent, const wchar_t* text) {
        hyper node = 0;
        BSTR name = ::SysAllocString(text);
        EXPECT_EQ(tree->AppendChild(parent, name, VARIANT_FALSE, &node), S_OK);
        ::SysFreeString(name);
        return node;
    }
    // Checks the HRESULT alone; whether the tree reported the node as deleted in its flag is not
    // looked at.
    void Delete(hyper node) {
        VARIANT_BOOL done = VARIANT_FALSE;
        EXPECT_EQ(tree->DeleteItem(node, VARIANT_FALSE, &done), S_OK);
    }

    // Declared ahead of the factory and the tree, so it is destroyed after both of them.
    FakeHostObject realCtrl;
    ObjectFactory m_factory{reinterpret_cast<IUnknown*>(&realCtrl)};
    DWORD m_cookie = 0;
    ComPtr<ITLXSimpleTree> tree;
};

TEST_F(TreeApi, HandlesThatAreNoLiveNodeAreRefusedLikeZero) {
    const hyper a = Append(0, L"a");
    const hyper b = Append(a, L"b");
    Delete(b);
    // The address of live, readable memory that is no tree node: a check that merely asked whether
    // the pointer can be read would accept it.
    const hyper foreign = reinterpret_cast<hyper>(&realCtrl);
    // Four kinds of handle: null, stale (b was just deleted), foreign, and the root's pseudo
    // handle, which these item methods refuse although it is valid as a parent.
    for (const hyper handle : {static_cast<hyper>(0), b, foreign, kRoot}) {
        SCOPED_TRACE(handle);
        // The results start at values the tree must overwrite. An untouched 1 would fail the null
        // check below, which shows that a refusal still clears its out parameter.
        BSTR text = reinterpret_cast<BSTR>(1);
        EXPECT_EQ(tree->GetItemText(handle, &text), S_FALSE);
        EXPECT_EQ(text, nullptr);
        VARIANT_BOOL result = VARIANT_TRUE;
        EXPECT_EQ(tree->Expand(handle, VARIANT_FALSE, &result), S_FALSE);
        EXPECT_EQ(result, VARIANT_FALSE);
        hyper parent = 1;
        EXPECT_EQ(tree->GetParentItem(handle, &parent), S_FALSE);
        EXPECT_EQ(parent, 0);
        EXPECT_EQ(tree->SetItemState(handle, ITEMSTATE_SELECTED), S_FALSE);
    }
    // TVI_ROOT and the root's own handle stand for the root where a parent is asked for.
    hyper root = 0;
    // With 0 as its argument this yields the root's real handle, a different way to name the root
    // than the constant kRoot.
    ASSERT_EQ(tree->GetRootItem(0, &root), S_OK);
    hyper first = 0;
    EXPECT_EQ(tree->GetChildItem(kRoot, &first), S_OK);
    EXPECT_EQ(first, a);
    EXPECT_EQ(tree->GetChildItem(root, &first), S_OK);
    EXPECT_EQ(first, a);
    hyper parent = 0;
    EXPECT_EQ(tree->GetParentItem(a, &parent), S_OK);
    EXPECT_EQ(parent, a) << "a first-level node is its own parent item";
}

// Each method that takes a node, given 0: S_FALSE exactly where the method refuses a 0
// handle, S_OK where 0 is an answer of its own (the root, no node, nothing to do).
TEST_F(TreeApi, AZeroHandleIsRefusedOnlyWhereTheMethodRefusesIt) {
    // Used by a single row, where the handle is good and the icon is 0, so that refusal comes from
    // the icon.
    const hyper a = Append(0, L"a");
    BSTR text = ::SysAllocString(L"x");
    VARIANT_BOOL flag = VARIANT_FALSE;
    // The rows share these results and overwrite them freely; what is compared is the HRESULT.
    hyper handle = 0;
    short count = 0;
    BSTR out = nullptr;
    SkinRect rect{};
    ComPtr<ITLXTextStyle> style;
    ComPtr<ITLXImageBase> image;
    ComPtr<ITLXTreeToolBar> bar;
    ComPtr<ITLXControlBase> model;
    // The call is stored and run later, so building the table does not touch the tree.
    struct Row {
        const char* method;
        std::function<HRESULT()> call;
        HRESULT expected;
    };
    // The rows run from top to bottom on one tree, so a row sees what earlier ones left behind.
    // DeleteItem stands last because a 0 handle there empties the tree, which would take away the
    // node the icon row needs.
    const Row rows[] = {
        {"InsertChild", [&] { return tree->InsertChild(0, 0, text, VARIANT_FALSE, &handle); }, S_OK},
        {"InsertSibling", [&] { return tree->InsertSibling(0, text, VARIANT_FALSE, &handle); }, S_FALSE},
        {"GetChildItem", [&] { return tree->GetChildItem(0, &handle); }, S_FALSE},
        {"ItemHasChildren", [&] { return tree->ItemHasChildren(0, &flag); }, S_FALSE},
        {"GetParentItem", [&] { return tree->GetParentItem(0, &handle); }, S_FALSE},
        {"GetRootItem", [&] { return tree->GetRootItem(0, &handle); }, S_OK},
        {"Expand", [&] { return tree->Expand(0, VARIANT_FALSE, &flag); }, S_FALSE},
        {"SelectItem", [&] { return tree->SelectItem(0, VARIANT_FALSE, &flag); }, S_OK},
        {"SetItemText", [&] { return tree->SetItemText(0, text, VARIANT_FALSE, &flag); }, S_FALSE},
        {"GetItemText", [&] { return tree->GetItemText(0, &out); }, S_FALSE},
        {"GetItemRect", [&] { return tree->GetItemRect(0, &rect); }, S_FALSE},
        {"AppendChild", [&] { return tree->AppendChild(0, text, VARIANT_FALSE, &handle); }, S_OK},
        {"SetItemIconByPath", [&] { return tree->SetItemIconByPath(0, text, text, 0, &flag); }, S_FALSE},
        {"SetItemIconByImgBase", [&] { return tree->SetItemIconByImgBase(0, nullptr, nullptr, &flag); }, S_FALSE},
        {"SetItemIconByIcon", [&] { return tree->SetItemIconByIcon(0, 1, 0, &flag); }, S_FALSE},
        {"SetItemIconByIcon, no icon", [&] { return tree->SetItemIconByIcon(a, 0, 0, &flag); }, S_FALSE},
        {"SetItemImageIndex", [&] { return tree->SetItemImageIndex(0, 0, 0, &flag); }, S_FALSE},
        {"SetItemData", [&] { return tree->SetItemData(0, 1, &flag); }, S_OK},
        {"GetItemData", [&] { return tree->GetItemData(0, &handle); }, S_OK},
        {"GetNextSiblingItem", [&] { return tree->GetNextSiblingItem(0, &handle); }, S_FALSE},
        {"GetPrevSiblingItem", [&] { return tree->GetPrevSiblingItem(0, &handle); }, S_FALSE},
        {"SetItemTextStyle",
         [&] { return tree->SetItemTextStyle(0, TLXSIMPLETREE_STATE_NORMAL, nullptr, VARIANT_FALSE, &flag); }, S_FALSE},
        {"GetItemTextStyle", [&] { return tree->GetItemTextStyle(0, TLXSIMPLETREE_STATE_NORMAL, &style); }, S_FALSE},
        {"GetChildItemCount", [&] { return tree->GetChildItemCount(0, &count); }, S_FALSE},
        {"SetStateItem", [&] { return tree->SetStateItem(0, &flag); }, S_FALSE},
        {"SetChildList", [&] { return tree->SetChildList(0, VARIANT_TRUE); }, S_FALSE},
        {"IsChildList", [&] { return tree->IsChildList(0, &flag); }, S_FALSE},
        {"SetNodeItemText", [&] { return tree->SetNodeItemText(0, 0, text, VARIANT_FALSE); }, S_FALSE},
        {"GetNodeItemText", [&] { return tree->GetNodeItemText(0, 0, &out); }, S_FALSE},
        {"Sort", [&] { return tree->Sort(0, 0); }, S_OK},
        {"GetItemIconImgBase", [&] { return tree->GetItemIconImgBase(0, &image); }, S_FALSE},
        {"DeleteChildren", [&] { return tree->DeleteChildren(0, VARIANT_FALSE, &flag); }, S_FALSE},
        {"RefreshItem", [&] { return tree->RefreshItem(0); }, S_OK},
        {"GetItemToolBar", [&] { return tree->GetItemToolBar(0, &bar); }, S_FALSE},
        {"IsNodeExpand", [&] { return tree->IsNodeExpand(0, &flag); }, S_FALSE},
        {"SortSingleNode", [&] { return tree->SortSingleNode(0, 0, 0); }, S_OK},
        {"SwapNode", [&] { return tree->SwapNode(0, 0); }, S_OK},
        {"SetItmeHBitmap", [&] { return tree->SetItmeHBitmap(0, 0, 0, &flag); }, S_FALSE},
        {"GetItemHBitmap", [&] { return tree->GetItemHBitmap(0, &handle); }, S_FALSE},
        {"GetItemByIndex", [&] { return tree->GetItemByIndex(0, 0, &handle); }, S_OK},
        {"CheckItem", [&] { return tree->CheckItem(0, VARIANT_TRUE); }, S_FALSE},
        {"IsCheckItem", [&] { return tree->IsCheckItem(0, &flag); }, S_FALSE},
        {"GetItemNodeRect", [&] { return tree->GetItemNodeRect(0, &rect); }, S_FALSE},
        {"SetItemHasCheckBox", [&] { return tree->SetItemHasCheckBox(0, VARIANT_TRUE); }, S_OK},
        {"SetItemState", [&] { return tree->SetItemState(0, ITEMSTATE_NORMAL); }, S_FALSE},
        {"GetItemModel", [&] { return tree->GetItemModel(0, &model); }, S_FALSE},
        {"MoveItem", [&] { return tree->MoveItem(0, 0, 0); }, S_FALSE},
        {"DeleteItem", [&] { return tree->DeleteItem(0, VARIANT_FALSE, &flag); }, S_OK},
    };
    for (const Row& row : rows) {
        // A row may leave a string in out. Swapping in null while freeing keeps the next row from
        // freeing it again, and freeing null does nothing.
        EXPECT_EQ(row.call(), row.expected) << row.method;
        ::SysFreeString(std::exchange(out, nullptr));
    }
    ::SysFreeString(text);
}

// The other refusals: a state outside the four, sizes below 1, negative offsets, an empty
// text, no image list, no item; and the calls that take such values without a refusal.
TEST_F(TreeApi, OnlyTheNamedValuesAreRefused) {
    // A live node for the rows that test some other argument: S_FALSE there cannot be blamed on
    // the handle.
    const hyper a = Append(0, L"a");
    BSTR empty = ::SysAllocString(L"");
    BSTR missing = ::SysAllocString(L"C:\\no such folder\\no such file.png");
    // Rows without a result flag leave it at 1, which the tree never answers.
    VARIANT_BOOL flag = 1;
    short count = 0;
    ComPtr<ITLXImageBase> image;
    ComPtr<ITLXTextStyle> style;
    ComPtr<ITLXTreeItem> item;
    // Cast from an integer because the value lies outside the four states.
    const auto bad = static_cast<TLXSIMPLETREE_STATE>(4);
    struct Row {
        const char* method;
        std::function<HRESULT()> call;
        HRESULT expected;
    };
    // The S_OK rows matter as much as the refusals. The icon path without a file, for instance,
    // succeeds as a call and reports the failure through its flag alone. The two offset rows put
    // -1 in the first argument and then in the second, so each position is tested.
    const Row rows[] = {
        {"SetItemImage", [&] { return tree->SetItemImage(bad, nullptr, VARIANT_FALSE, &flag); }, S_FALSE},
        {"GetItemImage", [&] { return tree->GetItemImage(bad, &image); }, S_FALSE},
        {"SetButtonImage", [&] { return tree->SetButtonImage(bad, VARIANT_TRUE, nullptr, VARIANT_FALSE, &flag); },
         S_FALSE},
        {"GetButtonImage", [&] { return tree->GetButtonImage(bad, VARIANT_TRUE, &image); }, S_FALSE},
        {"GetTextStyle", [&] { return tree->GetTextStyle(bad, &style); }, S_FALSE},
        {"SetItemTextStyle", [&] { return tree->SetItemTextStyle(a, bad, nullptr, VARIANT_FALSE, &flag); }, S_FALSE},
        {"GetColsTextStyle", [&] { return tree->GetColsTextStyle(0, bad, &style); }, S_FALSE},
        {"SetColsTextStyle", [&] { return tree->SetColsTextStyle(0, bad, nullptr); }, S_OK},
        {"SetLineSize", [&] { return tree->SetLineSize(0, VARIANT_FALSE, &flag); }, S_FALSE},
        {"SetIndent", [&] { return tree->SetIndent(0, VARIANT_FALSE, &flag); }, S_FALSE},
        {"SetItemHeight", [&] { return tree->SetItemHeight(-1, VARIANT_FALSE, &flag); }, S_FALSE},
        {"SetIconOffset", [&] { return tree->SetIconOffset(-1, 0); }, S_FALSE},
        {"SetStateOffset", [&] { return tree->SetStateOffset(0, -1); }, S_FALSE},
        {"SetItemText, empty", [&] { return tree->SetItemText(a, empty, VARIANT_FALSE, &flag); }, S_FALSE},
        {"SetItemIconByPath, no file", [&] { return tree->SetItemIconByPath(a, missing, missing, 0, &flag); }, S_OK},
        {"SetImageList", [&] { return tree->SetImageList(0, &flag); }, S_FALSE},
        {"GetNextCheckItem", [&] { return tree->GetNextCheckItem(nullptr, &item); }, S_FALSE},
        {"GetNextSelectedItem", [&] { return tree->GetNextSelectedItem(nullptr, &item); }, S_FALSE},
        {"GetIsAutoCheck, no pointer", [&] { return tree->GetIsAutoCheck(nullptr); }, S_FALSE},
        {"InsertCols, no header", [&] { return tree->InsertCols(0, empty, 10, &count); }, S_OK},
    };
    for (const Row& row : rows) {
        // Reset for each row, or a FALSE left by the previous row would pass for this one's
        // answer. 1 differs from both VARIANT_TRUE (-1) and VARIANT_FALSE (0), so an untouched
        // flag can be told apart.
        flag = 1;
        EXPECT_EQ(row.call(), row.expected) << row.method;
        EXPECT_TRUE(flag == 1 || flag == VARIANT_FALSE) << row.method << ": a result flag is FALSE";
    }
    ::SysFreeString(empty);
    ::SysFreeString(missing);
}

// Placing a node under its own descendant would cut the pair off from the root in a cycle, so both
// the child b and the node itself are refused as the new parent.
TEST_F(TreeApi, MovesIntoTheNodesOwnSubtreeAreRefused) {
    const hyper a = Append(0, L"a");
    const hyper b = Append(a, L"b");
    const hyper c = Append(0, L"c");
    EXPECT_EQ(tree->MoveItem(a, b, 0), S_FALSE);
    EXPECT_EQ(tree->MoveItem(a, a, 0), S_FALSE);
    // Parent 0 means the top level here, and the last argument is the sibling to move in front of:
    // the order a, c becomes c, a.
    EXPECT_EQ(tree->MoveItem(c, 0, a), S_OK);
    hyper first = 0;
    tree->GetChildItem(kRoot, &first);
    EXPECT_EQ(first, c) << "moved in front of hInsertAfter";
}

TEST_F(TreeApi, ItemDataKeepsThirtyTwoBits) {
    const hyper a = Append(0, L"a");
    VARIANT_BOOL done = VARIANT_FALSE;
    // 2^32 + 5 is 0x100000005. Its low 32 bits are 5, the value read back below, and the call
    // reports success although the high part is lost.
    EXPECT_EQ(tree->SetItemData(a, (static_cast<hyper>(1) << 32) + 5, &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
    hyper data = 0;
    EXPECT_EQ(tree->GetItemData(a, &data), S_OK);
    EXPECT_EQ(data, 5);
    // No node is an answer of its own here, not a refused call (this changed from S_FALSE).
    EXPECT_EQ(tree->GetItemData(0, &data), S_OK);
    // 0xFFFFFFFF, that is a 32-bit -1 widened without its sign; a sign-extended answer would be -1
    // and fail.
    EXPECT_EQ(data, 4294967295);
    // S_OK with a FALSE flag: for this method the HRESULT alone does not tell a caller whether
    // anything was stored.
    EXPECT_EQ(tree->SetItemData(0, 5, &done), S_OK);
    EXPECT_EQ(done, VARIANT_FALSE);
}

TEST_F(TreeApi, StatesOutsideTheTableAndNegativeColumnsChangeNothing) {
    const hyper a = Append(0, L"a");
    // Values outside the enumeration, as a script may pass them.
    // Only a 0 handle is refused; a state outside the four is taken and not stored (this
    // changed from S_FALSE).
    EXPECT_EQ(tree->SetItemState(a, ITEMSTATE_HOT), S_OK);
    for (const int raw : {4, -1}) {
        ItemState state{};
        // Copies the bits instead of casting, since converting a number beyond an enumeration's
        // range can be undefined. ItemState must be as large as an int for this.
        std::memcpy(&state, &raw, sizeof raw);
        EXPECT_EQ(tree->SetItemState(a, state), S_OK);
    }
    // Still hot: a disabled row would take no click, a hot one is left as it was.
    EXPECT_EQ(tree->SetItemState(a, ITEMSTATE_DISABLED), S_OK);
    // Puts the first-level nodes into list mode, where they have column texts. Here kRoot is
    // accepted as a node.
    tree->SetChildList(kRoot, VARIANT_TRUE);
    BSTR text = ::SysAllocString(L"column");
    // The negative column is taken with S_OK and dropped, so the return value does not reveal it;
    // the read of column 0 below does.
    EXPECT_EQ(tree->SetNodeItemText(a, -1, text, VARIANT_FALSE), S_OK);
    ::SysFreeString(text);
    BSTR read = nullptr;
    EXPECT_EQ(tree->GetNodeItemText(a, 0, &read), S_OK);
    EXPECT_STREQ(read, L"a") << "no column text was made";
    ::SysFreeString(read);
}

// The test holds references to a node's item, tool bar and tool across the node's deletion. The
// objects must stay callable, and the calls made on them afterwards answer S_FALSE instead of
// reaching the deleted node.
TEST_F(TreeApi, AWrapperOutlivingItsNodeIsDetached) {
    const hyper a = Append(0, L"a");
    ASSERT_EQ(tree->CheckItem(a, VARIANT_TRUE), S_OK);
    ComPtr<ITLXTreeItem> item;
    ComPtr<ITLXTreeItem> again;
    ASSERT_EQ(tree->GetFirstCheckItem(&item), S_OK);
    ASSERT_EQ(tree->GetFirstCheckItem(&again), S_OK);
    // Asking twice gives the same object, so a node with a live wrapper is not wrapped a second
    // time.
    EXPECT_EQ(item.Get(), again.Get());
    hyper node = 0;
    EXPECT_EQ(item->GetTreeNode(&node), S_OK);
    EXPECT_EQ(node, a);
    ComPtr<ITLXTreeToolBar> bar;
    ASSERT_EQ(tree->GetItemToolBar(a, &bar), S_OK);
    ComPtr<ITLXTreeToolItemBase> tool;
    BSTR name = ::SysAllocString(L"check");
    ASSERT_EQ(bar->AppendItem(7, name, 20, TREETOOLSTYLE_CHECK, &tool), S_OK);
    ::SysFreeString(name);
    ComPtr<ITLXTreeToolCheck> check;
    ASSERT_EQ(tool.As(&check), S_OK);
    // 1 is true in C++ but is not VARIANT_TRUE, which is 0xFFFF in 16 bits. The call succeeds and
    // the box stays unchecked.
    EXPECT_EQ(check->SetCheck(1), S_OK);
    VARIANT_BOOL checked = VARIANT_TRUE;
    EXPECT_EQ(check->GetCheck(&checked), S_OK);
    EXPECT_EQ(checked, VARIANT_FALSE) << "only 0xFFFF checks";

    // From here on item, bar and tool are kept alive by the test's references alone, with no node
    // behind them.
    Delete(a);
    EXPECT_EQ(item->GetTreeNode(&node), S_FALSE);
    EXPECT_EQ(item->SetHasCheckBox(VARIANT_TRUE), S_FALSE);
    // Refusals differ in what they do to the result: the count goes from 5 to 0, while the style
    // further down must keep the value it came with.
    short count = 5;
    EXPECT_EQ(bar->GetItemCount(&count), S_FALSE);
    EXPECT_EQ(count, 0);
    LONG id = 5;
    EXPECT_EQ(tool->GetID(&id), S_FALSE);
    TLX_TREETOOL_STYLE style = TREETOOLSTYLE_LAST;
    EXPECT_EQ(tool->GetStyle(&style), S_FALSE);
    EXPECT_EQ(style, TREETOOLSTYLE_LAST) << "left as it was";
    ComPtr<ITLXTreeItem> next;
    // A detached wrapper gives the walk no place to continue from, so the walk ends here.
    EXPECT_EQ(tree->GetNextCheckItem(item.Get(), &next), S_FALSE);
    // Deleting the checked node also takes it out of the tree's count, which must fall to 0.
    short checkedCount = 9;
    tree->GetCheckItemCount(&checkedCount);
    EXPECT_EQ(checkedCount, 0);
}

TEST_F(TreeApi, WrappersTakeOnlyLiveObjectsOfTheirKind) {
    ComPtr<ITLXTreeItem> item;
    // Made directly from its class, so it starts without a node, unlike the wrappers the tree
    // hands out.
    ASSERT_EQ(::CoCreateInstance(CLSID_TLXTreeItem, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&item)), S_OK);
    // The address is valid memory but no node, and is refused just as 0 is. The live node below is
    // accepted by the same object, so a refusal does not spoil it for later use.
    EXPECT_EQ(item->SetTreeNode(reinterpret_cast<hyper>(&realCtrl)), S_FALSE);
    EXPECT_EQ(item->SetTreeNode(0), S_FALSE);
    const hyper a = Append(0, L"a");
    EXPECT_EQ(item->SetTreeNode(a), S_OK);

    ComPtr<ITLXTreeToolBar> bar;
    ASSERT_EQ(tree->GetItemToolBar(a, &bar), S_OK);
    ComPtr<ITLXTreeToolItemBase> button;
    BSTR name = ::SysAllocString(L"button");
    ASSERT_EQ(bar->AppendItem(1, name, 16, TREETOOLSTYLE_BUTTON, &button), S_OK);
    ComPtr<ITLXTreeToolItemBase> same;
    // Id 1 is already in the bar, so the call succeeds by returning the existing tool. The new
    // width of 99 and the static style do not produce a second one.
    ASSERT_EQ(bar->AppendItem(1, name, 99, TREETOOLSTYLE_STATIC, &same), S_OK);
    ::SysFreeString(name);
    EXPECT_EQ(button.Get(), same.Get());
    // The specific tools pass their base part to an inner base tool that knows the same tool.
    ComPtr<ITLXTreeToolButton> specific;
    ASSERT_EQ(button.As(&specific), S_OK);
    // Set through the button's own interface and read through the base pointer: 40 must show up in
    // both, or the two parts would be working on different tools.
    EXPECT_EQ(specific->SetWidth(40), S_OK);
    short width = 0;
    EXPECT_EQ(button->GetWidth(&width), S_OK);
    EXPECT_EQ(width, 40);
    ComPtr<ISupportErrorInfo> errors;
    ASSERT_EQ(button.As(&errors), S_OK);
    // The error-info answer covers the base interface and not the button's own, even though the
    // same object offers both.
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_ITLXTreeToolItemBase), S_OK);
    EXPECT_EQ(errors->InterfaceSupportsErrorInfo(IID_ITLXTreeToolButton), S_FALSE);
    hyper image = 0;
    // Created without a tool behind it, so a read is refused until a valid one is set, and a
    // foreign address is not accepted as one.
    ComPtr<ITLXTreeToolCheck> check;
    ASSERT_EQ(::CoCreateInstance(CLSID_TLXTreeToolCheck, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&check)), S_OK);
    EXPECT_EQ(check->GetCheckImage(&image), S_FALSE);
    EXPECT_EQ(check->SetObjPtr(reinterpret_cast<hyper>(&realCtrl)), S_FALSE);
}

// The process's committed private memory, in bytes: what it allocated, touched or not.
SIZE_T CommittedBytes() {
    PROCESS_MEMORY_COUNTERS counters{};
    // The size field has to be filled in before the call, which uses it to tell how large the
    // structure is.
    counters.cb = sizeof(counters);
    ::K32GetProcessMemoryInfo(::GetCurrentProcess(), &counters, sizeof(counters));
    // The commit charge rather than the working set: a large buffer that was allocated and not yet
    // touched would be missing from the latter.
    return counters.PagefileUsage;
}

// A column text far to the right costs what that text costs: the empty columns before it are
// not stored and read as empty, and columns past the last one set answer the node's text.
// (A mend: each empty column once cost a string, and then still a slot of the list, so that
// column 2^31-1 took 16 GB.)
TEST_F(TreeApi, EmptyColumnsBeforeAFarColumnTextCostNothing) {
    const hyper parent = Append(0, L"p");
    // List mode on the parent is what gives its children column texts.
    ASSERT_EQ(tree->SetChildList(parent, VARIANT_TRUE), S_OK);
    // 2^24 is 16,777,216: far enough to expose a cost per column, yet small enough to be allocated
    // if there were one. LONG_MAX adds the edge where an index plus one no longer fits.
    for (const LONG distant : {LONG{1} << 24, LONG_MAX}) {
        SCOPED_TRACE(distant);
        const hyper child = Append(parent, L"c");
        const SIZE_T before = CommittedBytes();
        BSTR text = ::SysAllocString(L"x");
        EXPECT_EQ(tree->SetNodeItemText(child, distant, text, VARIANT_FALSE), S_OK);
        ::SysFreeString(text);
        const SIZE_T grown = CommittedBytes() - before;
        // The allowance is 1 MB. Even a single byte for each empty column would take 16 MB at
        // 2^24, so a cost per column cannot hide below it.
        EXPECT_LT(grown, SIZE_T{1} << 20) << grown / (1 << 20) << " MB";
        std::vector<LONG> columns{0, 1, distant - 1, distant};
        // At LONG_MAX there is no column beyond, and adding 1 would overflow.
        if (distant < LONG_MAX) {
            columns.push_back(distant + 1);
        }
        for (const LONG column : columns) {
            BSTR read = nullptr;
            ASSERT_EQ(tree->GetNodeItemText(child, column, &read), S_OK);
            // For 2^24 the expected texts are: column 0 "c", 1 and 16777215 empty, 16777216 "x",
            // 16777217 "c" again. A null BSTR counts as an empty string, so either form passes.
            EXPECT_STREQ(read == nullptr ? L"" : read, column == 0         ? L"c"
                                                       : column == distant ? L"x"
                                                       : column > distant  ? L"c"
                                                                           : L"")
                << column;
            ::SysFreeString(read);
        }
        // Removes the child with its far column, so the second distance starts on a new node.
        Delete(child);
    }
}

// Tree items are an apartment-threaded class that any single-threaded apartment may make: two
// such threads make and drop items while the tree's thread makes and drops the wrappers of its
// checked nodes. No two live items may share an address, and every wrapper knows its node.
TEST_F(TreeApi, TreeItemsMadeOnOtherApartmentsLeaveTheTreesWrappersWhole) {
    std::mutex mutex;
    // Addresses of the items alive on the maker threads, guarded by the mutex. They are bare
    // pointers and hold no references.
    std::unordered_set<void*> live;
    std::atomic<int> shared{0};
    std::atomic<bool> stop{false};
    std::atomic<long> made{0};
    // Runs on two threads at once, each in an apartment of its own. A thread makes up to 64 items,
    // holds them together, then drops them, so items of both threads are alive at the same time.
    const auto maker = [&] {
        ::CoInitializeEx(nullptr, COINIT_APARTMENTTHREADED);
        std::vector<ComPtr<ITLXTreeItem>> batch;
        while (!stop.load()) {
            for (int i = 0; i < 64; ++i) {
                ComPtr<ITLXTreeItem> item;
                // A failed creation is skipped and simply leaves the batch smaller; the check on
                // made at the end catches a run in which none succeeded.
                if (FAILED(::CoCreateInstance(CLSID_TLXTreeItem, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&item)))) {
                    continue;
                }
                // Taken after the creation, not around it: holding the lock during the COM call
                // would keep the two makers from overlapping there.
                const std::lock_guard lock(mutex);
                // The insert fails when the address is already listed, which means another item
                // still counted as live has it.
                if (!live.insert(item.Get()).second) {
                    ++shared;
                }
                batch.push_back(std::move(item));
            }
            made += static_cast<long>(batch.size());
            for (auto& item : batch) {
                {
                    // The address must leave the set before the item is released. In the other
                    // order, the other thread could be given the freed address and find it still
                    // listed, a false hit. The lock is dropped again before the release.
                    const std::lock_guard lock(mutex);
                    live.erase(item.Get());
                }
                item.Reset();
            }
            batch.clear();
        }
        ::CoUninitialize();
    };
    // Between here and the joins nothing may leave the test early, as an ASSERT would: destroying
    // a thread that has not been joined ends the process.
    std::thread first(maker);
    std::thread second(maker);
    // Touched by the tree's own thread alone, so it needs no atomic. The first mismatch stops the
    // rounds.
    int wrong = 0;
    // Rounds until the other threads have made many items, so that they overlap the walks.
    for (int round = 0; (round < 20 || made.load() < 200000) && round < 2000 && wrong == 0; ++round) {
        std::vector<hyper> nodes;
        for (int i = 0; i < 2000; ++i) {
            nodes.push_back(Append(0, L"n"));
            tree->CheckItem(nodes.back(), VARIANT_TRUE);
        }
        ComPtr<ITLXTreeItem> item;
        tree->GetFirstCheckItem(&item);
        // The walk must return the checked nodes in the order they were appended, one wrapper for
        // each.
        for (const hyper expected : nodes) {
            hyper node = 0;
            // A missing item means the walk ended too early. S_FALSE does not count as FAILED, so
            // a detached wrapper is caught by the comparison of the handles instead.
            if (!item || FAILED(item->GetTreeNode(&node)) || node != expected) {
                ++wrong;
                break;
            }
            // A separate pointer keeps the current wrapper alive during the call; taking the
            // address of item itself would release it first.
            ComPtr<ITLXTreeItem> next;
            tree->GetNextCheckItem(item.Get(), &next);
            item = std::move(next);
        }
        // Let go before the nodes are deleted; after a walk that broke off, this still holds a
        // wrapper.
        item.Reset();
        VARIANT_BOOL done = VARIANT_FALSE;
        // A 0 handle empties the whole tree, which the next round relies on: its first checked
        // item must be the first node it appends.
        tree->DeleteItem(0, VARIANT_FALSE, &done);
    }
    // The makers look at the flag between batches, so each finishes and releases its current one
    // before it ends. Both joins must come before the captured locals go out of scope.
    stop = true;
    first.join();
    second.join();
    // Guards against an empty success: had the makers created nothing, the address check below
    // would pass without having tested anything.
    EXPECT_GT(made.load(), 0);
    EXPECT_EQ(shared.load(), 0) << "items handed out at an address that was in use";
    EXPECT_EQ(wrong, 0) << "a wrapper answered another node";
}

}  // namespace
