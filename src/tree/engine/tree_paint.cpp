// Painting on either path: only the rows that meet the client are visited, found by
// arithmetic from the scroll position.
#include <algorithm>
#include <optional>
#include <utility>

#include "tree/engine/simple_tree.h"

namespace quill::tree {
namespace {

CSize BitmapSize(HBITMAP bitmap) noexcept {
    BITMAP info{};
    if (bitmap == nullptr || ::GetObjectW(bitmap, sizeof(info), &info) == 0) {
        return {};
    }
    return {info.bmWidth, std::abs(info.bmHeight)};
}

// A node's own text style draws itself; the control's styles go through their property.
void DrawStyleText(Canvas& canvas, ITLXTextStyle* style, const CRect& rect, BSTR text) {
    const SkinRect target = canvas.ToSurface(rect).ToSkin();
    VARIANT_BOOL drawn = VARIANT_FALSE;
    if (canvas.Path() == PaintPath::DeviceContext) {
        const HDC dc = static_cast<DcCanvas&>(canvas).Dc();
        style->DrawText(static_cast<hyper>(reinterpret_cast<INT_PTR>(dc)), text, target, VARIANT_FALSE, -1, nullptr,
                        &drawn);
    } else {
        style->RenderDrawText(static_cast<RenderCanvas&>(canvas).Surface(), text, target, VARIANT_FALSE, -1, nullptr,
                              &drawn);
    }
}

void DrawText(Canvas& canvas, ITLXTextStyle* own, const frame::TextProperty* skin, const CRect& rect,
              std::wstring_view text) {
    if (own != nullptr) {
        const com::Bstr string(text);
        DrawStyleText(canvas, own, rect, string.get());
    } else if (skin != nullptr && *skin) {
        canvas.Text(*skin, rect, text);
    }
}

void DrawImage(Canvas& canvas, const frame::ImageProperty* image, const CRect& rect) {
    if (image != nullptr && *image && !rect.IsRectEmpty()) {
        canvas.Image(*image, rect);
    }
}

}  // namespace

void CSimpleTreeCtrl::Paint(Canvas& canvas) {
    if (m_pOwner == nullptr) {
        return;
    }
    const CRect control = m_pOwner->ControlRect();
    if (!(control == m_rcSized)) {
        // A host that moved or sized the control without telling it.
        OnSize(control);
        OnSizeChanged();
    }
    m_rcControl = control;
    if (m_bScrollStale) {
        UpdateScrollRange();
    }
    canvas.SetOrigin(m_rcControl.TopLeft());
    m_bLastPaintRender = canvas.Path() == PaintPath::RenderSurface;
    m_lastPaintOrigin = m_rcControl.TopLeft();
    const TreeSettings settings = m_pOwner->Settings();
    PaintBackground(canvas, m_rcClient, settings);
    // On a device context the rows are clipped to the client; the host clips the render
    // surface to the control, and the client differs from it only where no row reaches.
    std::optional<SavedDC> saved;
    if (!m_bLastPaintRender) {
        const HDC dc = static_cast<DcCanvas&>(canvas).Dc();
        saved.emplace(dc);
        const CRect clip = canvas.ToSurface(m_rcClient);
        ::IntersectClipRect(dc, clip.left, clip.top, clip.right, clip.bottom);
    }
    // The render path lays the item-model clones over the rows.
    const bool models = m_bLastPaintRender && m_pOwner->ItemModel() != nullptr;
    std::vector<CTreeNode*> previous;
    if (models) {
        previous = std::exchange(m_shownClones, {});
        ResetModelPool();
    }
    const PaintContext context{canvas, settings, m_pOwner->Skin(), m_rcClient, m_bLastPaintRender, false};
    const std::vector<CRect> rows = PlaceRows(settings, m_pOwner->ScrollPos());
    // The render surface lays the rows over the lines; a device context the lines over the rows.
    if (settings.hasLines && m_bLastPaintRender) {
        PaintTreeLines(context, rows);
    }
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PaintRow(context, m_visibleRows[i], rows[i]);
    }
    if (settings.hasLines && !m_bLastPaintRender) {
        PaintTreeLines(context, rows);
    }
    PaintDropMark(canvas);
    if (models) {
        FinishModelPaint(previous);
    }
}

