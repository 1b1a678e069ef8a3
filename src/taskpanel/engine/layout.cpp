#include <cstdlib>

#include "taskpanel/engine/measure.h"
#include "taskpanel/engine/model.h"
#include "taskpanel/engine/paint_manager.h"
#include "taskpanel/engine/panel.h"

namespace quill::taskpanel {
namespace {

std::optional<LOGFONTW> OwnerFont(void* context) { return static_cast<TaskPanelOwner*>(context)->GetItemFont(); }

}  // namespace

CRect CTaskPanel::GetClientRect() {
    m_panelRect = m_owner ? m_owner->GetHostRect() : CRect();
    return m_panelRect;
}

void CTaskPanel::Reposition(bool recalcOnly) {
    if (m_owner == nullptr) {
        return;
    }
    if (m_lockCount > 0) {
        m_changedInLock = true;
        return;
    }
    LayOut(recalcOnly);
}

// Why a growing change may wait. A pass ends with the scroll rule: the bar hides and its
// position goes to 0 when the content is shorter than the panel; otherwise the position is
// held within the bar's limit (content - page + 1), and a bar shown anew starts at 0.
// While every change since the last pass only adds height, the content heights of the
// states in between never fall below the one of the last pass, and each is at most the
// final one: a state that would hide the bar lies before every state that shows it, so
// the reset can only happen where the position is 0 already, and the limits rise, so the
// clamp leaves the position as it was. The bar's width only comes (never goes) on the way,
// and a narrower panel makes nothing shorter. One pass at the first read therefore answers
// what a pass after every change would have. This holds while every length that a new
// group or item adds is not negative, which GrowthAddsHeight checks.
void CTaskPanel::RepositionGrown(const CTaskPanelGroup* group) {
    if (m_owner == nullptr) {
        return;
    }
    if (!GrowthAddsHeight(group) || m_inLayout) {
        Reposition(true);
        return;
    }
    if (m_lockCount == 0) {
        m_layoutDue = true;
    }
}

bool CTaskPanel::GrowthAddsHeight(const CTaskPanelGroup* group) const {
    if (group != nullptr && group->GetItemIconSize().cy < 0) {
        return false;
    }
    return m_owner->GetGroupSpace() >= 0 && m_owner->GetCaptionHeight() >= 0 && m_owner->GetItemSpace() >= 0 &&
           m_owner->GetItemHeight() >= 0;
}

void CTaskPanel::EnsureLayout() {
    if (m_layoutDue && !m_inLayout && m_owner != nullptr) {
        LayOut(true);
    }
}

// A request that arrives while the groups are being placed (the owner's scroll bar may
// answer with one) makes one more round of the same kind.
void CTaskPanel::LayOut(bool recalcOnly) {
    if (m_inLayout) {
        m_layoutDue = true;
        return;
    }
    struct Running {
        bool& flag;
        explicit Running(bool& f) noexcept : flag(f) { flag = true; }
        ~Running() { flag = false; }
        Running(const Running&) = delete;
        Running& operator=(const Running&) = delete;
    } running(m_inLayout);
    for (int round = 0; round < 3; ++round) {
        m_layoutDue = false;
        PlaceGroups(recalcOnly);
        if (!m_owner->OnLayoutChanged() && !m_layoutDue) {
            break;
        }
    }
    m_layoutDue = false;
}

// The groups are placed below one another, scrolled by the scroll bar's position and
// narrowed by its width whatever the pass; the item rectangles are relative to the top of
// their group's client area. recalcOnly lets groups whose place changed animate there.
void CTaskPanel::PlaceGroups(bool recalcOnly) {
    CRect rc = GetClientRect();
    rc.right = SubLong(rc.right, m_owner->GetScrollBarWidth());
    rc.top = SubLong(rc.top, m_owner->GetScrollBarPos());
    const CRect margins = m_owner->GetPanelMargins();
    const int space = m_owner->GetGroupSpace();
    rc.left = AddLong(rc.left, margins.left);
    rc.right = SubLong(rc.right, margins.right);

    TextMeasurer measurer(&OwnerFont, m_owner);
    const CRect itemArea(rc.left, 0, rc.right, rc.Height());
    for (int i = 0; i < m_groups.GetCount(); ++i) {
        CTaskPanelGroup* group = m_groups.GetAt(i);
        if (group->IsVisible()) {
            group->OnCalcClientHeight(measurer, itemArea);
        }
    }
    LONG y = AddLong(rc.top, margins.top);
    bool first = true;
    for (int i = 0; i < m_groups.GetCount(); ++i) {
        CTaskPanelGroup* group = m_groups.GetAt(i);
        if (!group->IsVisible()) {
            group->OnAnimate(0);
            continue;
        }
        if (!first) {
            y = AddLong(y, space);
        }
        first = false;
        y = group->OnReposition(CRect(rc.left, y, rc.right, y), recalcOnly).bottom;
    }
    m_clientHeight = AddLong(y, margins.bottom);
    m_contentTop = rc.top;
    m_animationStep = 10;
    if (!m_animation) {
        AnimateGroups(false);
    }
}

void CTaskPanel::SetMargins(int left, int top, int right, int bottom, int middle) {
    EnsureLayout();
    m_margins = CRect(left, top, right, bottom);
    m_groupSpacing = middle;
    Reposition(true);
}

bool CTaskPanel::IsDirty() {
    EnsureLayout();
    for (int i = 0; i < m_groups.GetCount(); ++i) {
        if (m_groups.GetAt(i)->IsDirty()) {
            return true;
        }
    }
    return false;
}

bool CTaskPanel::AnimateGroups(bool checkDirty) {
    EnsureLayout();
    bool stepped = false;
    for (int i = 0; i < m_groups.GetCount(); ++i) {
        CTaskPanelGroup* group = m_groups.GetAt(i);
        if (!checkDirty || group->IsDirty()) {
            group->OnAnimate(m_animationStep);
            stepped = true;
        }
    }
    return stepped;
}

// --- one group ---

void CTaskPanelGroup::OnCalcClientHeight(TextMeasurer& measurer, const CRect& rc) {
    m_itemsPerRow = 1;
    int bottom;
    if (GetItemLayout() == kLayoutIconGrid) {
        bottom = LayOutIconGrid(measurer, rc);
    } else if (GetPanel()->IsMultiColumn()) {
        bottom = LayOutColumns(measurer, rc);
    } else {
        bottom = LayOutSingleColumn(measurer, rc);
    }
    bottom = std::max<LONG>(bottom, AddLong(rc.top, GetMinimumClientHeight()));
    m_clientHeight = SubLong(bottom, rc.top);
    m_captionHeight = GetPanel()->GetOwner()->GetCaptionHeight();
}

// Cells of the icon size, row by row; a width of 0 or less gives one column.
int CTaskPanelGroup::LayOutIconGrid(TextMeasurer& measurer, const CRect& area) {
    const CSize icon = GetItemIconSize();
    const int columns = icon.cx > 0 ? std::max(1, static_cast<int>(area.Width() / icon.cx)) : 1;
    int column = 0;
    int row = 0;
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CTaskPanelGroupItem* item = m_items.GetAt(i);
        if (!item->IsVisible()) {
            continue;
        }
        if (column == columns) {
            column = 0;
            ++row;
        }
        const CPoint cell(SaturatedLong(area.left + static_cast<long long>(column) * icon.cx),
                          SaturatedLong(area.top + static_cast<long long>(row) * icon.cy));
        item->OnReposition(CRect(cell, icon), measurer);
        ++column;
    }
    m_itemsPerRow = columns;
    SetOffsetItem(m_offsetItem, true);
    return SaturatedLong(area.top + static_cast<long long>(icon.cy) * (row + 1));
}

