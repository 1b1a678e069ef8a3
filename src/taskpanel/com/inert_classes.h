#pragma once
#include <windows.h>

#include "QuillAll.h"
#include "module/com/object.h"
#include "module/com/threading.h"

namespace quill::taskpanel {

// The item collection and the scroll button are declared parts of the panel's object model
// that do nothing: every method answers S_OK and leaves its out-parameters as they were.
class CTLXTaskPanelItems final : public com::CoClass<CTLXTaskPanelItems, com::BothThreading, ITLXTaskPanelItems> {
public:
    static const IID& EventsIID() noexcept { return DIID__ITLXTaskPanelItemsEvents; }

    STDMETHODIMP Add(ITLXTaskPanelItem*, LONG, ITLXTaskPanelItem**) override { return S_OK; }
    STDMETHODIMP InsertAt(SHORT, ITLXTaskPanelItem*, ITLXTaskPanelItem**) override { return S_OK; }
    STDMETHODIMP GetAt(SHORT, ITLXTaskPanelItem**) override { return S_OK; }
    STDMETHODIMP Clear(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP Find(LONG, ITLXTaskPanelItem**) override { return S_OK; }
    STDMETHODIMP Remove(ITLXTaskPanelItem*) override { return S_OK; }
    STDMETHODIMP RemoveAt(SHORT) override { return S_OK; }
    STDMETHODIMP GetIndex(ITLXTaskPanelItem*, SHORT*) override { return S_OK; }
    STDMETHODIMP GetCount(SHORT*) override { return S_OK; }
    STDMETHODIMP GetOwner(IDispatch**) override { return S_OK; }
    STDMETHODIMP Move(ITLXTaskPanelItem*, SHORT) override { return S_OK; }
    STDMETHODIMP GetNextVisibleIndex(SHORT, SHORT) override { return S_OK; }
    STDMETHODIMP GetFirstVisibleItem(ITLXTaskPanelItem**) override { return S_OK; }
    STDMETHODIMP GetLastVisibleItem(ITLXTaskPanelItem**) override { return S_OK; }
};

class CTLXTaskPanelScrollButton final
    : public com::CoClass<CTLXTaskPanelScrollButton, com::BothThreading, ITLXTaskPanelScrollButton> {
public:
    static const IID& EventsIID() noexcept { return DIID__ITLXTaskPanelScrollButtonEvents; }

    STDMETHODIMP IsVisible(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP IsScrollUp(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP SetScrollUp(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP IsEnabled(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP SetEnabled(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP IsPressed(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP SetPressed(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP GetButtonRect(SkinRect*) override { return S_OK; }
    STDMETHODIMP SetButtonRect(SkinRect) override { return S_OK; }
    STDMETHODIMP IsHot(VARIANT_BOOL*) override { return S_OK; }
    STDMETHODIMP SetHot(VARIANT_BOOL) override { return S_OK; }
    STDMETHODIMP GetGroupScroll(ITLXTaskPanelGroup**) override { return S_OK; }
    STDMETHODIMP SetGroupScroll(ITLXTaskPanelGroup*) override { return S_OK; }
    STDMETHODIMP GetGroupCaption(ITLXTaskPanelGroup**) override { return S_OK; }
    STDMETHODIMP SetGroupCaption(ITLXTaskPanelGroup*) override { return S_OK; }
};

}  // namespace quill::taskpanel
