#include "bookviewer/engine/book_page.h"

#include <algorithm>

#include "bookviewer/engine/book_engine.h"

namespace quill::bookviewer {

// "LeftBorder" is the outer margin of both pages of a spread and "RightBorder" the margin at
// the spine, so the two pages are equally wide.
void CBookPage::SetRect(const CRect& c) {
    const CRect b = m_owner.GetBorderRect();
    const CRect pb = m_owner.GetPageBorderRect();
    const LONG half = c.Width() / 2;
    switch (m_kind) {
        case BOOKPAGE_LEFT:
            m_pageRect = CRect(c.left + b.left, c.top + b.top, c.right - (half + b.right), c.bottom - b.bottom);
            break;
        case BOOKPAGE_RIGHT:
            m_pageRect = CRect(c.left + half + b.right, c.top + b.top, c.right - b.left, c.bottom - b.bottom);
            break;
        case BOOKPAGE_SINGLE:
            m_pageRect = CRect(c.left + b.left, c.top + b.top, c.right - b.right, c.bottom - b.bottom);
            break;
    }
    m_textRect = m_pageRect;
    m_textRect.DeflateRect(pb.left, pb.top, pb.right, pb.bottom);
    m_shownRect = m_textRect.Intersect(c);
    m_cache.reset();
    for (CTextLine* line : m_lines) {
        line->ClearCharRects();
    }
}

// A selection ends with the lines that carry it.
void CBookPage::ClearLines() noexcept {
    ClearSelection();
    m_lines.clear();
}

void CBookPage::Reset() noexcept {
    ClearLines();
    m_cache.reset();
}

CTextLine* CBookPage::GetLineAt(int index) const noexcept {
    return index >= 0 && index < GetLineCount() ? m_lines[index] : nullptr;
}

CTextLine* CBookPage::GetSelectedLine(int index) const noexcept {
    return index >= 0 && index < GetSelectedCount() ? m_selected[index] : nullptr;
}

HBITMAP CBookPage::CachedText() const noexcept { return m_cache.get(); }

void CBookPage::Draw(Canvas& canvas, bool busy) {
    if (m_pageRect.IsRectEmpty()) {
        return;
    }
    DrawBackAndCaptions(canvas, busy);
    if (m_engine.GetViewMode() == BOOK_IMAGEPAGE) {
        DrawImage(canvas);
    } else if (!busy) {
        DrawBookText(canvas);
    }
}

// Page numbers are left out while a layout runs: they would count the old spreads.
void CBookPage::DrawBackAndCaptions(Canvas& canvas, bool busy) {
    m_owner.DrawPageBack(canvas, m_kind, m_pageRect);
    const bool numbers = !busy && m_engine.GetViewMode() != BOOK_IMAGEPAGE;
    switch (m_kind) {
        case BOOKPAGE_LEFT:
            if (numbers) {
                m_owner.DrawCaption(canvas, Caption::NumberLeft, m_pageRect, m_engine.GetLeftCaption());
            }
            m_owner.DrawCaption(canvas, Caption::BookLeft, m_pageRect, m_engine.GetCaption());
            break;
        case BOOKPAGE_RIGHT:
            m_owner.DrawCaption(canvas, Caption::BookRight, m_pageRect, m_engine.GetCaption());
            if (numbers) {
                m_owner.DrawCaption(canvas, Caption::NumberRight, m_pageRect, m_engine.GetRightCaption());
            }
            break;
        case BOOKPAGE_SINGLE:
            m_owner.DrawCaption(canvas, Caption::BookLeft, m_pageRect, m_engine.GetCaption());
            break;
    }
}

// The text is rendered once into the cache, never with a selection; the selection is laid
// over it on every draw. The surface is given the rectangle first (in the second colour
// while the text is still to be rendered, else the cached text) and the finished picture
// when the borrowed context goes. Only the part of the text rectangle inside the client can
// show: margins below zero may stretch the page far beyond the control, and the bitmaps then
// still cost what shows.
void CBookPage::DrawBookText(Canvas& canvas) {
    if (m_shownRect.IsRectEmpty()) {
        return;
    }
    const Canvas::Borrowed borrowed(canvas, m_shownRect);
    if (!borrowed) {
        return;
    }
    const HDC dc = borrowed.dc();
    const bool rendered = m_cache.get() != nullptr;
    if (!rendered) {
        FillOpaque(dc, m_shownRect, m_engine.GetColorB());
        ShowNow(canvas, dc);
        RenderText();
    }
    if (m_cache.get() != nullptr) {
        const UniqueDC memory(::CreateCompatibleDC(dc));
        const SelectScope select(memory.get(), m_cache.get());
        ::BitBlt(dc, m_shownRect.left, m_shownRect.top, m_shownRect.Width(), m_shownRect.Height(), memory.get(), 0, 0,
                 SRCCOPY);
    }
    if (rendered) {
        ShowNow(canvas, dc);
    }
    for (const CTextLine* line : m_selected) {
        if (line->IsSelected()) {
            CRect rect = line->SelectionRect();
            rect.OffsetRect(m_textRect.left, m_textRect.top);
            ::InvertRect(dc, &rect);
        }
    }
}

// What the borrowed context holds so far goes onto the render surface at once; the context
// stays for more. On a device context the drawing is on the target already.
void CBookPage::ShowNow(Canvas& canvas, HDC dc) const {
    if (canvas.Path() != PaintPath::RenderSurface) {
        return;
    }
    const CRect area = canvas.ToSurface(m_shownRect);
    SkinRect source{0, 0, area.Width(), area.Height()};
    static_cast<RenderCanvas&>(canvas).Surface()->FlushHDC(static_cast<hyper>(reinterpret_cast<INT_PTR>(dc)), area.left,
                                                           area.top, &source, VARIANT_FALSE);
}

// A colour with its alpha set, for a surface that blends: GDI's own fills leave it at 0.
void CBookPage::FillOpaque(HDC dc, const CRect& rect, COLORREF color) {
    void* bits = nullptr;
    const UniqueBitmap fill(CreateDib32(rect.Width(), rect.Height(), &bits));
    if (!fill) {
        return;
    }
    const DWORD pixel = 0xFF000000u | (GetRValue(color) << 16) | (GetGValue(color) << 8) | GetBValue(color);
    std::fill_n(static_cast<DWORD*>(bits), static_cast<size_t>(rect.Width()) * rect.Height(), pixel);
    const UniqueDC memory(::CreateCompatibleDC(dc));
    const SelectScope select(memory.get(), fill.get());
    ::BitBlt(dc, rect.left, rect.top, rect.Width(), rect.Height(), memory.get(), 0, 0, SRCCOPY);
}

// The cache holds the shown part of the text rectangle; the lines are placed in the text
// rectangle's coordinates all the same.
void CBookPage::RenderText() {
    const LONG width = m_textRect.Width();
    const LONG height = m_textRect.Height();
    UniqueBitmap bitmap(CreateDib32(m_shownRect.Width(), m_shownRect.Height()));
    if (!bitmap) {
        return;
    }
    LOGFONTW logFont{};
    const UniqueFont font(m_owner.GetTextFont(logFont) ? ::CreateFontIndirectW(&logFont) : nullptr);
    {
        const UniqueDC memory(::CreateCompatibleDC(nullptr));
        const SelectScope selectBitmap(memory.get(), bitmap.get());
        const SelectScope selectFont(memory.get(), font.get());
        const COLORREF paper = m_engine.GetPaperColor();
        const UniqueBrush brush(::CreateSolidBrush(paper));
        const RECT all{0, 0, m_shownRect.Width(), m_shownRect.Height()};
        ::FillRect(memory.get(), &all, brush.get());
        ::SetBkColor(memory.get(), paper);
        ::SetViewportOrgEx(memory.get(), SubLong(m_textRect.left, m_shownRect.left),
                           SubLong(m_textRect.top, m_shownRect.top), nullptr);
        int y = 0;
        for (CTextLine* line : m_lines) {
            line->BuildCharRects(memory.get());
            line->Draw(memory.get(), 0, y, CSize(width, height));
            y += line->Height();
        }
    }
    m_cache.own(bitmap.release());
}

void CBookPage::DrawImage(Canvas& canvas) {
    const HBITMAP image = m_owner.GetPageImage(m_kind != BOOKPAGE_RIGHT);
    if (image == nullptr || m_textRect.IsRectEmpty()) {
        return;
    }
    m_cache.lend(image);
    BITMAP info{};
    if (::GetObjectW(image, sizeof(info), &info) == 0) {
        return;
    }
    // Stretched over the whole text rectangle, in a context of the part that shows.
    const Canvas::Borrowed borrowed(canvas, m_shownRect);
    if (!borrowed) {
        return;
    }
    const UniqueDC memory(::CreateCompatibleDC(borrowed.dc()));
    const SelectScope select(memory.get(), image);
    ::SetStretchBltMode(borrowed.dc(), HALFTONE);
    ::StretchBlt(borrowed.dc(), m_textRect.left, m_textRect.top, m_textRect.Width(), m_textRect.Height(), memory.get(),
                 0, 0, info.bmWidth, info.bmHeight, SRCCOPY);
}

bool CBookPage::OnLButtonDown(POINT point) noexcept {
    if (!m_textRect.PtInRect(point)) {
        return false;
    }
    ClearSelection();
    return true;
}

bool CBookPage::HitTestLine(POINT point) const noexcept {
    const POINT local{point.x - m_textRect.left, point.y - m_textRect.top};
    return std::any_of(m_lines.begin(), m_lines.end(), [&](const CTextLine* line) { return line->HitTest(local); });
}

bool CBookPage::ClearSelection() noexcept {
    const bool had = !m_selected.empty();
    for (CTextLine* line : m_selected) {
        line->SetSelected(false);
    }
    m_selected.clear();
    return had;
}

std::wstring CBookPage::GetSelectedText() const {
    std::wstring text;
    for (const CTextLine* line : m_selected) {
        text += line->GetSelectedText();
    }
    return text;
}

}  // namespace quill::bookviewer
