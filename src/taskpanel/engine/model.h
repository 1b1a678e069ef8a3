#pragma once
#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "module/gfx/gdi.h"
#include "module/gfx/geometry.h"
#include "taskpanel/engine/owner.h"

namespace quill::taskpanel {

using Microsoft::WRL::ComPtr;

class CTaskPanel;
class CTaskPanelGroup;
class CTaskPanelItems;
class TextMeasurer;

// A margin, padding or spacing side that holds this value is not set and takes a default.
constexpr LONG kNotSet = static_cast<LONG>(0x80000000u);
constexpr CRect kNotSetRect{kNotSet, kNotSet, kNotSet, kNotSet};

// Lengths that the skin gives are read within these bounds, so that the layout's sums of
// them stay within 32 bits. What an application gives is stored as given; the layout takes
// its sums of those in 64 bits and ends them at the 32-bit bounds (SaturatedLong).
constexpr LONG kMaxLength = 0x7FFF;
constexpr LONG ClampLength(long long value) noexcept {
    return value < -kMaxLength ? -kMaxLength : value > kMaxLength ? kMaxLength : static_cast<LONG>(value);
}

enum ItemType : int { kTypeGroup = 0, kTypeLink = 1, kTypeText = 2, kTypeControl = 3 };
enum ItemState : int { kStateNormal = 0, kStateDisable = 1, kStateHot = 2, kStatePress = 3, kStateFocus = 4 };
enum ItemLayout : int { kLayoutNotSet = 0, kLayoutIconGrid = 1, kLayoutBeside = 2, kLayoutAbove = 3 };

// Any item of the panel: the base of groups and group items. Created by the panel or a
// group, owned by the list that holds it, freed when it leaves that list.
class CTaskPanelItem {
public:
    virtual ~CTaskPanelItem();
    CTaskPanelItem(const CTaskPanelItem&) = delete;
    CTaskPanelItem& operator=(const CTaskPanelItem&) = delete;

    virtual void SetID(int id) noexcept { m_id = id; }
    virtual int GetID() const noexcept { return m_id; }
    virtual bool IsAcceptFocus() const noexcept;
    virtual CTaskPanelGroup* GetItemGroup() const noexcept = 0;
    virtual CRect GetHitTestRect() const noexcept { return {}; }
    // Runs when the item leaves its list: it detaches every wrapper of it.
    virtual void OnRemoved();

    // The item's one CTLXTaskPanelItem wrapper, made on the first request; null when it
    // cannot be made.
    IDispatch* GetDispatch();
    const std::shared_ptr<ItemAnchor>& Anchor() const noexcept { return m_anchor; }

    CTaskPanel* GetPanel() const noexcept { return m_panel; }
    CTaskPanelItems* GetList() const noexcept { return m_list; }
    // Whether the item is still in a list of its panel (the panel only ever points at those).
    bool IsLinked() const noexcept { return m_list != nullptr; }
    void Link(CTaskPanelItems* list, CTaskPanel* panel) noexcept;
    void Unlink() noexcept { m_list = nullptr; }

    const std::wstring& GetCaption() const noexcept { return m_caption; }
    void SetCaption(std::wstring_view caption);
    const std::wstring& GetToolTip() const noexcept { return m_toolTip; }
    void SetToolTip(std::wstring_view tip) { m_toolTip = tip; }
    int GetType() const noexcept { return m_type; }
    // A group stays a group and an item stays an item: false when the type would cross.
    bool SetType(int type);
    bool IsGroup() const noexcept { return m_type == kTypeGroup; }
    int GetIconIndex() const noexcept { return m_iconIndex; }
    void SetIconIndex(int index);
    // Kept as given: a wrapper hands it back cut to 16 bits.
    int GetEnabled() const noexcept { return m_enabled; }
    void SetEnabled(int enabled);
    bool IsVisible() const noexcept { return m_visible; }
    void SetVisible(bool visible);
    int GetItemState() const noexcept { return m_state; }
    void SetItemState(int state) noexcept { m_state = state; }

    bool IsItemHot() const noexcept;
    bool IsItemPressed() const noexcept;
    bool IsItemFocused() const noexcept;
    bool IsItemDragging() const noexcept;
    bool IsItemDragOver() const noexcept;

