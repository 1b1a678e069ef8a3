#pragma once
#include <windows.h>
#include <wrl/client.h>

#include "QuillAll.h"
#include "module/com/object.h"
#include "module/com/threading.h"

namespace quill::taskpanel {

// The wrappers whose interface continues a base interface that another class of the module
// implements in full hold an inner object of that class and pass every base method to it,
// unchanged. The inner object is made through COM by its class identifier and lives
// exactly as long as its outer object.
template <class Derived, class Main, class Base, const CLSID* InnerClass>
class PassOnTo : public com::CoClass<Derived, com::BothThreading, Main, Base> {
    static_assert(std::is_base_of_v<Base, Main>, "the inner object serves a base of the main interface");

public:
    HRESULT FinalConstruct() {
        return ::CoCreateInstance(*InnerClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_pInnerItem));
    }
    void FinalRelease() { m_pInnerItem.Reset(); }

protected:
    Base* Inner() const noexcept { return m_pInnerItem.Get(); }

    template <class Method, class... Args>
    HRESULT PassOn(Method method, Args... args) {
        return m_pInnerItem ? (m_pInnerItem.Get()->*method)(args...) : E_UNEXPECTED;
    }

private:
    Microsoft::WRL::ComPtr<Base> m_pInnerItem;
};

