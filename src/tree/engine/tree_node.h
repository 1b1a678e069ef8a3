#pragma once
#include <windows.h>
#include <wrl/client.h>

#include <algorithm>
#include <cstdint>
#include <memory>
#include <string_view>
#include <utility>
#include <vector>

#include "module/com/boundary.h"
#include "module/gfx/gdi.h"
#include "tree/engine/child_list.h"
#include "tree/engine/node_text.h"
#include "tree/engine/node_toolbar.h"
#include "tree/engine/tree_owner.h"

namespace quill::tree {

class CSimpleTreeCtrl;

// A node's column texts. Column c below Count() reads the text set for it, or "" where none
// was; only the columns that were set are kept, in column order, so that a text far to the
// right costs one entry and not one per column before it.
class ColumnTexts {
public:
    std::size_t Count() const noexcept { return m_count; }
    bool Empty() const noexcept { return m_count == 0; }
    std::wstring_view At(std::size_t column) const noexcept {
        const auto found = Find(column);
        return found != m_set.end() && found->first == column ? found->second.view() : std::wstring_view{};
    }
    // Either every change or none: the room is made before anything changes.
    void Set(std::size_t column, com::Bstr text) {
        auto found = Find(column);
        if (found == m_set.end() || found->first != column) {
            const auto at = found - m_set.begin();
            m_set.reserve(m_set.size() + 1);
            found = m_set.emplace(m_set.begin() + at, column, com::Bstr());
        }
        found->second = std::move(text);
        m_count = std::max(m_count, column + 1);
    }

private:
    using Entry = std::pair<std::size_t, com::Bstr>;
    std::vector<Entry>::const_iterator Find(std::size_t column) const noexcept {
        return std::lower_bound(m_set.begin(), m_set.end(), column,
                                [](const Entry& entry, std::size_t c) { return entry.first < c; });
    }
    std::vector<Entry>::iterator Find(std::size_t column) noexcept {
        return std::lower_bound(m_set.begin(), m_set.end(), column,
                                [](const Entry& entry, std::size_t c) { return entry.first < c; });
    }

    std::vector<Entry> m_set;
    std::size_t m_count = 0;
};

// What few nodes use, kept apart so that a plain node stays small.
struct NodeExtras {
    explicit NodeExtras(CTreeNode* node) : toolBar(node) {}
    UniqueBitmap bitmap;         // normal icon, owned
    UniqueBitmap selBitmap;      // selected (or open) icon, owned
    HBITMAP itemBitmap[2] = {};  // the caller's pair, never deleted here
    Microsoft::WRL::ComPtr<ITLXTextStyle> textStyles[kStateCount];
    ColumnTexts colTexts;
    CNodeToolBar toolBar;
    Microsoft::WRL::ComPtr<ITLXControlBase> modelCtrl;
    bool ownsModel = false;  // its own clone, not one of the pool
};

// One item of the tree. Children are owned. Besides its own fields a node keeps the number
// of rows that its subtree shows (itself included) and the row offsets of its children, so
// that rows and pixels convert by arithmetic. While no child shows more than its own row,
// a child's offset is its position and none is stored.
class CTreeNode final {
public:
    CTreeNode(CSimpleTreeCtrl* tree, std::wstring_view text);
    ~CTreeNode();
    CTreeNode(const CTreeNode&) = delete;
    CTreeNode& operator=(const CTreeNode&) = delete;

    std::wstring_view Text() const noexcept { return m_text.View(); }
    void SetText(std::wstring_view text) { m_text.Assign(text); }

    // Nodes come from a pool of blocks of their own size: a tree of many items costs one
    // allocation for many nodes.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    bool HasChildren() const noexcept { return !m_children.empty(); }
    std::size_t ChildCount() const noexcept { return m_children.size(); }
    CTreeNode* Child(std::size_t index) const noexcept {
        return index < m_children.size() ? m_children[index] : nullptr;
    }
    CTreeNode* FirstChild() const noexcept { return Child(0); }
    CTreeNode* LastChild() const noexcept { return m_children.empty() ? nullptr : m_children.back(); }
    // The position among the parent's children (0 = first); 0 for the root.
    std::int32_t Index() const noexcept {
        return m_pParent ? static_cast<std::int32_t>(m_pParent->m_children.IndexOf(*this)) : 0;
    }
    CTreeNode* NextSibling() const noexcept;
    CTreeNode* PrevSibling() const noexcept;
    bool IsFirstLevel() const noexcept { return m_pParent != nullptr && m_pParent->m_pParent == nullptr; }
    bool IsRoot() const noexcept { return m_pParent == nullptr; }
    // Whether the node and all its ancestors are expanded.
    bool IsExpandedPath() const noexcept;
    // Whether the node's row is shown: every ancestor is expanded.
    bool IsShown() const noexcept;
    int Depth() const noexcept;  // 1 for a first-level node
    bool IsAncestorOf(const CTreeNode* node) const noexcept;

