/*
 * Holds the behaviour shared by groups and their items: properties, state queries, drag and drop
 * permissions and the link to list and panel. Setters that can change the layout first call
 * EnsurePanelLayout, then store the value, then call RepositionPanel. That order matters because a
 * pass put off after a growing change must run with the old value, before a change that may shrink
 * the content. An item that is not linked skips both calls and just stores the value.
 */
#include <algorithm>
#include <climits>

#include "taskpanel/engine/model.h"
#include "taskpanel/engine/panel.h"

namespace quill::taskpanel {
namespace {

LONG ClampToLong(long long value) noexcept {
    return static_cast<LONG>(std::clamp<long long>(value, LONG_MIN, LONG_MAX));
}

}  // namespace

CTaskPanelItem::CTaskPanelItem(CTaskPanel* panel, int type)
    : m_panel(panel), m_type(type), m_anchor(std::make_shared<ItemAnchor>(ItemAnchor{this})) {}

CTaskPanelItem::~CTaskPanelItem() { m_anchor->item = nullptr; }

void CTaskPanelItem::Link(CTaskPanelItems* list, CTaskPanel* panel) noexcept {
    m_list = list;
    m_panel = panel;
}

// The anchor is shared with the wrappers made by MakeWrapper and can outlive the item, so its
// pointer is cleared on removal already, not only on destruction.
void CTaskPanelItem::OnRemoved() { m_anchor->item = nullptr; }

bool CTaskPanelItem::IsAcceptFocus() const noexcept { return m_type != kTypeText && m_enabled != 0 && m_visible; }

ComPtr<IDispatch> CTaskPanelItem::MakeWrapper(WrapperKind kind) const {
    if (m_panel == nullptr || m_panel->GetOwner() == nullptr) {
        return nullptr;
    }
    return m_panel->GetOwner()->CreateWrapper(kind, m_anchor);
}

// The wrapper is made on first use and kept. A null result, as without a panel or owner, is tried
// again at the next call. m_itemWrapper keeps the reference; Get adds none for the caller.
IDispatch* CTaskPanelItem::GetDispatch() {
    if (m_itemWrapper == nullptr) {
        m_itemWrapper = MakeWrapper(WrapperKind::Item);
    }
    return m_itemWrapper.Get();
}

void CTaskPanelItem::SetCaption(std::wstring_view caption) {
    if (caption != m_caption) {
        EnsurePanelLayout();
        m_caption = caption;
        RepositionPanel();
    }
}

// A group object accepts only the group type, and other objects accept any type but that one. A
// mismatch returns false and changes nothing.
bool CTaskPanelItem::SetType(int type) {
    if ((type == kTypeGroup) != IsGroupObject()) {
        return false;
    }
    EnsurePanelLayout();
    m_type = type;
    RepositionPanel();
    return true;
}

void CTaskPanelItem::SetIconIndex(int index) {
    if (index != m_iconIndex) {
        EnsurePanelLayout();
        m_iconIndex = index;
        RepositionPanel();
    }
}

// Only a redraw is asked for, as opposed to the layout pass that the neighbouring setters need.
void CTaskPanelItem::SetEnabled(int enabled) {
    if (enabled != m_enabled) {
        m_enabled = enabled;
        RedrawPanel();
    }
}

void CTaskPanelItem::SetVisible(bool visible) {
    if (visible != m_visible) {
        EnsurePanelLayout();
        m_visible = visible;
        RepositionPanel();
    }
}

bool CTaskPanelItem::IsItemHot() const noexcept { return m_enabled != 0 && m_panel && m_panel->GetHotItem() == this; }
bool CTaskPanelItem::IsItemPressed() const noexcept { return m_panel && m_panel->GetPressedItem() == this; }
bool CTaskPanelItem::IsItemFocused() const noexcept {
    return m_panel && m_enabled != 0 && m_panel->GetFocusedItem() == this;
}
bool CTaskPanelItem::IsItemDragging() const noexcept { return m_panel && m_panel->GetDraggedItem() == this; }
bool CTaskPanelItem::IsItemDragOver() const noexcept { return m_panel && m_panel->GetDropTargetItem() == this; }

int CTaskPanelItem::GetIndex() const noexcept { return m_list ? m_list->GetIndex(this) : -1; }

void CTaskPanelItem::Remove() {
    if (m_list != nullptr) {
        m_list->Remove(this);
    }
}

bool CTaskPanelItem::IsAllowDrop() const noexcept {
    const CTaskPanelGroup* group = GetItemGroup();
    return m_allowDrop != 0 && group != nullptr && group->m_allowDrop != 0 && m_panel != nullptr &&
           m_panel->IsAllowDrop();
}

// A value of 1 passes the question on, from item to group to panel, and the first other value is
// the answer. With 1 on the item and 0 on its group the result is 0, whatever the panel says; with
// 1 at each level it is 204.
int CTaskPanelItem::IsAllowDrag() const noexcept {
    if (m_allowDrag != 1) {
        return m_allowDrag;
    }
    const CTaskPanelGroup* group = GetItemGroup();
    if (group != nullptr && group->GetAllowDragValue() != 1) {
        return group->GetAllowDragValue();
    }
    if (m_panel != nullptr && m_panel->GetAllowDrag() != 1) {
        return m_panel->GetAllowDrag();
    }
    return 204;
}

// Fits rect to the caption's height, centred when the format asks for it.
void CTaskPanelItem::SetTextRect(HDC dc, RECT& rect, UINT format) {
    RECT measure{rect.left, 0, rect.right, 0};
    const UINT calc = (format | DT_CALCRECT) & ~static_cast<UINT>(DT_VCENTER | DT_END_ELLIPSIS);
    ::DrawTextW(dc, m_caption.c_str(), static_cast<int>(m_caption.size()), &measure, calc);
    // Taken wide: the rectangle may come from an application with any sides.
    const long long spare = (static_cast<long long>(rect.bottom) - rect.top) - (measure.bottom - measure.top);
    // For a rectangle from 10 to 50 and text 16 high, spare is 24: centred, the result is 22 to
    // 38, otherwise 10 to 26. Text taller than the rectangle makes spare negative, and the
    // rectangle grows. Taking spare - shift from the bottom keeps the height exact when spare is
    // odd.
    const long long shift = (format & DT_VCENTER) ? spare / 2 : 0;
    rect.top = ClampToLong(rect.top + shift);
    rect.bottom = ClampToLong(rect.bottom - (spare - shift));
    m_textFormat = format;
    m_textRect = rect;
}

void CTaskPanelItem::RepositionPanel() const {
    if (m_panel != nullptr && IsLinked()) {
        m_panel->Reposition(true);
    }
}

void CTaskPanelItem::EnsurePanelLayout() const {
    if (m_panel != nullptr && IsLinked()) {
        m_panel->EnsureLayout();
    }
}

// The destructor releases the lock on every way out of the scope, early returns and exceptions
// included. With a null panel the object does nothing.
CTaskPanelLockRedraw::CTaskPanelLockRedraw(CTaskPanel* panel) : m_panel(panel) {
    if (m_panel != nullptr) {
        m_panel->SetLockRedraw(true);
    }
}

CTaskPanelLockRedraw::~CTaskPanelLockRedraw() {
    if (m_panel != nullptr) {
        m_panel->SetLockRedraw(false);
    }
}

}  // namespace quill::taskpanel
