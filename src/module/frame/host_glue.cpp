#include "module/frame/host_glue.h"

#include "module/com/com_ptr.h"

namespace quill::frame {
namespace {

template <class I>
ComPtr<I> GetInterfaceOf(ITLXControlBase* real, const IID& iid) {
    IDispatch* dispatch = nullptr;
    real->GetInerface(static_cast<hyper>(reinterpret_cast<INT_PTR>(&iid)), &dispatch);
    // The real control hands out the interface that was asked for, typed as IDispatch.
    return com::Adopt(static_cast<I*>(dispatch));
}

}  // namespace

void HostGlue::Fetch() {
    if (!m_pRealCtrl) {
        return;
    }
    m_pRealObj = GetInterfaceOf<ITLXObj>(m_pRealCtrl.Get(), IID_ITLXObj);
    m_pRealSkinObj = GetInterfaceOf<ISkinObjResBase>(m_pRealCtrl.Get(), IID_ISkinObjResBase);
    m_pTLXRes.Reset();
    m_pRealCtrl->GetTLXRes(&m_pTLXRes);
    m_pRealCtrl->GetXMLNode(&m_pXMLNode);
    IDispatch* window = nullptr;
    m_pRealCtrl->GetTesselux(&window);
    // The host window object's own interface continues ISkinObjResBase.
    m_pHostWindow = com::Adopt(static_cast<ITLXHostWindow*>(window));
    RefreshWindow();
    if (m_pHostWindow) {
        m_pHostWindow->GetAuxPtr(&m_pHostAux);
    }
}

void HostGlue::RefreshWindow() {
    if (m_pHostWindow) {
        hyper handle = 0;
        m_pHostWindow->GetHwnd(&handle);
        m_hHostWnd = reinterpret_cast<HWND>(static_cast<INT_PTR>(handle));
    }
}

}  // namespace quill::frame