    bool AreAllChildrenChecked() const noexcept { return m_nCheckedChildren == m_children.size(); }
    bool HasNoCheckedChild() const noexcept { return m_nCheckedChildren == 0; }
    bool IsChecked() const noexcept { return m_bChecked; }
    bool IsSelectedMember() const noexcept { return m_bMultiSelected; }

    NodeExtras& Extras();
    NodeExtras* ExtrasIfAny() const noexcept { return m_extras.get(); }
    CNodeToolBar* ToolBarIfAny() const noexcept { return m_extras ? &m_extras->toolBar : nullptr; }
    ITLXControlBase* GetModelCtrl() const noexcept { return m_extras ? m_extras->modelCtrl.Get() : nullptr; }
    HBITMAP GetItemHBitmap() const noexcept { return m_extras ? m_extras->itemBitmap[0] : nullptr; }
    HBITMAP GetItemSelHBitmap() const noexcept { return m_extras ? m_extras->itemBitmap[1] : nullptr; }
    ITLXTextStyle* TextStyle(int state) const noexcept {
        return m_extras ? m_extras->textStyles[state].Get() : nullptr;
    }
    CTreeNode* Parent() const noexcept { return m_pParent; }
    CSimpleTreeCtrl* Tree() const noexcept { return m_pTree; }

    // Rows of the subtree as shown when this row is: 1 plus the children's, when expanded.
    std::uint32_t Rows() const noexcept { return m_nRows; }
    // Rows before child i among this node's shown descendants.
    std::uint32_t RowOffsetOf(std::size_t index);
    // The child whose subtree holds descendant row r (0 = the first child's row); r is set
    // to the row within that child's subtree.
    std::size_t ChildAtRow(std::uint32_t& row);

    NodeText m_text;
    std::uint32_t m_dwData = 0;

private:
    friend class ChildList;
    std::uint32_t m_nKey = 0;  // the position, kept by the parent's ChildList

public:
    CTreeNode* m_pParent = nullptr;
    CSimpleTreeCtrl* m_pTree;
    ChildList m_children;
    NodeState m_eState = kNormal;
    NodeState m_eSavedState = kNormal;
    bool m_bExpanded = false;
    bool m_bChildList = false;
    bool m_bChecked = false;
    bool m_bHasCheckBox = true;
    bool m_bMultiSelected = false;
    bool m_bLive = true;  // false once unlinked from its tree
    std::uint32_t m_nCheckedChildren = 0;
    std::uint32_t m_nRows = 1;
    // Intrusive lists: the checked nodes in checking order, the selection in joining order.
    // A walk through the checked nodes' wrappers reads the fields from m_pTree to here.
    CTreeNode* m_pCheckPrev = nullptr;
    CTreeNode* m_pCheckNext = nullptr;
    WrapperRef m_itemObject;  // the node's TLXTreeItem, made on first request
    CTreeNode* m_pSelPrev = nullptr;
    CTreeNode* m_pSelNext = nullptr;

private:
    friend class CSimpleTreeCtrl;
    // A child whose rows changed from or to 1 changes whether offsets are stored.
    void ChildRowsChanged(std::uint32_t before, std::uint32_t after) noexcept {
        m_nTallChildren += (after != 1 ? 1 : 0) - (before != 1 ? 1 : 0);
    }
    void InvalidateOffsets(std::size_t from) noexcept {
        if (from < m_nOffsetsValid) {
            m_nOffsetsValid = static_cast<std::uint32_t>(from);
        }
    }
    void ComputeOffsets(std::size_t upTo);

    std::uint32_t m_nTallChildren = 0;  // children that show more than their own row
    std::uint32_t m_nOffsetsValid = 0;  // offsets below this position are up to date
    std::unique_ptr<NodeExtras> m_extras;
    std::unique_ptr<std::vector<std::uint32_t>> m_rowOffsets;  // made when first needed
};

// Frees a subtree without recursion, so that a deep chain cannot exhaust the stack, and
// without allocating, since it runs in destructors.
void FreeSubtree(std::unique_ptr<CTreeNode> node) noexcept;

// Walks of a subtree that need neither recursion nor memory, for the paths that must not
// fail: they follow parents and sibling indexes. Post-order starts at FirstPostorder(top)
// and ends with top; pre-order starts at top. Both answer null past the end.
CTreeNode* FirstPostorder(CTreeNode* top) noexcept;
CTreeNode* NextPostorder(const CTreeNode* top, CTreeNode* node) noexcept;
CTreeNode* NextPreorder(const CTreeNode* top, const CTreeNode* node) noexcept;

}  // namespace quill::tree
