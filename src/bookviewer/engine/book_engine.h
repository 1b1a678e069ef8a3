#pragma once
#include <windows.h>

#include <atomic>
#include <string>
#include <vector>

#include "bookviewer/engine/book_owner.h"
#include "bookviewer/engine/book_page.h"
#include "bookviewer/engine/content.h"
#include "bookviewer/engine/layout_worker.h"
#include "module/gfx/canvas.h"
#include "module/gfx/gdi.h"

namespace quill::bookviewer {

// Sent to the host window when a page is clicked: wParam 1 for the left page, 0 for the right.
constexpr UINT TLXBOOK_TURNPAGE = 9216;

// One spread of the Real Book layout.
struct PageEntry {
    unsigned firstLine = 0;  // within its paragraph
    unsigned paragraph = 0;
    unsigned lineCount = 0;  // on the spread, across paragraphs
    int first = 0;           // index of its first line in the whole text
};

// A line of the whole text in reading order, so that a line index and a page convert by
// arithmetic.
struct LineRef {
    CTextLine* line = nullptr;
    int paragraph = 0;
    int index = 0;  // within its paragraph
    int start = 0;  // where the line begins in its paragraph's text
};

// The reader's place: the first character shown. It outlives every relayout, since lines
// are made anew and characters are not.
struct Place {
    int paragraph = 0;
    int offset = 0;
};

// The book: paragraphs laid out into lines on a worker thread, shown as spreads of two
// pages (Real Book), as one scrolling page (Single Page) or as two pictures (Image Page),
// with a page flip between neighbouring spreads.
//
// While a layout runs the worker alone owns the paragraphs, their lines and the layout
// result; the user-interface side keeps the pages empty, shows the waiting image, and keeps
// a change of size or mode for the completion. Its one notification (a page click) is sent
// as the last step of a handler, so whatever the application does in it meets a finished
// engine; the control keeps itself alive for the call.
class CBookViewerCtrl {
public:
    explicit CBookViewerCtrl(BookOwner& owner);
    ~CBookViewerCtrl();
    CBookViewerCtrl(const CBookViewerCtrl&) = delete;
    CBookViewerCtrl& operator=(const CBookViewerCtrl&) = delete;

    // Content. Both refuse (false) while a layout runs.
    bool SetText(std::wstring_view text);
    bool ClearParagraphs();
    int GetParagraphCount() const noexcept { return static_cast<int>(m_paragraphs.size()); }
    // Null outside 0 ... count - 1; its lines are the last finished layout's.
    const CContent* GetParagraph(int index) const noexcept {
        return index >= 0 && index < GetParagraphCount() ? m_paragraphs[index].get() : nullptr;
    }

    void SetViewMode(BookViewMode mode);
    BookViewMode GetViewMode() const noexcept { return m_mode; }
    void Relayout(const CRect& client);
    const CRect& GetClientRect() const noexcept { return m_client; }
    bool IsBusy() const noexcept { return m_busy.load(); }
    void SetHwnd(HWND window) noexcept { m_hwnd = window; }
    // The owner's host has destroyed it, and the owner calls the host no more: a layout that
    // ends from now on is taken over, but neither laid out again nor reported, and no new
    // layout starts, since each would ask the owner for what only its host has.
    void DetachOwner() noexcept { m_detached = true; }

    // Spreads of the last finished Real Book layout.
    bool GoToPage(int index, bool animate);
    int GetPageEntryCount() const noexcept { return static_cast<int>(m_entries.size()); }
    const std::vector<PageEntry>& GetPageEntries() const noexcept { return m_entries; }
    int GetCurrentEntry() const noexcept { return m_current; }
    int GetTotalPages() const noexcept { return 2 * GetPageEntryCount(); }

    // Lines, counted from the start of the text.
    void ScrollToLine(int line);
    int GetTotalLines() const noexcept { return static_cast<int>(m_lines.size()); }
    int GetPageLineCount() const noexcept { return m_left.GetLineCount(); }
    int GetPageCapacity() const noexcept;  // lines that the left (single) page can hold
    int GetFirstLineIndex() const noexcept { return m_firstLine; }
    int FindLastLine() const noexcept;  // -1 when no line is shown
    void SetRestoreLine(int line) noexcept { m_restoreLine = line; }
    int GetRestoreLine() const noexcept { return m_restoreLine; }

