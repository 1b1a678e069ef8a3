#pragma once
#include <windows.h>

#include "QuillAll.h"
#include "module/com/boundary.h"
#include "module/com/object.h"
#include "module/com/threading.h"
#include "taskpanel/com/wrapper_link.h"

namespace quill::taskpanel {

// A BOOL result: the engine's value cut to 16 bits, so the engine's true is 1.
inline VARIANT_BOOL Cut(int value) noexcept { return static_cast<VARIANT_BOOL>(static_cast<short>(value)); }
inline VARIANT_BOOL Cut(bool value) noexcept { return value ? 1 : 0; }

// Hands a wrapper that the engine keeps to the caller, as interface I with a reference.
template <class I>
void HandOut(IDispatch* wrapper, I** out) noexcept {
    if (wrapper != nullptr) {
        wrapper->QueryInterface(__uuidof(I), reinterpret_cast<void**>(out));
    }
}

// TLXTaskPanelItem: any item of a panel, a group included.
class CTLXTaskPanelItem final : public com::CoClass<CTLXTaskPanelItem, com::BothThreading, ITLXTaskPanelItem>,
                                public WrapperLink {
public:
    CTLXTaskPanelItem() : WrapperLink(MainPtr()) {}
    static const IID& EventsIID() noexcept { return DIID__ITLXTaskPanelItemEvents; }

    STDMETHODIMP SetID(LONG nID) override;
    STDMETHODIMP GetID(LONG* pnResult) override;
    STDMETHODIMP SetCaption(BSTR strCaption) override;
    STDMETHODIMP GetType(TLXTASKPANELITEM_TYPE* pResult) override;
    STDMETHODIMP SetToolTip(BSTR strToolTip) override;
    STDMETHODIMP SetType(TLXTASKPANELITEM_TYPE eType) override;
    STDMETHODIMP GetCaption(BSTR* pResult) override;
    STDMETHODIMP GetToolTip(BSTR* pResult) override;
    STDMETHODIMP GetEnabled(VARIANT_BOOL* pResult) override;
    STDMETHODIMP SetEnabled(VARIANT_BOOL bEnabled) override;
    STDMETHODIMP IsItemHot(VARIANT_BOOL* pResult) override;
    STDMETHODIMP IsItemPressed(VARIANT_BOOL* pResult) override;
    STDMETHODIMP IsItemFocused(VARIANT_BOOL* pResult) override;
    STDMETHODIMP IsItemDragging(VARIANT_BOOL* pResult) override;
    STDMETHODIMP IsItemDragOver(VARIANT_BOOL* pResult) override;
    STDMETHODIMP IsGroup(VARIANT_BOOL* pResult) override;
    STDMETHODIMP RedrawPanel() override;
    STDMETHODIMP SetIconIndex(SHORT nIndex) override;
    STDMETHODIMP GetIconIndex(SHORT* pResult) override;
    STDMETHODIMP IsAcceptFocus(VARIANT_BOOL* pResult) override;
    STDMETHODIMP GetItemGroup(ITLXTaskPanelGroup** pResult) override;
    STDMETHODIMP GetIndex(SHORT* pResult) override;
    STDMETHODIMP IsAllowDrop(VARIANT_BOOL* pResult) override;
    STDMETHODIMP AllowDrop(VARIANT_BOOL bAllowDrop) override;
    STDMETHODIMP AllowDrag(LONG nAllowDrag) override;
    STDMETHODIMP IsAllowDrag(LONG* pResult) override;
    STDMETHODIMP SetTextRect(hyper pDC, SkinRect rc, LONG nFormat) override;
    STDMETHODIMP GetTextRect(SkinRect* pResult) override;
    STDMETHODIMP GetHitTestRect(SkinRect* pResult) override;
    STDMETHODIMP GetItemData(ULONG* pResult) override;
    STDMETHODIMP SetItemData(ULONG dwData) override;
    STDMETHODIMP GetIconPadding(SkinRect* pResult) override;
    STDMETHODIMP EnsureVisible() override;
    STDMETHODIMP GetParentItemCaption(BSTR* bstrCaption) override;
    STDMETHODIMP SetParentItemCaption(BSTR bstrCaption) override;

    // Declared and doing nothing.
    STDMETHODIMP GetTaskPanel(ITLXTaskPanel**) override { return S_OK; }
    STDMETHODIMP CreateFromOleData(ITLXTaskPanelItem**) override { return S_OK; }
    STDMETHODIMP CreateFromOleFile(ITLXTaskPanelItem**) override { return S_OK; }
    STDMETHODIMP CacheGlobalData(hyper*) override { return S_OK; }
    STDMETHODIMP Remove() override { return S_OK; }
    STDMETHODIMP IsVisible(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP SetVisible(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP RepositionPanel() override { return S_OK; }
    STDMETHODIMP GetParentItems(ITLXTaskPanelItems**) override { return S_OK; }
    STDMETHODIMP CopyToClipboard() override { return S_OK; }
    STDMETHODIMP OnRemoved() override { return S_OK; }
    STDMETHODIMP GetItemFont(hyper**) override { return S_OK; }

private:
    // Runs body on the engine object; S_FALSE, and nothing done, while there is none.
    template <class Body, class... Outs>
    HRESULT OnItem(Body&& body, Outs*... outs) {
        return com::ComCall(
            MainPtr(),
            [&]() -> HRESULT {
                CTaskPanelItem* item = GetEngineObject();
                if (item == nullptr) {
                    return S_FALSE;
                }
                body(*item);
                return S_OK;
            },
            outs...);
    }
};

}  // namespace quill::taskpanel
