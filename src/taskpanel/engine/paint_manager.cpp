#include "taskpanel/engine/paint_manager.h"

#include <cwchar>
#include <iterator>

#include "taskpanel/engine/measure.h"
#include "taskpanel/engine/model.h"
#include "taskpanel/engine/panel.h"

namespace quill::taskpanel {
namespace {

// Only the system folder's copy of the library is loaded. The path is built in place: this
// runs while the panel is made and must not fail for want of memory.
HMODULE LoadSystemLibrary(const wchar_t* name) noexcept {
    wchar_t path[MAX_PATH + 32];
    const UINT length = ::GetSystemDirectoryW(path, MAX_PATH);
    const std::size_t nameLength = std::wcslen(name);
    if (length == 0 || length >= MAX_PATH || length + 1 + nameLength >= std::size(path)) {
        return nullptr;
    }
    path[length] = L'\\';
    std::wmemcpy(path + length + 1, name, nameLength + 1);
    return ::LoadLibraryExW(path, nullptr, LOAD_WITH_ALTERED_SEARCH_PATH);
}

}  // namespace

CRect MergeRect(const CRect& rect, const CRect& defaults) noexcept {
    return {rect.left == kNotSet ? defaults.left : rect.left, rect.top == kNotSet ? defaults.top : rect.top,
            rect.right == kNotSet ? defaults.right : rect.right,
            rect.bottom == kNotSet ? defaults.bottom : rect.bottom};
}

CTaskPanelPaintManager::CTaskPanelPaintManager() {
    m_msimg32 = LoadSystemLibrary(L"msimg32.dll");
    if (m_msimg32 != nullptr) {
        m_alphaBlend = ::GetProcAddress(m_msimg32, "AlphaBlend");
    }
}

CTaskPanelPaintManager::~CTaskPanelPaintManager() {
    if (m_msimg32 != nullptr) {
        ::FreeLibrary(m_msimg32);
    }
}

void CTaskPanelPaintManager::RefreshMetrics() {
    RefreshColorTable();
    LOGFONTW iconFont{};
    ::SystemParametersInfoW(SPI_GETICONTITLELOGFONT, sizeof(iconFont), &iconFont, 0);
    m_back.Set(GetTableColor(5));
    m_normalGroup.caption.Set(GetTableColor(15));
    m_normalGroup.client.Set(GetTableColor(5));
    m_specialGroup.caption.Set(GetTableColor(2));
    m_specialGroup.client.Set(GetTableColor(5));
    const int colorEntries[7] = {9, 13, 15, 18, 5, 2, 9};
    for (int i = 0; i < 7; ++i) {
        m_normalGroup.colors[i] = CTaskPanelColor(GetTableColor(colorEntries[i]));
        m_specialGroup.colors[i] = CTaskPanelColor(GetTableColor(colorEntries[(i + 1) % 7]));
    }
    m_trailing[0] = CTaskPanelColor(GetTableColor(15));
    m_trailing[1] = CTaskPanelColor(GetTableColor(13));
    m_trailing[2] = CTaskPanelColor(GetTableColor(18));
    m_trailingGradient.Set(0x808080, 0xC6C6C6);
}

CRect CTaskPanelPaintManager::CalcItemRect(TextMeasurer* measurer, HDC dc, const CTaskPanelGroupItem& item,
                                           const CRect& rc, bool draw) {
    const CTaskPanelGroup* group = item.GetItemGroup();
    const int layout = group ? group->GetItemLayout() : kLayoutBeside;
    const CSize icon = group ? group->GetItemIconSize() : CSize();
    const CRect inner = GetItemInnerMargins();
    if (draw) {
        // Where the icon and the text would go; the skin callbacks draw them, so the
        // rectangle given comes back unchanged.
        CRect content = rc;
        content.DeflateRect(inner.left, inner.top, inner.right, inner.bottom);
        const CPoint pressed = GetItemPressedOffset(item);
        content.OffsetRect(pressed);
        return rc;
    }
    CRect result;
    if (layout == kLayoutAbove) {
        result = MeasureAbove(measurer, dc, item, rc);
    } else if (layout == kLayoutIconGrid) {
        const long long w = static_cast<long long>(icon.cx) + inner.left + inner.right;
        const long long h = static_cast<long long>(icon.cy) + inner.top + inner.bottom;
        const long long cx = (static_cast<long long>(rc.left) + rc.right) / 2;
        result = CRect(SaturatedLong(cx - w / 2), rc.top, SaturatedLong(cx - w / 2 + w), SaturatedLong(rc.top + h));
    } else {
        result = CRect(rc.left, rc.top, rc.right, rc.top);
    }
    TaskPanelOwner* owner = item.GetPanel() ? item.GetPanel()->GetOwner() : nullptr;
    result.bottom = AddLong(result.top, owner ? owner->GetItemHeight() : 0);
    return result;
}

// Centred and as wide as the wrapped caption, a link's icon above it.
CRect CTaskPanelPaintManager::MeasureAbove(TextMeasurer* measurer, HDC dc, const CTaskPanelGroupItem& item,
                                           const CRect& rc) const {
    const CRect inner = GetItemInnerMargins();
    const CSize icon = item.GetItemGroup()->GetItemIconSize();
    RECT text{AddLong(rc.left, inner.left), rc.top, SubLong(rc.right, inner.right), rc.top};
    if (text.right > text.left) {
        HDC measuring = dc != nullptr ? dc : (measurer ? measurer->Dc() : nullptr);
        if (measuring != nullptr) {
            ::DrawTextW(measuring, item.GetCaption().c_str(), -1, &text, m_itemTextFormat | DT_CALCRECT);
        }
    }
    const bool link = item.GetType() == kTypeLink;
    const long long extraHeight = link ? icon.cy + 3LL : 0;
    const long long iconWidth = link ? icon.cx + 4LL : 0;
    const long long textWidth = static_cast<long long>(text.right) - text.left;
    const long long w = std::min<long long>(std::max(textWidth, iconWidth) + inner.left + inner.right, rc.Width());
    const long long cx = (static_cast<long long>(rc.left) + rc.right) / 2;
    CRect result(SaturatedLong(cx - w + w / 2), rc.top, SaturatedLong(cx + w / 2),
                 SaturatedLong(static_cast<long long>(rc.top) + (static_cast<long long>(text.bottom) - text.top) +
                               extraHeight + inner.top + inner.bottom));
    if (item.GetPanel() != nullptr && item.GetPanel()->GetBehaviour() == 3) {
        result.left = rc.left;
        result.right = rc.right;
    }
    return result;
}

const TaskPanelGroupColors& CTaskPanelPaintManager::GetGroupColors(const CTaskPanelGroup& group) const noexcept {
    return group.IsSpecialGroup() ? m_specialGroup : m_normalGroup;
}

void CTaskPanelPaintManager::FillItemBackground(HDC dc, const CTaskPanelGroupItem& item, const CRect& rc) {
    const CTaskPanelGroup* group = item.GetItemGroup();
    if (group == nullptr || !IsItemHighlighted(item)) {
        return;
    }
    const TaskPanelGroupColors& colors = GetGroupColors(*group);
    const COLORREF color = item.IsItemPressed() ? colors.colors[1].Value() : colors.colors[0].Value();
    UniqueBrush brush(::CreateSolidBrush(color));
    ::FillRect(dc, &rc, brush.get());
}

CRect CTaskPanelPaintManager::GetItemOuterMargins(const CTaskPanelGroupItem& item) const noexcept {
    return MergeRect(item.GetMargins(), m_itemOuterMargins);
}

CRect CTaskPanelPaintManager::GetGroupOuterMargins(const CTaskPanelGroup& group) const noexcept {
    return MergeRect(group.GetOuterMargins(), m_groupOuterMargins);
}

CRect CTaskPanelPaintManager::GetItemIconPadding(const CTaskPanelItem& item) const noexcept {
    return MergeRect(item.GetIconPadding(), item.IsGroup() ? m_groupIconPadding : m_itemIconPadding);
}

CRect CTaskPanelPaintManager::GetControlMargins(const CTaskPanel& panel) const noexcept {
    return MergeRect(panel.GetMargins(), m_controlMargins);
}

int CTaskPanelPaintManager::GetGroupSpacing(const CTaskPanel& panel) const noexcept {
    return panel.GetGroupSpacing() == kNotSet ? m_groupSpacing : panel.GetGroupSpacing();
}

bool CTaskPanelPaintManager::IsItemHighlighted(const CTaskPanelGroupItem& item) const noexcept {
    return item.IsItemHot() || item.IsItemPressed() || item.IsItemSelected() != 0;
}

CPoint CTaskPanelPaintManager::GetItemPressedOffset(const CTaskPanelGroupItem& item) const noexcept {
    return item.IsItemSelected() != 0 && m_style == 0 ? CPoint(1, 1) : CPoint(0, 0);
}

void CTaskPanelPaintManager::DrawFocusRect(HDC dc, const CRect& rc) {
    ::SetTextColor(dc, RGB(255, 255, 255));
    ::DrawFocusRect(dc, &rc);
}

}  // namespace quill::taskpanel
