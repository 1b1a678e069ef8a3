#pragma once
#include <windows.h>

#include <string_view>

#include "module/gfx/canvas.h"
#include "module/gfx/geometry.h"

namespace quill::bookviewer {

// The number that the designer combo stores; the interface numbers the modes differently.
enum BookViewMode { BOOK_REALBOOK = 0, BOOK_SINGLEPAGE = 1, BOOK_IMAGEPAGE = 2, BOOK_NOMODE = -100 };
enum BookPageKind { BOOKPAGE_LEFT = 0, BOOKPAGE_RIGHT = 1, BOOKPAGE_SINGLE = 2 };

// The texts drawn over a page, each by its own text style.
enum class Caption { BookLeft, BookRight, NumberLeft, NumberRight };

// Everything the book engine needs from its control: settings, skin drawing, redraw and the
// news that a layout finished. The engine never sees the control itself.
class BookOwner {
public:
    virtual CRect GetBorderRect() const = 0;
    virtual CRect GetPageBorderRect() const = 0;
    // False when the paragraph text style has no font.
    virtual bool GetTextFont(LOGFONTW& font) const = 0;
    // The application's pictures for Image Page; they stay the application's.
    virtual HBITMAP GetPageImage(bool left) const = 0;

    virtual void Redraw() = 0;
    // On the user-interface thread, after a layout has been taken over: the owner brings
    // what shows the layout up to date (Single Page's scroll bar), then asks for a redraw.
    virtual void OnLayoutDone(BookViewMode mode) = 0;

    virtual void DrawBackground(Canvas& canvas, const CRect& rect) = 0;
    virtual void DrawPageBack(Canvas& canvas, BookPageKind kind, const CRect& rect) = 0;
    virtual void DrawCaption(Canvas& canvas, Caption caption, const CRect& rect, std::wstring_view text) = 0;
    virtual void DrawFlipShadow(Canvas& canvas, const CRect& rect, bool right, bool forward) = 0;
    virtual void DrawWaitingImage(Canvas& canvas, const CRect& client) = 0;

protected:
    ~BookOwner() = default;
};

}  // namespace quill::bookviewer
