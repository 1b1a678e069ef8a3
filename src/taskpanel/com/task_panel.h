#pragma once
#include <windows.h>

#include <algorithm>

#include "QuillAll.h"
#include "module/frame/control_frame.h"
#include "taskpanel/com/properties.h"
#include "taskpanel/engine/owner.h"
#include "taskpanel/engine/panel.h"

namespace quill::taskpanel {

// TLXTaskPanel: the task panel control. It declares the panel's skin, turns the host's
// messages into engine calls, scrolls with the host's scroll-bar add-in and paints the
// engine's groups and items through the skin.
class CTLXTaskPanel final : public frame::ControlFrame<CTLXTaskPanel, ITLXTaskPanel>, public TaskPanelOwner {
public:
    static constexpr frame::DesignerInfo kDesigner{L"TaskPanel", 1021, 1022};
    static constexpr UINT kSkinArchive = 1020;
    // The scroll bar's message leaves the result as the host passed it.
    static constexpr bool kResultBeforeWindowMessages = false;
    static constexpr bool kWheelWhileFocused = true;
    static const IID& EventsIID() noexcept { return DIID__ITLXTaskPanelEvents; }

    CTLXTaskPanel() = default;

    // --- frame hooks ---
    void DeclareProperties(frame::PropertySchema& schema) { m_props.Declare(schema); }
    void Paint(const frame::PaintContext& context);
    void OnFinalConstruct() { m_engine.SetOwner(this); }
    void OnFinalRelease() { m_engine.SetOwner(nullptr); }
    void OnFinalCreate(TLXNotify& notify, VARIANT_BOOL& handled);
    void OnAccessConfiged(TLXNotify& notify, VARIANT_BOOL& handled);
    void OnInitObject(TLXNotify& notify, VARIANT_BOOL& handled);
    // Handled only when the host imported the skin.
    void OnImportConfig(HRESULT imported, VARIANT_BOOL& handled) {
        handled = imported == S_OK ? VARIANT_TRUE : VARIANT_FALSE;
    }
    bool OnWindowMessage(TLXNotify& notify, VARIANT_BOOL& handled, bool act);
    // The mouse subscriptions end in this order when the panel is destroyed; a wheel
    // subscription still held (the panel had the focus) ends after them.
    static constexpr UINT kDestroyOrder[] = {WM_LBUTTONDOWN, WM_LBUTTONDBLCLK, WM_LBUTTONUP, WM_MOUSEMOVE};
    void OnHostMessage(TLXNotify& notify, VARIANT_BOOL& handled);

    // --- what the engine asks; the skin's lengths within the engine's bounds ---
    CRect GetHostRect() override { return ControlRect(); }
    CRect GetPanelMargins() override;
    int GetGroupSpace() override { return ClampLength(m_props.group.groupSpace.Value()); }
    int GetCaptionHeight() override { return ClampLength(m_props.group.captionHeight.Value()); }
    int GetItemSpace() override { return ClampLength(m_props.item.itemSpace.Value()); }
    int GetItemHeight() override { return ClampLength(m_props.item.itemHeight.Value()); }
    int GetScrollBarWidth() override { return IsScrollBarVisible() ? 16 : 0; }
    int GetScrollBarPos() override;
    CPoint GetCaptionIconOffset() override;
    std::optional<LOGFONTW> GetItemFont() override;
    void Redraw() override { ControlFrame::Redraw(); }
    void ResizeHost() override { ResizeThis(); }
    void SendHostMessage(UINT message, WPARAM wParam, LPARAM lParam, bool alsoFire) override;
    int GetCtrlID() override { return m_ctrlID; }
    bool OnLayoutChanged() override;
    void DrawBackground(Canvas& canvas, const CRect& rect, int state) override;
    void DrawCaptionImage(Canvas& canvas, const CRect& rect, int state) override;
    void DrawCaptionText(Canvas& canvas, const CRect& rect, std::wstring_view text, int state) override;
    void DrawExpandIcon(Canvas& canvas, CRect& rect, int index) override;
    void DrawGroupClient(Canvas& canvas, const CRect& rect) override;
    void DrawItemImage(Canvas& canvas, const CRect& rect, int state) override;
    void DrawItemText(Canvas& canvas, const CRect& rect, std::wstring_view text, int state) override;
    void DrawItemIcon(Canvas& canvas, CRect& rect, HBITMAP icon) override;
    ComPtr<IDispatch> CreateWrapper(WrapperKind kind, const std::shared_ptr<ItemAnchor>& anchor) override;

