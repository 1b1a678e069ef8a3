#include "bookviewer/com/book_viewer.h"

namespace quill::bookviewer {
namespace {

// {left, top, right, bottom}; nothing unless all four properties exist. A designer may type
// any 32-bit number; a margin wider than any screen is as wide as one, and held there the
// page arithmetic cannot overflow.
CRect SidesOf(const frame::LongProperty& left, const frame::LongProperty& top, const frame::LongProperty& right,
              const frame::LongProperty& bottom) {
    if (!left || !top || !right || !bottom) {
        return {};
    }
    const auto side = [](const frame::LongProperty& prop) { return std::clamp<LONG>(prop.Value(), -32768, 32767); };
    return {side(left), side(top), side(right), side(bottom)};
}

// The image when it has one, else the colour.
void DrawBack(Canvas& canvas, const frame::ImageProperty& image, const frame::FillProperty& fill, const CRect& rect) {
    if (!image || !fill) {
        return;
    }
    if (!canvas.Image(image, rect)) {
        canvas.Fill(fill, rect);
    }
}

}  // namespace

CRect CTLXBookViewer::GetBorderRect() const {
    return SidesOf(m_props.leftBorder, m_props.topBorder, m_props.rightBorder, m_props.bottomBorder);
}

CRect CTLXBookViewer::GetPageBorderRect() const {
    return SidesOf(m_props.pageLeftBorder, m_props.pageTopBorder, m_props.pageRightBorder, m_props.pageBottomBorder);
}

bool CTLXBookViewer::GetTextFont(LOGFONTW& font) const {
    const std::optional<LOGFONTW> found = m_props.textStyle.LogFont();
    if (found) {
        font = *found;
    }
    return found.has_value();
}

void CTLXBookViewer::DrawBackground(Canvas& canvas, const CRect& rect) {
    DrawBack(canvas, m_props.backImage, m_props.backColor, rect);
}

void CTLXBookViewer::DrawPageBack(Canvas& canvas, BookPageKind kind, const CRect& rect) {
    switch (kind) {
        case BOOKPAGE_LEFT:
            DrawBack(canvas, m_props.leftPageBackImage, m_props.leftPageBackColor, rect);
            break;
        case BOOKPAGE_RIGHT:
            DrawBack(canvas, m_props.rightPageBackImage, m_props.rightPageBackColor, rect);
            break;
        case BOOKPAGE_SINGLE:
            DrawBack(canvas, m_props.singlePageBackImage, m_props.singlePageBackColor, rect);
            break;
    }
}

void CTLXBookViewer::DrawCaption(Canvas& canvas, Caption caption, const CRect& rect, std::wstring_view text) {
    const frame::TextProperty* style = nullptr;
    switch (caption) {
        case Caption::BookLeft:
            style = &m_props.captionLeft;
            break;
        case Caption::BookRight:
            style = &m_props.captionRight;
            break;
        case Caption::NumberLeft:
            style = &m_props.pageNumberLeft;
            break;
        case Caption::NumberRight:
            style = &m_props.pageNumberRight;
            break;
    }
    canvas.Text(*style, rect, text);
}

void CTLXBookViewer::DrawFlipShadow(Canvas& canvas, const CRect& rect, bool right, bool forward) {
    const frame::ImageProperty& shadow = forward ? (right ? m_props.rightShadow : m_props.leftShadow)
                                                 : (right ? m_props.rightShadowLeftSide : m_props.leftShadowLeftSide);
    canvas.Image(shadow, rect);
}

// Centred in the control as the real control places it now, which a size message that has
// not arrived yet may not have told the engine.
void CTLXBookViewer::DrawWaitingImage(Canvas& canvas, const CRect&) {
    const CRect client = ControlRect();
    const CSize size = m_props.waitingImage.Size();
    const CPoint corner(client.left + (client.Width() - size.cx) / 2, client.top + (client.Height() - size.cy) / 2);
    canvas.Image(m_props.waitingImage, CRect(corner, size));
}

}  // namespace quill::bookviewer
