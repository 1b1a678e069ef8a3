#include "outbar/engine/icon_strip.h"
#include "outbar/engine/outbar_ctrl.h"

namespace quill::outbar {
namespace {

constexpr int kNormal = TLXOUTLOOKBAR_STATE_NORMAL;
constexpr int kHot = TLXOUTLOOKBAR_STATE_HOT;
constexpr int kSelected = TLXOUTLOOKBAR_STATE_SELECTED;

// A skin object of a state; Hot borrows Normal's where it holds none.
template <class States, class Member>
const auto& Pick(const States& states, Member member, int state) {
    const auto& chosen = states[static_cast<size_t>(state)].*member;
    if (state == kHot && !chosen.HasValue()) {
        return states[kNormal].*member;
    }
    return chosen;
}

// start + (span - size) / 2, the halving truncated toward zero. Sizes come from skins and
// rectangles from hosts, so the sum is taken in 64 bits and held to the 32-bit range.
LONG Centred(LONG start, LONG span, LONG size) noexcept {
    return SaturatedLong(start + (static_cast<long long>(span) - size) / 2);
}

}  // namespace

// The background, the headers, then the arrows and rows of the open folder, all from the
// layout in host-window coordinates.
void COutBarCtrl::Paint(Canvas& canvas) {
    const Geometry geo = GetGeometry();
    PaintBackground(canvas, geo.Inside());
    CRect header;
    for (int i = 0; geo.Folder(i, header); ++i) {
        PaintFolder(canvas, i, header);
    }
    if (CBarFolder* folder = SelectedFolder(); folder != nullptr && folder->m_hChild == nullptr) {
        RefreshArrowSize();
        PaintItems(canvas, *folder);
    }
}

// The device-context path turns the skin's background into a bitmap once and puts that on
// every paint; the render surface draws the skin object itself.
void COutBarCtrl::PaintBackground(Canvas& canvas, const CRect& inside) {
    const OutBarSkin& skin = m_pOwner->Skin();
    const bool fill = skin.back.drawColor.Value();
    if (canvas.Path() == PaintPath::RenderSurface) {
        fill ? canvas.Fill(skin.back.color, inside) : canvas.Image(skin.back.image, inside);
        return;
    }
    if (!m_hBackCache.bitmap || !(m_hBackCache.size == inside.Size())) {
        m_hBackCache = MakeBackBitmap(skin, fill, inside.Size());
    }
    if (m_hBackCache.bitmap) {
        canvas.Bitmap(m_hBackCache.bitmap.get(), inside, CPoint(), m_hBackCache.alpha);
    }
}

void COutBarCtrl::PaintFolder(Canvas& canvas, int index, const CRect& rect) {
    const OutBarSkin& skin = m_pOwner->Skin();
    const bool selected = index == m_nSelFolder;
    const int state = selected ? kSelected : (index == m_nHotFolder ? kHot : kNormal);
    const auto& states = skin.folder.states;
    if (skin.folder.drawColor.Value()) {
        canvas.Fill(Pick(states, &FolderStateSkin::borderColor, state), rect);
        CRect inner = rect;
        const int border = ShortValue(skin.folder.borderSize);
        inner.DeflateRect(border, border);
        canvas.Fill(Pick(states, &FolderStateSkin::backColor, state), inner);
    } else {
        canvas.Image(Pick(states, &FolderStateSkin::image, state), rect);
    }
    const int glyphState = (state == kHot && !HoldsImage(states[kHot].graphics)) ? kNormal : state;
    if (const frame::ImageProperty* glyph = FolderGraphics(skin, glyphState, selected)) {
        PaintGlyph(canvas, *glyph, rect);
    }
    // The caption comes last: skins lay it over the glyph.
    canvas.Text(Pick(states, &FolderStateSkin::textStyle, state), rect, FolderAt(index)->m_bstrCaption);
}

void COutBarCtrl::PaintGlyph(Canvas& canvas, const frame::ImageProperty& glyph, const CRect& rect) {
    if (!HoldsImage(glyph)) {
        return;
    }
    const OutBarSkin& skin = m_pOwner->Skin();
    const CRect section = glyph.SectionRect();
    CRect place(rect.TopLeft(), CSize(section.Width(), section.Height()));
    const bool farEdge = skin.graphics.rightMode.Value();
    if (skin.graphics.upDownMode.Value()) {
        const LONG left =
            farEdge ? SubLong(rect.right, place.Width()) : Centred(rect.left, rect.Width(), place.Width());
        place.MoveToXY(left, place.top);
    } else {
        const LONG top =
            farEdge ? SubLong(rect.bottom, place.Height()) : Centred(rect.top, rect.Height(), place.Height());
        place.MoveToXY(place.left, top);
    }
    place.OffsetRect(ShortValue(skin.graphics.x), ShortValue(skin.graphics.y));
    canvas.Image(glyph, place);
}

void COutBarCtrl::PaintItems(Canvas& canvas, CBarFolder& folder) {
    const RowsLayout rows = GetRowsLayout();
    if (rows.up) {
        PaintArrow(canvas, folder, true, rows.area);
    }
    if (rows.down) {
        PaintArrow(canvas, folder, false, rows.area);
    }
    const Geometry geo = GetGeometry();
    for (int i = rows.first; i < rows.end; ++i) {
        PaintItem(canvas, folder.Item(i), i, geo.Item(rows.first, i, rows.rows));
    }
}

void COutBarCtrl::PaintArrow(Canvas& canvas, const CBarFolder& folder, bool up, const CRect& area) {
    const CRect rect = GetGeometry().Arrow(up, area);
    if (rect.IsRectEmpty()) {
        return;
    }
    const bool pressed = up ? folder.m_bUpPressed : folder.m_bDownPressed;
    const bool hot = up ? folder.m_bUpHot : folder.m_bDownHot;
    const int state = pressed ? kSelected : (hot ? kHot : kNormal);
    const auto member = up ? &ArrowStateSkin::up : &ArrowStateSkin::down;
    canvas.Image(Pick(m_pOwner->Skin().arrow.states, member, state), rect);
}

int COutBarCtrl::ItemState(const CBarItem& item, int index) const noexcept {
    return item.m_bSelected ? kSelected : (index == m_nHotItem ? kHot : kNormal);
}

void COutBarCtrl::PaintItem(Canvas& canvas, const CBarItem& item, int index, const CRect& rect) {
    const OutBarSkin& skin = m_pOwner->Skin();
    const int state = ItemState(item, index);
    const auto& states = skin.item.states;
    if (skin.item.drawColor.Value()) {
        canvas.Fill(Pick(states, &ItemStateSkin::color, state), rect);
    } else {
        canvas.Image(Pick(states, &ItemStateSkin::image, state), rect);
    }
    CRect label = rect;
    if (item.m_nImageCount > 0) {
        const IconStrip strip(item.m_bstrImagePath, item.m_nImageCount, item.m_bHorzStrip);
        const CSize frame = strip.FrameSize();
        const CPoint corner =
            IsSmallIconView() ? CPoint(AddLong(rect.left, m_nIconOffset), Centred(rect.top, rect.Height(), frame.cy))
                              : CPoint(Centred(rect.left, rect.Width(), frame.cx), AddLong(rect.top, m_nIconOffset));
        const CRect icon(corner, frame);
        // A selected row shows its third frame when the strip has one.
        const int shown = (item.m_bSelected && item.m_nImageCount >= 3) ? 2 : 0;
        if (const UniqueBitmap bitmap = strip.Frame(shown)) {
            canvas.Bitmap(bitmap.get(), icon, CPoint(), true);
        }
        (IsSmallIconView() ? label.left : label.top) = IsSmallIconView() ? icon.right : icon.bottom;
    }
    canvas.Text(Pick(states, &ItemStateSkin::textStyle, state), label, item.m_bstrText);
}

}  // namespace quill::outbar