    // --- ITLXTaskPanel, the methods with a body ---
    STDMETHODIMP AddGroup(LONG nID, SHORT nImage, ITLXTaskPanelGroup** pResult) override;
    STDMETHODIMP FindGroup(LONG nID, ITLXTaskPanelGroup** pResult) override;
    STDMETHODIMP FindItem(LONG nID, ITLXTaskPanelGroupItem** pResult) override;
    STDMETHODIMP GetAt(SHORT nIndex, ITLXTaskPanelGroup** pResult) override;
    STDMETHODIMP GetGroupCount(SHORT* pResult) override;
    STDMETHODIMP GetScrollOffset(SHORT* pResult) override;
    STDMETHODIMP GetClientHeight(SHORT* pResult) override;
    STDMETHODIMP Reposition(VARIANT_BOOL bRecalcOnly) override;
    STDMETHODIMP SetHotItem(ITLXTaskPanelItem* pItem) override;
    STDMETHODIMP GetHotItem(ITLXTaskPanelItem** pResult) override;
    STDMETHODIMP SetFocusedItem(ITLXTaskPanelItem* pItem, VARIANT_BOOL bDrawFocusRect) override;
    STDMETHODIMP EnsureVisible(ITLXTaskPanelItem* pItem) override;
    STDMETHODIMP GetFocusedItem(ITLXTaskPanelItem** pResult) override;
    STDMETHODIMP IsDrawFocusRect(VARIANT_BOOL* pResult) override;
    STDMETHODIMP HitTestGroup(SkinPoint pt, VARIANT_BOOL pbCaption, ITLXTaskPanelGroup** pResult) override;
    STDMETHODIMP HitTestItem(SkinPoint pt, VARIANT_BOOL bClientAvail, ITLXTaskPanelItem** pResult) override;
    STDMETHODIMP SetMargins(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom, LONG nMiddle) override;
    STDMETHODIMP SetExpandable(VARIANT_BOOL bExpandable) override;
    STDMETHODIMP IsExpandable(VARIANT_BOOL* pResult) override;
    STDMETHODIMP SetLockRedraw(VARIANT_BOOL bLockRedraw) override;
    STDMETHODIMP GetNextItem(ITLXTaskPanelItem* pItem, SHORT nDirection, VARIANT_BOOL bTab, VARIANT_BOOL bSkipRowItems,
                             ITLXTaskPanelItem** pResult) override;
    STDMETHODIMP IsDirty(VARIANT_BOOL* pResult) override;
    STDMETHODIMP AnimateGroups(VARIANT_BOOL bCheckDirty, VARIANT_BOOL* pResult) override;
    STDMETHODIMP GetItemIconSize(SkinSize* pResult) override;
    STDMETHODIMP GetGroupIconSize(SkinSize* pResult) override;
    STDMETHODIMP SetIconSize(SkinSize szIcon) override;
    STDMETHODIMP SetGroupIconSize(SkinSize szIcon) override;
    STDMETHODIMP NavigateItems(VARIANT_BOOL bTabItems) override;
    STDMETHODIMP ExpandGroup(ITLXTaskPanelGroup* pGroup, VARIANT_BOOL bExpanded) override;
    STDMETHODIMP IsGroupExpanded(ITLXTaskPanelGroup* pGroup, VARIANT_BOOL* pResult) override;
    STDMETHODIMP GetItemLayout(TLXTASKPANELITEM_LAYOUT* pResult) override;
    STDMETHODIMP SetItemLayout(TLXTASKPANELITEM_LAYOUT itemLayout) override;
    STDMETHODIMP GetActiveGroup(ITLXTaskPanelGroup** pResult) override;
    STDMETHODIMP SetSelectItemOnFocus(VARIANT_BOOL bSelect) override;
    STDMETHODIMP SetSingleSelection(VARIANT_BOOL bSingleSelection) override;
    STDMETHODIMP IsSingleSelection(VARIANT_BOOL* pResult) override;
    STDMETHODIMP DrawFocusRect(VARIANT_BOOL bAccept) override;
    STDMETHODIMP GetMargins(SkinRect* pResult) override;
    STDMETHODIMP AllowDrag(LONG nAllowDrag) override;
    STDMETHODIMP AllowDrop(VARIANT_BOOL bAllowDrop) override;
    STDMETHODIMP SetMultiColumn(VARIANT_BOOL bMultiColumn) override;
    STDMETHODIMP IsMultiColumn(VARIANT_BOOL* pResult) override;
    STDMETHODIMP SetColumnWidth(SHORT nColumnWidth) override;
    STDMETHODIMP GetColumnWidth(SHORT* pResult) override;
    STDMETHODIMP GetMinimumGroupClientHeight(SHORT* pResult) override;
    STDMETHODIMP SetMinimumGroupClientHeight(SHORT nMinClientHeight) override;
    STDMETHODIMP SetCtrlID(LONG nID) override;
    STDMETHODIMP SetFoucsItem(ITLXTaskPanelItem* pResult) override;
    STDMETHODIMP GetFocusItem(ITLXTaskPanelItem** pResult) override;

