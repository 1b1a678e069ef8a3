// The tree engine with the checked allocator linked in: an allocation fails where a test says.
#include <windows.h>

#include <gtest/gtest.h>

#include <new>

#include "fake_owner.h"
#include "tree/engine/simple_tree.h"

// The checked allocator of this program; the nth allocation from now fails once, 0 cancels.
extern "C" void QuillCheckedFailAllocation(LONG64 nth) noexcept;

namespace quill::tree {
namespace {

// A handler that removes its own tool while memory runs out: the tool is either removed and
// kept until the click is over, or the removal fails and the tool stays; it is never freed
// under the click that still uses it.
TEST(EngineMemory, AToolRemovedByItsHandlerWhileMemoryRunsOutOutlivesTheClick) {
    testing::FakeOwner owner;
    owner.settings.hasToolBar = true;
    owner.settings.dragSupport = false;
    CSimpleTreeCtrl tree;
    tree.SetOwner(&owner);
    tree.OnSize(owner.rect);
    tree.OnSizeChanged();
    HWND window = ::CreateWindowExW(0, L"STATIC", L"", WS_POPUP, 0, 0, 10, 10, nullptr, nullptr, nullptr, nullptr);
    tree.SetHwnd(window);
    CTreeNode* node = tree.AppendChild(nullptr, L"a", false);
    tree.GetItemToolBar(node).AppendItem(5, L"c", 20, kToolCheck);
    bool ranOut = false;
    owner.onNotify = [&](const testing::Notification& n) {
        if (n.code == TLXTREE_TOOL_COMMAND) {
            QuillCheckedFailAllocation(1);
            try {
                tree.GetItemToolBar(node).RemoveItem(5);
            } catch (const std::bad_alloc&) {
                ranOut = true;
            }
            QuillCheckedFailAllocation(0);
        }
    };
    const POINT onTool{owner.rect.right - 10, owner.rect.top + 10};
    tree.OnLButtonDown(0, onTool);
    tree.OnLButtonUp(0, onTool);
    EXPECT_EQ(owner.Nodes(TLXTREE_TOOL_COMMAND).size(), 1u);
    EXPECT_EQ(tree.GetItemToolBar(node).GetCount(), ranOut ? 1 : 0);
    tree.GetItemToolBar(node).RemoveItem(5);
    EXPECT_EQ(tree.GetItemToolBar(node).GetCount(), 0);
    EXPECT_EQ(owner.holds, 0) << "the control was left held";
    ::DestroyWindow(window);
}

}  // namespace
}  // namespace quill::tree
