#pragma once
#include <windows.h>
#include <wrl/client.h>

#include <optional>
#include <span>

#include "QuillAll.h"
#include "host_extra.h"
#include "module/com/boundary.h"
#include "module/com/object.h"
#include "module/com/threading.h"
#include "module/frame/designer.h"
#include "module/frame/host_glue.h"
#include "module/frame/property.h"
#include "module/frame/scroll_bar_link.h"
#include "module/frame/subscriptions.h"
#include "module/gfx/canvas.h"

namespace quill::frame {

// The messages that sibling add-ins send to the control they notify.
inline constexpr UINT kScrollBarNotify = 2945;   // TLXSCROLLBAR_NOTIFY
inline constexpr UINT kHeaderColumnSize = 2992;  // TLXHEADER_COLSIZE
inline constexpr UINT kHeaderClick = 2995;       // TLXHEADER_CLICK

// What a control paints on, and with what the host gave it.
struct PaintContext {
    Canvas& canvas;
    CRect hostRect;                        // the rectangle that the host passed
    ITLXObjectDraw* objectDraw = nullptr;  // the device-context path's drawing helper
    ITLXRenderDC* renderDC = nullptr;      // the render path's surface
};

// What makes a control: one template for all four. It creates the host's real control and
// hands it the control's main interface, keeps the host glue, forwards the 176 base
// methods that the control does not answer itself, answers the designer, keeps the
// subscriptions, imports the default skin and turns both painting calls into one Paint.
//
// Derived gives:
//   static constexpr DesignerInfo kDesigner;      type name, cursor and icon resources
//   static constexpr UINT kSkinArchive;            UIFILES resource, 0 for none
// and hides whichever hooks it needs (each default does nothing):
//   void DeclareProperties(PropertySchema&);
//   void Paint(const PaintContext&);
//   void OnFinalConstruct();  void OnFinalRelease();
//   void OnFinalCreate(TLXNotify&, VARIANT_BOOL& handled);
//   void OnAccessConfiged(TLXNotify&, VARIANT_BOOL& handled);
//   void OnInitObject(TLXNotify&, VARIANT_BOOL& handled);
//   void OnImportConfig(HRESULT imported, VARIANT_BOOL& handled);   the default answers TRUE
//   void OnDestroying(TLXNotify&);                                  after the subscriptions end
//   bool OnWindowMessage(TLXNotify&, VARIANT_BOOL& handled, bool act);
//        a subscribed or add-in message, before the record's host message; act is false
//        where the control must answer without acting (below); answers whether the host
//        message is dispatched after it
//   void OnLateWindowMessage(TLXNotify&, VARIANT_BOOL& handled, bool act);
//        the same message again, after the host message
//   void OnHostMessage(TLXNotify&, VARIANT_BOOL& handled);          every other host message
// and sets kResultBeforeWindowMessages, kWheelWhileFocused or kDestroyOrder where it differs
// (below).
template <class Derived, class Main>
class ControlFrame
    : public com::CoClass<Derived, com::ApartmentThreading, Main, ITLXControlBase, ISkinObjResBase, ITLXObj> {
    static_assert(std::is_base_of_v<ITLXControlBase, Main>, "a control's main interface continues ITLXControlBase");

public:
    HRESULT FinalConstruct() {
        HRESULT hr =
            ::CoCreateInstance(kRealControlClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_glue.m_pRealCtrl));
        if (FAILED(hr)) {
            return hr;
        }
        // From now on the real control acts for this control.
        m_glue.m_pRealCtrl->SetRealCtrlPtr(this->MainPtr());
        ::CoCreateInstance(kObjectDrawClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&m_glue.m_pObjectDraw));
        self().OnFinalConstruct();
        return S_OK;
    }

    void FinalRelease() {
        m_subscriptions.CancelAll(Derived::kDestroyOrder);
        m_schema.Clear();
        m_glue.m_pRealCtrl.Reset();
        self().OnFinalRelease();
    }

    // --- the five base methods that the control answers itself ---

    STDMETHODIMP DrawObject(ITLXObjectDraw* draw, SkinRect rect, VARIANT_BOOL* result) override {
        return com::ComCall(
            this->MainPtr(),
            [&] {
                *result = VARIANT_FALSE;
                if (m_destroyed) {
                    // Nothing is left to draw, and no host object is called any more.
                    *result = VARIANT_TRUE;
                    return;
                }
                hyper dc = 0;
                const bool gotDc = draw != nullptr && SUCCEEDED(draw->GetDC(VARIANT_FALSE, &dc)) && dc != 0;
                if (!Derived::kPaintsOnDeviceContext) {
                    // It asks for the context as the host expects, and draws nothing on it.
                    *result = VARIANT_TRUE;
                    return;
                }
                if (!gotDc) {
                    return;
                }
                DcCanvas canvas(reinterpret_cast<HDC>(static_cast<INT_PTR>(dc)));
                self().Paint(PaintContext{canvas, CRect::FromSkin(rect), draw, nullptr});
                *result = VARIANT_TRUE;
            },
            result);
    }

    STDMETHODIMP RenderDrawObject(ITLXRenderDC* surface, SkinRect rect, VARIANT_BOOL* result) override {
        return com::ComCall(
            this->MainPtr(),
            [&] {
                if (surface != nullptr && !m_destroyed) {
                    RenderCanvas canvas(surface, m_glue.m_pTLXRes.Get(), m_glue.m_pHostWindow.Get());
                    self().Paint(PaintContext{canvas, CRect::FromSkin(rect), nullptr, surface});
                }
                *result = VARIANT_TRUE;
            },
            result);
    }

    STDMETHODIMP GetFilePath(BSTR* path) override {
        return com::ComCall(
            this->MainPtr(), [&] { *path = com::AllocBstr(HostExecutablePath()); }, path);
    }

    STDMETHODIMP EventNotify(TLXNotify* notify, VARIANT_BOOL* result) override {
        com::ComCall(this->MainPtr(), [&] {
            VARIANT_BOOL ignored = VARIANT_FALSE;
            if (notify != nullptr) {
                Dispatch(*notify, result != nullptr ? *result : ignored);
            }
        });
        return S_OK;
    }

    STDMETHODIMP CreateProps() override {
        return com::ComCall(this->MainPtr(), [&] { self().DeclareProperties(m_schema); });
    }

