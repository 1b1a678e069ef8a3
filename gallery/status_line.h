#pragma once
#include <windows.h>

#include <string>

#include "host.h"

// The line under the controls that names the last notification the host window received.
class StatusLine {
public:
    StatusLine(quill::host::HostWindow& window, const RECT& area);
    // Shows the newest message, when one came since the last call.
    void Update();

private:
    quill::host::HostWindow& m_window;
    HWND m_label = nullptr;
    size_t m_seen = 0;
};

// "TLXOUTBAR_HITITEM (3056) wParam 0x... lParam 0x..." for a message of the controls.
std::wstring DescribeNotification(const quill::host::WindowMessage& message);
