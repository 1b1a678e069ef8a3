#include "taskpanel/com/task_panel.h"

#include <algorithm>

namespace quill::taskpanel {

// The first vertical scroll-bar child, docked right, 16 wide, hidden until needed.
void CTLXTaskPanel::AttachScrollBar() {
    if (m_scrollBar) {
        return;
    }
    frame::ScrollBarLink link;
    link.find = frame::ScrollBarLink::Find::FirstVerticalChild;
    link.side = TLXDock_Right;
    link.width = 16;
    link.hide = true;
    link.resizeControl = true;
    m_scrollBar = frame::AttachScrollBar(MainPtr(), Glue(), link);
}

// The panel is laid out at every size, with a scroll bar or without; the groups jump to
// their places.
void CTLXTaskPanel::OnSizeChanged() {
    if (IsDesignMode()) {
        m_engine.Reposition(true);
        return;
    }
    m_clientHeight = -1;  // the range follows the new size
    m_engine.Reposition(false);
    Redraw();
}

// After every layout pass: the scroll range follows the content's own height. Content
// shorter than the panel hides the bar and sets its position to 0, a bar shown anew starts
// at 0, and a shown bar keeps its position within its own limit (nMax - nPage + 1). The
// engine places the groups again, with the same kind of pass, when the bar's width or
// position changed on the way. The pass asks for no repaint of the panel: a change shows at
// the next one, which input, sizing and scrolling ask for after their pass, so that a caption
// click reaches the host window before its repaint.
bool CTLXTaskPanel::OnLayoutChanged() {
    if (!m_scrollBar || Destroyed() || IsDesignMode()) {
        return false;
    }
    const CRect client = ControlRect();
    if (client.Width() <= 0 || client.Height() <= 0) {
        return false;
    }
    const int content = m_engine.GetContentHeight();
    if (content == m_contentHeight && client.Height() == m_clientHeight) {
        return false;
    }
    const int width = GetScrollBarWidth();
    const int position = GetScrollBarPos();
    m_contentHeight = content;
    m_clientHeight = client.Height();
    frame::ShowScrollRange(m_scrollBar.Get(), m_contentHeight, m_clientHeight);
    const int limit = SaturatedLong(std::max(0LL, static_cast<long long>(m_contentHeight) - m_clientHeight + 1));
    if (GetScrollBarPos() > limit) {
        int ignored = 0;
        m_scrollBar->SetPos(limit, VARIANT_FALSE, &ignored);
    }
    return GetScrollBarWidth() != width || GetScrollBarPos() != position;
}

bool CTLXTaskPanel::IsScrollBarVisible() const { return frame::IsScrollBarShown(m_scrollBar.Get()); }

int CTLXTaskPanel::GetScrollBarPos() { return frame::ScrollPos(m_scrollBar.Get()); }

int CTLXTaskPanel::GetScrollLimit() const { return frame::ScrollLimit(m_scrollBar.Get()); }

int CTLXTaskPanel::GetTrackPosition(int fallback) const {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    VARIANT_BOOL done = VARIANT_FALSE;
    m_scrollBar->GetScrollInfo(&info, SIF_TRACKPOS, &done);
    return done == VARIANT_TRUE ? info.nTrackPos : fallback;
}

// Lines are ItemHeight, pages the panel's height; top and bottom move by the amount given.
// The sums are taken wide and kept within 0 and the bar's limit: the amount and the skin's
// item height may be any 32-bit value.
// A hidden bar means that the content fits: its range is the one of an earlier, taller
// content, so nothing scrolls then (the wheel would push the top groups out of reach).
void CTLXTaskPanel::OnScrollNotify(int code, int amount) {
    if (!m_scrollBar) {
        return;
    }
    m_engine.EnsureLayout();  // the bar's range is the layout's
    if (!IsScrollBarVisible()) {
        return;
    }
    const long long p = GetScrollBarPos();
    const long long line = GetItemHeight();
    const long long page = ControlRect().Height();
    const long long limit = std::max(0, GetScrollLimit());
    long long position = p;
    switch (code) {
        case SB_LINEUP:
            position = p - line;
            break;
        case SB_LINEDOWN:
            position = p + line;
            break;
        case SB_PAGEUP:
            position = p - page;
            break;
        case SB_PAGEDOWN:
            position = p + page;
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            position = GetTrackPosition(amount);
            break;
        case SB_TOP:
            position = p - amount;
            break;
        case SB_BOTTOM:
            position = p + amount;
            break;
        default:
            break;
    }
    ScrollTo(static_cast<int>(std::clamp(position, 0LL, limit)));
}

void CTLXTaskPanel::ScrollTo(int position) {
    int ignored = 0;
    m_scrollBar->SetPos(position, VARIANT_TRUE, &ignored);
    m_engine.Reposition(false);
    Redraw();
}

// One line a wheel message, whatever its delta.
void CTLXTaskPanel::OnMouseWheelScroll(int delta) {
    if (IsShown()) {
        OnScrollNotify(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    }
}

}  // namespace quill::taskpanel
