#include "taskpanel/com/item_wrapper.h"

#include "module/com/raw_enum.h"
#include "taskpanel/engine/model.h"

namespace quill::taskpanel {
// A BOOL argument reaches the engine as a signed 16-bit value: 0xFFFF is -1, also true.
STDMETHODIMP CTLXTaskPanelItem::SetID(LONG nID) {
    return OnItem([&](CTaskPanelItem& item) { item.SetID(nID); });
}
STDMETHODIMP CTLXTaskPanelItem::GetID(LONG* pnResult) {
    return OnItem([&](CTaskPanelItem& item) { *pnResult = item.GetID(); }, pnResult);
}
STDMETHODIMP CTLXTaskPanelItem::SetCaption(BSTR strCaption) {
    return OnItem([&](CTaskPanelItem& item) { item.SetCaption(com::View(strCaption)); });
}
STDMETHODIMP CTLXTaskPanelItem::GetType(TLXTASKPANELITEM_TYPE* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = static_cast<TLXTASKPANELITEM_TYPE>(item.GetType()); },
                  pResult);
}
STDMETHODIMP CTLXTaskPanelItem::SetToolTip(BSTR strToolTip) {
    return OnItem([&](CTaskPanelItem& item) { item.SetToolTip(com::View(strToolTip)); });
}
// A group stays a group and an item an item.
STDMETHODIMP CTLXTaskPanelItem::SetType(TLXTASKPANELITEM_TYPE eType) {
    bool changed = false;
    const HRESULT hr = OnItem([&](CTaskPanelItem& item) { changed = item.SetType(com::RawEnum(eType)); });
    return hr == S_OK && !changed ? S_FALSE : hr;
}
STDMETHODIMP CTLXTaskPanelItem::GetCaption(BSTR* pResult) {
    if (pResult != nullptr) {
        *pResult = nullptr;
    }
    return OnItem([&](CTaskPanelItem& item) { *pResult = com::AllocBstr(item.GetCaption()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::GetToolTip(BSTR* pResult) {
    if (pResult != nullptr) {
        *pResult = nullptr;
    }
    return OnItem([&](CTaskPanelItem& item) { *pResult = com::AllocBstr(item.GetToolTip()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::GetEnabled(VARIANT_BOOL* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = Cut(item.GetEnabled()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::SetEnabled(VARIANT_BOOL bEnabled) {
    return OnItem([&](CTaskPanelItem& item) { item.SetEnabled(bEnabled); });
}
STDMETHODIMP CTLXTaskPanelItem::IsItemHot(VARIANT_BOOL* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = Cut(item.IsItemHot()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::IsItemPressed(VARIANT_BOOL* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = Cut(item.IsItemPressed()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::IsItemFocused(VARIANT_BOOL* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = Cut(item.IsItemFocused()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::IsItemDragging(VARIANT_BOOL* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = Cut(item.IsItemDragging()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::IsItemDragOver(VARIANT_BOOL* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = Cut(item.IsItemDragOver()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::IsGroup(VARIANT_BOOL* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = Cut(item.IsGroup()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::RedrawPanel() {
    return OnItem([&](CTaskPanelItem& item) { item.RedrawPanel(); });
}
STDMETHODIMP CTLXTaskPanelItem::SetIconIndex(SHORT nIndex) {
    return OnItem([&](CTaskPanelItem& item) { item.SetIconIndex(nIndex); });
}
STDMETHODIMP CTLXTaskPanelItem::GetIconIndex(SHORT* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = static_cast<SHORT>(item.GetIconIndex()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::IsAcceptFocus(VARIANT_BOOL* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = Cut(item.IsAcceptFocus()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::GetItemGroup(ITLXTaskPanelGroup** pResult) {
    if (pResult != nullptr) {
        *pResult = nullptr;
    }
    return OnItem(
        [&](CTaskPanelItem& item) {
            if (CTaskPanelGroup* group = item.GetItemGroup()) {
                HandOut(group->GetGroupWrapper(), pResult);
            }
        },
        pResult);
}
STDMETHODIMP CTLXTaskPanelItem::GetIndex(SHORT* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = static_cast<SHORT>(item.GetIndex()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::IsAllowDrop(VARIANT_BOOL* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = Cut(item.IsAllowDrop()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::AllowDrop(VARIANT_BOOL bAllowDrop) {
    return OnItem([&](CTaskPanelItem& item) { item.AllowDrop(bAllowDrop); });
}
STDMETHODIMP CTLXTaskPanelItem::AllowDrag(LONG nAllowDrag) {
    return OnItem([&](CTaskPanelItem& item) { item.AllowDrag(nAllowDrag); });
}
STDMETHODIMP CTLXTaskPanelItem::IsAllowDrag(LONG* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = item.IsAllowDrag(); }, pResult);
}
// The fitted rectangle stays with the item.
STDMETHODIMP CTLXTaskPanelItem::SetTextRect(hyper pDC, SkinRect rc, LONG nFormat) {
    return OnItem([&](CTaskPanelItem& item) {
        RECT rect = CRect::FromSkin(rc);
        item.SetTextRect(reinterpret_cast<HDC>(static_cast<INT_PTR>(pDC)), rect, static_cast<UINT>(nFormat));
    });
}
STDMETHODIMP CTLXTaskPanelItem::GetTextRect(SkinRect* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = item.GetTextRect().ToSkin(); }, pResult);
}
STDMETHODIMP CTLXTaskPanelItem::GetHitTestRect(SkinRect* pResult) {
    return OnItem(
        [&](CTaskPanelItem& item) {
            item.EnsurePanelLayout();
            *pResult = item.GetHitTestRect().ToSkin();
        },
        pResult);
}
STDMETHODIMP CTLXTaskPanelItem::GetItemData(ULONG* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = static_cast<ULONG>(item.GetItemData() & 0xFFFFFFFFu); },
                  pResult);
}
STDMETHODIMP CTLXTaskPanelItem::SetItemData(ULONG dwData) {
    return OnItem([&](CTaskPanelItem& item) { item.SetItemData(static_cast<UINT_PTR>(dwData)); });
}
STDMETHODIMP CTLXTaskPanelItem::GetIconPadding(SkinRect* pResult) {
    return OnItem([&](CTaskPanelItem& item) { *pResult = item.GetIconPadding().ToSkin(); }, pResult);
}
// The item's own EnsureVisible scrolls nothing; the panel's opens the item's group.
STDMETHODIMP CTLXTaskPanelItem::EnsureVisible() {
    return OnItem([&](CTaskPanelItem&) {});
}
STDMETHODIMP CTLXTaskPanelItem::GetParentItemCaption(BSTR* bstrCaption) {
    if (bstrCaption != nullptr) {
        *bstrCaption = nullptr;
    }
    return OnItem(
        [&](CTaskPanelItem& item) {
            if (const CTaskPanelGroup* group = item.GetItemGroup()) {
                *bstrCaption = com::AllocBstr(group->GetCaption());
            }
        },
        bstrCaption);
}
STDMETHODIMP CTLXTaskPanelItem::SetParentItemCaption(BSTR bstrCaption) {
    return OnItem([&](CTaskPanelItem& item) {
        if (CTaskPanelGroup* group = item.GetItemGroup()) {
            group->SetCaption(com::View(bstrCaption));
        }
    });
}

}  // namespace quill::taskpanel