int CTaskPanelGroup::LayOutColumns(TextMeasurer& measurer, CRect area) {
    const int width = GetPanel()->GetColumnWidth();
    const int columns = width > 0 ? std::max(1, static_cast<int>(area.Width() / width)) : 1;
    const int cellWidth = width > 0 ? width : area.Width();
    int rowHeight = 0;
    int column = 0;
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CTaskPanelGroupItem* item = m_items.GetAt(i);
        if (!item->IsVisible()) {
            continue;
        }
        if (column == columns) {
            area.top = AddLong(area.top, rowHeight);
            rowHeight = 0;
            column = 0;
        }
        const CRect cell(SaturatedLong(area.left + static_cast<long long>(column) * cellWidth), area.top,
                         SaturatedLong(area.left + static_cast<long long>(column + 1) * cellWidth), area.bottom);
        rowHeight = std::max(rowHeight, static_cast<int>(item->OnReposition(cell, measurer).Height()));
        ++column;
    }
    m_itemsPerRow = columns;
    return AddLong(area.top, rowHeight);
}

// The item space also follows the last item.
int CTaskPanelGroup::LayOutSingleColumn(TextMeasurer& measurer, CRect area) {
    const int space = GetPanel()->GetOwner()->GetItemSpace();
    for (int i = 0; i < m_items.GetCount(); ++i) {
        CTaskPanelGroupItem* item = m_items.GetAt(i);
        if (item->IsVisible()) {
            area.top = AddLong(item->OnReposition(area, measurer).bottom, space);
        }
    }
    return area.top;
}

