// Rows placed by arithmetic: a shown row's index gives its top, its depth its left edge,
// and the counts of shown rows turn an index into a node and back in steps of the depth.
#include <algorithm>

#include "tree/engine/simple_tree.h"

namespace quill::tree {
namespace {

CSize ImageSize(const frame::ImageProperty* image, CSize fallback) {
    if (image != nullptr && *image) {
        const CSize size = image->SectionRect().Size();
        if (size.cx > 0 && size.cy > 0) {
            return size;
        }
    }
    return fallback;
}

}  // namespace

// --- rows and nodes ---

int CSimpleTreeCtrl::RowOfNode(const CTreeNode* node) const {
    if (node == nullptr || !node->IsShown()) {
        return -1;
    }
    std::int64_t row = 0;
    for (const CTreeNode* current = node; current->m_pParent != nullptr; current = current->m_pParent) {
        CTreeNode* parent = current->m_pParent;
        row += parent->RowOffsetOf(static_cast<std::size_t>(current->Index()));
        if (parent != m_pRoot.get()) {
            ++row;  // the parent's own row
        }
    }
    return static_cast<int>(row);
}

CTreeNode* CSimpleTreeCtrl::NodeAtRow(std::uint32_t row) const {
    if (row >= ShownRows()) {
        return nullptr;
    }
    CTreeNode* parent = m_pRoot.get();
    for (;;) {
        CTreeNode* child = parent->m_children[parent->ChildAtRow(row)];
        if (row == 0) {
            return child;
        }
        --row;  // the child's own row
        parent = child;
    }
}

CTreeNode* CSimpleTreeCtrl::NextRow(const CTreeNode* node) const noexcept {
    if (node->m_bExpanded && node->HasChildren()) {
        return node->FirstChild();
    }
    for (const CTreeNode* current = node; current != nullptr && current != m_pRoot.get();
         current = current->m_pParent) {
        if (CTreeNode* next = current->NextSibling()) {
            return next;
        }
    }
    return nullptr;
}

CTreeNode* CSimpleTreeCtrl::NextRow(const CTreeNode* node, int& depth) const noexcept {
    if (node->m_bExpanded && node->HasChildren()) {
        ++depth;
        return node->FirstChild();
    }
    for (const CTreeNode* current = node; current != nullptr && current != m_pRoot.get();
         current = current->m_pParent, --depth) {
        if (CTreeNode* next = current->NextSibling()) {
            return next;
        }
    }
    return nullptr;
}

CTreeNode* CSimpleTreeCtrl::PrevRow(const CTreeNode* node) const noexcept {
    CTreeNode* prev = node->PrevSibling();
    if (prev == nullptr) {
        return node->m_pParent == m_pRoot.get() ? nullptr : node->m_pParent;
    }
    while (prev->m_bExpanded && prev->HasChildren()) {
        prev = prev->LastChild();
    }
    return prev;
}

CTreeNode* CSimpleTreeCtrl::LastRow() const noexcept {
    CTreeNode* node = m_pRoot->LastChild();
    while (node != nullptr && node->m_bExpanded && node->HasChildren()) {
        node = node->LastChild();
    }
    return node;
}

// --- rectangles of one row, local coordinates ---

CRect CSimpleTreeCtrl::RowRect(const CTreeNode* node, int scrollPos) const {
    const int row = RowOfNode(node);
    if (row < 0) {
        return {};
    }
    const bool linesOnRoot = m_pOwner ? m_pOwner->Settings().linesOnRoot : true;
    const int x = m_rcClient.left + (linesOnRoot ? m_nIndent : 0) + (node->Depth() - 1) * m_nIndent;
    const int y =
        SaturatedLong(static_cast<long long>(m_rcClient.top) - scrollPos + static_cast<long long>(row) * m_nItemHeight);
    return {x, y, m_rcClient.right, AddLong(y, m_nItemHeight)};
}

CRect CSimpleTreeCtrl::ContentRect(const CTreeNode* node, const CRect& row, const TreeSettings& settings) const {
    CRect content = row;
    if (!m_bChildNeedIndent && !node->HasChildren() && !node->IsFirstLevel()) {
        content.left = SubLong(content.left, m_nIndent);
    }
    if (settings.hasToolBar) {
        content.right = SubLong(ToolBarRect(node, row, settings).left, settings.minSpaceWithText);
    }
    return content;
}

CRect CSimpleTreeCtrl::ToolBarRect(const CTreeNode* node, const CRect& row, const TreeSettings& settings) const {
    const CNodeToolBar* bar = node->ToolBarIfAny();
    const int right = SubLong(row.right, settings.toolBarOffset);
    return {SubLong(right, bar ? bar->GetWidth() : 0), row.top, right, row.bottom};
}

CRect CSimpleTreeCtrl::CheckRect(const CTreeNode* node, const CRect& content, const TreeSettings& settings) const {
    const CSize size = settings.checkSize;
    if (!settings.hasCheckStyle || !node->m_bHasCheckBox || size.cx <= 0 || size.cy <= 0) {
        return {};
    }
    // A skin's image may be of any size: the sums saturate at the 32-bit range.
    const LONG top = SaturatedLong(content.top + (static_cast<long long>(m_nItemHeight) - size.cy) / 2);
    return {content.left, top, AddLong(content.left, size.cx), AddLong(top, size.cy)};
}

bool CSimpleTreeCtrl::HasExpander(const CTreeNode* node, const TreeSettings& settings) const noexcept {
    return settings.hasButtons && (node->HasChildren() || (settings.rootHasButton && node->IsFirstLevel()));
}

CRect CSimpleTreeCtrl::ButtonRect(const CTreeNode* node, const CRect& content, const TreeSettings& settings) const {
    if (!HasExpander(node, settings)) {
        return {};
    }
    const int index = node->m_eState + (node->m_bExpanded ? 4 : 0);
    const CSize size = ImageSize(m_pOwner ? m_pOwner->Skin().button[index] : nullptr, m_buttonSize);
    const LONG left = SaturatedLong(content.left - (static_cast<long long>(m_nIndent) + size.cx) / 2);
    const LONG top = SaturatedLong(content.top + (static_cast<long long>(m_nItemHeight) - size.cy) / 2);
    return {left, top, AddLong(left, size.cx), AddLong(top, size.cy)};
}

// --- hit tests ---

CTreeNode* CSimpleTreeCtrl::HitTestButton(POINT local, bool& onButton) const {
    if (m_pOwner == nullptr || !m_rcClient.PtInRect(local) || m_nItemHeight <= 0) {
        return nullptr;
    }
    const int scroll = m_pOwner->ScrollPos();
    const int offset = local.y - m_rcClient.top + scroll;
    if (offset < 0) {
        return nullptr;
    }
    CTreeNode* node = NodeAtRow(static_cast<std::uint32_t>(offset / m_nItemHeight));
    if (node == nullptr) {
        return nullptr;
    }
    const TreeSettings settings = m_pOwner->Settings();
    const CRect row = RowRect(node, scroll);
    if (ButtonRect(node, ContentRect(node, row, settings), settings).PtInRect(local)) {
        onButton = true;
        return node;
    }
    return row.PtInRect(local) ? node : nullptr;
}

// A row is hit where its row rectangle is; an expander wider than the indent reaches into
// the row, and there the point is on both.
CTreeNode* CSimpleTreeCtrl::HitTest(POINT local) const {
    bool onButton = false;
    CTreeNode* node = HitTestButton(local, onButton);
    if (!onButton || node == nullptr) {
        return node;
    }
    return RowRect(node, m_pOwner->ScrollPos()).PtInRect(local) ? node : nullptr;
}

bool CSimpleTreeCtrl::HitCheckBox(POINT local, const CTreeNode* node) const {
    if (m_pOwner == nullptr || node == nullptr) {
        return false;
    }
    const TreeSettings settings = m_pOwner->Settings();
    const CRect row = RowRect(node, m_pOwner->ScrollPos());
    return CheckRect(node, ContentRect(node, row, settings), settings).PtInRect(local);
}

CTreeNode* CSimpleTreeCtrl::HitTestDrop(POINT client) const {
    if (m_pRoot->m_children.empty()) {
        return nullptr;
    }
    return HitTest(ToLocal(client));
}

// A caller's point may be anywhere in the 32-bit range. Far outside is as outside as any, so
// the local point is held where adding a scroll position or an offset cannot overflow.
CPoint CSimpleTreeCtrl::ToLocal(POINT client) const {
    const CRect control = m_pOwner ? m_pOwner->ControlRect() : m_rcControl;
    static constexpr long long kFar = 1LL << 28;
    const auto local = [](LONG value, LONG origin) {
        return static_cast<int>(std::clamp<long long>(static_cast<long long>(value) - origin, -kFar, kFar));
    };
    return {local(client.x, control.left), local(client.y, control.top)};
}

CRect CSimpleTreeCtrl::GetItemRect(const CTreeNode* node) const {
    CRect rect = RowRect(node, m_pOwner ? m_pOwner->ScrollPos() : 0);
    if (m_bLastPaintRender && !rect.IsRectNull()) {
        rect.OffsetRect(m_lastPaintOrigin);
    }
    return rect;
}

CRect CSimpleTreeCtrl::GetItemNodeRect(const CTreeNode* node) const {
    const CRect row = RowRect(node, m_pOwner ? m_pOwner->ScrollPos() : 0);
    if (row.IsRectNull() || m_pOwner == nullptr) {
        return row;
    }
    CRect content = ContentRect(node, row, m_pOwner->Settings());
    if (m_bLastPaintRender) {
        content.OffsetRect(m_lastPaintOrigin);
    }
    return content;
}

// --- size and scroll range ---

// The client is the control less the scroll bar's width on the bar's side while the bar
// shows. The bar takes at most the control's width and never a negative one: a client
// reaching outside the control would hit and draw rows beyond its edges.
CRect CSimpleTreeCtrl::ClientOf(int width, int height, bool barShown, const TreeSettings& settings) {
    CRect client(0, 0, width, height);
    if (barShown) {
        const int bar = std::clamp(settings.scrollSize, 0, std::max(width, 0));
        (settings.leftScroll ? client.left : client.right) += settings.leftScroll ? bar : -bar;
    }
    return client;
}

void CSimpleTreeCtrl::OnSize(const CRect& controlRect) {
    const CRect local(0, 0, controlRect.Width(), controlRect.Height());
    if (!(controlRect == m_rcSized)) {
        m_bForceScroll = true;
    }
    m_rcControl = controlRect;
    m_rcSized = controlRect;
    m_rcClient = local;
    if (m_bHasVScroll && m_pOwner != nullptr) {
        m_rcClient = ClientOf(local.Width(), local.Height(), true, m_pOwner->Settings());
    }
}

void CSimpleTreeCtrl::OnSizeChanged() {
    if (m_pOwner == nullptr) {
        return;
    }
    PrepareModelPool();
    DropBackBitmap();
    UpdateScrollRange();
    m_bForceScroll = false;
}

void CSimpleTreeCtrl::UpdateScrollRange() {
    if (m_pOwner == nullptr) {
        return;
    }
    m_bScrollStale = false;
    const CRect control = m_pOwner->ControlRect();
    m_rcControl = control;
    const int height = control.Height();
    const int content = ContentHeight();
    if (control.Width() < 1 || height <= 0 || (content == m_nContentHeight && !m_bForceScroll)) {
        return;
    }
    const bool before = m_nContentHeight < m_rcClient.Height();
    const bool after = content < m_rcClient.Height();
    m_nContentHeight = content;
    if (height <= m_nContentHeight) {
        m_bHasVScroll = true;
        m_pOwner->SetScrollRange(m_nContentHeight == 0 ? 1 : m_nContentHeight, height);
        m_pOwner->ShowScrollBar(true, false);
        m_pOwner->EnableScrollBar(true, true);
    } else {
        m_bHasVScroll = false;
        m_pOwner->ShowScrollBar(false, true);
        m_pOwner->SetScrollPos(0, true);
    }
    const TreeSettings settings = m_pOwner->Settings();
    m_rcClient = ClientOf(control.Width(), height, m_bHasVScroll, settings);
    // A position past the end of shorter content would show a blank view.
    if (m_bHasVScroll && m_pOwner->ScrollPos() > m_pOwner->ScrollLimit()) {
        m_pOwner->SetScrollPos(m_pOwner->ScrollLimit(), true);
    }
    if (before != after) {
        Invalidate();
    }
}

void CSimpleTreeCtrl::SetIndent(int indent, bool redraw) {
    indent = std::min(indent, 32767);  // as for the row height; depth times indent stays in range
    if (indent < 0 || indent == m_nIndent) {
        return;
    }
    m_nIndent = indent;
    if (redraw) {
        Invalidate();
    }
}

void CSimpleTreeCtrl::SetItemHeight(int height, bool redraw) {
    // A designer may type any number; rows taller than any screen are as tall as one.
    height = std::min(height, 32767);
    if (height < 0 || height == m_nItemHeight) {
        return;
    }
    m_nItemHeight = height;
    m_bScrollStale = true;
    if (redraw) {
        UpdateScrollRange();
        Invalidate();
    }
}

void CSimpleTreeCtrl::SetChildNeedIndent(bool indent) {
    if (indent == m_bChildNeedIndent) {
        return;
    }
    m_bChildNeedIndent = indent;
    if (m_pOwner != nullptr) {
        m_pOwner->RequestRedraw();
    }
}

}  // namespace quill::tree