#include "frame_forwarding.inc"

    // The defaults that Derived may hide. A control whose result must stay as the host
    // passed it for window messages says so with kResultBeforeWindowMessages = false.
    static constexpr bool kResultBeforeWindowMessages = true;
    // A control that scrolls with the wheel while it has the focus says so with
    // kWheelWhileFocused = true: the frame then follows the focus with the subscription.
    static constexpr bool kWheelWhileFocused = false;
    // A control that paints only on the render surface says so with kPaintsOnDeviceContext =
    // false: its DrawObject then answers TRUE whatever the host's context.
    static constexpr bool kPaintsOnDeviceContext = true;
    // The messages whose subscriptions end first at TLXSM_DESTROYING, in this order; the rest
    // end after them.
    static constexpr std::span<const UINT> kDestroyOrder{};
    void DeclareProperties(PropertySchema&) {}
    void Paint(const PaintContext&) {}
    void OnFinalConstruct() {}
    void OnFinalRelease() {}
    void OnFinalCreate(TLXNotify&, VARIANT_BOOL&) {}
    void OnAccessConfiged(TLXNotify&, VARIANT_BOOL&) {}
    void OnInitObject(TLXNotify&, VARIANT_BOOL&) {}
    void OnImportConfig(HRESULT, VARIANT_BOOL& handled) { handled = VARIANT_TRUE; }
    void OnDestroying(TLXNotify&) {}
    bool OnWindowMessage(TLXNotify&, VARIANT_BOOL&, bool) { return true; }
    void OnLateWindowMessage(TLXNotify&, VARIANT_BOOL&, bool) {}
    void OnHostMessage(TLXNotify&, VARIANT_BOOL&) {}

