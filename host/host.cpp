#include "host.h"

#include <gdiplus.h>

#include "addins/header_ctrl.h"
#include "addins/scroll_bar.h"
#include "core/factories.h"
#include "core/geometry.h"
#include "core/real_control.h"
#include "core/resources.h"
#include "core/window_object.h"
#include "skin/image.h"
#include "skin/text.h"
#include "skin/surface.h"

namespace quill::host {

namespace {
constexpr CLSID kRealControlClass = {0x2d97af66, 0x11fb, 0x4df7, {0x8d, 0x15, 0x96, 0x02, 0x47, 0xff, 0x4f, 0x60}};
constexpr CLSID kObjectDrawClass = {0x208cb093, 0xc37e, 0x4f00, {0xa7, 0xb4, 0x72, 0xdc, 0x0a, 0xae, 0x4a, 0x26}};
constexpr CLSID kPositionClass = {0x3be83f55, 0x54d3, 0x45ac, {0x83, 0x44, 0x11, 0xa9, 0xfa, 0xdd, 0x93, 0xb1}};
}  // namespace

const CLSID kScrollBarClass = {0x5e0b7a61, 0x2f4c, 0x4d8e, {0x9b, 0x3a, 0x61, 0x0c, 0x7d, 0x22, 0xe4, 0x01}};
const CLSID kHeaderClass = {0x5e0b7a61, 0x2f4c, 0x4d8e, {0x9b, 0x3a, 0x61, 0x0c, 0x7d, 0x22, 0xe4, 0x02}};
const CLSID kFormClass = {0x5e0b7a61, 0x2f4c, 0x4d8e, {0x9b, 0x3a, 0x61, 0x0c, 0x7d, 0x22, 0xe4, 0x03}};

ISkinObjResBase* Placed::Real() const { return m_node; }
RECT Placed::Rect() const { return m_node ? m_node->Rect() : RECT{}; }

std::vector<HostNotification> Placed::Events() const {
    std::vector<HostNotification> events;
    if (m_node != nullptr) {
        for (const EventRecord& e : m_node->Events()) {
            events.push_back({UINT(e.message), e.wParam, e.lParam});
        }
    }
    return events;
}

Host::Host() : m_resources(Make<quill::host::Resources>()), m_classes(std::make_unique<ClassRegistrations>()) {
    Gdiplus::GdiplusStartupInput input;
    if (Gdiplus::GdiplusStartup(&m_gdiplus, &input, nullptr) != Gdiplus::Ok) {
        return;
    }
    ComPtr<quill::host::Resources> resources = m_resources;
    m_resources->SetCloner([this](RealControl& source, RealControl* parent, ComPtr<ITLXControlBase>& clone) {
        return Clone(source, parent, clone);
    });
    HRESULT hr = m_classes->Add(kRealControlClass, [resources] {
        return ComPtr<IUnknown>(static_cast<ITLXControlBase*>(Make<RealControl>(resources).Get()));
    });
    if (SUCCEEDED(hr)) {
        hr = m_classes->Add(kObjectDrawClass, [] { return ComPtr<IUnknown>(Make<ObjectDraw>().Get()); });
    }
    if (SUCCEEDED(hr)) {
        hr = m_classes->Add(kPositionClass, [] { return ComPtr<IUnknown>(Make<PosObject>().Get()); });
    }
    if (SUCCEEDED(hr)) {
        hr = m_classes->Add(kScrollBarClass, [resources] {
            return ComPtr<IUnknown>(static_cast<ITLXScrollBar*>(Make<ScrollBar>(resources).Get()));
        });
    }
    if (SUCCEEDED(hr)) {
        hr = m_classes->Add(kHeaderClass, [resources] {
            return ComPtr<IUnknown>(static_cast<ITLXHeaderCtrl*>(Make<HeaderCtrl>(resources).Get()));
        });
    }
    if (SUCCEEDED(hr)) {
        hr = m_classes->Add(kFormClass, [resources] {
            return ComPtr<IUnknown>(static_cast<ITLXControlBase*>(Make<FormCtrl>(resources).Get()));
        });
    }
    m_status = hr;
}

Host::~Host() {
    m_resources->SetCloner(nullptr);
    m_classes.reset();
    m_resources.Reset();
    if (m_gdiplus != 0) {
        Gdiplus::GdiplusShutdown(m_gdiplus);
    }
}

// The controls of every window hear of the switch.
void Host::SetDesignMode(bool design) {
    m_resources->SetDesign(design);
    for (HostWindow* window : m_windows) {
        window->Broadcast(TLXSM_DESIGNSTATUSCHANGED, design ? VARIANT_TRUE : VARIANT_FALSE);
    }
}
bool Host::DesignMode() const { return m_resources->Design(); }
void Host::SetKeepsReferences(bool keeps) { m_resources->SetKeepsReferences(keeps); }
std::vector<HookCall>& Host::HookCalls() const { return m_resources->HookCalls(); }
void Host::SetSkinFolder(long resourceId, std::wstring folder) {
    m_resources->SetSkinFolder(resourceId, std::move(folder));
}
ITLXRes* Host::Resources() const { return m_resources.Get(); }

long Host::PictureCount() { return Picture::LiveCount(); }
long Host::FontCount() { return FontEx::LiveCount(); }

std::unique_ptr<HostWindow> Host::NewWindow(int width, int height, const std::wstring& title, bool visible) {
    std::unique_ptr<HostWindow> window(new HostWindow(*this, width, height, title, visible));
    if (window->Hwnd() == nullptr) {
        return nullptr;
    }
    return window;
}

// A new control of the source's class with the source's values, name, size and visibility,
// and clones of its children; it joins the parent (the source's when none is given).
HRESULT Host::Clone(RealControl& source, RealControl* parent, ComPtr<ITLXControlBase>& clone) {
    HostWindow* window = nullptr;
    for (HostWindow* candidate : m_windows) {
        if (candidate->m_object.Get() == source.Window()) {
            window = candidate;
        }
    }
    if (window == nullptr) {
        return E_UNEXPECTED;
    }
    ComPtr<ITLXControlBase> control;
    HRESULT hr = ::CoCreateInstance(source.ClassId(), nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&control));
    if (FAILED(hr)) {
        return hr;
    }
    source.SaveProperties();
    const std::wstring saved = WriteElement(source.SkinElement());
    PlaceOptions options;
    options.name = source.Name();
    options.importSkin = false;
    options.savedProperties = &saved;
    Placed placed = window->Finish(control, source.Rect(), options, parent ? parent : source.Parent(), false);
    if (!placed) {
        return window->Status();
    }
    placed.m_node->SetVisible(ToVariantBool(source.Visible()), VARIANT_FALSE, VARIANT_FALSE);
    for (const auto& child : source.Children()) {
        ComPtr<ITLXControlBase> childClone;
        if (RealControl* node = m_resources->Find(child.Get()); node != nullptr) {
            Clone(*node, placed.m_node, childClone);
        }
    }
    window->Notify(placed.m_node, TLXSM_CLONED);
    clone = placed.m_control;
    return S_OK;
}

}  // namespace quill::host
