#include <windows.h>

#include "taskpanel/engine/panel.h"

namespace quill::taskpanel {
// The background, then group by group: caption image, text, expand icon, caption icon, the
// client fill and the items. Later drawing covers earlier drawing. What lies wholly outside
// the panel, scrolled away, is passed over.
void CTaskPanel::Draw(Canvas& canvas) {
    if (m_owner == nullptr) {
        return;
    }
    EnsureLayout();
    const CRect rc = GetClientRect();
    m_owner->DrawBackground(canvas, rc, 0);
    for (int i = 0; i < m_groups.GetCount(); ++i) {
        const CTaskPanelGroup& group = *m_groups.GetAt(i);
        if (group.IsVisible() && group.GetTargetRect().Intersects(rc)) {
            DrawGroup(canvas, group);
        }
    }
}

void CTaskPanel::DrawGroup(Canvas& canvas, const CTaskPanelGroup& group) {
    DrawCaption(canvas, group);
    DrawClient(canvas, group);
}

void CTaskPanel::DrawCaption(Canvas& canvas, const CTaskPanelGroup& group) {
    const CRect rc = group.GetTargetCaptionRect();
    if (rc.IsRectEmpty()) {
        return;
    }
    m_owner->DrawCaptionImage(canvas, rc, group.GetItemState());
    m_owner->DrawCaptionText(canvas, rc, group.GetCaption(), group.GetItemState());
    // The expand icon's rectangle is worked out in place: it gets a copy.
    CRect expandIcon = rc;
    m_owner->DrawExpandIcon(canvas, expandIcon, group.IsExpanded() ? 0 : 1);
    if (HBITMAP icon = group.GetCaptionIcon()) {
        BITMAP info{};
        ::GetObjectW(icon, sizeof(info), &info);
        const CPoint position = rc.TopLeft() + m_owner->GetCaptionIconOffset();
        canvas.Bitmap(icon, CRect(position, CSize(info.bmWidth, info.bmHeight)), CPoint(0, 0), true);
    }
}

void CTaskPanel::DrawClient(Canvas& canvas, const CTaskPanelGroup& group) {
    const CRect rc = group.GetTargetClientRect();
    if (rc.IsRectEmpty()) {
        return;
    }
    CRect fill = rc;
    if (group.IsExpanding() && group.GetClientHeight() != rc.Height()) {
        fill.bottom = fill.top + group.GetClientHeight();
    }
    m_owner->DrawGroupClient(canvas, fill);
    const CTaskPanelGroupItems& items = group.GetItems();
    for (int i = 0; i < items.GetCount(); ++i) {
        const CTaskPanelGroupItem& item = *items.GetAt(i);
        if (item.IsVisible() && item.GetItemRect().Offset(0, rc.top).Intersects(m_panelRect)) {
            DrawItem(canvas, group, item);
        }
    }
}

void CTaskPanel::DrawItem(Canvas& canvas, const CTaskPanelGroup& group, const CTaskPanelGroupItem& item) {
    const CRect r = item.GetItemRect().Offset(0, group.GetTargetClientRect().top);
    m_owner->DrawItemImage(canvas, r, item.GetItemState());
    m_owner->DrawItemText(canvas, r, item.GetCaption(), item.GetItemState());
    CRect icon = r;
    m_owner->DrawItemIcon(canvas, icon, item.GetIcon());
}

}  // namespace quill::taskpanel