CRect CTaskPanelGroup::OnReposition(const CRect& rc, bool recalcOnly) {
    SetOffsetItem(0, false);
    m_targetRect = rc;
    m_targetRect.bottom =
        SaturatedLong(static_cast<long long>(m_targetRect.top) + m_captionHeight + (IsExpanded() ? m_clientHeight : 0));
    m_currentRect.left = m_targetRect.left;
    m_currentRect.right = m_targetRect.right;
    if (!recalcOnly || !GetPanel()->GetAnimation() || !IsDirty()) {
        OnAnimate(0);
    }
    return m_targetRect;
}

namespace {

LONG StepTowards(LONG current, LONG target, int step) noexcept {
    if (current == target) {
        return current;
    }
    const long long distance = std::llabs(static_cast<long long>(current) - target);
    const long long move = std::max(1LL, distance / step);
    return SaturatedLong(current < target ? current + move : current - move);
}

}  // namespace

void CTaskPanelGroup::OnAnimate(int step) {
    if (step < 1) {
        m_currentRect = m_targetRect;
    } else {
        m_currentRect.top = StepTowards(m_currentRect.top, m_targetRect.top, step);
        m_currentRect.bottom = StepTowards(m_currentRect.bottom, m_targetRect.bottom, step);
    }
    if (!IsDirty() && m_expanding) {
        m_expanding = false;
        GetPanel()->NotifyOwner(7, this);
    }
}

bool CTaskPanelGroup::IsDirty() const noexcept { return IsVisible() && !(m_currentRect == m_targetRect); }

void CTaskPanelGroup::SetOffsetItem(int index, bool update) {
    if (m_itemsPerRow > 0) {
        index -= index % m_itemsPerRow;
    }
    index = std::max(0, std::min(index, GetItemCount() - 1));
    if (index != m_offsetItem) {
        m_offsetItem = index;
        if (update) {
            OnAnimate(0);
        }
    }
}

int CTaskPanelGroup::GetOffsetItem() const noexcept {
    if (m_offsetItem == 0 || m_offsetItem >= GetItemCount()) {
        return 0;
    }
    if (m_items.GetAt(m_offsetItem)->IsVisible()) {
        return m_offsetItem;
    }
    int index = m_items.GetNextVisibleIndex(m_offsetItem, 1);
    if (index < 0) {
        index = m_items.GetNextVisibleIndex(m_offsetItem, -1);
    }
    return std::max(index, 0);
}

// --- one group item ---

CRect CTaskPanelGroupItem::OnReposition(const CRect& rc, TextMeasurer& measurer) {
    const CTaskPanelGroup* group = GetItemGroup();
    if (group == nullptr) {
        return {};
    }
    if (group->GetItemLayout() == kLayoutIconGrid) {
        m_itemRect = rc;
    } else if (!(m_size == CSize()) || GetType() == kTypeControl) {
        m_itemRect = CRect(rc.TopLeft(), m_size);
    } else {
        m_itemRect = GetPanel()->GetPaintManager()->CalcItemRect(&measurer, nullptr, *this, rc, false);
    }
    return m_itemRect;
}

}  // namespace quill::taskpanel