void CSimpleTreeCtrl::PaintBackground(Canvas& canvas, const CRect& rect, const TreeSettings& settings) {
    const TreeSkin& skin = m_pOwner->Skin();
    if (canvas.Path() == PaintPath::DeviceContext) {
        if (!m_hBackBitmap) {
            if (settings.drawBackColor && skin.backColor != nullptr) {
                m_hBackBitmap.reset(skin.backColor->GetBitmap(CRect(0, 0, rect.Width(), rect.Height())));
            } else if (!settings.drawBackColor && skin.backImage != nullptr) {
                m_hBackBitmap.reset(skin.backImage->GetBitmap(CRect(0, 0, rect.Width(), rect.Height())));
            }
        }
        if (m_hBackBitmap) {
            canvas.Bitmap(m_hBackBitmap.get(), rect, {0, 0}, !settings.drawBackColor);
            return;
        }
    }
    // The render path always draws its background, whatever the other path cached.
    if (settings.drawBackColor && skin.backColor != nullptr && *skin.backColor) {
        canvas.Fill(*skin.backColor, rect);
    } else if (!settings.drawBackColor && skin.backImage != nullptr && *skin.backImage) {
        canvas.Image(*skin.backImage, rect);
    }
}

// The rows that meet the client, in display order, into m_visibleRows; answers their row
// rectangles. Each step to the next row changes the depth by what it climbs, so that the
// cost of a row does not grow with its depth.
std::vector<CRect> CSimpleTreeCtrl::PlaceRows(const TreeSettings& settings, int scrollPos) {
    m_visibleRows.clear();
    std::vector<CRect> rows;
    if (m_nItemHeight <= 0 || m_pRoot->m_children.empty()) {
        return rows;
    }
    const int first = std::max(0, scrollPos / m_nItemHeight);
    CTreeNode* node = NodeAtRow(static_cast<std::uint32_t>(first));
    int depth = node != nullptr ? node->Depth() : 0;
    int y = m_rcClient.top - scrollPos + first * m_nItemHeight;
    const int x0 = m_rcClient.left + (settings.linesOnRoot ? m_nIndent : 0);
    for (; node != nullptr && y < m_rcClient.bottom; node = NextRow(node, depth), y += m_nItemHeight) {
        const int x = SaturatedLong(x0 + static_cast<long long>(depth - 1) * m_nIndent);
        m_visibleRows.push_back(node);
        rows.emplace_back(x, y, m_rcClient.right, y + m_nItemHeight);
    }
    return rows;
}

// A row is drawn whole, also where the client's edge cuts it; what the client does not show
// is clipped by the device context or by the host's clip to the control.
void CSimpleTreeCtrl::PaintRow(const PaintContext& context, CTreeNode* node, const CRect& row) {
    Canvas& canvas = context.canvas;
    const TreeSettings& settings = context.settings;
    const TreeSkin& skin = context.skin;
    const int state = node->m_eState;
    CRect content = ContentRect(node, row, settings);
    const CRect visible = content.Intersect(context.client);
    if (visible.IsRectEmpty()) {
        return;
    }
    // The background spans the whole row, also where the client's edge cuts it, so that a
    // fill or an image is cut with the row rather than squeezed into the part that shows.
    CRect back = row;
    if (!settings.backIndentation) {
        back.left = context.client.left;
    }
    back.left = std::max(back.left, context.client.left);
    back.right = std::min(back.right, context.client.right);
    if (settings.drawItemColor) {
        if (skin.itemColor[state] != nullptr && *skin.itemColor[state]) {
            canvas.Fill(*skin.itemColor[state], back);
        }
    } else {
        DrawImage(canvas, skin.itemImage[state], back);
    }
    if (HasExpander(node, settings)) {
        const CRect button = ButtonRect(node, content, settings);
        if (button.Intersects(context.client)) {
            DrawImage(canvas, skin.button[state + (node->m_bExpanded ? 4 : 0)], button);
        }
    }
    if (settings.hasLines && context.singleRow) {
        PaintRowLines(context, node, row);
    }
    const CRect check = CheckRect(node, content, settings);
    if (!check.IsRectEmpty()) {
        // The partly checked look is the render surface's; a device context shows the box
        // unchecked.
        int cell = state + (node->m_bChecked ? 4 : 0);
        if (context.render && settings.autoCheck && !node->m_bChecked && !node->HasNoCheckedChild()) {
            cell += 8;
        }
        DrawImage(canvas, skin.check[cell], check);
        content.left += check.Width();
    }
    if (context.render && m_pOwner->ItemModel() != nullptr) {
        PlaceModelClone(node, content);
        return;
    }
    if (settings.showIcon) {
        PaintIcon(context, node, content);
    }
    if (!settings.showState) {
        CRect text(content.left, content.top, visible.right, content.bottom);
        PaintTexts(context, node, text, state);
        if (settings.hasToolBar) {
            if (CNodeToolBar* bar = node->ToolBarIfAny()) {
                bar->LayoutTools(ToolBarRect(node, row, settings));
                // A row that shows column texts shows no tool bar; its tools still take clicks.
                const NodeExtras* extras = node->ExtrasIfAny();
                if (extras == nullptr || extras->colTexts.Empty()) {
                    bar->Draw(canvas);
                }
            }
        }
    } else if (node == m_pStateItem && skin.stateImage[state] != nullptr && *skin.stateImage[state]) {
        const CSize size = skin.stateImage[state]->Size();
        const LONG right = SubLong(visible.right, settings.stateOffset.cx);
        const LONG top = AddLong(visible.top, settings.stateOffset.cy);
        canvas.Image(*skin.stateImage[state], CRect(SubLong(right, size.cx), top, right, AddLong(top, size.cy)));
    }
}