// Every method of ITLXTaskPanelItem, passed to the inner TLXTaskPanelItem.
template <class Derived, class Main>
class ItemPassOn : public PassOnTo<Derived, Main, ITLXTaskPanelItem, &CLSID_TLXTaskPanelItem> {
protected:
    using PassOnTo<Derived, Main, ITLXTaskPanelItem, &CLSID_TLXTaskPanelItem>::PassOn;

public:
    STDMETHODIMP GetTaskPanel(ITLXTaskPanel** pResult) override {
        return PassOn(&ITLXTaskPanelItem::GetTaskPanel, pResult);
    }
    STDMETHODIMP SetID(LONG nID) override { return PassOn(&ITLXTaskPanelItem::SetID, nID); }
    STDMETHODIMP GetID(LONG* pnResult) override { return PassOn(&ITLXTaskPanelItem::GetID, pnResult); }
    STDMETHODIMP SetCaption(BSTR strCaption) override { return PassOn(&ITLXTaskPanelItem::SetCaption, strCaption); }
    STDMETHODIMP GetType(TLXTASKPANELITEM_TYPE* pResult) override {
        return PassOn(&ITLXTaskPanelItem::GetType, pResult);
    }
    STDMETHODIMP SetToolTip(BSTR strToolTip) override { return PassOn(&ITLXTaskPanelItem::SetToolTip, strToolTip); }
    STDMETHODIMP SetType(TLXTASKPANELITEM_TYPE eType) override { return PassOn(&ITLXTaskPanelItem::SetType, eType); }
    STDMETHODIMP GetCaption(BSTR* pResult) override { return PassOn(&ITLXTaskPanelItem::GetCaption, pResult); }
    STDMETHODIMP GetToolTip(BSTR* pResult) override { return PassOn(&ITLXTaskPanelItem::GetToolTip, pResult); }
    STDMETHODIMP GetEnabled(VARIANT_BOOL* pResult) override { return PassOn(&ITLXTaskPanelItem::GetEnabled, pResult); }
    STDMETHODIMP SetEnabled(VARIANT_BOOL bEnabled) override { return PassOn(&ITLXTaskPanelItem::SetEnabled, bEnabled); }
    STDMETHODIMP IsItemHot(VARIANT_BOOL* pResult) override { return PassOn(&ITLXTaskPanelItem::IsItemHot, pResult); }
    STDMETHODIMP IsItemPressed(VARIANT_BOOL* pResult) override {
        return PassOn(&ITLXTaskPanelItem::IsItemPressed, pResult);
    }
    STDMETHODIMP IsItemFocused(VARIANT_BOOL* pResult) override {
        return PassOn(&ITLXTaskPanelItem::IsItemFocused, pResult);
    }
    STDMETHODIMP IsItemDragging(VARIANT_BOOL* pResult) override {
        return PassOn(&ITLXTaskPanelItem::IsItemDragging, pResult);
    }
    STDMETHODIMP IsItemDragOver(VARIANT_BOOL* pResult) override {
        return PassOn(&ITLXTaskPanelItem::IsItemDragOver, pResult);
    }
    STDMETHODIMP IsGroup(VARIANT_BOOL* pResult) override { return PassOn(&ITLXTaskPanelItem::IsGroup, pResult); }
    STDMETHODIMP RedrawPanel() override { return PassOn(&ITLXTaskPanelItem::RedrawPanel); }
    STDMETHODIMP SetIconIndex(short nIndex) override { return PassOn(&ITLXTaskPanelItem::SetIconIndex, nIndex); }
    STDMETHODIMP GetIconIndex(short* pResult) override { return PassOn(&ITLXTaskPanelItem::GetIconIndex, pResult); }
    STDMETHODIMP IsAcceptFocus(VARIANT_BOOL* pResult) override {
        return PassOn(&ITLXTaskPanelItem::IsAcceptFocus, pResult);
    }
    STDMETHODIMP CreateFromOleData(ITLXTaskPanelItem** pDataObject) override {
        return PassOn(&ITLXTaskPanelItem::CreateFromOleData, pDataObject);
    }
    STDMETHODIMP CreateFromOleFile(ITLXTaskPanelItem** pDataObject) override {
        return PassOn(&ITLXTaskPanelItem::CreateFromOleFile, pDataObject);
    }
    STDMETHODIMP CacheGlobalData(hyper* pResult) override {
        return PassOn(&ITLXTaskPanelItem::CacheGlobalData, pResult);
    }
    STDMETHODIMP Remove() override { return PassOn(&ITLXTaskPanelItem::Remove); }
    STDMETHODIMP IsVisible(VARIANT_BOOL* pResult) override { return PassOn(&ITLXTaskPanelItem::IsVisible, pResult); }
    STDMETHODIMP SetVisible(VARIANT_BOOL bVisible) override { return PassOn(&ITLXTaskPanelItem::SetVisible, bVisible); }
    STDMETHODIMP RepositionPanel() override { return PassOn(&ITLXTaskPanelItem::RepositionPanel); }
    STDMETHODIMP GetParentItems(ITLXTaskPanelItems** pResult) override {
        return PassOn(&ITLXTaskPanelItem::GetParentItems, pResult);
    }
    STDMETHODIMP GetItemGroup(ITLXTaskPanelGroup** pResult) override {
        return PassOn(&ITLXTaskPanelItem::GetItemGroup, pResult);
    }
    STDMETHODIMP GetIndex(short* pResult) override { return PassOn(&ITLXTaskPanelItem::GetIndex, pResult); }
    STDMETHODIMP IsAllowDrop(VARIANT_BOOL* pResult) override {
        return PassOn(&ITLXTaskPanelItem::IsAllowDrop, pResult);
    }
    STDMETHODIMP AllowDrop(VARIANT_BOOL bAllowDrop) override {
        return PassOn(&ITLXTaskPanelItem::AllowDrop, bAllowDrop);
    }
    STDMETHODIMP AllowDrag(LONG nAllowDrag) override { return PassOn(&ITLXTaskPanelItem::AllowDrag, nAllowDrag); }
    STDMETHODIMP IsAllowDrag(LONG* pResult) override { return PassOn(&ITLXTaskPanelItem::IsAllowDrag, pResult); }
    STDMETHODIMP SetTextRect(hyper pDC, SkinRect rc, LONG nFormat) override {
        return PassOn(&ITLXTaskPanelItem::SetTextRect, pDC, rc, nFormat);
    }
    STDMETHODIMP GetTextRect(SkinRect* pResult) override { return PassOn(&ITLXTaskPanelItem::GetTextRect, pResult); }
    STDMETHODIMP GetHitTestRect(SkinRect* pResult) override {
        return PassOn(&ITLXTaskPanelItem::GetHitTestRect, pResult);
    }
    STDMETHODIMP GetItemData(ULONG* pResult) override { return PassOn(&ITLXTaskPanelItem::GetItemData, pResult); }
    STDMETHODIMP SetItemData(ULONG dwData) override { return PassOn(&ITLXTaskPanelItem::SetItemData, dwData); }
    STDMETHODIMP GetIconPadding(SkinRect* pResult) override {
        return PassOn(&ITLXTaskPanelItem::GetIconPadding, pResult);
    }
    STDMETHODIMP CopyToClipboard() override { return PassOn(&ITLXTaskPanelItem::CopyToClipboard); }
    STDMETHODIMP EnsureVisible() override { return PassOn(&ITLXTaskPanelItem::EnsureVisible); }
    STDMETHODIMP OnRemoved() override { return PassOn(&ITLXTaskPanelItem::OnRemoved); }
    STDMETHODIMP GetItemFont(hyper** pResult) override { return PassOn(&ITLXTaskPanelItem::GetItemFont, pResult); }
    STDMETHODIMP GetParentItemCaption(BSTR* bstrCaption) override {
        return PassOn(&ITLXTaskPanelItem::GetParentItemCaption, bstrCaption);
    }
    STDMETHODIMP SetParentItemCaption(BSTR bstrCaption) override {
        return PassOn(&ITLXTaskPanelItem::SetParentItemCaption, bstrCaption);
    }
};

