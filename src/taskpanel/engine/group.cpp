/*
 * Keeps the state of task panel groups and of the items in their lists, and leaves layout, focus
 * and painting to the panel. An item is built on its own and then added to m_items, and it finds
 * its group again through that list. Most setters that affect layout call EnsurePanelLayout,
 * change the field and then call RepositionPanel, in that order. Getters fall back to the panel's
 * setting where the group has none, and they allow for a missing panel.
 */
#include <windows.h>

#include "taskpanel/engine/image_file.h"
#include "taskpanel/engine/model.h"
#include "taskpanel/engine/paint_manager.h"
#include "taskpanel/engine/panel.h"

namespace quill::taskpanel {

CTaskPanelGroup::CTaskPanelGroup(CTaskPanel* panel) : CTaskPanelItem(panel, kTypeGroup), m_items(panel, this) {}

CTaskPanelGroup::~CTaskPanelGroup() = default;

bool CTaskPanelGroup::IsAcceptFocus() const noexcept { return CTaskPanelItem::IsAcceptFocus() && IsExpandable(); }

// The items leave with the group; they are freed with it.
void CTaskPanelGroup::OnRemoved() {
    m_items.Clear(false);
    CTaskPanelItem::OnRemoved();
}

// An item is made whole before it joins, so that joining is the one change the panel sees.
CTaskPanelGroupItem* CTaskPanelGroup::AddLinkItem(int id, int image) {
    // The lock lasts until the function returns, so it covers both the making of the item and its
    // joining.
    const CTaskPanelLockRedraw lock(GetPanel());
    auto made = std::make_unique<CTaskPanelGroupItem>(GetPanel());
    made->SetIconIndex(image);
    made->SetType(kTypeLink);
    return static_cast<CTaskPanelGroupItem*>(m_items.Add(std::move(made), id));
}

// The caption and the wrapper that hands the item out are made before the item joins: an
// item that runs out of memory on the way is not added.
CTaskPanelGroupItem* CTaskPanelGroup::AddTextItem(std::wstring_view text) {
    const CTaskPanelLockRedraw lock(GetPanel());
    auto made = std::make_unique<CTaskPanelGroupItem>(GetPanel());
    made->SetCaption(text);
    made->GetGroupItemDispatch();
    return static_cast<CTaskPanelGroupItem*>(m_items.Add(std::move(made), 0));
}

CTaskPanelGroupItem* CTaskPanelGroup::AddControlItem(HWND window) {
    const CTaskPanelLockRedraw lock(GetPanel());
    auto made = std::make_unique<CTaskPanelGroupItem>(GetPanel());
    made->SetControlHandle(window);
    return static_cast<CTaskPanelGroupItem*>(m_items.Add(std::move(made), 0));
}

// Returns false for an unknown id; the item is not touched again after Remove.
bool CTaskPanelGroup::RemoveItem(int id) {
    CTaskPanelGroupItem* item = m_items.Find(id);
    if (item == nullptr) {
        return false;
    }
    item->Remove();
    return true;
}

CTaskPanelGroupItem* CTaskPanelGroup::GetNextVisibleItem(int index, int direction) const noexcept {
    return m_items.GetAt(m_items.GetNextVisibleIndex(index, direction));
}

// The panel holds the expanded state; a group without a panel counts as collapsed.
bool CTaskPanelGroup::IsExpanded() const noexcept { return GetPanel() != nullptr && GetPanel()->IsGroupExpanded(this); }

void CTaskPanelGroup::SetExpanded(bool expanded) {
    CTaskPanel* panel = GetPanel();
    if (panel == nullptr) {
        return;
    }
    const CTaskPanel::Busy busy(*panel);
    // The id is read before the panel acts, so that the message below uses only locals and nothing
    // of the group. It is sent even when the group already was in the requested state.
    const int id = GetID();
    panel->ExpandGroup(this, expanded);
    if (panel->GetOwner() != nullptr) {
        panel->GetOwner()->SendHostMessage(expanded ? 33358 : 33359, static_cast<WPARAM>(id), 0, false);
    }
}

bool CTaskPanelGroup::IsExpandable() const noexcept {
    return m_expandable && GetPanel() != nullptr && GetPanel()->IsExpandable() && GetEnabled() != 0;
}

void CTaskPanelGroup::ShowCaption(bool show) {
    if (show != m_captionVisible) {
        EnsurePanelLayout();
        m_captionVisible = show;
        RepositionPanel();
    }
}

int CTaskPanelGroup::GetMinimumClientHeight() const noexcept {
    // The larger minimum wins: 40 here and 60 on the panel give 60.
    const int panelMinimum = GetPanel() ? GetPanel()->GetMinimumGroupClientHeight() : 0;
    return std::max(m_minClientHeight, panelMinimum);
}

CSize CTaskPanelGroup::GetItemIconSize() const noexcept {
    // A default-constructed size means not set, so passing one to SetIconSize returns the group to
    // the panel's size.
    if (m_itemIconSize == CSize() && GetPanel() != nullptr) {
        return GetPanel()->GetItemIconSize();
    }
    return m_itemIconSize;
}

void CTaskPanelGroup::SetIconSize(CSize size) {
    EnsurePanelLayout();
    m_itemIconSize = size;
    RepositionPanel();
}

int CTaskPanelGroup::GetItemLayout() const noexcept {
    // Without a panel the caller can get kLayoutNotSet back.
    if (m_itemLayout != kLayoutNotSet || GetPanel() == nullptr) {
        return m_itemLayout;
    }
    return GetPanel()->GetItemLayout();
}

void CTaskPanelGroup::SetItemLayout(int layout) {
    if (layout != m_itemLayout) {
        EnsurePanelLayout();
        m_itemLayout = layout;
        RepositionPanel();
    }
}

// Null, or an item of another group, deselects every item here. Under single selection the zeros
// are ignored, so then the focus stays where it is.
void CTaskPanelGroup::SetSelectedItem(const CTaskPanelGroupItem* item) {
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CTaskPanelGroupItem* each = m_items.GetAt(i);
        each->SetItemSelected(each == item ? 1 : 0);
    }
}

