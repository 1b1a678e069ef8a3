#include <windows.h>

#include <algorithm>

#include "taskpanel/engine/icon_blend.h"
#include "taskpanel/engine/panel.h"

namespace quill::taskpanel {
namespace {

// What the skin draws into is held within 2^24 of the origin: an application may place an
// item anywhere in the 32-bit range, and a host's drawing adds to these sides.
constexpr LONG kDrawLimit = 0x1000000;
CRect Drawable(const CRect& r) noexcept {
    const auto hold = [](LONG v) { return std::clamp<LONG>(v, -kDrawLimit, kDrawLimit); };
    return {hold(r.left), hold(r.top), hold(r.right), hold(r.bottom)};
}

}  // namespace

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
    const CRect rc = Drawable(group.GetTargetCaptionRect());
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
        BlendIcon(canvas, icon, CRect(position, CSize(info.bmWidth, info.bmHeight)));
    }
}

void CTaskPanel::DrawClient(Canvas& canvas, const CTaskPanelGroup& group) {
    const CRect rc = group.GetTargetClientRect();
    if (rc.IsRectEmpty()) {
        return;
    }
    CRect fill = rc;
    if (group.IsExpanding() && group.GetClientHeight() != rc.Height()) {
        fill.bottom = AddLong(fill.top, group.GetClientHeight());
    }
    m_owner->DrawGroupClient(canvas, Drawable(fill));
    const CTaskPanelGroupItems& items = group.GetItems();
    for (int i = 0; i < items.GetCount(); ++i) {
        const CTaskPanelGroupItem& item = *items.GetAt(i);
        if (item.IsVisible() && item.GetItemRect().Offset(0, rc.top).Intersects(m_panelRect)) {
            DrawItem(canvas, group, item);
        }
    }
}

void CTaskPanel::DrawItem(Canvas& canvas, const CTaskPanelGroup& group, const CTaskPanelGroupItem& item) {
    const CRect r = Drawable(item.GetItemRect().Offset(0, group.GetTargetClientRect().top));
    m_owner->DrawItemImage(canvas, r, item.GetItemState());
    m_owner->DrawItemText(canvas, r, item.GetCaption(), item.GetItemState());
    CRect icon = r;
    m_owner->DrawItemIcon(canvas, icon, item.GetIcon());
}

}  // namespace quill::taskpanel
