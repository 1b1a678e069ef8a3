#pragma once
#include <windows.h>

namespace quill::host {

// What a control asked of the host's window object and resource manager, in order.
struct HookCall {
    enum Kind { Subscribe, Unsubscribe, RegisterKeyboard, UnregisterKeyboard } kind;
    UINT message;      // 0 for the keyboard hook
    IUnknown* object;  // as the control passed it
};

}  // namespace quill::host
