#pragma once
#include <windows.h>
#include <wrl/client.h>

#include "QuillAll.h"
#include "host_extra.h"

namespace quill::frame {

using Microsoft::WRL::ComPtr;

// The host's classes that a control creates itself.
// {2D97AF66-11FB-4DF7-8D15-960247FF4F60}
inline constexpr CLSID kRealControlClass = {
    0x2D97AF66, 0x11FB, 0x4DF7, {0x8D, 0x15, 0x96, 0x02, 0x47, 0xFF, 0x4F, 0x60}};
// {208CB093-C37E-4F00-A7B4-72DC0AAE4A26}
inline constexpr CLSID kObjectDrawClass = {
    0x208CB093, 0xC37E, 0x4F00, {0xA7, 0xB4, 0x72, 0xDC, 0x0A, 0xAE, 0x4A, 0x26}};
// {3BE83F55-54D3-45AC-8344-11A9FADD93B1}
inline constexpr CLSID kPositionClass = {0x3BE83F55, 0x54D3, 0x45AC, {0x83, 0x44, 0x11, 0xA9, 0xFA, 0xDD, 0x93, 0xB1}};

// The host pointers that a control keeps. Every pointer that a host getter hands out
// carries a reference, which the glue owns; the real control and the drawing helper are
// the control's own creations.
struct HostGlue {
    ComPtr<ITLXObj> m_pRealObj;
    ComPtr<ISkinObjResBase> m_pRealSkinObj;
    ComPtr<ITLXControlBase> m_pRealCtrl;
    ComPtr<ITLXRes> m_pTLXRes;
    hyper m_pXMLNode = 0;
    ComPtr<ITLXHostWindow> m_pHostWindow;
    HWND m_hHostWnd = nullptr;
    hyper m_pHostAux = 0;
    ComPtr<ITLXObjectDraw> m_pObjectDraw;
    ComPtr<ILayerGraphics> m_pLayerBack;

    // Fetches, in this order, the real control's ITLXObj and ISkinObjResBase, the resource
    // manager, the skin node, the host window object, and from it the window handle and
    // the auxiliary pointer. A fetch that fails leaves its member as the host left it.
    void Fetch();
    // The window handle again, from the host window object.
    void RefreshWindow();
};

}  // namespace quill::frame