    void SetPaperColor(COLORREF color);
    COLORREF GetPaperColor() const noexcept { return m_paper; }
    void SetColorB(COLORREF color) noexcept { m_colorB = color; }
    COLORREF GetColorB() const noexcept { return m_colorB; }
    void SetCaption(std::wstring caption) { m_caption = std::move(caption); }
    const std::wstring& GetCaption() const noexcept { return m_caption; }
    std::wstring GetLeftCaption() const;
    std::wstring GetRightCaption() const;

    // The page flip.
    void SetFlip(bool on) noexcept;
    bool IsFlipping() const noexcept { return m_flip; }
    void SetFlipDirection(int direction) noexcept { m_flipDirection = direction; }
    int GetFlipDirection() const noexcept { return m_flipDirection; }
    int GetFlipOffset() const noexcept { return m_flipOffset; }
    bool HasBookFrame() const noexcept { return static_cast<bool>(m_frame); }
    // True while something is still to come: a layout, a book frame or a flip.
    bool IsSettling() const noexcept;

    void Draw(Canvas& canvas);

    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    bool OnMouseMove(UINT flags, POINT point);
    void ClearSelection();
    std::wstring GetSelectedText() const;

    // For the pages.
    int GetMouseDownPage() const noexcept { return m_downPage; }
    POINT GetMouseDownPoint() const noexcept { return m_downPoint; }
    BookOwner& Owner() const noexcept { return m_owner; }
    CBookPage& LeftPage() noexcept { return m_left; }
    CBookPage& RightPage() noexcept { return m_right; }

    // For tests: the next layout cannot start a thread.
    void FailNextLayoutStart() noexcept { m_worker.FailNextStart(); }

private:
    // What a layout reads and what it produces; the worker's alone while it runs.
    struct Job {
        LOGFONTW font{};
        bool hasFont = false;
        BookViewMode mode = BOOK_REALBOOK;
        int width = 0;
        int leftHeight = 0;
        int rightHeight = 0;
        std::vector<LineRef> lines;
        std::vector<PageEntry> entries;
        bool failed = false;
    };

    void StartLayout();
    void Paginate(const StopFlag& stop) noexcept;
    void MeasureAll(const StopFlag& stop);
    static std::vector<PageEntry> BuildPageEntries(const std::vector<LineRef>& lines, int leftHeight, int rightHeight);
    void OnLayoutDone();
    void ShowLayout();
    void EndFlipAtRelayout() noexcept;

    bool TurnTo(int index, bool animate);
    int LineOfPlace() const noexcept;
    int EntryOfLine(int line) const noexcept;
    void FillPages(int first);
    int PlaceLines(CBookPage& page, int first);

    void PaintBook(Canvas& canvas, bool busy);
    bool FrameDue() const noexcept;
    void BuildFrame();
    bool DrawFlipFrame(Canvas& canvas);
    void BuildSnapshot(const CRect& area, const CBookPage& page);
    void EndFlip() noexcept;
    void SendTurnPage(WPARAM left) const noexcept;

    BookOwner& m_owner;
    std::atomic<bool> m_busy{false};
    int m_downPage = -1;
    POINT m_downPoint{};
    int m_current = 0;
    CBookPage m_left;
    CBookPage m_right;
    Paragraphs m_paragraphs;
    std::vector<LineRef> m_lines;
    std::vector<PageEntry> m_entries;
    int m_firstLine = 0;
    Place m_place;
    BookViewMode m_mode = BOOK_NOMODE;
    BookViewMode m_laidMode = BOOK_NOMODE;  // of the running layout
    CRect m_client;
    CRect m_laidClient;            // of the running layout
    bool m_relayoutAsked = false;  // while the running layout went on
    bool m_detached = false;
    HWND m_hwnd = nullptr;
    COLORREF m_paper = 0xFFFFFF;
    COLORREF m_colorB = 0;
    std::wstring m_caption;
    int m_restoreLine = 0;

    bool m_flip = false;
    int m_flipDirection = 0;  // 0 forward, 1 back
    bool m_framePending = true;
    int m_flipOffset = 0;
    UniqueBitmap m_frame;
    UniqueBitmap m_snapshot;

    Job m_job;
    LayoutWorker m_worker;  // last: it ends the worker before anything the worker uses goes
};

}  // namespace quill::bookviewer
