#include <algorithm>

#include "bookviewer/engine/book_engine.h"

namespace quill::bookviewer {
namespace {

// The turning sheet keeps this far from the book's outer edges and from its top and bottom.
constexpr int kFlipSide = 42;
constexpr int kFlipSpine = 25;
constexpr int kFlipTop = 17;
constexpr int kShadowWidth = 20;
// Where the turning sheet shows the page's text, from its top-left corner.
constexpr POINT kSheetText{42, 53};

// GDI leaves the alpha of what it draws at 0; the frame and the sheet are opaque pictures
// for a surface that blends by alpha.
void MakeOpaque(void* bits, LONG width, LONG height) noexcept {
    ::GdiFlush();
    auto* pixel = static_cast<DWORD*>(bits);
    for (LONG i = 0, count = width * height; i < count; ++i) {
        pixel[i] |= 0xFF000000u;
    }
}

}  // namespace

void CBookViewerCtrl::Draw(Canvas& canvas) {
    if (m_client.IsRectEmpty()) {
        return;
    }
    const bool busy = IsBusy();
    PaintBook(canvas, busy);
    // A flip turns a spread: the single page has none to turn, and a flip asked for there
    // waits unseen for a mode with spreads.
    if (m_flip && !busy && m_mode != BOOK_SINGLEPAGE) {
        if (!DrawFlipFrame(canvas)) {
            return;
        }
    } else if (FrameDue()) {
        // The frame is built on the draw after a change, so that the first shows at once.
        if (std::exchange(m_framePending, false)) {
            m_owner.Redraw();
        } else {
            BuildFrame();
        }
    }
    if (busy) {
        m_owner.DrawWaitingImage(canvas, m_client);
    }
}

// The still book: background, pages, captions and text.
void CBookViewerCtrl::PaintBook(Canvas& canvas, bool busy) {
    m_owner.DrawBackground(canvas, m_client);
    m_left.Draw(canvas, busy);
    if (m_mode != BOOK_SINGLEPAGE) {
        m_right.Draw(canvas, busy);
    }
}

bool CBookViewerCtrl::FrameDue() const noexcept {
    if (m_frame || m_flip || m_mode == BOOK_SINGLEPAGE) {
        return false;
    }
    return m_mode == BOOK_IMAGEPAGE || (m_left.GetLineCount() > 0 && !IsBusy());
}

// The book as it stands, painted once more into a bitmap of the control's size: the still
// image that a flip uncovers the next spread from.
void CBookViewerCtrl::BuildFrame() {
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDib32(m_client.Width(), m_client.Height(), &bits));
    if (!bitmap) {
        return;
    }
    {
        const UniqueDC memory(::CreateCompatibleDC(nullptr));
        const SelectScope select(memory.get(), bitmap.get());
        DcCanvas canvas(memory.get());
        canvas.SetOrigin(CPoint(-m_client.left, -m_client.top));
        PaintBook(canvas, false);
    }
    MakeOpaque(bits, m_client.Width(), m_client.Height());
    m_frame = std::move(bitmap);
}

// The turning sheet: paper with the page's text where the page shows it.
void CBookViewerCtrl::BuildSnapshot(const CRect& area, const CBookPage& page) {
    void* bits = nullptr;
    UniqueBitmap bitmap(CreateDib32(area.Width(), area.Height(), &bits));
    if (!bitmap) {
        return;
    }
    {
        const UniqueDC memory(::CreateCompatibleDC(nullptr));
        const SelectScope select(memory.get(), bitmap.get());
        const UniqueBrush paper(::CreateSolidBrush(m_paper));
        const RECT all{0, 0, area.Width(), area.Height()};
        ::FillRect(memory.get(), &all, paper.get());
        if (const HBITMAP text = page.CachedText()) {
            const UniqueDC source(::CreateCompatibleDC(nullptr));
            const SelectScope selectText(source.get(), text);
            const CRect& t = page.GetShownRect();
            ::BitBlt(memory.get(), kSheetText.x, kSheetText.y, t.Width(), t.Height(), source.get(), 0, 0, SRCCOPY);
        }
    }
    MakeOpaque(bits, area.Width(), area.Height());
    m_snapshot = std::move(bitmap);
}

void CBookViewerCtrl::EndFlip() noexcept {
    SetFlip(false);
    m_frame.reset();
    m_owner.Redraw();
}

// One step of the flip over the freshly drawn new spread; false when the flip ended. The
// forward flip moves a fixed step, the backward a third of the remaining way.
bool CBookViewerCtrl::DrawFlipFrame(Canvas& canvas) {
    const CRect& c = m_client;
    const int w = c.Width();
    const bool forward = m_flipDirection == 0;
    const int end = forward ? w - 2 * kFlipSide : (w - 2 * kFlipSide) / 2;
    if (w <= 2 * kFlipSide || m_flipOffset >= end) {
        EndFlip();
        return false;
    }
    const int top = c.top + kFlipTop;
    const int bottom = c.bottom - kFlipTop;
    const int offset = m_flipOffset;
    const CBookPage& page = forward ? m_left : m_right;
    CRect sheet = page.GetPageRect();
    sheet.DeflateRect(forward ? kFlipSide : kFlipSpine, kFlipTop, forward ? kFlipSpine : kFlipSide, kFlipTop);
    if (!m_snapshot && !sheet.IsRectEmpty()) {
        BuildSnapshot(sheet, page);
    }
    auto put = [&](HBITMAP bitmap, LONG left, LONG top, LONG right, LONG bottom, CPoint source) {
        if (bitmap != nullptr && right > left && bottom > top) {
            canvas.Bitmap(bitmap, CRect(left, top, right, bottom), source, false);
        }
    };
    if (forward) {
        const int edge = c.left + w - kFlipSide - offset;
        put(m_snapshot.get(), edge, top, edge + offset / 2, top + sheet.Height(), CPoint());
        put(m_frame.get(), c.left, c.top, edge, c.bottom, CPoint());
        m_owner.DrawFlipShadow(canvas, CRect(edge - kShadowWidth, top, edge, bottom), false, true);
        if (offset > 200) {
            m_owner.DrawFlipShadow(canvas, CRect(edge + offset / 2, top, edge + offset / 2 + 40, bottom), true, true);
        }
        m_flipOffset = std::min(end, offset + std::max(30, end / 6));
    } else {
        const int edge = c.left + kFlipSide + 2 * offset;
        put(m_snapshot.get(), c.left + kFlipSide + offset, top, edge, top + sheet.Height(), CPoint());
        // Only the part of the frame right of the sheet, and nothing beyond the control.
        put(m_frame.get(), edge, c.top, c.right, c.bottom, CPoint(edge - c.left, 0));
        m_owner.DrawFlipShadow(canvas, CRect(edge, top, edge + kShadowWidth, bottom), true, false);
        if (offset > 100) {
            m_owner.DrawFlipShadow(canvas, CRect(c.left + 2 + offset, top, c.left + kFlipSide + offset, bottom), false,
                                   false);
        }
        m_flipOffset = std::min(end, offset + std::max(30, (end - offset) / 3));
    }
    m_owner.Redraw();
    return true;
}

}  // namespace quill::bookviewer