bool CTaskPanelGroup::IsChildItemDragOver() const noexcept {
    const CTaskPanelItem* target = GetPanel() ? GetPanel()->GetDropTargetItem() : nullptr;
    return target != nullptr && target->GetList() == &m_items;
}

bool CTaskPanelGroup::SetIconPath(const std::wstring& path) {
    // Loaded into a local first, so a failed load keeps the old icon.
    UniqueBitmap bitmap = LoadPremultipliedBitmap(path);
    if (!bitmap) {
        return false;
    }
    m_captionIcon = std::move(bitmap);
    return true;
}

IDispatch* CTaskPanelGroup::GetGroupWrapper() {
    // Made on the first call and kept; after a failure the next call tries again. The caller gets
    // a pointer without a reference of its own.
    if (m_groupWrapper == nullptr) {
        m_groupWrapper = MakeWrapper(WrapperKind::Group);
    }
    return m_groupWrapper.Get();
}

// --- group items ---

CTaskPanelGroupItem::~CTaskPanelGroupItem() {
    // The window is only hidden, not destroyed, and the application may have destroyed it already,
    // hence IsWindow.
    if (GetType() == kTypeControl && m_control != nullptr && ::IsWindow(m_control)) {
        ::ShowWindow(m_control, SW_HIDE);
    }
}

CTaskPanelGroup* CTaskPanelGroupItem::GetItemGroup() const noexcept {
    return GetList() != nullptr ? GetList()->GetOwnerGroup() : nullptr;
}

// The item rectangle moved down by the bottom of its group's caption.
CRect CTaskPanelGroupItem::GetHitTestRect() const noexcept {
    const CTaskPanelGroup* group = GetItemGroup();
    if (!IsVisible() || group == nullptr) {
        return {};
    }
    // With a caption bottom of 100, an item spanning 5 to 25 is hit from 105 to 125.
    return m_itemRect.Offset(0, group->GetCaptionRect().bottom);
}

IDispatch* CTaskPanelGroupItem::GetGroupItemDispatch() {
    // Unlike the group's wrapper, this one is requested on every call; on failure the held one
    // stays, but null is returned.
    ComPtr<IDispatch> wrapper = MakeWrapper(WrapperKind::GroupItem);
    if (wrapper == nullptr) {
        return nullptr;
    }
    m_groupItemWrapper = std::move(wrapper);
    return m_groupItemWrapper.Get();
}

void CTaskPanelGroupItem::SetBold(int bold) {
    EnsurePanelLayout();
    m_bold = bold;
    RepositionPanel();
}

void CTaskPanelGroupItem::SetControlHandle(HWND window) {
    EnsurePanelLayout();
    m_control = window;
    RECT rect{};
    if (window != nullptr && ::GetWindowRect(window, &rect)) {
        // Only the height is taken from the window: top 100 and bottom 340 give 240. A null or
        // dead handle leaves the size alone.
        m_size.cy = SubLong(rect.bottom, rect.top);
    }
    SetType(kTypeControl);
}

void CTaskPanelGroupItem::SetSize(CSize size, int autoHeight) {
    EnsurePanelLayout();
    m_size = size;
    m_autoHeight = autoHeight;
    RepositionPanel();
}

int CTaskPanelGroupItem::IsItemSelected() const noexcept {
    // Under single selection the focused item is the selected one, and m_selected is not
    // consulted.
    if (GetPanel() != nullptr && GetPanel()->IsSingleSelection()) {
        return GetPanel()->GetFocusedItem() == this ? 1 : 0;
    }
    return m_selected;
}

void CTaskPanelGroupItem::SetItemSelected(int selected) {
    if (GetPanel() != nullptr && GetPanel()->IsSingleSelection()) {
        // Deselecting does nothing in this mode; the selection moves when another item takes the
        // focus.
        if (selected != 0) {
            GetPanel()->SetFocusedItem(this, 0);
        }
        return;
    }
    if (selected != m_selected) {
        m_selected = selected;
        RedrawPanel();
    }
}

bool CTaskPanelGroupItem::SetIconFile(const std::wstring& path) {
    UniqueBitmap bitmap = LoadPremultipliedBitmap(path);
    if (!bitmap) {
        return false;
    }
    // The handle must be read before the move, which empties the local.
    m_icon = bitmap.get();
    m_ownedIcon = std::move(bitmap);
    return true;
}

void CTaskPanelGroupItem::SetIcon(HBITMAP bitmap) noexcept {
    m_icon = bitmap;
    // A bitmap passed in here stays the caller's and must outlive its use. Passing the handle
    // already owned keeps it; any other value, null included, frees the owned one.
    if (m_ownedIcon.get() != bitmap) {
        m_ownedIcon.reset();
    }
}

void CTaskPanelGroupItem::OnDrawItem(HDC dc, const CRect& rc) {
    const CTaskPanelGroup* group = GetItemGroup();
    if (group == nullptr || GetPanel() == nullptr) {
        return;
    }
    // A control item is drawn here only in the icon grid layout.
    if (GetType() == kTypeControl && group->GetItemLayout() != kLayoutIconGrid) {
        return;
    }
    GetPanel()->GetPaintManager()->CalcItemRect(nullptr, dc, *this, rc, true);
}

}  // namespace quill::taskpanel
