#include <algorithm>

#include "bookviewer/com/book_viewer.h"

namespace quill::bookviewer {
namespace {

constexpr int kWheelLines = 5;

}  // namespace

// Once: the add-in named by "ScrollBarName", if it is a scroll bar, docked at the right.
void CTLXBookViewer::AttachScrollBar() {
    if (m_scrollBar || Destroyed()) {
        return;
    }
    frame::ScrollBarLink link;
    link.find = frame::ScrollBarLink::Find::ByCaption;
    link.caption = m_props.scrollBarName.Value();
    link.hide = true;
    m_scrollBar = frame::AttachScrollBar(MainPtr(), Glue(), link);
}

// The bar follows the line shown, and its page the lines a page holds, also when only the
// height changed. A running layout updates it when it ends.
void CTLXBookViewer::UpdateScrollBar() {
    if (!m_scrollBar || !m_engine || m_engine->IsBusy() || ControlRect().IsRectEmpty()) {
        return;
    }
    const int total = m_engine->GetTotalLines();
    const int page = m_engine->GetPageCapacity();
    if (total != m_scrollTotal || page != m_scrollPage) {
        m_scrollTotal = total;
        m_scrollPage = page;
        frame::ShowScrollRange(m_scrollBar.Get(), total, page);
    }
    int result = 0;
    m_scrollBar->SetPos(m_engine->GetFirstLineIndex(), VARIANT_TRUE, &result);
}

void CTLXBookViewer::OnMouseWheel(int delta) {
    if (!m_scrollBar || !m_engine || m_engine->GetViewMode() != BOOK_SINGLEPAGE || m_engine->IsBusy()) {
        return;
    }
    int pos = frame::ScrollPos(m_scrollBar.Get());
    int low = 0;
    int high = 0;
    m_scrollBar->GetRange(&low, &high);
    pos = delta < 1 ? std::min(pos + kWheelLines, high) : std::max(pos - kWheelLines, 0);
    int result = 0;
    m_scrollBar->SetPos(pos, VARIANT_TRUE, &result);
    m_engine->ScrollToLine(pos);
}

// The completion comes from the message loop, not through a COM call: the control keeps
// itself alive while the scroll bar hears of it. The bar has its range before the host is
// asked to draw the new layout.
void CTLXBookViewer::OnLayoutDone(BookViewMode mode) {
    const ComPtr<ITLXBookViewer> alive(MainPtr());
    if (mode == BOOK_SINGLEPAGE) {
        AttachScrollBar();
        UpdateScrollBar();
    }
    Redraw();
}

}  // namespace quill::bookviewer
