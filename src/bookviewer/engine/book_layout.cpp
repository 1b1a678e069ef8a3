#include <algorithm>
#include <new>

#include "bookviewer/engine/book_engine.h"

namespace quill::bookviewer {

// While a layout runs only the rectangle is kept, and the completion lays out again: what
// asked for this one (a size, a mode, a text style) may not be in the running layout.
void CBookViewerCtrl::Relayout(const CRect& client) {
    m_client = client;
    if (m_detached) {
        return;
    }
    if (IsBusy()) {
        m_relayoutAsked = true;
        return;
    }
    m_relayoutAsked = false;
    EndFlipAtRelayout();
    m_left.ClearLines();
    m_left.Reset();
    m_right.ClearLines();
    m_right.Reset();
    m_left.SetRect(client);
    if (m_mode != BOOK_SINGLEPAGE) {
        m_right.SetRect(client);
    }
    if (m_mode == BOOK_REALBOOK || m_mode == BOOK_SINGLEPAGE) {
        StartLayout();
    }
}

// A flip under way when the pages are laid out again ends at once, so that the new spread
// is shown whole. One that has not drawn a step yet takes its sheet from the new pages.
void CBookViewerCtrl::EndFlipAtRelayout() noexcept {
    if (m_flip && (m_flipOffset != 0 || m_snapshot)) {
        SetFlip(false);
        m_frame.reset();
    }
}

void CBookViewerCtrl::StartLayout() {
    m_job = Job{};
    m_laidClient = m_client;
    m_laidMode = m_mode;
    if (m_paragraphs.empty()) {
        // Nothing to measure: the empty layout is had at once, and new content is not
        // refused for a worker that would find nothing.
        m_lines.clear();
        if (m_mode == BOOK_REALBOOK) {
            m_entries.clear();
        }
        ShowLayout();
        m_owner.OnLayoutDone(m_mode);
        return;
    }
    m_job.hasFont = m_owner.GetTextFont(m_job.font);
    m_job.mode = m_mode;
    m_job.width = m_left.GetTextRect().Width();
    m_job.leftHeight = m_left.GetTextRect().Height();
    m_job.rightHeight = m_mode == BOOK_REALBOOK ? m_right.GetTextRect().Height() : 0;
    // The lines are about to be made anew: nothing on this side may point at them.
    m_lines.clear();
    m_busy = true;
    if (!m_worker.Start([this](const StopFlag& stop) { Paginate(stop); })) {
        // No worker: the control stays idle and usable, with nothing laid out.
        m_busy = false;
        for (auto& paragraph : m_paragraphs) {
            paragraph->ClearLines();
        }
        m_owner.Redraw();
    }
}

// On the worker: no call into host objects or the owner.
void CBookViewerCtrl::Paginate(const StopFlag& stop) noexcept {
    try {
        MeasureAll(stop);
        if (m_job.mode == BOOK_REALBOOK) {
            m_job.entries = BuildPageEntries(m_job.lines, m_job.leftHeight, m_job.rightHeight);
            // Text of paragraphs without a line is still one spread, an empty one.
            if (m_job.entries.empty() && !m_paragraphs.empty()) {
                m_job.entries.push_back({});
            }
        }
    } catch (const std::bad_alloc&) {
        m_job.failed = true;
    }
    if (m_job.failed || stop) {
        m_job.lines.clear();
        m_job.entries.clear();
        for (auto& paragraph : m_paragraphs) {
            paragraph->ClearLines();
        }
    }
}

void CBookViewerCtrl::MeasureAll(const StopFlag& stop) {
    for (auto& paragraph : m_paragraphs) {
        paragraph->ClearLines();
    }
    if (m_paragraphs.empty()) {
        return;
    }
    const MeasureDC dc(m_job.hasFont ? &m_job.font : nullptr);
    const TextMeasurer measurer(dc.get(), m_job.width);
    FastBreaker breaker(measurer);
    const int lineHeight = measurer.LineHeight();
    const int count = static_cast<int>(m_paragraphs.size());
    for (int p = 0; p < count && !stop; ++p) {
        CContent& paragraph = *m_paragraphs[p];
        paragraph.Measure(breaker, lineHeight, 0, &stop);
        for (int i = 0; i < paragraph.GetLineCount(); ++i) {
            m_job.lines.push_back({paragraph.GetLineAt(i), p, i, paragraph.GetLineStart(i)});
        }
    }
}

// Spreads by the placement rule of the pages: lines while they fit, at least one a page.
std::vector<PageEntry> CBookViewerCtrl::BuildPageEntries(const std::vector<LineRef>& lines, int leftHeight,
                                                         int rightHeight) {
    const int total = static_cast<int>(lines.size());
    auto fit = [&](int first, int height) {
        int y = 0;
        int count = 0;
        for (int i = first; i < total; ++i) {
            const int h = lines[i].line->Height();
            if (count > 0 && y + h > height) {
                break;
            }
            y += h;
            ++count;
        }
        return count;
    };
    std::vector<PageEntry> entries;
    for (int first = 0; first < total;) {
        const int left = fit(first, leftHeight);
        const int count = left + fit(first + left, rightHeight);
        const LineRef& line = lines[first];
        entries.push_back({static_cast<unsigned>(line.index), static_cast<unsigned>(line.paragraph),
                           static_cast<unsigned>(count), first});
        first += count;
    }
    return entries;
}

// On the user-interface thread, once the worker has ended.
void CBookViewerCtrl::OnLayoutDone() {
    m_lines = std::move(m_job.lines);
    if (m_job.mode == BOOK_REALBOOK) {
        m_entries = std::move(m_job.entries);
        // Until the spread is chosen again (below, or after a newer layout), the current one is
        // one that exists.
        m_current = std::clamp(m_current, 0, std::max(0, GetPageEntryCount() - 1));
    }
    m_job = Job{};
    m_busy = false;
    if (m_relayoutAsked || m_client != m_laidClient || m_mode != m_laidMode) {
        Relayout(m_client);
        if (IsBusy()) {
            return;
        }
    }
    ShowLayout();
    // Last: the owner may do anything in it.
    if (!m_detached) {
        m_owner.OnLayoutDone(m_mode);
    }
}

// The spread (or the page) that holds the text shown before; then the restore line.
void CBookViewerCtrl::ShowLayout() {
    if (m_mode == BOOK_SINGLEPAGE) {
        FillPages(LineOfPlace());
        return;
    }
    m_frame.reset();
    m_framePending = true;
    if (m_mode != BOOK_REALBOOK || m_entries.empty()) {
        m_current = 0;
        return;
    }
    m_current = EntryOfLine(LineOfPlace());
    FillPages(m_entries[m_current].first);
    if (m_restoreLine != 0) {
        unsigned sum = 0;
        for (int e = 0; e < GetPageEntryCount(); ++e) {
            sum += m_entries[e].lineCount;
            if (sum > static_cast<unsigned>(m_restoreLine)) {
                TurnTo(e, true);
                break;
            }
        }
    }
}

}  // namespace quill::bookviewer
