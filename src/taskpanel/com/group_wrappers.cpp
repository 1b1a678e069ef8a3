#include "taskpanel/com/group_wrappers.h"

#include "taskpanel/com/item_wrapper.h"
#include "taskpanel/engine/measure.h"
#include "taskpanel/engine/model.h"

namespace quill::taskpanel {
namespace {

// The inner item acts on the same engine object as its outer wrapper.
void AttachInner(ITLXTaskPanelItem* inner, const std::shared_ptr<ItemAnchor>& anchor) {
    if (WrapperLink* link = WrapperLink::Find(inner)) {
        link->SetWrappedObject(anchor);
    }
}

HDC AsDC(hyper handle) noexcept { return reinterpret_cast<HDC>(static_cast<INT_PTR>(handle)); }

}  // namespace

HRESULT CreateInnerItem(ComPtr<ITLXTaskPanelItem>& inner) {
    return ::CoCreateInstance(CLSID_TLXTaskPanelItem, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&inner));
}

HRESULT CreateInnerItems(ComPtr<ITLXTaskPanelItems>& inner) {
    return ::CoCreateInstance(CLSID_TLXTaskPanelItems, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&inner));
}

// --- the group ---

void CTLXTaskPanelGroup::SetWrappedObject(std::shared_ptr<ItemAnchor> anchor) {
    AttachInner(Inner(), anchor);
    WrapperLink::SetWrappedObject(std::move(anchor));
}

template <class Body, class... Outs>
HRESULT CTLXTaskPanelGroup::OnGroup(Body&& body, Outs*... outs) {
    return com::ComCall(
        MainPtr(),
        [&]() -> HRESULT {
            auto* group = static_cast<CTaskPanelGroup*>(GetEngineObject());
            return group != nullptr ? body(*group) : S_FALSE;
        },
        outs...);
}

STDMETHODIMP CTLXTaskPanelGroup::FindItem(SHORT nID, ITLXTaskPanelItem** pResult) {
    if (pResult != nullptr) {
        *pResult = nullptr;
    }
    return OnGroup(
        [&](CTaskPanelGroup& group) {
            if (CTaskPanelGroupItem* item = group.FindItem(nID)) {
                HandOut(item->GetGroupItemDispatch(), pResult);
            }
            return S_OK;
        },
        pResult);
}

STDMETHODIMP CTLXTaskPanelGroup::AddTextItem(LONG nID, BSTR strText, ITLXTaskPanelGroupItem** pResult) {
    if (pResult != nullptr) {
        *pResult = nullptr;
    }
    return OnGroup(
        [&](CTaskPanelGroup& group) {
            CTaskPanelGroupItem* item = group.AddTextItem(com::View(strText));
            item->SetID(nID);
            HandOut(item->LatestGroupItemDispatch(), pResult);
            return S_OK;
        },
        pResult);
}

STDMETHODIMP CTLXTaskPanelGroup::SetCaptionText(BSTR strText) {
    return OnGroup([&](CTaskPanelGroup& group) {
        group.SetCaption(com::View(strText));
        return S_OK;
    });
}

// An unreadable file leaves the caption icon as it was.
STDMETHODIMP CTLXTaskPanelGroup::SetIconPath(BSTR strText) {
    return OnGroup(
        [&](CTaskPanelGroup& group) { return group.SetIconPath(std::wstring(com::View(strText))) ? S_OK : S_FALSE; });
}

STDMETHODIMP CTLXTaskPanelGroup::RemoveItem(LONG nID) {
    return OnGroup([&](CTaskPanelGroup& group) {
        group.RemoveItem(nID);
        return S_OK;
    });
}

// --- the group item ---

void CTLXTaskPanelGroupItem::SetWrappedObject(std::shared_ptr<ItemAnchor> anchor) {
    AttachInner(Inner(), anchor);
    WrapperLink::SetWrappedObject(std::move(anchor));
}

template <class Body, class... Outs>
HRESULT CTLXTaskPanelGroupItem::OnItem(Body&& body, Outs*... outs) {
    return com::ComCall(
        MainPtr(),
        [&]() -> HRESULT {
            auto* item = static_cast<CTaskPanelGroupItem*>(GetEngineObject());
            if (item == nullptr) {
                return S_FALSE;
            }
            body(*item);
            return S_OK;
        },
        outs...);
}

