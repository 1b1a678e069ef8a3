/*
 * Turns the window's mouse messages into hot, pressed and focused items, opens and closes groups,
 * and finds the next item that can take the focus. A message goes from DispatchMouseMessage to a
 * handler, which asks HitTestItem for the item under the point; that finds the group first and
 * then looks among the group's items. The handlers share m_hot, m_pressed and m_focused: a
 * button-down sets the pressed item and may move the focus, and a button-up acts only if it finds
 * the pressed item again. Item pointers pass through Linked before they are stored.
 */
#include "taskpanel/engine/panel.h"

namespace quill::taskpanel {

// The point's coordinates are unsigned 16-bit values.
// Any mouse message of the window brings the layout, and with it the owner's scroll bar, up
// to date first: the host hands the message on to the bar afterwards.
LRESULT CTaskPanel::DispatchMouseMessage(UINT message, WPARAM, LPARAM lParam) {
    const Busy busy(*this);
    EnsureLayout();
    // An lParam of 0x00280064 gives x = 100 from the low word and y = 40 from the high word.
    const POINT point{static_cast<LONG>(lParam & 0xFFFF), static_cast<LONG>((lParam >> 16) & 0xFFFF)};
    if (!GetClientRect().PtInRect(point)) {
        return 0;
    }
    switch (message) {
        case WM_MOUSEMOVE:
            OnMouseMove(point);
            break;
        case WM_LBUTTONDOWN:
            OnLButtonDown(point);
            break;
        case WM_LBUTTONUP:
            OnLButtonUp(point);
            break;
        default:
            break;
    }
    return 0;
}

void CTaskPanel::OnMouseMove(POINT point) { SetHotItem(HitTestItem(point, false)); }

// Null, as from an empty spot, clears the hot item. An item in kStateFocus keeps that state when
// it becomes hot or stops being so; only m_hot changes. The early return keeps moves within one
// item from redrawing and notifying each time.
void CTaskPanel::SetHotItem(CTaskPanelItem* item) {
    item = Linked(item);
    if (item == m_hot) {
        return;
    }
    if (m_hot != nullptr && m_hot->GetItemState() != kStateFocus) {
        m_hot->SetItemState(kStateNormal);
    }
    m_hot = item;
    if (m_hot != nullptr && m_hot->GetItemState() != kStateFocus) {
        m_hot->SetItemState(kStateHot);
    }
    if (m_owner != nullptr) {
        m_owner->Redraw();
    }
    NotifyOwner(11, nullptr);
}

void CTaskPanel::OnLButtonDown(POINT point) {
    CTaskPanelItem* item = HitTestItem(point, false);
    if (item == nullptr) {
        return;
    }
    item->SetItemState(kStatePress);
    // Must follow the press state: for a link it replaces kStatePress with kStateFocus, while for
    // a group it returns at once and the pressed state stays. It may also notify the owner, so
    // item goes through Linked again before it is kept as the pressed one.
    SetFocusedItem(item, 0);
    m_pressed = Linked(item);
    m_mouseDown = point;
    if (m_owner != nullptr) {
        m_owner->Redraw();
    }
}

// A click needs the button to go down and up over the same item, which is hot. Neither the
// enabled nor the expandable flags are asked.
void CTaskPanel::OnLButtonUp(POINT point) {
    CTaskPanelItem* hit = HitTestItem(point, false);
    CTaskPanelItem* pressed = m_pressed;
    if (pressed == nullptr) {
        return;
    }
    // Cleared before anything is done, so a button-up uses up the press even over another item,
    // and code reached from SetExpanded or OnClick no longer finds it.
    m_pressed = nullptr;
    if (hit != pressed) {
        return;
    }
    if (pressed == m_hot) {
        if (pressed->IsGroup()) {
            auto* group = static_cast<CTaskPanelGroup*>(pressed);
            group->SetExpanded(!group->IsExpanded());
            if (m_owner != nullptr) {
                m_owner->ResizeHost();
            }
        } else {
            OnClick(pressed);
        }
    }
    if (m_owner != nullptr) {
        m_owner->Redraw();
    }
}

void CTaskPanel::OnClick(CTaskPanelItem* item) {
    const Busy busy(*this);
    if (m_owner != nullptr) {
        m_owner->SendHostMessage(33360, static_cast<WPARAM>(item->GetID()), m_owner->GetCtrlID(), true);
    }
}

// Null clears the focus; a group is refused and the focus stays where it was. Focusing the focused
// item again only restores its state, which a press may have overwritten. Otherwise the old item
// returns to normal, the new one is brought into view, and the owner is notified last, when
// m_focused is already set.
void CTaskPanel::SetFocusedItem(CTaskPanelItem* item, int drawFocusRect) {
    const Busy busy(*this);
    // Zero leaves m_showFocusRect as it is, so a mouse press, which passes 0, does not turn it on.
    if (drawFocusRect != 0) {
        m_showFocusRect = m_acceptFocusRect;
    }
    item = Linked(item);
    if (item != nullptr && item->IsGroup()) {
        return;
    }
    if (item != nullptr && item == m_focused) {
        item->SetItemState(kStateFocus);
        return;
    }
    if (item != nullptr && m_selectOnFocus && item->GetType() == kTypeLink && !m_singleSelection) {
        if (CTaskPanelGroup* group = item->GetItemGroup()) {
            group->SetSelectedItem(static_cast<CTaskPanelGroupItem*>(item));
        }
    }
    if (m_focused != nullptr) {
        m_focused->SetItemState(kStateNormal);
    }
    m_focused = item;
    if (item != nullptr) {
        item->SetItemState(kStateFocus);
        EnsureVisible(item);
    }
    if (m_owner != nullptr) {
        m_owner->Redraw();
    }
    NotifyOwner(9, nullptr);
}

// The panel does not scroll by itself: only a collapsed group is opened.
void CTaskPanel::EnsureVisible(CTaskPanelItem* item) {
    const Busy busy(*this);
    item = Linked(item);
    if (item == nullptr || !item->IsVisible()) {
        return;
    }
    CTaskPanelGroup* group = item->GetItemGroup();
    if (group != nullptr && !item->IsGroup() && !group->IsExpanded()) {
        group->SetExpanded(true);
    }
}

// Notification 6 comes first, and an answer of -1 leaves flag and layout alone. Opening adds
// height, so its pass may wait in RepositionGrown. Closing takes height away, so EnsureLayout has
// to finish a waiting pass while the group still counts as open.
void CTaskPanel::ExpandGroup(CTaskPanelGroup* group, bool expanded) {
    const Busy busy(*this);
    if (NotifyOwner(6, group) == -1) {
        return;
    }
    if (expanded) {
        group->SetExpandedFlags(true);
        RepositionGrown(group);
        return;
    }
    EnsureLayout();
    group->SetExpandedFlags(false);
    Reposition(true);
}

bool CTaskPanel::IsGroupExpanded(const CTaskPanelGroup* group) const noexcept {
    return group != nullptr && group->GetExpandedFlag();
}

// onCaption may be null and is written only on a hit. The target rectangles are tested, so during
// an animation a group answers at the place it is moving to.
CTaskPanelGroup* CTaskPanel::HitTestGroup(POINT point, bool* onCaption) {
    EnsureLayout();
    point.y += GetScrollOffset();
    for (int i = 0; i < m_groups.GetCount(); ++i) {
        CTaskPanelGroup* group = m_groups.GetAt(i);
        if (!group->IsVisible()) {
            continue;
        }
        if (group->GetTargetClientRect().PtInRect(point)) {
            if (onCaption != nullptr) {
                *onCaption = false;
            }
            return group;
        }
        if (group->IsCaptionVisible() && group->GetTargetCaptionRect().PtInRect(point)) {
            if (onCaption != nullptr) {
                *onCaption = true;
            }
            return group;
        }
    }
    return nullptr;
}

// A caption hit returns the group itself. In the client area the item under the point wins; where
// there is none, clientAvail decides between the group and null.
CTaskPanelItem* CTaskPanel::HitTestItem(POINT point, bool clientAvail) {
    bool onCaption = false;
    CTaskPanelGroup* group = HitTestGroup(point, &onCaption);
    if (group == nullptr) {
        return nullptr;
    }
    if (onCaption) {
        return group;
    }
    if (CTaskPanelGroupItem* item = group->HitTest(point, nullptr)) {
        return item;
    }
    return clientAvail ? group : nullptr;
}

CTaskPanelGroupItem* CTaskPanelGroup::HitTest(POINT point, RECT* itemRect) const {
    if (!IsExpanded()) {
        return nullptr;
    }
    // Item rectangles count from the top of the client area, but only vertically. With top at 120,
    // a point at y = 150 becomes 30 and hits an item spanning 20 to 40. Right and bottom edges are
    // excluded, so adjoining items do not both match.
    const LONG top = GetTargetClientRect().top;
    const long long y = static_cast<long long>(point.y) - top;  // taken wide: the rectangles may lie anywhere
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CTaskPanelGroupItem* item = m_items.GetAt(i);
        const CRect r = item->GetItemRect();
        if (item->IsVisible() && point.x >= r.left && point.x < r.right && y >= r.top && y < r.bottom) {
            if (itemRect != nullptr) {
                *itemRect = item->GetItemRect().Offset(0, top);
            }
            return item;
        }
    }
    return nullptr;
}