protected:
    ControlFrame() : m_subscriptions(m_glue, this->MainPtr()), m_schema(this->MainPtr()) {}

    HostGlue& Glue() noexcept { return m_glue; }
    const HostGlue& Glue() const noexcept { return m_glue; }
    Subscriptions& Hooks() noexcept { return m_subscriptions; }
    // True from TLXSM_DESTROYING on: the control then calls no host object any more.
    bool Destroyed() const noexcept { return m_destroyed; }

    void FetchHostPointers() { m_glue.Fetch(); }

    // A control that scrolls with the wheel only while it has the focus hears the window's
    // wheel messages from its focus until it loses it. Called for every host message; a
    // control that handles a host message carried by a window message calls it too.
    void FollowFocusWithWheel(const TLXNotify& notify) {
        if (!Derived::kWheelWhileFocused || m_destroyed) {
            return;
        }
        if (notify.eTlxMsgId == TLXSM_ONSETFOCUS) {
            m_subscriptions.Subscribe(WM_MOUSEWHEEL);
        } else if (notify.eTlxMsgId == TLXSM_ONKILLFOCUS) {
            m_subscriptions.Unsubscribe(WM_MOUSEWHEEL);
        }
    }

    // Asks the host for a repaint of the whole control.
    void Redraw() {
        if (!m_destroyed && m_glue.m_pRealCtrl) {
            m_glue.m_pRealCtrl->DirectRedraw(nullptr);
        }
    }

    // A notification to the host window, sent synchronously.
    LRESULT NotifyHost(UINT message, WPARAM wParam, LPARAM lParam) {
        if (m_destroyed || m_glue.m_hHostWnd == nullptr) {
            return 0;
        }
        return ::SendMessageW(m_glue.m_hHostWnd, message, wParam, lParam);
    }

    // The same notification to the host window object's own event mechanism, which the
    // tree and the task panel also feed after the window message.
    void FireHostNotify(UINT message, hyper wParam, hyper lParam) {
        if (!m_destroyed && m_glue.m_pHostWindow) {
            m_glue.m_pHostWindow->FireNotify(static_cast<hyper>(reinterpret_cast<INT_PTR>(m_glue.m_hHostWnd)), message,
                                             wParam, lParam);
        }
    }

    // The control's rectangle as the real control reports it, in host-window coordinates.
    CRect ControlRect() const {
        ComPtr<ITLXRect> rect;
        SkinRect value{};
        if (m_glue.m_pRealSkinObj && SUCCEEDED(m_glue.m_pRealSkinObj->GetRect(&rect)) && rect) {
            rect->GetRectStruct(&value);
        }
        return CRect::FromSkin(value);
    }

    bool IsShown() const {
        VARIANT_BOOL visible = VARIANT_TRUE;
        if (m_glue.m_pRealSkinObj) {
            m_glue.m_pRealSkinObj->IsVisible(&visible);
        }
        return visible != VARIANT_FALSE;
    }

    bool IsDesignMode() const {
        VARIANT_BOOL design = VARIANT_FALSE;
        if (m_glue.m_pTLXRes) {
            m_glue.m_pTLXRes->IsDesignStatus(&design);
        }
        return design != VARIANT_FALSE;
    }

    // The background layer behind the control, fetched on first need.
    ILayerGraphics* LayerBack() {
        if (!m_glue.m_pLayerBack && m_glue.m_pRealCtrl && !m_destroyed) {
            m_glue.m_pRealCtrl->GetLayerBack(ControlRect().ToSkin(), &m_glue.m_pLayerBack);
        }
        return m_glue.m_pLayerBack.Get();
    }

    template <class I, class Method, class... Args>
    static HRESULT Forward(const ComPtr<I>& target, Method method, Args... args) {
        // A call that arrives before the host has given the pointer is refused, not crashed.
        return target ? (target.Get()->*method)(args...) : E_UNEXPECTED;
    }