STDMETHODIMP CTLXTaskPanelGroupItem::OnReposition(SkinRect rc, SkinRect* pResult) {
    return OnItem(
        [&](CTaskPanelGroupItem& item) {
            item.EnsurePanelLayout();
            TextMeasurer measurer;
            *pResult = item.OnReposition(CRect::FromSkin(rc), measurer).ToSkin();
        },
        pResult);
}
STDMETHODIMP CTLXTaskPanelGroupItem::OnDrawItem(hyper pDC, SkinRect rc) {
    return OnItem([&](CTaskPanelGroupItem& item) { item.OnDrawItem(AsDC(pDC), CRect::FromSkin(rc)); });
}
STDMETHODIMP CTLXTaskPanelGroupItem::GetMargins(SkinRect* pResult) {
    return OnItem([&](CTaskPanelGroupItem& item) { *pResult = item.GetMargins().ToSkin(); }, pResult);
}
STDMETHODIMP CTLXTaskPanelGroupItem::GetItemRect(SkinRect* pResult) {
    return OnItem(
        [&](CTaskPanelGroupItem& item) {
            item.EnsurePanelLayout();
            *pResult = item.GetItemRect().ToSkin();
        },
        pResult);
}
STDMETHODIMP CTLXTaskPanelGroupItem::SetItemRect(SkinRect* lpRect) {
    return OnItem(
        [&](CTaskPanelGroupItem& item) {
            item.EnsurePanelLayout();  // a pass that was asked for before runs before the store
            item.SetItemRect(CRect::FromSkin(*lpRect));
        },
        lpRect);
}
STDMETHODIMP CTLXTaskPanelGroupItem::SetBold(VARIANT_BOOL bBold) {
    return OnItem([&](CTaskPanelGroupItem& item) { item.SetBold(bBold); });
}
STDMETHODIMP CTLXTaskPanelGroupItem::IsBold(VARIANT_BOOL* pResult) {
    return OnItem([&](CTaskPanelGroupItem& item) { *pResult = Cut(item.IsBold()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelGroupItem::SetControlHandle(hyper hWnd) {
    return OnItem(
        [&](CTaskPanelGroupItem& item) { item.SetControlHandle(reinterpret_cast<HWND>(static_cast<INT_PTR>(hWnd))); });
}
STDMETHODIMP CTLXTaskPanelGroupItem::GetControlHandle(hyper* pResult) {
    return OnItem(
        [&](CTaskPanelGroupItem& item) {
            *pResult = static_cast<hyper>(reinterpret_cast<INT_PTR>(item.GetControlHandle()));
        },
        pResult);
}
STDMETHODIMP CTLXTaskPanelGroupItem::SetSize(SkinSize szItem, VARIANT_BOOL bAutoHeight) {
    return OnItem([&](CTaskPanelGroupItem& item) { item.SetSize(CSize(szItem.cx, szItem.cy), bAutoHeight); });
}
STDMETHODIMP CTLXTaskPanelGroupItem::GetBackColor(OLE_COLOR* pResult) {
    return OnItem([&](CTaskPanelGroupItem& item) { *pResult = item.GetBackColor(); }, pResult);
}
STDMETHODIMP CTLXTaskPanelGroupItem::GetTextColor(OLE_COLOR* pResult) {
    return OnItem([&](CTaskPanelGroupItem& item) { *pResult = item.GetTextColor(); }, pResult);
}
STDMETHODIMP CTLXTaskPanelGroupItem::SetTextColor(OLE_COLOR clrText) {
    return OnItem([&](CTaskPanelGroupItem& item) { item.SetTextColor(clrText); });
}
STDMETHODIMP CTLXTaskPanelGroupItem::IsItemSelected(VARIANT_BOOL* pResult) {
    return OnItem([&](CTaskPanelGroupItem& item) { *pResult = Cut(item.IsItemSelected()); }, pResult);
}
STDMETHODIMP CTLXTaskPanelGroupItem::SetItemSelected(VARIANT_BOOL bSelected) {
    return OnItem([&](CTaskPanelGroupItem& item) { item.SetItemSelected(bSelected); });
}
STDMETHODIMP CTLXTaskPanelGroupItem::GetSize(SkinSize* pResult) {
    return OnItem(
        [&](CTaskPanelGroupItem& item) {
            *pResult = SkinSize{item.GetSize().cx, item.GetSize().cy};
        },
        pResult);
}
// An unreadable file leaves the icon as it was.
STDMETHODIMP CTLXTaskPanelGroupItem::SetIconFile(BSTR sIconFile) {
    bool loaded = false;
    const HRESULT hr =
        OnItem([&](CTaskPanelGroupItem& item) { loaded = item.SetIconFile(std::wstring(com::View(sIconFile))); });
    return hr == S_OK && !loaded ? S_FALSE : hr;
}
// The bitmap stays the caller's.
STDMETHODIMP CTLXTaskPanelGroupItem::SetIcon(hyper hBmp) {
    return OnItem(
        [&](CTaskPanelGroupItem& item) { item.SetIcon(reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(hBmp))); });
}

}  // namespace quill::taskpanel