    int GetIndex() const noexcept;
    void Remove();
    // Kept as given, as the enabled flag is.
    void AllowDrop(int allow) noexcept { m_allowDrop = allow; }
    bool IsAllowDrop() const noexcept;
    void AllowDrag(int allow) noexcept { m_allowDrag = allow; }
    int GetAllowDragValue() const noexcept { return m_allowDrag; }
    int IsAllowDrag() const noexcept;
    void SetTextRect(HDC dc, RECT& rect, UINT format);
    CRect GetTextRect() const noexcept { return m_textRect; }
    UINT GetTextFormat() const noexcept { return m_textFormat; }
    CRect GetIconPadding() const noexcept { return m_iconPadding; }
    void SetItemData(UINT_PTR data) noexcept { m_itemData = data; }
    UINT_PTR GetItemData() const noexcept { return m_itemData; }

    void RedrawPanel() const noexcept {}
    // A linked item's change lays the panel out at once; an item that has not joined a
    // list (or has left it) is no part of the layout.
    void RepositionPanel() const;
    // Brings the panel's layout up to date before the item's geometry is read or written,
    // and before a change is made, so that a pass that waits does not see it.
    void EnsurePanelLayout() const;

protected:
    CTaskPanelItem(CTaskPanel* panel, int type);  // makes the anchor: may throw
    virtual bool IsGroupObject() const noexcept = 0;
    // Makes a wrapper of kind through the panel's owner.
    ComPtr<IDispatch> MakeWrapper(WrapperKind kind) const;

private:
    int m_state = kStateNormal;
    CTaskPanelItems* m_list = nullptr;
    CTaskPanel* m_panel;
    std::wstring m_caption;
    std::wstring m_toolTip;
    int m_id = 0;
    int m_type;
    int m_iconIndex = -1;
    int m_enabled = 1;
    int m_allowDrop = 1;
    int m_allowDrag = 1;
    CRect m_textRect;
    UINT m_textFormat = 0;
    bool m_visible = true;
    CRect m_iconPadding = kNotSetRect;
    UINT_PTR m_itemData = 0;
    ComPtr<IDispatch> m_itemWrapper;
    std::shared_ptr<ItemAnchor> m_anchor;
};

// A list of items; it owns them. The panel's list of groups and each group's list of
// items are typed views of it.
class CTaskPanelItems {
public:
    CTaskPanelItems(CTaskPanel* panel, CTaskPanelGroup* ownerGroup) noexcept : m_panel(panel), m_owner(ownerGroup) {}
    virtual ~CTaskPanelItems();
    CTaskPanelItems(const CTaskPanelItems&) = delete;
    CTaskPanelItems& operator=(const CTaskPanelItems&) = delete;

    CTaskPanelItem* Add(std::unique_ptr<CTaskPanelItem> item, int id);
    CTaskPanelItem* InsertAt(int index, std::unique_ptr<CTaskPanelItem> item);
    CTaskPanelItem* GetAt(int index) const noexcept;
    int GetCount() const noexcept { return static_cast<int>(m_items.size()); }
    CTaskPanelItem* Find(int id) const noexcept;
    int GetIndex(const CTaskPanelItem* item) const noexcept;
    void Move(CTaskPanelItem* item, int index);
    void Remove(CTaskPanelItem* item);
    void RemoveAt(int index);
    void Clear(bool reposition);
    int GetNextVisibleIndex(int index, int direction) const noexcept;
    CTaskPanelItem* GetFirstVisibleItem() const noexcept;
    CTaskPanelItem* GetLastVisibleItem() const noexcept;
    CTaskPanelGroup* GetOwnerGroup() const noexcept { return m_owner; }
    CTaskPanel* GetPanel() const noexcept { return m_panel; }

private:
    bool ReachesPanel() const noexcept;
    void Reposition(bool recalcOnly) const;
    void RepositionGrown() const;
    void EnsureLayout() const;

    CTaskPanel* m_panel;
    CTaskPanelGroup* m_owner;
    std::vector<std::unique_ptr<CTaskPanelItem>> m_items;
};

template <class T>
class TypedItems : public CTaskPanelItems {
public:
    using CTaskPanelItems::CTaskPanelItems;
    T* GetAt(int index) const noexcept { return static_cast<T*>(CTaskPanelItems::GetAt(index)); }
    T* Find(int id) const noexcept { return static_cast<T*>(CTaskPanelItems::Find(id)); }
};

class CTaskPanelGroupItem;
using CTaskPanelGroups = TypedItems<CTaskPanelGroup>;
using CTaskPanelGroupItems = TypedItems<CTaskPanelGroupItem>;

// An item inside a group: a link, a text or a control window.
class CTaskPanelGroupItem final : public CTaskPanelItem {
public:
    explicit CTaskPanelGroupItem(CTaskPanel* panel) : CTaskPanelItem(panel, kTypeText) {}
    ~CTaskPanelGroupItem() override;