private:
    Derived& self() noexcept { return *static_cast<Derived*>(this); }

    static bool IsAddinMessage(UINT message) noexcept {
        return message == kScrollBarNotify || message == kHeaderColumnSize || message == kHeaderClick;
    }
    static bool IsMouseMessage(UINT message) noexcept { return message >= WM_MOUSEFIRST && message <= WM_MOUSELAST; }

    // A record may carry a window message and a host message at once: the window message is
    // handled first, then the host message, unless the control ends the call there.
    void Dispatch(TLXNotify& notify, VARIANT_BOOL& handled) {
        if (Derived::kResultBeforeWindowMessages) {
            handled = VARIANT_FALSE;
        }
        const UINT window = static_cast<UINT>(notify.eWinMsgId);
        const bool held = m_subscriptions.IsSubscribed(window) || IsAddinMessage(window);
        // A control that hears the wheel only while it has the focus still answers a wheel
        // that reaches it without.
        const bool wheel = Derived::kWheelWhileFocused && window == WM_MOUSEWHEEL;
        if (window == 0 || !(held || wheel)) {
            handled = VARIANT_FALSE;
            DispatchHostMessage(notify, handled);
            return;
        }
        // Subscribed messages come from the whole window: a hidden control answers the mouse
        // as it always does but does not act on it.
        const bool act = held && !m_destroyed && !(IsMouseMessage(window) && !IsShown());
        if (!self().OnWindowMessage(notify, handled, act)) {
            return;
        }
        if (notify.eTlxMsgId != 0) {
            DispatchHostMessage(notify, handled);
        }
        self().OnLateWindowMessage(notify, handled, act && !m_destroyed);
    }

    void DispatchHostMessage(TLXNotify& notify, VARIANT_BOOL& handled) {
        switch (notify.eTlxMsgId) {
            case TLXSM_FINALCREATE:
                FetchHostPointers();
                handled = VARIANT_TRUE;
                self().OnFinalCreate(notify, handled);
                break;
            case TLXSM_ACCESSCONFIGED:
                self().OnAccessConfiged(notify, handled);
                break;
            case TLXSM_INITOBJECT:
                m_glue.RefreshWindow();
                handled = VARIANT_TRUE;
                self().OnInitObject(notify, handled);
                break;
            case TLXSM_IMPORTCONFIG:
                self().OnImportConfig(ImportDefaultSkin(notify), handled);
                break;
            case TLXSM_DESTROYING:
                m_subscriptions.CancelAll(Derived::kDestroyOrder);
                self().OnDestroying(notify);
                m_destroyed = true;
                break;
            default:
                if (AnswerDesigner(notify, handled)) {
                    break;
                }
                if (notify.eTlxMsgId == TLXSM_DESTROYBMPPERPIXEL) {
                    handled = VARIANT_TRUE;
                }
                FollowFocusWithWheel(notify);
                self().OnHostMessage(notify, handled);
                break;
        }
    }

    // The designer's questions, the same for every control.
    bool AnswerDesigner(const TLXNotify& notify, VARIANT_BOOL& handled) {
        switch (notify.eTlxMsgId) {
            case TLXSM_GETDRAGCURSOR:
                AnswerDragCursor(notify, Derived::kDesigner);
                break;
            case TLXSM_GETCONTROLICON:
                AnswerControlIcon(notify, Derived::kDesigner);
                break;
            case TLXSM_GETAUTHORINFO:
                AnswerAuthorInfo(notify);
                break;
            case TLXSM_GETCONTROLTYPENAME:
                AnswerString(notify, Derived::kDesigner.typeName);
                break;
            case TLXSM_GETCATEGORYNAME:
                AnswerString(notify, kCategoryName);
                break;
            case TLXSM_ISDRAGABLED:
                AnswerFalse(notify.lParam1);
                break;
            case TLXSM_GETTABINFO:
                AnswerFalse(notify.lParam1);
                AnswerFalse(notify.lParam2);
                break;
            case TLXSM_SETFOCUS:
                AnswerFalse(notify.lParam1);
                return true;  // answered, reported as not handled
            default:
                return false;
        }
        handled = VARIANT_TRUE;
        return true;
    }

    // The host imports the control's default skin from this module's resources.
    HRESULT ImportDefaultSkin(const TLXNotify& notify) {
        auto* resources = reinterpret_cast<ITLXRes*>(static_cast<INT_PTR>(notify.lParam1));
        if (Derived::kSkinArchive == 0 || resources == nullptr) {
            return E_NOTIMPL;
        }
        const com::Bstr section(L"UIFILES");
        auto* imported = reinterpret_cast<ITLXControlBase**>(static_cast<INT_PTR>(notify.lParam3));
        ITLXControlBase* scratch = nullptr;
        const HRESULT hr = resources->ImportSkin(
            static_cast<hyper>(reinterpret_cast<INT_PTR>(com::Module::Get().Instance())),
            static_cast<long>(Derived::kSkinArchive), section.get(), notify.lParam2, imported ? imported : &scratch);
        if (scratch != nullptr) {
            scratch->Release();
        }
        return hr;
    }

    HostGlue m_glue;
    Subscriptions m_subscriptions;
    PropertySchema m_schema;
    bool m_destroyed = false;
};

}  // namespace quill::frame
