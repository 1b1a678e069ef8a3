/*
 * Owns an ordered list of items, either the panel's groups or the items of one group, and keeps
 * the layout in step with each change. Changes that may shrink or rearrange the content call
 * EnsureLayout first and Reposition afterwards, while appending uses RepositionGrown, whose pass
 * may wait. Removed items are not destroyed here but handed to the panel's Bury after they have
 * been unlinked.
 */
#include "taskpanel/engine/model.h"
#include "taskpanel/engine/panel.h"

namespace quill::taskpanel {

CTaskPanelItems::~CTaskPanelItems() = default;

CTaskPanelItem* CTaskPanelItems::Add(std::unique_ptr<CTaskPanelItem> item, int id) {
    item->SetID(id);
    return InsertAt(GetCount(), std::move(item));
}

// An index outside the list appends, and so does any insertion into an empty list. The list takes
// ownership; the returned pointer is only borrowed.
CTaskPanelItem* CTaskPanelItems::InsertAt(int index, std::unique_ptr<CTaskPanelItem> item) {
    if (index < 0 || index > GetCount()) {
        index = GetCount();
    }
    // Appended, the item only adds height; placed before others it may rearrange rows.
    const bool appended = index == GetCount();
    if (!appended) {
        EnsureLayout();
    }
    CTaskPanelItem* raw = item.get();
    m_items.insert(m_items.begin() + index, std::move(item));
    raw->Link(this, m_panel);
    if (appended) {
        RepositionGrown();
    } else {
        Reposition(true);
    }
    return raw;
}

CTaskPanelItem* CTaskPanelItems::GetAt(int index) const noexcept {
    return index >= 0 && index < GetCount() ? m_items[static_cast<size_t>(index)].get() : nullptr;
}

// When several items share an ID, the first in list order is returned.
CTaskPanelItem* CTaskPanelItems::Find(int id) const noexcept {
    for (const auto& item : m_items) {
        if (item->GetID() == id) {
            return item.get();
        }
    }
    return nullptr;
}

int CTaskPanelItems::GetIndex(const CTaskPanelItem* item) const noexcept {
    for (size_t i = 0; i < m_items.size(); ++i) {
        if (m_items[i].get() == item) {
            return static_cast<int>(i);
        }
    }
    return -1;
}

// An index outside the list (counted without the item) moves the item to the end.
void CTaskPanelItems::Move(CTaskPanelItem* item, int index) {
    const int from = GetIndex(item);
    if (from < 0 || from == index) {
        return;
    }
    EnsureLayout();
    std::unique_ptr<CTaskPanelItem> moved = std::move(m_items[static_cast<size_t>(from)]);
    m_items.erase(m_items.begin() + from);
    if (index < 0 || index > GetCount()) {
        index = GetCount();
    }
    m_items.insert(m_items.begin() + index, std::move(moved));
    // With false the groups take their new places at once instead of animating there.
    Reposition(false);
}

void CTaskPanelItems::Remove(CTaskPanelItem* item) {
    const int index = GetIndex(item);
    if (index >= 0) {
        RemoveAt(index);
    }
}

void CTaskPanelItems::RemoveAt(int index) {
    if (index < 0 || index >= GetCount()) {
        return;
    }
    EnsureLayout();
    // Room is made before anything changes, so a failure here leaves the item in the list. The
    // panel then hears of the removal while the item is still linked and listed, and only
    // afterwards are its anchor and link cut.
    m_panel->RoomToBury(1);
    CTaskPanelItem* item = m_items[static_cast<size_t>(index)].get();
    m_panel->OnItemRemoved(item);
    item->OnRemoved();
    item->Unlink();
    std::unique_ptr<CTaskPanelItem> removed = std::move(m_items[static_cast<size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    m_panel->Bury(std::move(removed));
    Reposition(true);
}

// Without reposition the layout is neither brought up to date nor redone; that is left to the
// caller.
void CTaskPanelItems::Clear(bool reposition) {
    if (reposition) {
        EnsureLayout();
    }
    // Room for the items and, for groups, theirs: nothing may fail once they start leaving.
    std::size_t leaving = m_items.size();
    for (const auto& item : m_items) {
        if (item->IsGroup()) {
            leaving += static_cast<std::size_t>(static_cast<const CTaskPanelGroup*>(item.get())->GetItemCount());
        }
    }
    m_panel->RoomToBury(leaving);
    for (const auto& item : m_items) {
        m_panel->OnItemRemoved(item.get());
        item->OnRemoved();
        item->Unlink();
    }
    // The list is emptied before the first Bury, so it no longer holds any of the items being
    // handed over. The explicit clear is there because a moved-from vector has no guaranteed
    // content.
    std::vector<std::unique_ptr<CTaskPanelItem>> removed = std::move(m_items);
    m_items.clear();
    for (auto& item : removed) {
        m_panel->Bury(std::move(item));
    }
    if (reposition) {
        Reposition(true);
    }
}

// direction is a step, not just a sign, and index itself is not tested. From 1 with step 3 the
// candidates are 4, 7, 10 and so on until one is visible or the list ends, which gives -1.
// Starting at -1 or at GetCount() therefore covers the whole list for steps of 1 and -1. A step of
// 0 would never end on a hidden item, hence the early return.
int CTaskPanelItems::GetNextVisibleIndex(int index, int direction) const noexcept {
    if (direction == 0) {
        return -1;
    }
    for (int i = index + direction;; i += direction) {
        const CTaskPanelItem* item = GetAt(i);
        if (item == nullptr) {
            return -1;
        }
        if (item->IsVisible()) {
            return i;
        }
    }
}

CTaskPanelItem* CTaskPanelItems::GetFirstVisibleItem() const noexcept { return GetAt(GetNextVisibleIndex(-1, 1)); }

CTaskPanelItem* CTaskPanelItems::GetLastVisibleItem() const noexcept {
    return GetAt(GetNextVisibleIndex(GetCount(), -1));
}

// A removed group's list reaches no panel any more.
bool CTaskPanelItems::ReachesPanel() const noexcept { return m_owner == nullptr || m_owner->IsLinked(); }

void CTaskPanelItems::Reposition(bool recalcOnly) const {
    if (ReachesPanel()) {
        m_panel->Reposition(recalcOnly);
    }
}

void CTaskPanelItems::RepositionGrown() const {
    if (ReachesPanel()) {
        m_panel->RepositionGrown(m_owner);
    }
}

void CTaskPanelItems::EnsureLayout() const {
    if (ReachesPanel()) {
        m_panel->EnsureLayout();
    }
}

}  // namespace quill::taskpanel
