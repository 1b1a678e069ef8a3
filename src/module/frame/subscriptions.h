#pragma once
#include <windows.h>

#include <span>
#include <vector>

#include "module/frame/host_glue.h"

namespace quill::frame {

// What a control has asked of the host window: window messages, the keyboard hook and
// timers. It remembers each, so that the control obeys and stops only its own timers, and
// so that everything still held ends when the control is destroyed.
class Subscriptions {
public:
    Subscriptions(HostGlue& glue, ITLXControlBase* control) noexcept : m_glue(glue), m_control(control) {}

    // Each call reaches the host, also for a message already held or not held: a control that
    // asks again (on regaining the focus, say) is heard again. The subscription is still one.
    bool Subscribe(UINT message);
    void Unsubscribe(UINT message);
    bool IsSubscribed(UINT message) const noexcept;

    // The keyboard hook is registered for the real control, which the host knows and which
    // acts for the control; like a subscription, each call reaches the host.
    bool RegisterKeyboardHook();
    void UnregisterKeyboardHook();

    // Timers on the host window. Several controls share the window and its timer numbers,
    // so a control acts on a tick only when it started that timer itself.
    bool StartTimer(UINT_PTR id, UINT milliseconds);
    void StopTimer(UINT_PTR id);
    bool OwnsTimer(UINT_PTR id) const noexcept;

    // Ends everything and takes nothing new from then on: the control is being destroyed, and
    // the host would keep a pointer to it past its life. The messages of order are removed
    // first, each of them and in that order, whether held or not; then whatever else is still
    // held, the last subscribed first; then the keyboard hook and the timers.
    void CancelAll(std::span<const UINT> order = {});

private:
    HostGlue& m_glue;
    ITLXControlBase* m_control;
    std::vector<UINT> m_messages;
    std::vector<UINT_PTR> m_timers;
    HWND m_timerWindow = nullptr;
    bool m_keyboardHook = false;
    bool m_closed = false;
};

}  // namespace quill::frame