    CTaskPanelGroup* GetItemGroup() const noexcept override;
    CRect GetHitTestRect() const noexcept override;
    CRect OnReposition(const CRect& rc, TextMeasurer& measurer);
    // Places nothing visible: the skin callbacks paint the items.
    void OnDrawItem(HDC dc, const CRect& rc);

    // A new CTLXTaskPanelGroupItem wrapper at every call; the item keeps the latest.
    IDispatch* GetGroupItemDispatch();
    IDispatch* LatestGroupItemDispatch() const noexcept { return m_groupItemWrapper.Get(); }

    CRect GetMargins() const noexcept { return m_margins; }
    CRect GetItemRect() const noexcept { return m_itemRect; }
    void SetItemRect(const CRect& rect) noexcept { m_itemRect = rect; }
    // The flags below are kept as given: a wrapper passes 0xFFFF on as -1 and hands it back
    // cut to 16 bits.
    int IsBold() const noexcept { return m_bold; }
    void SetBold(int bold);
    HWND GetControlHandle() const noexcept { return m_control; }
    void SetControlHandle(HWND window);
    CSize GetSize() const noexcept { return m_size; }
    int IsAutoHeight() const noexcept { return m_autoHeight; }
    void SetSize(CSize size, int autoHeight);
    COLORREF GetBackColor() const noexcept { return 0xFFFFFFFF; }
    COLORREF GetTextColor() const noexcept { return m_textColor; }
    void SetTextColor(COLORREF color) noexcept { m_textColor = color; }
    int IsItemSelected() const noexcept;
    void SetItemSelected(int selected);

    HBITMAP GetIcon() const noexcept { return m_icon; }
    // The bitmap of an image file, owned by the item; false (icon unchanged) when the file
    // cannot be read.
    bool SetIconFile(const std::wstring& path);
    // A bitmap that stays its caller's.
    void SetIcon(HBITMAP bitmap) noexcept;

private:
    bool IsGroupObject() const noexcept override { return false; }

    HBITMAP m_icon = nullptr;
    UniqueBitmap m_ownedIcon;
    ComPtr<IDispatch> m_groupItemWrapper;
    CRect m_margins = kNotSetRect;
    CRect m_itemRect;
    int m_bold = 0;
    int m_selected = 0;
    HWND m_control = nullptr;
    CSize m_size;
    int m_autoHeight = 0;
    COLORREF m_textColor = 0xFFFFFFFF;
};

// A collapsible group: a caption over a client area holding its items.
class CTaskPanelGroup final : public CTaskPanelItem {
public:
    explicit CTaskPanelGroup(CTaskPanel* panel);
    ~CTaskPanelGroup() override;

    bool IsAcceptFocus() const noexcept override;
    CTaskPanelGroup* GetItemGroup() const noexcept override { return const_cast<CTaskPanelGroup*>(this); }
    CRect GetHitTestRect() const noexcept override { return GetCaptionRect(); }
    void OnRemoved() override;

    // Model.
    CTaskPanelGroupItems& GetItems() noexcept { return m_items; }
    const CTaskPanelGroupItems& GetItems() const noexcept { return m_items; }
    int GetItemCount() const noexcept { return m_items.GetCount(); }
    CTaskPanelGroupItem* GetAt(int index) const noexcept { return m_items.GetAt(index); }
    CTaskPanelGroupItem* FindItem(int id) const noexcept { return m_items.Find(id); }
    CTaskPanelGroupItem* AddLinkItem(int id, int image);
    CTaskPanelGroupItem* AddTextItem(std::wstring_view text);
    CTaskPanelGroupItem* AddControlItem(HWND window);
    bool RemoveItem(int id);
    CTaskPanelGroupItem* GetNextVisibleItem(int index, int direction) const noexcept;