    // --- ITLXTaskPanel, declared and doing nothing ---
    STDMETHODIMP Create(ULONG, SkinRect, hyper, LONG, VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP GetGroups(ITLXTaskPanelItems**) override { return S_OK; }
    STDMETHODIMP SetImageList(ITLXImageList*, SkinSize) override { return S_OK; }
    STDMETHODIMP SetGroupImageList(ITLXImageList*, SkinSize) override { return S_OK; }
    STDMETHODIMP SetLayoutRTL(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP OnClick(ITLXTaskPanelGroupItem*) override { return S_OK; }
    STDMETHODIMP OnSrollChanged(SHORT) override { return S_OK; }
    STDMETHODIMP RenameItem(ITLXTaskPanelItems*) override { return S_OK; }
    STDMETHODIMP OnDraw(hyper) override { return S_OK; }
    STDMETHODIMP IsExplorerBehaviour(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP OnStartItemDrag(ITLXTaskPanelGroupItem*) override { return S_OK; }
    STDMETHODIMP OnStartGroupDrag(ITLXTaskPanelItem*) override { return S_OK; }
    STDMETHODIMP OnEndLabelEdit(ITLXTaskPanelItem*, BSTR) override { return S_OK; }
    STDMETHODIMP RepositionScrollButtons() override { return S_OK; }
    STDMETHODIMP UpdateScrollButtons() override { return S_OK; }
    STDMETHODIMP CheckScrollButtonMouseOver(SkinPoint) override { return S_OK; }
    STDMETHODIMP OnItemRemoved(ITLXTaskPanelItem*) override { return S_OK; }
    STDMETHODIMP UpdateScrollBar() override { return S_OK; }
    STDMETHODIMP OnClientHeightChanged() override { return S_OK; }
    STDMETHODIMP GetNextVisibleGroup(SHORT, SHORT, ITLXTaskPanelGroup**) override { return S_OK; }
    STDMETHODIMP NotifyOwner(LONG, LONG, LONG*) override { return S_OK; }
    STDMETHODIMP RegisterWindowClass(hyper, VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP GetScrollButton(VARIANT_BOOL, ITLXTaskPanelScrollButton**) override { return S_OK; }
    STDMETHODIMP HitTestScrollButton(SkinPoint, ITLXTaskPanelScrollButton**) override { return S_OK; }
    STDMETHODIMP OnClickScrollButton(ITLXTaskPanelScrollButton*) override { return S_OK; }

private:
    // The engine object behind an argument; null for one this panel does not hold.
    CTaskPanelItem* EngineObjectOf(ITLXTaskPanelItem* item) const;
    CTaskPanelGroup* EngineGroupOf(ITLXTaskPanelGroup* group) const;
    template <class Body, class... Outs>
    HRESULT Call(Body&& body, Outs*... outs) {
        return com::ComCall(MainPtr(), std::forward<Body>(body), outs...);
    }

    void FillDesignSample();
    void ReadMargins();

    // Scrolling (task_panel_scroll.cpp).
    void AttachScrollBar();
    void OnSizeChanged();
    bool IsScrollBarVisible() const;
    int GetScrollLimit() const;
    int GetTrackPosition(int fallback) const;
    void OnScrollNotify(int code, int amount);
    void OnMouseWheelScroll(int delta);
    void ScrollTo(int position);

    TaskPanelProperties m_props;
    CTaskPanel m_engine;
    int m_ctrlID = 0;
    int m_contentHeight = -1;
    int m_clientHeight = -1;
    ComPtr<ITLXScrollBar> m_scrollBar;
};

}  // namespace quill::taskpanel
