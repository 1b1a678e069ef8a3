/*
 * Sets up and tears down the task panel, adds groups to it and takes the settings that affect its
 * layout. A layout setting runs the waiting pass first, then stores its value, then calls
 * Reposition, so the waiting pass still works with the old value. SetLockRedraw counts locks and
 * chooses the pass that follows the last unlock. When an item leaves, OnItemRemoved drops the
 * panel's pointers to it, while Bury hands the item itself to m_buried for a later free.
 */
#include "taskpanel/engine/panel.h"

#include <algorithm>
#include <utility>

#include <ole2.h>

#include "taskpanel/engine/paint_manager.h"

namespace quill::taskpanel {

CTaskPanel::CTaskPanel() : m_groups(this, nullptr), m_paintManager(std::make_unique<CTaskPanelPaintManager>()) {
    // Paired only when it succeeded: a thread already in another apartment keeps it.
    m_oleStarted = SUCCEEDED(::OleInitialize(nullptr));
    m_paintManager->RefreshMetrics();
    SetAnimation(0);
}

CTaskPanel::~CTaskPanel() {
    // Cleared before the groups go, so nothing that the teardown below runs can reach the owner
    // through the panel.
    m_owner = nullptr;
    m_groups.Clear(false);
    // Buried items are freed while the paint manager and OLE are still there.
    m_buried.FreeNow();
    m_paintManager.reset();
    if (m_oleStarted) {
        ::OleUninitialize();
    }
}

// The group's wrapper is made before the group joins: one that cannot be handed out is not
// added.
CTaskPanelGroup* CTaskPanel::AddGroup(int id, int image) {
    auto made = std::make_unique<CTaskPanelGroup>(this);
    made->GetGroupWrapper();
    made->SetIconIndex(image);
    return static_cast<CTaskPanelGroup*>(m_groups.Add(std::move(made), id));
}

CTaskPanelGroupItem* CTaskPanel::FindItem(int id) const noexcept {
    for (int i = 0; i < m_groups.GetCount(); ++i) {
        if (CTaskPanelGroupItem* item = m_groups.GetAt(i)->FindItem(id)) {
            return item;
        }
    }
    return nullptr;
}

// The count may go below 0; a pass runs whenever it comes back to exactly 0, at once when
// a change that is not a growth came while locked.
void CTaskPanel::SetLockRedraw(bool lock) {
    // Two locks make the count 2; the first unlock leaves 1 and returns, the second reaches 0 and
    // goes on to the layout.
    m_lockCount += lock ? 1 : -1;
    if (m_lockCount != 0) {
        return;
    }
    // The flag is reset before the pass runs, so a lock taken during the pass starts with a clear
    // one.
    const bool changed = std::exchange(m_changedInLock, false);
    if (changed) {
        Reposition(true);
    } else {
        RepositionGrown(nullptr);
    }
}

void CTaskPanel::ResetPaintManager(int) {
    // The waiting pass has to run with the old paint manager, before it is replaced.
    EnsureLayout();
    m_paintManager = std::make_unique<CTaskPanelPaintManager>();
    m_paintManager->RefreshMetrics();
    if (m_owner != nullptr) {
        Reposition(true);
    }
}

void CTaskPanel::OnItemRemoved(CTaskPanelItem* item) {
    if (m_activeGroup == item) {
        m_activeGroup = nullptr;
    }
    if (m_hot == item) {
        m_hot = nullptr;
    }
    if (m_focused == item) {
        m_focused = nullptr;
    }
    if (m_pressed == item) {
        m_pressed = nullptr;
    }
    for (TaskPanelScrollButtonState* button : {&m_scrollUp, &m_scrollDown}) {
        if (button->item == item) {
            button->item = nullptr;
        }
        if (button->group == item) {
            button->group = nullptr;
        }
    }
    NotifyOwner(10, item);
}

void CTaskPanel::RoomToBury(std::size_t count) { m_buried.Reserve<CTaskPanelItem>(count); }

void CTaskPanel::Bury(std::unique_ptr<CTaskPanelItem> item) noexcept { m_buried.Free(std::move(item)); }

// --- settings ---

void CTaskPanel::SetIconSize(CSize size) {
    EnsureLayout();
    m_itemIconSize = size;
    Reposition(true);
}

void CTaskPanel::SetGroupIconSize(CSize size) {
    EnsureLayout();
    m_groupIconSize = size;
    Reposition(true);
}

void CTaskPanel::SetSingleSelection(bool single) {
    EnsureLayout();
    m_singleSelection = single;
    Reposition(true);
}

bool CTaskPanel::IsDrawFocusRect() const noexcept { return m_showFocusRect && ::GetFocus() == m_window; }

void CTaskPanel::SetMultiColumn(bool multi) {
    EnsureLayout();
    m_multiColumn = multi;
    Reposition(true);
}

void CTaskPanel::SetColumnWidth(int width) {
    EnsureLayout();
    m_columnWidth = width;
    Reposition(true);
}

void CTaskPanel::SetItemLayout(int layout) {
    EnsureLayout();
    m_itemLayout = layout;
    Reposition(true);
}

int CTaskPanel::GetItemLayout() const noexcept {
    if (m_itemLayout != kLayoutNotSet) {
        return m_itemLayout;
    }
    // With no layout set, the panel style decides: 1 puts the layout above, any other beside.
    return m_panelStyle == 1 ? kLayoutAbove : kLayoutBeside;
}

void CTaskPanel::SetBehaviour(int behaviour) {
    EnsureLayout();
    m_behaviour = behaviour;
    Reposition(true);
}

int CTaskPanel::GetBehaviour() const noexcept {
    if (m_behaviour != 0) {
        return m_behaviour;
    }
    // A stored 0 means that the style decides: style 0 gives 1, style 2 gives 3, any other gives
    // 2.
    return m_panelStyle == 0 ? 1 : m_panelStyle == 2 ? 3 : 2;
}

void CTaskPanel::SetAnimation(int mode) {
    EnsureLayout();
    m_animationMode = mode;
    // Mode 0 is on, 1 is off, and any other value follows the Windows menu animation setting.
    if (mode == 0) {
        m_animation = true;
    } else if (mode == 1) {
        m_animation = false;
    } else {
        // Stays FALSE if the query fails, which leaves animation off.
        BOOL animate = FALSE;
        ::SystemParametersInfoW(SPI_GETMENUANIMATION, 0, &animate, 0);
        m_animation = animate != FALSE;
    }
}

}  // namespace quill::taskpanel
