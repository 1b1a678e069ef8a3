#pragma once
#include <windows.h>

#include "module/gfx/geometry.h"
#include "taskpanel/engine/color_table.h"

namespace quill::taskpanel {

class CTaskPanel;
class CTaskPanelGroup;
class CTaskPanelGroupItem;
class CTaskPanelItem;
class TextMeasurer;

// Each side of rect that is not set takes the side of defaults.
CRect MergeRect(const CRect& rect, const CRect& defaults) noexcept;

// Metrics, colours and the measuring of items. The skin callbacks of the control do the
// visible painting; the drawing operations here serve their roles without showing.
class CTaskPanelPaintManager {
public:
    CTaskPanelPaintManager();
    virtual ~CTaskPanelPaintManager();
    CTaskPanelPaintManager(const CTaskPanelPaintManager&) = delete;
    CTaskPanelPaintManager& operator=(const CTaskPanelPaintManager&) = delete;

    // The item's rectangle in rc: measured (draw false) or worked out for drawing.
    virtual CRect CalcItemRect(TextMeasurer* measurer, HDC dc, const CTaskPanelGroupItem& item, const CRect& rc,
                               bool draw);
    virtual void RefreshMetrics();
    virtual const TaskPanelGroupColors& GetGroupColors(const CTaskPanelGroup& group) const noexcept;
    virtual void FillItemBackground(HDC dc, const CTaskPanelGroupItem& item, const CRect& rc);
    virtual CRect GetItemOuterMargins(const CTaskPanelGroupItem& item) const noexcept;
    virtual CRect GetItemInnerMargins() const noexcept { return m_itemInnerMargins; }
    virtual CRect GetGroupOuterMargins(const CTaskPanelGroup& group) const noexcept;
    virtual CRect GetItemIconPadding(const CTaskPanelItem& item) const noexcept;
    virtual CRect GetControlMargins(const CTaskPanel& panel) const noexcept;
    virtual int GetGroupSpacing(const CTaskPanel& panel) const noexcept;
    virtual bool IsItemHighlighted(const CTaskPanelGroupItem& item) const noexcept;
    virtual CPoint GetItemPressedOffset(const CTaskPanelGroupItem& item) const noexcept;
    virtual void DrawFocusRect(HDC dc, const CRect& rc);

    UINT GetItemTextFormat() const noexcept { return m_itemTextFormat; }
    UINT GetCaptionTextFormat() const noexcept { return m_captionTextFormat; }
    int GetStyle() const noexcept { return m_style; }
    // The "AlphaBlend" entry of the system's msimg32, or null.
    FARPROC GetAlphaBlend() const noexcept { return m_alphaBlend; }

private:
    CRect MeasureAbove(TextMeasurer* measurer, HDC dc, const CTaskPanelGroupItem& item, const CRect& rc) const;

    CRect m_groupOuterMargins{0, 0, 0, 0};
    CRect m_itemOuterMargins{0, 0, 0, 0};
    CRect m_itemInnerMargins{2, 2, 2, 2};
    CRect m_controlMargins{12, 12, 12, 12};
    int m_groupSpacing = 15;
    CRect m_iconGridOffset{6, 6, 6, 6};
    CRect m_itemIconPadding{0, 0, 0, 0};
    CRect m_groupIconPadding{0, 0, 0, 0};
    int m_style = 0;
    CTaskPanelGradient m_back;
    TaskPanelGroupColors m_normalGroup;
    TaskPanelGroupColors m_specialGroup;
    CTaskPanelColor m_trailing[3];
    CTaskPanelGradient m_trailingGradient;
    UINT m_itemTextFormat = DT_WORDBREAK | DT_NOPREFIX;
    UINT m_captionTextFormat = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
    HMODULE m_msimg32 = nullptr;
    FARPROC m_alphaBlend = nullptr;
};

}  // namespace quill::taskpanel
