#pragma once
#include <windows.h>

#include <string>
#include <vector>

#include "module/gfx/geometry.h"

namespace quill::bookviewer {

// Every DrawTextW of the book: word breaks as in an edit control, and '&' is a character.
constexpr UINT kDrawFlags = DT_WORDBREAK | DT_EDITCONTROL | DT_NOPREFIX;
constexpr UINT kMeasureFlags = kDrawFlags | DT_CALCRECT;

// One laid-out row of a paragraph. Its rectangle is relative to the text rectangle of the
// page that shows it; character rectangles are measured when it is first drawn.
class CTextLine {
public:
    CTextLine(std::wstring text, const CRect& rect) : m_text(std::move(text)), m_rect(rect) {}

    const std::wstring& Text() const noexcept { return m_text; }
    const CRect& Rect() const noexcept { return m_rect; }
    void SetRect(const CRect& rect) noexcept { m_rect = rect; }
    int Height() const noexcept { return m_rect.Height(); }

    // The text at (x, y) within a rectangle as wide and as high as the page's text.
    void Draw(HDC dc, int x, int y, CSize text) const;
    void BuildCharRects(HDC dc);
    void ClearCharRects() noexcept { m_charRects.clear(); }
    const std::vector<CRect>& CharRects() const noexcept { return m_charRects; }

    bool HitTest(POINT point) const noexcept { return m_rect.PtInRect(point); }
    bool IsSelected() const noexcept { return m_selected; }
    void SetSelected(bool selected) noexcept;
    void SelectAll() noexcept;
    // Points relative to the text rectangle: where the drag began and where it is.
    void SelectRange(POINT press, POINT current);
    const CRect& SelectionRect() const noexcept { return m_selRect; }
    int SelectionStart() const noexcept { return m_selStart; }
    int SelectionEnd() const noexcept { return m_selEnd; }
    std::wstring GetSelectedText() const;

private:
    struct Hit {
        int index = -1;
        CRect rect;
    };
    Hit HitChar(int x, bool asEnd) const noexcept;

    std::wstring m_text;
    CRect m_rect;
    std::vector<CRect> m_charRects;
    CRect m_selRect;
    bool m_selected = false;
    int m_selStart = 0;
    int m_selEnd = 0;  // inclusive
};

}  // namespace quill::bookviewer