    bool IsExpanded() const noexcept;
    bool IsExpanding() const noexcept { return m_expanding; }
    void SetExpanded(bool expanded);
    void SetExpandedFlags(bool expanded) noexcept {
        m_expanded = expanded;
        m_expanding = true;
    }
    bool GetExpandedFlag() const noexcept { return m_expanded; }
    void SetExpandable(bool expandable) noexcept { m_expandable = expandable; }
    bool IsExpandable() const noexcept;
    void ShowCaption(bool show);
    bool IsCaptionVisible() const noexcept { return m_captionVisible; }
    void SetSpecialGroup(bool special) noexcept { m_special = special; }
    bool IsSpecialGroup() const noexcept { return m_special; }
    void SetMinimumClientHeight(int height) {
        EnsurePanelLayout();  // taken by the next pass, not by one that waits
        m_minClientHeight = height;
    }
    int GetMinimumClientHeight() const noexcept;
    CSize GetItemIconSize() const noexcept;
    void SetIconSize(CSize size);
    int GetItemLayout() const noexcept;
    void SetItemLayout(int layout);
    void SetSelectedItem(const CTaskPanelGroupItem* item);
    bool IsChildItemDragOver() const noexcept;
    CRect GetOuterMargins() const noexcept { return m_outerMargins; }
    CRect GetInnerMargins() const noexcept { return m_innerMargins; }
    // The caption icon, from an image file; false (icon unchanged) when it cannot be read.
    bool SetIconPath(const std::wstring& path);
    HBITMAP GetCaptionIcon() const noexcept { return m_captionIcon.get(); }

    // The group's one CTLXTaskPanelGroup wrapper, made on the first request.
    IDispatch* GetGroupWrapper();

    // Layout.
    void OnCalcClientHeight(TextMeasurer& measurer, const CRect& rc);
    CRect OnReposition(const CRect& rc, bool recalcOnly);
    void OnAnimate(int step);
    bool IsDirty() const noexcept;
    CRect GetTargetRect() const noexcept { return m_targetRect; }
    CRect GetCurrentRect() const noexcept { return m_currentRect; }
    CRect GetTargetCaptionRect() const noexcept { return CaptionOf(m_targetRect); }
    CRect GetTargetClientRect() const noexcept { return ClientOf(m_targetRect); }
    CRect GetCaptionRect() const noexcept { return CaptionOf(m_currentRect); }
    CRect GetClientRect() const noexcept { return ClientOf(m_currentRect); }
    int GetCaptionHeight() const noexcept { return m_captionHeight; }
    int GetClientHeight() const noexcept { return m_clientHeight; }
    int GetItemsPerRow() const noexcept { return m_itemsPerRow; }
    void SetOffsetItem(int index, bool update);
    int GetOffsetItem() const noexcept;

    // Hit testing, item rectangles being relative to the top of the client area.
    CTaskPanelGroupItem* HitTest(POINT point, RECT* itemRect) const;

private:
    bool IsGroupObject() const noexcept override { return true; }
    CRect CaptionOf(const CRect& r) const noexcept { return {r.left, r.top, r.right, AddLong(r.top, m_captionHeight)}; }
    CRect ClientOf(const CRect& r) const noexcept {
        return {r.left, AddLong(r.top, m_captionHeight), r.right, r.bottom};
    }
    int LayOutIconGrid(TextMeasurer& measurer, const CRect& area);
    int LayOutColumns(TextMeasurer& measurer, CRect area);
    int LayOutSingleColumn(TextMeasurer& measurer, CRect area);

    ComPtr<IDispatch> m_groupWrapper;
    CRect m_targetRect;
    CRect m_currentRect;
    CRect m_outerMargins = kNotSetRect;
    CRect m_innerMargins = kNotSetRect;
    int m_captionHeight = 0;
    bool m_special = false;
    bool m_expandable = true;
    bool m_expanded = true;
    bool m_expanding = false;
    int m_clientHeight = 30;
    int m_minClientHeight = 0;
    bool m_captionVisible = true;
    int m_offsetItem = 0;
    int m_itemsPerRow = 1;
    CSize m_itemIconSize;
    CTaskPanelGroupItems m_items;
    int m_itemLayout = kLayoutNotSet;
    UniqueBitmap m_captionIcon;
};

// Holds off layout passes for a scope; one pass follows when the last lock goes.
class CTaskPanelLockRedraw {
public:
    explicit CTaskPanelLockRedraw(CTaskPanel* panel);
    ~CTaskPanelLockRedraw();
    CTaskPanelLockRedraw(const CTaskPanelLockRedraw&) = delete;
    CTaskPanelLockRedraw& operator=(const CTaskPanelLockRedraw&) = delete;

private:
    CTaskPanel* m_panel;
};

}  // namespace quill::taskpanel