CTaskPanelGroup* CTaskPanel::GetNextVisibleGroup(int index, int direction) const noexcept {
    return m_groups.GetAt(m_groups.GetNextVisibleIndex(index, direction));
}

// Walks to the next item that takes the focus; links in a collapsed group are passed over.
CTaskPanelItem* CTaskPanel::GetNextItem(CTaskPanelItem* item, int direction, bool tab, bool skipRowItems) {
    EnsureLayout();  // the rows are the layout's
    if (m_groups.GetCount() == 0) {
        return nullptr;
    }
    CTaskPanelGroup* group = nullptr;
    // The floor of 1 rules out a step of 0. With three items per row, index 4 aims at 7 forwards
    // and at 1 backwards.
    auto stepOf = [&](const CTaskPanelGroup* g) { return skipRowItems && g ? std::max(1, g->GetItemsPerRow()) : 1; };
    for (;;) {
        // Backwards, a group comes after its items: last visible item up to the first, then the
        // group, then the last item of the group before. Without a starting item the walk begins
        // in the last visible group. tab skips the remaining items and goes straight to the group.
        if (direction < 1) {
            if (item == nullptr && group == nullptr) {
                group = GetNextVisibleGroup(m_groups.GetCount(), -1);
                item = group ? group->GetItems().GetLastVisibleItem() : nullptr;
            } else if (item == nullptr || !item->IsGroup()) {
                if (item != nullptr) {
                    group = item->GetItemGroup();
                    item = (tab || !group) ? nullptr : group->GetNextVisibleItem(item->GetIndex(), -stepOf(group));
                }
            } else {
                group = GetNextVisibleGroup(item->GetIndex(), -1);
                item = group ? group->GetItems().GetLastVisibleItem() : nullptr;
            }
            if (item == nullptr) {
                item = group;
            }
        } else {
            // Forwards, a group comes before its items, and the next visible group follows once
            // they run out. Without a starting item the search begins at -1, ahead of the first
            // group.
            if (item != nullptr && !item->IsGroup()) {
                group = item->GetItemGroup();
                item = (tab || !group) ? nullptr : group->GetNextVisibleItem(item->GetIndex(), stepOf(group));
            } else if (item != nullptr) {
                group = static_cast<CTaskPanelGroup*>(item);
                item = group->GetItems().GetFirstVisibleItem();
            }
            if (item == nullptr) {
                item = GetNextVisibleGroup(group ? group->GetIndex() : -1, 1);
            }
        }
        // Past either end the walk stops with null; it does not wrap round.
        if (item == nullptr) {
            return nullptr;
        }
        const bool hiddenLink = item->GetType() == kTypeLink && group != nullptr && !group->IsExpanded();
        if (item->IsAcceptFocus() && !hiddenLink) {
            return item;
        }
    }
}

}  // namespace quill::taskpanel