HBITMAP CSimpleTreeCtrl::IconOf(const CTreeNode* node, bool renderPath, const TreeSettings& settings) const {
    const NodeExtras* extras = node->ExtrasIfAny();
    if (extras == nullptr) {
        return nullptr;
    }
    const HBITMAP normal = extras->bitmap.get();
    const HBITMAP selected = extras->selBitmap.get();
    const HBITMAP item = extras->itemBitmap[0];
    const HBITMAP itemSel = extras->itemBitmap[1];
    if (!renderPath) {
        const bool isSelected = node->m_eState == kSelected;
        if (HBITMAP own = (isSelected && selected) ? selected : normal) {
            return own;
        }
        return (isSelected && itemSel) ? itemSel : item;
    }
    if (settings.selChange) {
        const bool wantSel =
            (node->m_eState == kHot && node->m_eSavedState == kSelected) || node->m_eState == kSelected;
        if (HBITMAP own = (wantSel && selected) ? selected : normal) {
            return own;
        }
        return (wantSel && itemSel) ? itemSel : item;
    }
    // Every painted row is shown, so its ancestors are open: its own flag is its whole path's.
    const bool open = node->m_bExpanded && node->HasChildren();
    if (HBITMAP own = open ? selected : normal) {
        return own;
    }
    return open ? itemSel : item;
}

void CSimpleTreeCtrl::PaintIcon(const PaintContext& context, const CTreeNode* node, CRect& content) {
    const TreeSettings& settings = context.settings;
    const HBITMAP bitmap = IconOf(node, context.render, settings);
    const CSize size = BitmapSize(bitmap);
    if (bitmap != nullptr) {
        const int dx = settings.iconOffset.cx;
        const int left = settings.alignToRight ? content.right - size.cx - dx : content.left + dx;
        int top = content.top + settings.iconOffset.cy;
        if (settings.showCenter) {
            top = content.top + (content.Height() - size.cy) / 2;
        }
        context.canvas.Bitmap(bitmap, CRect(left, top, left + size.cx, top + size.cy), {0, 0}, true);
    }
    if (!settings.alignToRight) {
        content.left += size.cx + settings.iconOffset.cx;
    }
}

void CSimpleTreeCtrl::PaintTexts(const PaintContext& context, const CTreeNode* node, const CRect& text, int state) {
    const NodeExtras* extras = node->ExtrasIfAny();
    ITLXTextStyle* own = node->TextStyle(state);
    const frame::TextProperty* skin = context.skin.itemText[state];
    if (extras == nullptr || extras->colTexts.Empty()) {
        DrawText(context.canvas, own, skin, text, node->Text());
        return;
    }
    // Columns past the text's right edge do not show, nor do those past the last column,
    // which have no width: a node may hold many more texts than there are columns.
    int left = 0;
    const std::size_t shown = std::min(extras->colTexts.Count(), m_cols.size());
    for (std::size_t i = 0; i < shown && left < text.right; ++i) {
        const TreeColumn* column = m_cols[i].get();
        const int width = column ? column->width : 0;
        const int right = left + width;
        if (right > text.left) {
            const CRect cell(std::max<int>(left, text.left), text.top, right, text.bottom);
            ITLXTextStyle* style = column && column->styles[state] ? column->styles[state].Get() : own;
            DrawText(context.canvas, style, style ? nullptr : skin, cell, extras->colTexts.At(i));
        }
        left = right;
    }
}

}  // namespace quill::tree
