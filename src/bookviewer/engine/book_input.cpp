/*
 * Turns mouse messages into text selection and page-turn requests. A press records its page and
 * point, each move with the left button held rebuilds both pages' selections from that press, and
 * a release where the press was asks for a turn. Selected lines are kept per page, so the text of
 * a spread is the left page's followed by the right's.
 */
#include <algorithm>

#include "bookviewer/engine/book_engine.h"

namespace quill::bookviewer {

// Lines wholly inside the band between the press and the current point are selected whole;
// the lines under either point from or to the character there.
void CBookPage::OnDragSelect(POINT point) {
    const int downPage = m_engine.GetMouseDownPage();
    const bool inside = m_textRect.PtInRect(point);
    // The press is stored as 1 for the left or single page, 0 for the right and -1 for neither.
    const bool pressedHere = (m_kind == BOOKPAGE_RIGHT) ? downPage == 0 : downPage == 1;
    if (!inside && !pressedHere) {
        return;
    }
    POINT p{point.x - m_textRect.left, point.y - m_textRect.top};
    const POINT press = m_engine.GetMouseDownPoint();
    POINT d{press.x - m_textRect.left, press.y - m_textRect.top};
    const int height = m_textRect.Height();
    int top = 0;
    int bottom = 0;
    if (inside && m_kind == BOOKPAGE_RIGHT && downPage == 1) {
        // The band test is strict, so -1 lets in a line whose top is 0.
        top = -1;
        bottom = p.y;
        if (d.y > p.y) {
            d = POINT{0, p.y};
        }
    } else if (inside && m_kind != BOOKPAGE_RIGHT && downPage == 0) {
        top = p.y;
        bottom = height;
    } else if (inside) {
        top = std::min(d.y, p.y);
        bottom = std::max(d.y, p.y);
    } else if (m_kind != BOOKPAGE_RIGHT) {
        p.y = d.y;
        top = d.y;
        bottom = height;
    } else {
        p = POINT{0, d.y};
        top = -1;
        bottom = d.y;
    }
    ClearSelection();
    for (CTextLine* line : m_lines) {
        const CRect& rect = line->Rect();
        // With a press at y 30 and the pointer at 70, a line from 40 to 60 is taken whole; one
        // from 20 to 40 is left to the hit tests.
        if (rect.top > top && rect.bottom < bottom) {
            line->SetSelected(true);
            line->SelectAll();
            m_selected.push_back(line);
        } else if (line->HitTest(d) || line->HitTest(p)) {
            line->SetSelected(true);
            m_selected.push_back(line);
            line->SelectRange(d, p);
        }
    }
    if (!m_selected.empty()) {
        m_owner.Redraw();
    }
}

void CBookViewerCtrl::ClearSelection() {
    // Both calls run before the test: a short-circuit would leave the right page selected.
    const bool left = m_left.ClearSelection();
    const bool right = m_right.ClearSelection();
    if (left || right) {
        m_owner.Redraw();
    }
}

std::wstring CBookViewerCtrl::GetSelectedText() const {
    if (IsBusy()) {
        return {};
    }
    return m_left.GetSelectedText() + m_right.GetSelectedText();
}

// Mouse input waits while a layout runs: the pages are empty then.
void CBookViewerCtrl::OnLButtonDown(UINT, POINT point) {
    if (m_mode == BOOK_IMAGEPAGE || IsBusy()) {
        return;
    }
    ClearSelection();
    if (m_left.OnLButtonDown(point)) {
        m_downPage = 1;
    } else if (m_mode != BOOK_SINGLEPAGE && m_right.OnLButtonDown(point)) {
        m_downPage = 0;
    } else {
        m_downPage = -1;
    }
    m_downPoint = point;
}

// A click on a page is reported; the host decides whether to turn it.
void CBookViewerCtrl::OnLButtonUp(UINT, POINT point) {
    if (IsBusy() || m_mode == BOOK_SINGLEPAGE) {
        return;
    }
    const bool image = m_mode == BOOK_IMAGEPAGE;
    // Image Page ignores presses, so there is no fresh point to compare with.
    const bool atPress = image || (point.x == m_downPoint.x && point.y == m_downPoint.y);
    if ((!image && m_left.HitTestLine(point)) || m_left.GetPageRect().PtInRect(point)) {
        if (atPress) {
            SendTurnPage(1);
        }
    } else if ((!image && m_right.HitTestLine(point)) || m_right.GetPageRect().PtInRect(point)) {
        if (atPress) {
            SendTurnPage(0);
        }
    }
}

bool CBookViewerCtrl::OnMouseMove(UINT flags, POINT point) {
    if (m_mode == BOOK_IMAGEPAGE || IsBusy()) {
        return false;
    }
    if ((flags & MK_LBUTTON) == 0) {
        return true;
    }
    // Both pages get the move, as a drag may cross the spine.
    m_left.OnDragSelect(point);
    if (m_mode != BOOK_SINGLEPAGE) {
        m_right.OnDragSelect(point);
    }
    return true;
}

}  // namespace quill::bookviewer
