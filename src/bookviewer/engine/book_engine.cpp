#include "bookviewer/engine/book_engine.h"

#include <algorithm>
#include <cwchar>

namespace quill::bookviewer {

CBookViewerCtrl::CBookViewerCtrl(BookOwner& owner)
    : m_owner(owner), m_left(*this, owner), m_right(*this, owner), m_worker([this] { OnLayoutDone(); }) {
    m_right.SetKind(BOOKPAGE_RIGHT);
}

// The worker, declared last, is stopped and joined first.
CBookViewerCtrl::~CBookViewerCtrl() = default;

bool CBookViewerCtrl::SetText(std::wstring_view text) {
    if (!ClearParagraphs()) {
        return false;
    }
    m_paragraphs = ParseParagraphs(text.substr(0, text.find(L'\0')));
    return true;
}

// The pages, the spreads and the book frame show the old text: they go with it, also when
// no layout follows.
bool CBookViewerCtrl::ClearParagraphs() {
    if (IsBusy()) {
        return false;
    }
    m_left.Reset();
    m_left.ClearLines();
    m_right.Reset();
    m_right.ClearLines();
    m_lines.clear();
    m_entries.clear();
    m_paragraphs.clear();
    m_current = 0;
    m_firstLine = 0;
    m_place = {};
    m_frame.reset();
    m_framePending = true;
    return true;
}

void CBookViewerCtrl::SetViewMode(BookViewMode mode) {
    if (mode == m_mode) {
        return;
    }
    m_mode = mode;
    m_left.SetKind(mode == BOOK_SINGLEPAGE ? BOOKPAGE_SINGLE : BOOKPAGE_LEFT);
}

bool CBookViewerCtrl::GoToPage(int index, bool animate) {
    if (!TurnTo(index, animate)) {
        return false;
    }
    m_owner.Redraw();
    return true;
}

// GoToPage without its redraw, for a turn within a layout's end, which asks for one itself.
bool CBookViewerCtrl::TurnTo(int index, bool animate) {
    if (m_mode != BOOK_REALBOOK || m_entries.empty() || m_flip || IsBusy()) {
        return false;
    }
    index = std::clamp(index, 0, GetPageEntryCount() - 1);
    if (animate && (index == m_current + 1 || index == m_current - 1)) {
        m_flipDirection = index == m_current + 1 ? 0 : 1;
        SetFlip(true);
    } else if (!animate) {
        SetFlip(false);
    }
    m_current = index;
    FillPages(m_entries[index].first);
    return true;
}

void CBookViewerCtrl::ScrollToLine(int line) {
    if (m_mode != BOOK_SINGLEPAGE || IsBusy() || m_lines.empty()) {
        return;
    }
    line = std::clamp(line, 0, GetTotalLines() - 1);
    if (line != m_firstLine) {
        FillPages(line);
        m_owner.Redraw();
    }
}

int CBookViewerCtrl::GetPageCapacity() const noexcept {
    const int height = m_lines.empty() ? 0 : m_lines.front().line->Height();
    return height > 0 ? std::max(1, static_cast<int>(m_left.GetTextRect().Height()) / height) : 0;
}

int CBookViewerCtrl::FindLastLine() const noexcept {
    const int shown = m_left.GetLineCount() + (m_mode == BOOK_SINGLEPAGE ? 0 : m_right.GetLineCount());
    return shown > 0 ? m_firstLine + shown - 1 : -1;
}

void CBookViewerCtrl::SetPaperColor(COLORREF color) {
    m_left.DropCache();
    m_right.DropCache();
    if (m_frame) {
        m_frame.reset();
        m_framePending = true;
    }
    m_paper = color;
}

std::wstring CBookViewerCtrl::GetLeftCaption() const {
    wchar_t text[256];
    std::swprintf(text, std::size(text), L"\u7B2C%d\u9875(\u5171%d\u9875)", 2 * m_current + 1, GetTotalPages());
    return text;
}

std::wstring CBookViewerCtrl::GetRightCaption() const {
    if (m_right.GetLineCount() == 0) {
        return {};
    }
    wchar_t text[256];
    std::swprintf(text, std::size(text), L"\u7B2C%d\u9875(\u5171%d\u9875)", 2 * m_current + 2, GetTotalPages());
    return text;
}

void CBookViewerCtrl::SetFlip(bool on) noexcept {
    m_flip = on;
    m_framePending = true;
    if (!on) {
        // A flip that is switched off leaves nothing for the next one to start from.
        m_snapshot.reset();
        m_flipOffset = 0;
    }
}

bool CBookViewerCtrl::IsSettling() const noexcept {
    if (IsBusy()) {
        return true;
    }
    if (m_mode != BOOK_REALBOOK) {
        return false;
    }
    return FrameDue() || m_flip;
}

// Lines are placed top-down, each taking its height, while they fit; a page always takes at
// least one line, so that a page lower than a line still shows the text.
int CBookViewerCtrl::PlaceLines(CBookPage& page, int first) {
    const int height = page.GetTextRect().Height();
    int y = 0;
    int placed = 0;
    for (int i = first; i < GetTotalLines(); ++i) {
        CTextLine* line = m_lines[i].line;
        const int h = line->Height();
        if (placed > 0 && y + h > height) {
            break;
        }
        CRect rect = line->Rect();
        rect.MoveToXY(0, y);
        line->SetRect(rect);
        page.AddLine(line);
        y += h;
        ++placed;
    }
    return placed;
}

void CBookViewerCtrl::FillPages(int first) {
    m_left.Reset();
    m_left.ClearLines();
    m_right.Reset();
    m_right.ClearLines();
    m_firstLine = first;
    if (first < 0 || first >= GetTotalLines()) {
        return;
    }
    m_place = {m_lines[first].paragraph, m_lines[first].start};
    const int left = PlaceLines(m_left, first);
    if (m_mode == BOOK_REALBOOK) {
        PlaceLines(m_right, first + left);
    }
}

// The line that holds the first character shown; for a place in an empty paragraph, the
// line that follows it.
int CBookViewerCtrl::LineOfPlace() const noexcept {
    if (m_lines.empty()) {
        return 0;
    }
    const auto after = std::upper_bound(m_lines.begin(), m_lines.end(), m_place, [](const Place& p, const LineRef& l) {
        return p.paragraph < l.paragraph || (p.paragraph == l.paragraph && p.offset < l.start);
    });
    int index = static_cast<int>(after - m_lines.begin());
    if (index > 0 && m_lines[index - 1].paragraph == m_place.paragraph) {
        --index;
    }
    return std::min(index, GetTotalLines() - 1);
}

int CBookViewerCtrl::EntryOfLine(int line) const noexcept {
    const auto after = std::upper_bound(m_entries.begin(), m_entries.end(), line,
                                        [](int l, const PageEntry& e) { return l < e.first; });
    return std::max(0, static_cast<int>(after - m_entries.begin()) - 1);
}

void CBookViewerCtrl::SendTurnPage(WPARAM left) const noexcept {
    if (m_hwnd != nullptr) {
        ::SendMessageW(m_hwnd, TLXBOOK_TURNPAGE, left, 0);
    }
}

}  // namespace quill::bookviewer
