#pragma once
#include <map>
#include <vector>

#include "com/object.h"
#include "core/real_control.h"
#include "core/resources.h"

namespace quill::host {

struct NotifyRecord {
    hyper hwnd;
    UINT code;
    hyper wParam;
    hyper lParam;
};

// The host window object that GetTesselux answers: the form's window handle, window-message
// subscriptions, the host's notification sink and the search of controls by name. Its root is a
// real control of no control, whose children are the form's top-level controls.
class WindowObject final : public Object<NotImpl_ITLXHostWindow<>, ITLXHostWindow, ISkinObjResBase, ITLXObj> {
public:
    WindowObject(HWND hwnd, ComPtr<RealControl> root, Resources& resources)
        : m_hwnd(hwnd), m_root(std::move(root)), m_resources(resources) {}
    ~WindowObject() override;
    RealControl& Root() const { return *m_root.Get(); }
    HWND Hwnd() const { return m_hwnd; }
    std::vector<ITLXControlBase*> Subscribers(UINT message) const;
    // Drops whatever subscriptions the control still holds; answers how many there were.
    int Forget(ITLXControlBase* control);
    const std::vector<NotifyRecord>& Notifications() const { return m_notifications; }
    void Detach() { m_hwnd = nullptr; }
    // The back buffer that holds the window's last picture.
    void SetPicture(HDC dc) { m_picture = dc; }
    HDC Picture() const { return m_picture; }

    STDMETHODIMP GetHwnd(hyper* out) override { return SetOut(out, reinterpret_cast<hyper>(m_hwnd)); }
    STDMETHODIMP QueryBoolState(VARIANT_BOOL* out) override { return SetOut(out, VARIANT_FALSE); }
    STDMETHODIMP AddWinMsgHook(UINT message, ITLXControlBase* control, hyper, VARIANT_BOOL* result) override;
    STDMETHODIMP RemoveWinMsgHook(UINT message, ITLXControlBase* control, VARIANT_BOOL* result) override;
    STDMETHODIMP FireNotify(hyper hwnd, UINT code, hyper wParam, hyper lParam) override;
    // A value that stands for the render device; the host's images need none.
    STDMETHODIMP GetAuxPtr(hyper* out) override { return SetOut(out, reinterpret_cast<hyper>(this)); }
    STDMETHODIMP GetChildCount(short* out) override { return m_root->GetChildCount(out); }
    STDMETHODIMP GetSubObject(short index, ISkinObjResBase** out) override { return m_root->GetSubObject(index, out); }
    STDMETHODIMP GetObjectByCaption(LONG type, BSTR name, VARIANT_BOOL deep, ISkinObjResBase** out) override {
        return m_root->GetObjectByCaption(type, name, deep, out);
    }
    STDMETHODIMP GetWindow(hyper* out) override { return GetHwnd(out); }

private:
    HWND m_hwnd;
    HDC m_picture = nullptr;
    ComPtr<RealControl> m_root;
    Resources& m_resources;
    // Counted only where the host keeps references.
    std::map<UINT, std::vector<ITLXControlBase*>> m_hooks;
    std::vector<NotifyRecord> m_notifications;
};

}  // namespace quill::host
