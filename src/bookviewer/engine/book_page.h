#pragma once
#include <windows.h>

#include <vector>

#include "bookviewer/engine/book_owner.h"
#include "bookviewer/engine/text_line.h"
#include "module/gfx/canvas.h"
#include "module/gfx/gdi.h"

namespace quill::bookviewer {

class CBookViewerCtrl;

// One page of the book: its rectangles, the lines placed on it (the paragraphs own them),
// the text rendered once into a cached bitmap, and the mouse selection over it. Pages live
// on the user-interface thread only; the layout worker never sees them.
class CBookPage {
public:
    CBookPage(CBookViewerCtrl& engine, BookOwner& owner) noexcept : m_engine(engine), m_owner(owner) {}

    void SetKind(BookPageKind kind) noexcept { m_kind = kind; }
    BookPageKind Kind() const noexcept { return m_kind; }
    void SetRect(const CRect& client);
    const CRect& GetPageRect() const noexcept { return m_pageRect; }
    const CRect& GetTextRect() const noexcept { return m_textRect; }
    // The part of the text rectangle inside the client: what the cached text holds.
    const CRect& GetShownRect() const noexcept { return m_shownRect; }

    void ClearLines() noexcept;
    void Reset() noexcept;  // no lines, no cached text
    void DropCache() noexcept { m_cache.reset(); }
    void AddLine(CTextLine* line) { m_lines.push_back(line); }
    int GetLineCount() const noexcept { return static_cast<int>(m_lines.size()); }
    CTextLine* GetLineAt(int index) const noexcept;
    int GetSelectedCount() const noexcept { return static_cast<int>(m_selected.size()); }
    CTextLine* GetSelectedLine(int index) const noexcept;
    // The page's text as rendered for the book frame and the flip, the shown part of the text
    // rectangle; null before the first draw.
    HBITMAP CachedText() const noexcept;

    // Background and captions, then the text or the picture.
    void Draw(Canvas& canvas, bool busy);

    bool OnLButtonDown(POINT point) noexcept;
    bool HitTestLine(POINT point) const noexcept;
    void OnDragSelect(POINT point);
    // True when a line was selected.
    bool ClearSelection() noexcept;
    std::wstring GetSelectedText() const;

private:
    // A rendered text that the page made, or a picture that the application lent.
    class Cache {
    public:
        void reset() noexcept {
            m_owned.reset();
            m_lent = nullptr;
        }
        void own(HBITMAP bitmap) noexcept {
            reset();
            m_owned.reset(bitmap);
        }
        void lend(HBITMAP bitmap) noexcept {
            reset();
            m_lent = bitmap;
        }
        HBITMAP get() const noexcept { return m_owned ? m_owned.get() : m_lent; }

    private:
        UniqueBitmap m_owned;
        HBITMAP m_lent = nullptr;
    };

    void DrawBackAndCaptions(Canvas& canvas, bool busy);
    void DrawBookText(Canvas& canvas);
    void ShowNow(Canvas& canvas, HDC dc) const;
    static void FillOpaque(HDC dc, const CRect& rect, COLORREF color);
    void RenderText();
    void DrawImage(Canvas& canvas);

    CBookViewerCtrl& m_engine;
    BookOwner& m_owner;
    std::vector<CTextLine*> m_lines;
    std::vector<CTextLine*> m_selected;
    CRect m_pageRect;
    CRect m_textRect;
    CRect m_shownRect;
    BookPageKind m_kind = BOOKPAGE_LEFT;
    Cache m_cache;
};

}  // namespace quill::bookviewer
