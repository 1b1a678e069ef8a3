#pragma once
#include <windows.h>

#include <wrl/client.h>

#include "QuillAll.h"
#include "host_extra.h"

namespace quill::host {

// Host services that one control is made to do without, for showing that it copes. A missing
// service answers null and E_FAIL where the control asks for it; a failing one is there but
// fails its calls. Flags can change while the control lives.
struct HostFaults {
    bool noWindowObject = false;     // GetTesselux answers null: no host window, no message hooks
    bool noResources = false;        // GetTLXRes answers null, TLXSM_IMPORTCONFIG carries none
    bool failingResources = false;   // the resource manager it is given fails every call
    bool noProperties = false;       // CreateGroupProp and CreateProp answer null
    bool failingProperties = false;  // its property objects fail every getter, setter and drawing call
    bool failingSkin = false;        // ImportSkin fails for it, its properties' skin objects fail every call
    bool failingAddIns = false;      // the scroll bar or header placed for it fails its own methods
    bool failingPainting = false;    // it paints on a drawing helper and a render surface that fail every call
};

// A resource manager whose every method fails; out-pointers are set to null.
Microsoft::WRL::ComPtr<ITLXRes> FailingResources();
// Painting objects whose every method fails and leaves its out-parameters as they were.
Microsoft::WRL::ComPtr<ITLXObjectDraw> FailingObjectDraw();
Microsoft::WRL::ComPtr<ITLXRenderDC> FailingRenderDC();
// Skin objects whose every method fails and leaves its out-parameters as they were.
Microsoft::WRL::ComPtr<IFillColor> FailingFill();
Microsoft::WRL::ComPtr<ITLXImageBase> FailingImage();
Microsoft::WRL::ComPtr<ITLXTextStyle> FailingTextStyle();
// The failing object of a kind, chosen by the type of a (null) pointer.
inline Microsoft::WRL::ComPtr<IFillColor> FailingOf(IFillColor*) { return FailingFill(); }
inline Microsoft::WRL::ComPtr<ITLXImageBase> FailingOf(ITLXImageBase*) { return FailingImage(); }
inline Microsoft::WRL::ComPtr<ITLXTextStyle> FailingOf(ITLXTextStyle*) { return FailingTextStyle(); }

}  // namespace quill::host
