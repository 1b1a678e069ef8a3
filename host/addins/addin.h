#pragma once
#include "com/object.h"
#include "core/real_control.h"
#include "core/resources.h"
#include "skin/drawing.h"
#include "skin/surface.h"

namespace quill::host {

// The base of the host's add-in controls. Like a module control, an add-in has a real control
// of the host that acts for it in every base method but the five it answers itself: Paint draws
// it on either path, OnNotify takes its host messages.
template <class Impl>
class Addin : public Impl {
public:
    explicit Addin(ComPtr<Resources> resources) : m_real(Make<RealControl>(std::move(resources))) {
        m_glue = {m_real.Get(), m_real.Get(), m_real.Get()};
        m_real->ActFor(this);
    }
    RealControl& Real() const { return *m_real.Get(); }

    STDMETHODIMP DrawObject(ITLXObjectDraw* draw, SkinRect, VARIANT_BOOL* result) override {
        hyper dc = 0;
        if (draw != nullptr) {
            draw->GetDC(VARIANT_FALSE, &dc);
        }
        if (dc != 0) {
            Paint(reinterpret_cast<HDC>(dc), m_real->Rect());
        }
        return result ? SetOut(result, ToVariantBool(dc != 0)) : S_OK;
    }
    STDMETHODIMP RenderDrawObject(ITLXRenderDC* surface, SkinRect, VARIANT_BOOL* result) override {
        const HDC dc = SurfaceDc(surface);
        if (dc != nullptr) {
            Paint(dc, m_real->Rect());
        }
        return result ? SetOut(result, ToVariantBool(dc != nullptr)) : S_OK;
    }
    STDMETHODIMP EventNotify(TLXNotify* notify, VARIANT_BOOL* result) override {
        if (notify == nullptr) {
            return E_POINTER;
        }
        if (notify->eTlxMsgId == TLXSM_GETCONTROLTYPENAME && notify->lParam1 != 0) {
            *reinterpret_cast<const wchar_t**>(notify->lParam1) = TypeName();
            return result ? SetOut(result, VARIANT_TRUE) : S_OK;
        }
        // The notify control may release the add-in while it reports; nothing of the add-in is
        // touched after this reference goes.
        ComPtr<Impl> keep(this);
        const bool handled = OnNotify(*notify);
        return result ? SetOut(result, ToVariantBool(handled)) : S_OK;
    }
    STDMETHODIMP CreateProps() override { return S_OK; }
    STDMETHODIMP GetFilePath(BSTR* out) override { return BstrOut(L"", out); }

    // The base methods, passed to the real control.
    struct GlueBlock {
        RealControl* m_pRealObj;
        RealControl* m_pRealSkinObj;
        RealControl* m_pRealCtrl;
    };
    const GlueBlock& Glue() const { return m_glue; }
    template <class Target, class Method, class... Args>
    HRESULT Forward(Target* target, Method method, Args... args) {
        return target ? (target->*method)(args...) : E_UNEXPECTED;
    }
#include "frame_forwarding.inc"

protected:
    virtual const wchar_t* TypeName() const = 0;
    virtual void Paint(HDC dc, const RECT& rect) = 0;
    virtual bool OnNotify(const TLXNotify& notify) = 0;
    void Redraw() { m_real->DirectRedraw(nullptr); }
    // True while the host makes the add-in fail its own methods.
    bool Failing() const { return m_real->Faults().failingAddIns; }

private:
    ComPtr<RealControl> m_real;
    GlueBlock m_glue{};
};

}  // namespace quill::host
