#pragma once
#include <windows.h>

#include "QuillAll.h"
#include "module/com/boundary.h"
#include "module/com/inner_object.h"
#include "taskpanel/com/wrapper_link.h"

namespace quill::taskpanel {

class CTaskPanelGroup;
class CTaskPanelGroupItem;
using com::ComPtr;

// The inner objects are made through COM by their class identifiers, so they rely on the
// module's registration like any client's objects.
HRESULT CreateInnerItem(ComPtr<ITLXTaskPanelItem>& inner);
HRESULT CreateInnerItems(ComPtr<ITLXTaskPanelItems>& inner);

// TLXTaskPanelGroup: a group. Its ITLXTaskPanelItem part is its inner item's, attached to
// the same group.
class CTLXTaskPanelGroup final : public com::InnerObject<CTLXTaskPanelGroup, ITLXTaskPanelGroup, ITLXTaskPanelItem>,
                                 public WrapperLink {
public:
    CTLXTaskPanelGroup() : WrapperLink(MainPtr()) {}
    static HRESULT CreateInner(ComPtr<ITLXTaskPanelItem>& inner) { return CreateInnerItem(inner); }
    static const IID& EventsIID() noexcept { return DIID__ITLXTaskPanelGroupEvents; }
    void SetWrappedObject(std::shared_ptr<ItemAnchor> anchor) override;

    STDMETHODIMP FindItem(SHORT nID, ITLXTaskPanelItem** pResult) override;
    STDMETHODIMP AddTextItem(LONG nID, BSTR strText, ITLXTaskPanelGroupItem** pResult) override;
    STDMETHODIMP SetCaptionText(BSTR strText) override;
    STDMETHODIMP SetIconPath(BSTR strText) override;
    STDMETHODIMP RemoveItem(LONG nID) override;

    // Declared and doing nothing.
    STDMETHODIMP GetItems(ITLXTaskPanelItems**) override { return S_OK; }
    STDMETHODIMP GetAt(SHORT, ITLXTaskPanelItem**) override { return S_OK; }
    STDMETHODIMP AddLinkItem(LONG, SHORT, ITLXTaskPanelItem**) override { return S_OK; }
    STDMETHODIMP OnReposition(SkinRect, VARIANT_BOOL, SkinRect*) override { return S_OK; }
    STDMETHODIMP OnAnimate(SHORT) override { return S_OK; }
    STDMETHODIMP OnPaint(hyper) override { return S_OK; }
    STDMETHODIMP GetCaptionRect(SkinRect*) override { return S_OK; }
    STDMETHODIMP GetClientRect(SkinRect*) override { return S_OK; }
    STDMETHODIMP GetTargetClientRect(SkinRect*) override { return S_OK; }
    STDMETHODIMP GetTargetCaptionRect(SkinRect*) override { return S_OK; }
    STDMETHODIMP SetSpecialGroup(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP IsSpecialGroup(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP SetExpandable(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP IsExpandable(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP ShowCaption(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP IsCaptionVisible(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP IsExpanded(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP IsExpanding(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP GetExpandedClientHeight(SHORT*) override { return S_OK; }
    STDMETHODIMP SetExpanded(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP IsDirty(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP GetOuterMargins(SkinRect*) override { return S_OK; }
    STDMETHODIMP GetInnerMargins(SkinRect*) override { return S_OK; }
    STDMETHODIMP GetMinimumClientHeight(SHORT*) override { return S_OK; }
    STDMETHODIMP SetMinimumClientHeight(SHORT) override { return S_OK; }
    STDMETHODIMP OnFillClient(hyper, SkinRect) override { return S_OK; }
    STDMETHODIMP GetItemLayout(TLXTASKPANELITEM_LAYOUT*) override { return S_OK; }
    STDMETHODIMP HitTest(SkinPoint, SkinRect*, ITLXTaskPanelGroupItem**) override { return S_OK; }
    STDMETHODIMP SetItemLayout(TLXTASKPANELITEM_LAYOUT) override { return S_OK; }
    STDMETHODIMP SetSelectedItem(ITLXTaskPanelGroupItem*) override { return S_OK; }
    STDMETHODIMP IsChildItemDragOver(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP GetItemCount(SHORT*) override { return S_OK; }
    STDMETHODIMP IsScrollButtonEnabled(VARIANT_BOOL, VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP GetScrollOffsetPos(SHORT*) override { return S_OK; }
    STDMETHODIMP SetOffsetItem(SHORT, VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP IsItemVisible(ITLXTaskPanelGroupItem*, VARIANT_BOOL, VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP GetOffsetItem(SHORT*) override { return S_OK; }
    STDMETHODIMP Scroll(SHORT) override { return S_OK; }
    STDMETHODIMP GetCaptionHeight(SHORT*) override { return S_OK; }
    STDMETHODIMP GetItemIconSize(SkinSize*) override { return S_OK; }
    STDMETHODIMP SetIconSize(SkinSize) override { return S_OK; }
    STDMETHODIMP GetNextVisibleItem(SHORT, SHORT, ITLXTaskPanelGroupItem**) override { return S_OK; }
    STDMETHODIMP CalcInsideHeight(SHORT*) override { return S_OK; }
    STDMETHODIMP OnCalcClientHeight(hyper, SkinRect) override { return S_OK; }
    STDMETHODIMP AddControlItem(hyper, ITLXTaskPanelGroupItem**) override { return S_OK; }
    STDMETHODIMP SetClientBitmap(LONG, OLE_COLOR, VARIANT_BOOL) override { return S_OK; }

private:
    template <class Body, class... Outs>
    HRESULT OnGroup(Body&& body, Outs*... outs);
};

// TLXTaskPanelGroupItem: an item of a group. Its ITLXTaskPanelItem part is its inner
// item's, attached to the same item.
class CTLXTaskPanelGroupItem final
    : public com::InnerObject<CTLXTaskPanelGroupItem, ITLXTaskPanelGroupItem, ITLXTaskPanelItem>,
      public WrapperLink {
public:
    CTLXTaskPanelGroupItem() : WrapperLink(MainPtr()) {}
    static HRESULT CreateInner(ComPtr<ITLXTaskPanelItem>& inner) { return CreateInnerItem(inner); }
    static const IID& EventsIID() noexcept { return DIID__ITLXTaskPanelGroupItemEvents; }
    void SetWrappedObject(std::shared_ptr<ItemAnchor> anchor) override;

    STDMETHODIMP OnReposition(SkinRect rc, SkinRect* pResult) override;
    STDMETHODIMP OnDrawItem(hyper pDC, SkinRect rc) override;
    STDMETHODIMP GetMargins(SkinRect* pResult) override;
    STDMETHODIMP GetItemRect(SkinRect* pResult) override;
    STDMETHODIMP SetItemRect(SkinRect* lpRect) override;
    STDMETHODIMP SetBold(VARIANT_BOOL bBold) override;
    STDMETHODIMP IsBold(VARIANT_BOOL* pResult) override;
    STDMETHODIMP SetControlHandle(hyper hWnd) override;
    STDMETHODIMP GetControlHandle(hyper* pResult) override;
    STDMETHODIMP SetSize(SkinSize szItem, VARIANT_BOOL bAutoHeight) override;
    STDMETHODIMP GetBackColor(OLE_COLOR* pResult) override;
    STDMETHODIMP GetTextColor(OLE_COLOR* pResult) override;
    STDMETHODIMP SetTextColor(OLE_COLOR clrText) override;
    STDMETHODIMP IsItemSelected(VARIANT_BOOL* pResult) override;
    STDMETHODIMP SetItemSelected(VARIANT_BOOL bSelected) override;
    STDMETHODIMP GetSize(SkinSize* pResult) override;
    STDMETHODIMP SetIconFile(BSTR sIconFile) override;
    STDMETHODIMP SetIcon(hyper hBmp) override;

    // Declared and doing nothing.
    STDMETHODIMP OnAnimate(SHORT) override { return S_OK; }
    STDMETHODIMP SetDragText(BSTR) override { return S_OK; }
    STDMETHODIMP GetDragText(BSTR*) override { return S_OK; }
    STDMETHODIMP IsAutoHeight(VARIANT_BOOL*) override { return S_OK; }

private:
    template <class Body, class... Outs>
    HRESULT OnItem(Body&& body, Outs*... outs);
};

// The two collections: declared, doing nothing, their base part passed to an inner
// TLXTaskPanelItems that does nothing either.
class CTLXTaskPanelGroups final
    : public com::InnerObject<CTLXTaskPanelGroups, ITLXTaskPanelGroups, ITLXTaskPanelItems> {
public:
    static const IID& EventsIID() noexcept { return DIID__ITLXTaskPanelGroupsEvents; }
    static HRESULT CreateInner(ComPtr<ITLXTaskPanelItems>& inner) { return CreateInnerItems(inner); }
};

class CTLXTaskPanelGroupItems final
    : public com::InnerObject<CTLXTaskPanelGroupItems, ITLXTaskPanelGroupItems, ITLXTaskPanelItems> {
public:
    static const IID& EventsIID() noexcept { return DIID__ITLXTaskPanelGroupItemsEvents; }
    static HRESULT CreateInner(ComPtr<ITLXTaskPanelItems>& inner) { return CreateInnerItems(inner); }
};

}  // namespace quill::taskpanel
