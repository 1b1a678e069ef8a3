#include "host.h"

namespace quill::host {

namespace {
LPARAM Point(int x, int y) { return MAKELPARAM(WORD(SHORT(x)), WORD(SHORT(y))); }
}  // namespace

void HostWindow::Pump() {
    MSG message;
    while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
    }
}

void HostWindow::RunFor(DWORD milliseconds) {
    const ULONGLONG end = ::GetTickCount64() + milliseconds;
    for (ULONGLONG now = ::GetTickCount64(); now < end; now = ::GetTickCount64()) {
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, DWORD(end - now), QS_ALLINPUT);
        Pump();
    }
    Pump();
}

void HostWindow::MouseDown(int x, int y, WPARAM keys) {
    ::SendMessageW(m_hwnd, WM_LBUTTONDOWN, keys, Point(x, y));
    Pump();
}
void HostWindow::MouseUp(int x, int y, WPARAM keys) {
    ::SendMessageW(m_hwnd, WM_LBUTTONUP, keys, Point(x, y));
    Pump();
}
void HostWindow::MouseMove(int x, int y, WPARAM keys) {
    ::SendMessageW(m_hwnd, WM_MOUSEMOVE, keys, Point(x, y));
    Pump();
}
void HostWindow::Click(int x, int y) {
    MouseMove(x, y);
    MouseDown(x, y);
    MouseUp(x, y);
}
void HostWindow::DoubleClick(int x, int y) {
    Click(x, y);
    ::SendMessageW(m_hwnd, WM_LBUTTONDBLCLK, MK_LBUTTON, Point(x, y));
    MouseUp(x, y);
}

// The wheel message carries screen coordinates.
void HostWindow::Wheel(int x, int y, int delta) {
    POINT point{x, y};
    ::ClientToScreen(m_hwnd, &point);
    ::SendMessageW(m_hwnd, WM_MOUSEWHEEL, MAKEWPARAM(0, WORD(SHORT(delta))), Point(point.x, point.y));
    Pump();
}

void HostWindow::Key(UINT virtualKey) {
    const UINT scan = ::MapVirtualKeyW(virtualKey, MAPVK_VK_TO_VSC);
    ::SendMessageW(m_hwnd, WM_KEYDOWN, virtualKey, LPARAM(1 | (scan << 16)));
    ::SendMessageW(m_hwnd, WM_KEYUP, virtualKey, LPARAM(1 | (scan << 16) | (1u << 30) | (1u << 31)));
    Pump();
}

void HostWindow::Char(wchar_t character) {
    ::SendMessageW(m_hwnd, WM_CHAR, WPARAM(character), 1);
    Pump();
}

void HostWindow::Resize(int width, int height) {
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectEx(&frame, DWORD(::GetWindowLongW(m_hwnd, GWL_STYLE)), FALSE, 0);
    ::SetWindowPos(m_hwnd, nullptr, 0, 0, frame.right - frame.left, frame.bottom - frame.top,
                   SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    Pump();
}

}  // namespace quill::host
