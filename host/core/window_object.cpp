#include "core/window_object.h"

#include <algorithm>

namespace quill::host {

std::vector<ITLXControlBase*> WindowObject::Subscribers(UINT message) const {
    auto found = m_hooks.find(message);
    return found != m_hooks.end() ? found->second : std::vector<ITLXControlBase*>();
}

WindowObject::~WindowObject() {
    for (auto& [message, controls] : m_hooks) {
        for (ITLXControlBase* control : controls) {
            if (m_resources.KeepsReferences()) {
                control->Release();
            }
        }
    }
}

int WindowObject::Forget(ITLXControlBase* control) {
    int held = 0;
    for (auto& [message, controls] : m_hooks) {
        const auto removed = std::erase(controls, control);
        held += static_cast<int>(removed);
        if (removed != 0 && m_resources.KeepsReferences()) {
            control->Release();
        }
    }
    return held;
}

HRESULT WindowObject::AddWinMsgHook(UINT message, ITLXControlBase* control, hyper, VARIANT_BOOL* result) {
    m_resources.Record(HookCall::Subscribe, message, control);
    auto& controls = m_hooks[message];
    const bool added = control != nullptr && std::find(controls.begin(), controls.end(), control) == controls.end();
    if (added) {
        controls.push_back(control);
        if (m_resources.KeepsReferences()) {
            control->AddRef();
        }
    }
    return result ? SetOut(result, ToVariantBool(added)) : S_OK;
}

HRESULT WindowObject::RemoveWinMsgHook(UINT message, ITLXControlBase* control, VARIANT_BOOL* result) {
    m_resources.Record(HookCall::Unsubscribe, message, control);
    auto& controls = m_hooks[message];
    const auto removed = std::erase(controls, control);
    if (removed != 0 && m_resources.KeepsReferences()) {
        control->Release();
    }
    return result ? SetOut(result, ToVariantBool(removed != 0)) : S_OK;
}

HRESULT WindowObject::FireNotify(hyper hwnd, UINT code, hyper wParam, hyper lParam) {
    m_notifications.push_back({hwnd, code, wParam, lParam});
    return S_OK;
}

}  // namespace quill::host
