#include "core/window_object.h"

#include <algorithm>

namespace quill::host {

std::vector<ITLXControlBase*> WindowObject::Subscribers(UINT message) const {
    auto found = m_hooks.find(message);
    return found != m_hooks.end() ? found->second : std::vector<ITLXControlBase*>();
}

void WindowObject::Forget(ITLXControlBase* control) {
    for (auto& [message, controls] : m_hooks) {
        std::erase(controls, control);
    }
}

HRESULT WindowObject::AddWinMsgHook(UINT message, ITLXControlBase* control, hyper, VARIANT_BOOL* result) {
    auto& controls = m_hooks[message];
    const bool added = control != nullptr && std::find(controls.begin(), controls.end(), control) == controls.end();
    if (added) {
        controls.push_back(control);
    }
    return result ? SetOut(result, ToVariantBool(added)) : S_OK;
}

HRESULT WindowObject::RemoveWinMsgHook(UINT message, ITLXControlBase* control, VARIANT_BOOL* result) {
    auto& controls = m_hooks[message];
    const auto removed = std::erase(controls, control);
    return result ? SetOut(result, ToVariantBool(removed != 0)) : S_OK;
}

HRESULT WindowObject::FireNotify(hyper hwnd, UINT code, hyper wParam, hyper lParam) {
    m_notifications.push_back({hwnd, code, wParam, lParam});
    return S_OK;
}

}  // namespace quill::host
