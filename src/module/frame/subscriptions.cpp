#include "module/frame/subscriptions.h"

#include <algorithm>

namespace quill::frame {

bool Subscriptions::Subscribe(UINT message) {
    if (m_closed || !m_glue.m_pHostWindow) {
        return IsSubscribed(message);
    }
    if (!IsSubscribed(message)) {
        m_messages.push_back(message);
    }
    VARIANT_BOOL result = VARIANT_FALSE;
    m_glue.m_pHostWindow->AddWinMsgHook(message, m_control, 0, &result);
    return true;
}

void Subscriptions::Unsubscribe(UINT message) {
    std::erase(m_messages, message);
    if (!m_glue.m_pHostWindow) {
        return;
    }
    VARIANT_BOOL result = VARIANT_FALSE;
    m_glue.m_pHostWindow->RemoveWinMsgHook(message, m_control, &result);
}

bool Subscriptions::IsSubscribed(UINT message) const noexcept {
    return std::find(m_messages.begin(), m_messages.end(), message) != m_messages.end();
}

bool Subscriptions::RegisterKeyboardHook() {
    if (m_closed) {
        return false;
    }
    // Asked for, also when the resource manager is not there yet: the registration then ends
    // with the control all the same, in case the host took it from a later one.
    m_keyboardHook = true;
    if (!m_glue.m_pTLXRes || !m_glue.m_pRealCtrl) {
        return false;
    }
    VARIANT_BOOL result = VARIANT_FALSE;
    m_glue.m_pTLXRes->RegisterKbHookObj(m_glue.m_pRealCtrl.Get(), &result);
    return true;
}

void Subscriptions::UnregisterKeyboardHook() {
    if (!m_keyboardHook || !m_glue.m_pTLXRes || !m_glue.m_pRealCtrl) {
        return;
    }
    m_keyboardHook = false;
    VARIANT_BOOL result = VARIANT_FALSE;
    m_glue.m_pTLXRes->UnRegisterKbHookObj(m_glue.m_pRealCtrl.Get(), &result);
}

bool Subscriptions::StartTimer(UINT_PTR id, UINT milliseconds) {
    if (m_closed || m_glue.m_hHostWnd == nullptr || ::SetTimer(m_glue.m_hHostWnd, id, milliseconds, nullptr) == 0) {
        return false;
    }
    m_timerWindow = m_glue.m_hHostWnd;
    if (!OwnsTimer(id)) {
        m_timers.push_back(id);
    }
    return true;
}

void Subscriptions::StopTimer(UINT_PTR id) {
    const auto it = std::find(m_timers.begin(), m_timers.end(), id);
    if (it == m_timers.end()) {
        return;
    }
    m_timers.erase(it);
    ::KillTimer(m_timerWindow, id);
}

bool Subscriptions::OwnsTimer(UINT_PTR id) const noexcept {
    return std::find(m_timers.begin(), m_timers.end(), id) != m_timers.end();
}

void Subscriptions::CancelAll(std::span<const UINT> order) {
    if (m_closed) {
        return;  // ended already, at TLXSM_DESTROYING
    }
    m_closed = true;
    if (m_glue.m_pHostWindow) {
        for (const UINT message : order) {
            std::erase(m_messages, message);
            VARIANT_BOOL result = VARIANT_FALSE;
            m_glue.m_pHostWindow->RemoveWinMsgHook(message, m_control, &result);
        }
    }
    while (!m_messages.empty()) {
        Unsubscribe(m_messages.back());
    }
    UnregisterKeyboardHook();
    m_keyboardHook = false;
    while (!m_timers.empty()) {
        StopTimer(m_timers.back());
    }
}

}  // namespace quill::frame