// Every method of ITLXTaskPanelItems, passed to the inner TLXTaskPanelItems.
template <class Derived, class Main>
class ItemsPassOn : public PassOnTo<Derived, Main, ITLXTaskPanelItems, &CLSID_TLXTaskPanelItems> {
protected:
    using PassOnTo<Derived, Main, ITLXTaskPanelItems, &CLSID_TLXTaskPanelItems>::PassOn;

public:
    STDMETHODIMP Add(ITLXTaskPanelItem* pItem, LONG nID, ITLXTaskPanelItem** pResult) override {
        return PassOn(&ITLXTaskPanelItems::Add, pItem, nID, pResult);
    }
    STDMETHODIMP InsertAt(short nIndex, ITLXTaskPanelItem* pItem, ITLXTaskPanelItem** pResult) override {
        return PassOn(&ITLXTaskPanelItems::InsertAt, nIndex, pItem, pResult);
    }
    STDMETHODIMP GetAt(short nIndex, ITLXTaskPanelItem** pResult) override {
        return PassOn(&ITLXTaskPanelItems::GetAt, nIndex, pResult);
    }
    STDMETHODIMP Clear(VARIANT_BOOL bReposition) override { return PassOn(&ITLXTaskPanelItems::Clear, bReposition); }
    STDMETHODIMP Find(LONG nID, ITLXTaskPanelItem** pResult) override {
        return PassOn(&ITLXTaskPanelItems::Find, nID, pResult);
    }
    STDMETHODIMP Remove(ITLXTaskPanelItem* pItem) override { return PassOn(&ITLXTaskPanelItems::Remove, pItem); }
    STDMETHODIMP RemoveAt(short nIndex) override { return PassOn(&ITLXTaskPanelItems::RemoveAt, nIndex); }
    STDMETHODIMP GetIndex(ITLXTaskPanelItem* pItem, short* pResult) override {
        return PassOn(&ITLXTaskPanelItems::GetIndex, pItem, pResult);
    }
    STDMETHODIMP GetCount(short* pResult) override { return PassOn(&ITLXTaskPanelItems::GetCount, pResult); }
    STDMETHODIMP GetOwner(IDispatch** pResult) override { return PassOn(&ITLXTaskPanelItems::GetOwner, pResult); }
    STDMETHODIMP Move(ITLXTaskPanelItem* pItem, short nIndex) override {
        return PassOn(&ITLXTaskPanelItems::Move, pItem, nIndex);
    }
    STDMETHODIMP GetNextVisibleIndex(short nIndex, short nDirection) override {
        return PassOn(&ITLXTaskPanelItems::GetNextVisibleIndex, nIndex, nDirection);
    }
    STDMETHODIMP GetFirstVisibleItem(ITLXTaskPanelItem** pResult) override {
        return PassOn(&ITLXTaskPanelItems::GetFirstVisibleItem, pResult);
    }
    STDMETHODIMP GetLastVisibleItem(ITLXTaskPanelItem** pResult) override {
        return PassOn(&ITLXTaskPanelItems::GetLastVisibleItem, pResult);
    }
};

}  // namespace quill::taskpanel
