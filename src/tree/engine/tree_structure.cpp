// Inserting, deleting, expanding and moving nodes, with the counts of shown rows kept in
// step, and the re-entry rule that keeps freed nodes out of reach.
#include <algorithm>
#include <utility>

#include "tree/engine/live_registry.h"
#include "tree/engine/simple_tree.h"

namespace quill::tree {

CSimpleTreeCtrl::CSimpleTreeCtrl() : m_pRoot(std::make_unique<CTreeNode>(this, std::wstring_view())) {
    m_pRoot->m_bExpanded = true;
}

CSimpleTreeCtrl::~CSimpleTreeCtrl() {
    // Nothing is notified or redrawn during teardown.
    m_pOwner = nullptr;
    m_pSelected = m_pHot = m_pStateItem = m_pAnchor = m_pDragSource = nullptr;
    m_pSelFirst = m_pSelLast = m_pCheckFirst = m_pCheckLast = nullptr;
    m_visibleRows.clear();
    FlushGraveyard();
    while (!m_pRoot->m_children.empty()) {
        FreeSubtree(m_pRoot->m_children.TakeBack());
    }
}

CSimpleTreeCtrl::CallScope::CallScope(CSimpleTreeCtrl& tree) noexcept : m_tree(tree) {
    if (m_tree.m_nCallDepth++ == 0 && m_tree.m_pOwner != nullptr) {
        m_tree.m_pOwner->KeepAlive(true);
    }
}

CSimpleTreeCtrl::CallScope::~CallScope() {
    if (--m_tree.m_nCallDepth != 0) {
        return;
    }
    m_tree.FlushGraveyard();
    // The last thing: letting go of the control may destroy this engine.
    if (ITreeOwner* owner = m_tree.m_pOwner) {
        owner->KeepAlive(false);
    }
}

void CSimpleTreeCtrl::FlushGraveyard() noexcept {
    auto nodes = std::move(m_graveyard);
    m_graveyard.clear();
    for (auto& node : nodes) {
        FreeSubtree(std::move(node));
    }
    m_toolGraveyard.clear();
}

void CSimpleTreeCtrl::RoomToBuryTool() {
    if (m_nCallDepth != 0 && m_toolGraveyard.size() == m_toolGraveyard.capacity()) {
        m_toolGraveyard.reserve(2 * m_toolGraveyard.capacity() + 1);
    }
}

void CSimpleTreeCtrl::Bury(std::unique_ptr<CTreeToolBase> tool) noexcept {
    if (m_nCallDepth == 0) {
        return;  // freed here, nothing runs above us
    }
    m_toolGraveyard.push_back(std::move(tool));
}

bool CSimpleTreeCtrl::IsLive(const CTreeNode* node) const noexcept {
    return LiveSet<CTreeNode>::Contains(node) && node->m_pTree == this && node->m_bLive;
}

CTreeNode* CSimpleTreeCtrl::FromHandle(hyper handle, bool allowRoot) const noexcept {
    if (handle == kRootHandle || handle == ToHandle(m_pRoot.get())) {
        return allowRoot ? m_pRoot.get() : nullptr;
    }
    auto* node = reinterpret_cast<CTreeNode*>(static_cast<INT_PTR>(handle));
    return IsLive(node) ? node : nullptr;
}

CTreeNode* CSimpleTreeCtrl::ReadableFromHandle(hyper handle, bool allowRoot) const noexcept {
    if (m_pReporting != nullptr && handle == ToHandle(m_pReporting)) {
        return m_pReporting;
    }
    return FromHandle(handle, allowRoot);
}

// --- inserting ---

CTreeNode* CSimpleTreeCtrl::NewNode(CTreeNode* parent, std::size_t index, std::wstring_view text, bool columnText) {
    auto node = std::make_unique<CTreeNode>(this, text);
    CTreeNode* raw = node.get();
    raw->m_pParent = parent;
    if (columnText && parent->m_bChildList) {
        raw->Extras().colTexts.Set(0, com::Bstr(text));
    }
    index = std::min(index, parent->m_children.size());
    parent->m_children.Insert(index, std::move(node));
    parent->InvalidateOffsets(index);
    ++m_nItemCount;
    RowsChanged(parent, 1);
    if (m_pOwner != nullptr && m_pOwner->ItemModel() != nullptr && !m_pOwner->UseVirtualModel()) {
        AttachNodeClone(raw);
    }
    return raw;
}

// The subtree of a child of node changed its row count by delta: the change shows in every
// ancestor up to the first collapsed one.
void CSimpleTreeCtrl::RowsChanged(CTreeNode* node, std::int64_t delta) noexcept {
    for (CTreeNode* current = node; current != nullptr && delta != 0; current = current->m_pParent) {
        if (!current->m_bExpanded) {
            return;
        }
        const std::uint32_t before = current->m_nRows;
        current->m_nRows = static_cast<std::uint32_t>(before + delta);
        if (CTreeNode* parent = current->m_pParent) {
            parent->ChildRowsChanged(before, current->m_nRows);
            parent->InvalidateOffsets(static_cast<std::size_t>(current->Index()) + 1);
        }
    }
}

void CSimpleTreeCtrl::AfterInsert(CTreeNode* parent, bool redraw) {
    // A bulk fill without redraw leaves the scroll range to the next paint.
    m_bScrollStale = true;
    if (redraw) {
        UpdateScrollRange();
        if (parent->IsExpandedPath()) {
            RedrawControl();
        }
    }
}

CTreeNode* CSimpleTreeCtrl::InsertFirstChild(CTreeNode* parent, std::wstring_view text, bool redraw) {
    parent = parent ? parent : m_pRoot.get();
    CTreeNode* node = NewNode(parent, 0, text, true);
    AfterInsert(parent, redraw);
    return node;
}

CTreeNode* CSimpleTreeCtrl::InsertAfter(CTreeNode* sibling, std::wstring_view text, bool redraw) {
    CTreeNode* parent = sibling->m_pParent;
    CTreeNode* node = NewNode(parent, static_cast<std::size_t>(sibling->Index()) + 1, text, false);
    AfterInsert(parent, redraw);
    return node;
}

CTreeNode* CSimpleTreeCtrl::AppendChild(CTreeNode* parent, std::wstring_view text, bool redraw) {
    parent = parent ? parent : m_pRoot.get();
    CTreeNode* node = NewNode(parent, parent->m_children.size(), text, true);
    AfterInsert(parent, redraw);
    return node;
}

// --- deleting ---

std::size_t CSimpleTreeCtrl::CheckedIn(const CTreeNode* subtree) noexcept {
    std::size_t count = 0;
    for (const CTreeNode* node = subtree; node != nullptr; node = NextPreorder(subtree, node)) {
        count += node->m_bChecked ? 1 : 0;
    }
    return count;
}

// Room for more buried subtrees, growing as a vector does, so that burying cannot fail.
void CSimpleTreeCtrl::RoomInGraveyard(std::size_t more) {
    const std::size_t needed = m_graveyard.size() + more;
    if (needed > m_graveyard.capacity()) {
        m_graveyard.reserve(std::max(needed, 2 * m_graveyard.capacity()));
    }
}

// Takes a node out of its parent's children, with its rows and checked count.
std::unique_ptr<CTreeNode> CSimpleTreeCtrl::Detach(CTreeNode* node) noexcept {
    CTreeNode* parent = node->m_pParent;
    const auto index = static_cast<std::size_t>(node->Index());
    std::unique_ptr<CTreeNode> owned = parent->m_children.Take(index);
    parent->ChildRowsChanged(node->m_nRows, 1);
    parent->InvalidateOffsets(index);
    RowsChanged(parent, -static_cast<std::int64_t>(node->m_nRows));
    if (node->m_bChecked) {
        --parent->m_nCheckedChildren;
    }
    node->m_pParent = nullptr;
    m_bScrollStale = true;
    return owned;
}

// Drops one node from every reference and list of the engine.
void CSimpleTreeCtrl::ForgetNode(CTreeNode* node) noexcept {
    node->m_bLive = false;
    RemoveFromSelection(node);
    for (CTreeNode** ref : {&m_pSelected, &m_pHot, &m_pStateItem, &m_pAnchor, &m_pDragSource}) {
        if (*ref == node) {
            *ref = nullptr;
        }
    }
    ReleaseNodeModel(node);
    node->m_itemObject.Reset();
    if (NodeExtras* extras = node->ExtrasIfAny()) {
        extras->toolBar.DetachAll();
    }
    --m_nItemCount;
}

// Unlinks a detached subtree without recursion and without allocating: `checked` has room
// for the subtree's checked nodes, which are collected in the order the notifications go
// out (children before their parent).
void CSimpleTreeCtrl::Unlink(CTreeNode* subtree, std::vector<CTreeNode*>& checked) noexcept {
    for (CTreeNode* node = FirstPostorder(subtree); node != nullptr; node = NextPostorder(subtree, node)) {
        if (node->m_bChecked) {
            MarkUnchecked(node);
            checked.push_back(node);
        }
        ForgetNode(node);
    }
}

// The row lists let go of the nodes that were unlinked.
void CSimpleTreeCtrl::ForgetDeadRows() noexcept {
    const auto dead = [](const CTreeNode* row) { return !row->m_bLive; };
    for (auto* list : {&m_visibleRows, &m_shownClones, &m_boundCurrent, &m_boundPrevious}) {
        std::erase_if(*list, dead);
    }
}

void CSimpleTreeCtrl::SendChecks(const std::vector<CTreeNode*>& nodes, CTreeNode* formerParent) {
    if (m_pOwner == nullptr) {
        return;
    }
    // The nodes wait in the graveyard until the outermost call returns, so each can be read
    // while it is reported; a nested delete reports its own and gives this one back.
    struct Reporting {
        CTreeNode*& node;
        CTreeNode*& parent;
        CTreeNode* outerNode;
        CTreeNode* outerParent;
        ~Reporting() {
            node = outerNode;
            parent = outerParent;
        }
    };
    for (CTreeNode* node : nodes) {
        // The tops of the deleted subtrees are out of their parent's list already.
        CTreeNode* const parent = node->m_pParent != nullptr ? node->m_pParent : formerParent;
        const Reporting reporting{m_pReporting, m_pReportingParent, std::exchange(m_pReporting, node),
                                  std::exchange(m_pReportingParent, parent)};
        Notify(TLXTREE_CHECKITEM, node);
    }
}

// The subtree leaves the tree at once; handlers of the check notifications that follow see
// the tree without it, and the nodes stay in memory until the outermost call returns.
void CSimpleTreeCtrl::RemoveSubtree(CTreeNode* node, bool notifyChecks) {
    // What needs memory comes first: once the node is out, nothing may stop half-way.
    std::vector<CTreeNode*> checked;
    checked.reserve(CheckedIn(node));
    RoomInGraveyard(1);
    CTreeNode* const parent = node->m_pParent;
    std::unique_ptr<CTreeNode> owned = Detach(node);
    Unlink(node, checked);
    ForgetDeadRows();
    m_graveyard.push_back(std::move(owned));
    if (notifyChecks) {
        SendChecks(checked, parent);
    }
}

void CSimpleTreeCtrl::DeleteItem(CTreeNode* node, bool redraw) {
    if (m_pOwner == nullptr) {
        return;
    }
    const CallScope scope(*this);
    if (node == m_pRoot.get()) {
        DeleteChildren(node, false);
        m_pOwner->RequestRedraw();
        return;
    }
    CTreeNode* parent = node->m_pParent;
    const bool parentExpanded = parent->m_bExpanded;
    RemoveSubtree(node, true);
    if (redraw && parentExpanded) {
        RedrawControl();
    }
}

void CSimpleTreeCtrl::DeleteChildren(CTreeNode* node, bool redraw) {
    if (node->m_children.empty()) {
        return;
    }
    const CallScope scope(*this);
    // All children leave together, so that no handler sees a half-emptied list; what needs
    // memory comes before the first change.
    std::vector<CTreeNode*> checked;
    std::size_t checkedCount = 0;
    for (const CTreeNode* child : node->m_children) {
        checkedCount += CheckedIn(child);
    }
    checked.reserve(checkedCount);
    RoomInGraveyard(node->m_children.size());
    ChildList children = std::move(node->m_children);
    node->m_nCheckedChildren = 0;
    node->m_nTallChildren = 0;
    if (node->m_bExpanded) {
        RowsChanged(node, 1 - static_cast<std::int64_t>(node->m_nRows));
    }
    node->m_nRows = 1;
    node->InvalidateOffsets(0);
    m_bScrollStale = true;
    for (CTreeNode* child : children) {
        child->m_pParent = nullptr;
        Unlink(child, checked);
    }
    ForgetDeadRows();
    while (!children.empty()) {
        m_graveyard.push_back(children.TakeBack());
    }
    // The emptied list keeps its room for the next fill, unless the node got children while
    // releasing the old ones ran code of others.
    if (node->m_children.empty()) {
        node->m_children = std::move(children);
    }
    SendChecks(checked, node);
    if (redraw) {
        RedrawControl();
    }
}

// --- expanding, navigating, moving ---

// The node's own rows change by its children's rows; the ancestors see the change only
// while the node's own row is shown.
void CSimpleTreeCtrl::SetExpanded(CTreeNode* node, bool expanded) noexcept {
    if (node->m_bExpanded == expanded) {
        return;
    }
    std::int64_t below = 0;
    for (const CTreeNode* child : node->m_children) {
        below += child->m_nRows;
    }
    if (expanded) {
        node->m_bExpanded = true;
        RowsChanged(node, below);
    } else {
        RowsChanged(node, -below);
        node->m_bExpanded = false;
    }
    node->InvalidateOffsets(0);
    m_bScrollStale = true;
}

void CSimpleTreeCtrl::Expand(CTreeNode* node, bool redraw) {
    if (node == m_pRoot.get()) {
        return;
    }
    const CallScope scope(*this);
    SetExpanded(node, !node->m_bExpanded);
    if (m_pOwner != nullptr) {
        Notify(TLXTREE_EXPANDCHANGE, node);
    }
    if (!IsLive(node)) {
        return;
    }
    if (!node->m_bExpanded && m_pHot != nullptr && m_pHot->m_pParent == node) {
        m_pHot = nullptr;
    }
    if (!node->m_bExpanded) {
        HideModelClones(node);
    }
    if (redraw) {
        UpdateScrollRange();
        RedrawControl();
    }
}

CTreeNode* CSimpleTreeCtrl::GetRootItem(CTreeNode* node) const noexcept {
    if (node == nullptr || node == m_pRoot.get()) {
        return m_pRoot.get();
    }
    while (node->m_pParent != nullptr && node->m_pParent != m_pRoot.get()) {
        node = node->m_pParent;
    }
    return node;
}

CTreeNode* CSimpleTreeCtrl::GetParentItem(CTreeNode* node) const noexcept {
    // A node whose delete is being reported answers the parent it had.
    CTreeNode* parent = node == m_pReporting ? m_pReportingParent : node->m_pParent;
    return parent == m_pRoot.get() ? node : parent;
}

bool CSimpleTreeCtrl::MoveNode(CTreeNode* node, CTreeNode* newParent, CTreeNode* before) {
    newParent = newParent ? newParent : m_pRoot.get();
    if (node == nullptr || node->m_pParent == nullptr || node->IsAncestorOf(newParent)) {
        return false;
    }
    // The new place has room before the node leaves the old one.
    newParent->m_children.ReserveOne();
    std::unique_ptr<CTreeNode> owned = Detach(node);
    const bool checked = node->m_bChecked;
    std::size_t index = newParent->m_children.size();
    if (before != nullptr && before->m_pParent == newParent) {
        index = static_cast<std::size_t>(before->Index());
    }
    newParent->m_children.InsertReserved(index, std::move(owned));
    node->m_pParent = newParent;
    newParent->ChildRowsChanged(1, node->m_nRows);
    newParent->InvalidateOffsets(index);
    RowsChanged(newParent, node->m_nRows);
    if (checked) {
        ++newParent->m_nCheckedChildren;
    }
    return true;
}

std::size_t CSimpleTreeCtrl::GetItemCount(CTreeNode* node) const noexcept {
    if (node == m_pRoot.get()) {
        return m_nItemCount;
    }
    std::size_t count = 0;
    for (const CTreeNode* current = node; current != nullptr; current = NextPreorder(node, current)) {
        count += current->m_children.size();
    }
    return count;
}

CTreeNode* CSimpleTreeCtrl::GetItemByIndex(int index, CTreeNode* parent) const noexcept {
    parent = parent ? parent : m_pRoot.get();
    return index < 0 ? nullptr : parent->Child(static_cast<std::size_t>(index));
}

// --- redraw requests ---

void CSimpleTreeCtrl::RedrawControl() const {
    if (m_pOwner != nullptr && m_pOwner->IsControlVisible()) {
        m_pOwner->RequestRedraw();
    }
}

void CSimpleTreeCtrl::Invalidate() const {
    if (m_pOwner != nullptr && !m_pOwner->IsDesignStatus() && m_pOwner->IsControlVisible()) {
        m_pOwner->RequestRedraw();
    }
}

void CSimpleTreeCtrl::Notify(UINT code, const CTreeNode* node, unsigned channels) {
    if (m_pOwner != nullptr) {
        m_pOwner->Notify(code, ToHandle(node), m_pOwner->RealControl(), channels);
    }
}

}  // namespace quill::tree
