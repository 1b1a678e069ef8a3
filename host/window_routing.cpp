#include <windowsx.h>

#include <algorithm>

#include "core/real_control.h"
#include "core/resources.h"
#include "core/window_object.h"
#include "host.h"

namespace quill::host {

LRESULT CALLBACK HostWindow::Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    auto* self = reinterpret_cast<HostWindow*>(::GetWindowLongPtrW(hwnd, GWLP_USERDATA));
    if (self == nullptr) {
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    }
    return self->Handle(message, wParam, lParam);
}

// Every visible control, parents before their children, in child order: the painting order.
std::vector<RealControl*> HostWindow::ZOrder() const {
    std::vector<RealControl*> order;
    std::vector<RealControl*> pending{m_root.Get()};
    // Depth first, keeping child order: walk with an explicit stack of reversed children.
    while (!pending.empty()) {
        RealControl* node = pending.back();
        pending.pop_back();
        if (node != m_root.Get()) {
            if (!node->Visible()) {
                continue;
            }
            order.push_back(node);
        }
        const auto& children = node->Children();
        for (auto child = children.rbegin(); child != children.rend(); ++child) {
            if (RealControl* childNode = m_host.m_resources->Find(child->Get()); childNode != nullptr) {
                pending.push_back(childNode);
            }
        }
    }
    return order;
}

RealControl* HostWindow::HitTest(POINT point) const {
    const auto order = ZOrder();
    for (auto node = order.rbegin(); node != order.rend(); ++node) {
        if (::PtInRect(&(*node)->Rect(), point)) {
            return *node;
        }
    }
    return nullptr;
}

bool HostWindow::Notify(RealControl* node, TLXMsgID message, hyper p1, hyper p2, hyper p3) {
    if (node == nullptr || node->Main() == nullptr) {
        return false;
    }
    ComPtr<ITLXControlBase> keep(node->Main());  // the control may remove itself
    TLXNotify notify{};
    notify.eTlxMsgId = message;
    notify.lParam1 = p1;
    notify.lParam2 = p2;
    notify.lParam3 = p3;
    VARIANT_BOOL handled = VARIANT_FALSE;
    keep->EventNotify(&notify, &handled);
    return handled == VARIANT_TRUE;
}

void HostWindow::Broadcast(TLXMsgID message, hyper lParam1) {
    for (RealControl* node : ZOrder()) {
        Notify(node, message, lParam1);
    }
}

void HostWindow::SetFocusTo(RealControl* node) {
    if (node == m_focus) {
        return;
    }
    RealControl* previous = m_focus;
    m_focus = node;
    if (previous != nullptr) {
        previous->SetFocused(false);
        Notify(previous, TLXSM_ONKILLFOCUS);
    }
    if (node != nullptr) {
        node->SetFocused(true);
        Notify(node, TLXSM_ONSETFOCUS);
    }
}

// Subscribed window messages reach their controls before the host's own handling, whatever
// the control's place. Answers: how many subscribers there were and how many said handled.
namespace {
struct HookAnswers {
    int subscribers = 0;
    int handled = 0;
};
}  // namespace

bool HostWindow::Subscribed(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result) {
    const auto controls = m_object->Subscribers(message);
    HookAnswers answers;
    for (ITLXControlBase* control : controls) {
        const auto current = m_object->Subscribers(message);
        if (std::find(current.begin(), current.end(), control) == current.end()) {
            continue;  // unsubscribed by an earlier one
        }
        ComPtr<ITLXControlBase> keep(control);
        TLXNotify notify{};
        notify.eWinMsgId = LONG(message);
        notify.lParam1 = static_cast<hyper>(wParam);
        notify.lParam2 = static_cast<hyper>(lParam);
        notify.lParam3 = reinterpret_cast<hyper>(&result);
        VARIANT_BOOL answer = VARIANT_FALSE;
        keep->EventNotify(&notify, &answer);
        ++answers.subscribers;
        answers.handled += answer == VARIANT_TRUE;
    }
    // A cursor subscriber answers FALSE when it set the cursor itself.
    if (message == WM_SETCURSOR) {
        return answers.handled < answers.subscribers;
    }
    return answers.handled > 0;
}

void HostWindow::OnMouse(UINT message, WPARAM wParam, LPARAM lParam) {
    const POINT point{GET_X_LPARAM(lParam), GET_Y_LPARAM(lParam)};
    RealControl* hit = HitTest(point);
    RealControl* target = m_pressed ? m_pressed : hit;
    if (message == WM_MOUSEMOVE && m_pressed == nullptr && hit != m_hover) {
        RealControl* left = m_hover;
        m_hover = hit;
        Notify(left, TLXSM_MOUSELEAVE);
        Notify(hit, TLXSM_MOUSEENTER, static_cast<hyper>(wParam), point.x, point.y);
    }
    TLXMsgID id = TLXSM_MOUSEMOVE;
    switch (message) {
        case WM_LBUTTONDOWN:
            id = TLXSM_LBUTTONDOWN;
            m_pressed = hit;
            if (hit != nullptr) {
                ::SetCapture(m_hwnd);
            }
            SetFocusTo(hit);
            break;
        case WM_LBUTTONUP:
            id = TLXSM_LBUTTONUP;
            m_pressed = nullptr;
            if (::GetCapture() == m_hwnd) {
                ::ReleaseCapture();
            }
            break;
        case WM_LBUTTONDBLCLK:
            id = TLXSM_LBUTTONDBCLICK;
            break;
        default:
            break;
    }
    if (target != nullptr) {
        ComPtr<RealControl> keep(target);
        Notify(target, id, static_cast<hyper>(wParam), point.x, point.y);
        target->RunCallbacks(id, 0);
    }
}

// Keyboard messages go to the controls registered for the keyboard hook: hook code 0 in
// lParam1, the message's wParam and lParam in lParam2 and lParam3, the window message in lParam5;
// a control writes its answer to lParam4.
void HostWindow::OnKeyboard(UINT message, WPARAM wParam, LPARAM lParam) {
    // The registered real controls pass the keys on to the controls they act for.
    const auto hooks = m_host.m_resources->KeyboardHooks();
    for (ITLXControlBase* hook : hooks) {
        const auto current = m_host.m_resources->KeyboardHooks();
        if (std::find(current.begin(), current.end(), hook) == current.end()) {
            continue;  // unregistered by an earlier one
        }
        ComPtr<ITLXControlBase> keep(hook);
        TLXNotify notify{};
        notify.eTlxMsgId = TLXSM_KBHOOKPROC;
        notify.lParam1 = HC_ACTION;
        notify.lParam2 = static_cast<hyper>(wParam);
        notify.lParam3 = static_cast<hyper>(lParam);
        notify.lParam5 = message;
        VARIANT_BOOL handled = VARIANT_FALSE;
        keep->EventNotify(&notify, &handled);
    }
}

void HostWindow::OnSize() {
    RECT client{};
    ::GetClientRect(m_hwnd, &client);
    m_root->Place(client);
    m_root->LayoutDocked();
    for (RealControl* node : ZOrder()) {
        node->LayoutDocked();
    }
    EnsureBuffer();
    Broadcast(TLXSM_SIZE, 0);
}

LRESULT HostWindow::Handle(UINT message, WPARAM wParam, LPARAM lParam) {
    if (message >= WM_USER && message < 0xC000) {
        m_messages.push_back({message, wParam, lParam});
        if (m_handler) {
            // A copy: the handler may replace itself.
            const auto handler = m_handler;
            handler({message, wParam, lParam});
        }
    }
    // The host's own routing of input, size, timers and painting runs whatever the subscribers
    // answered (a control may handle a mouse message window-wide and still expect its own host
    // message); other messages end with a subscriber's result when one handled them.
    LRESULT result = 0;
    const bool hooked = Subscribed(message, wParam, lParam, result);
    if (message == WM_SETCURSOR && hooked) {
        return TRUE;
    }
    switch (message) {
        case WM_LBUTTONDOWN:
        case WM_LBUTTONUP:
        case WM_LBUTTONDBLCLK:
        case WM_MOUSEMOVE:
            OnMouse(message, wParam, lParam);
            return 0;
        case WM_KEYDOWN:
        case WM_KEYUP:
        case WM_CHAR:
            OnKeyboard(message, wParam, lParam);
            return 0;
        case WM_SIZE:
            OnSize();
            return 0;
        case WM_TIMER:
            Broadcast(TLXSM_TIMER, static_cast<hyper>(wParam));
            return 0;
        case WM_ERASEBKGND:
            return 1;
        case WM_PAINT: {
            PAINTSTRUCT paint;
            HDC dc = ::BeginPaint(m_hwnd, &paint);
            PaintInto(dc);
            ::EndPaint(m_hwnd, &paint);
            return 0;
        }
        default:
            return hooked ? result : ::DefWindowProcW(m_hwnd, message, wParam, lParam);
    }
}

}  // namespace quill::host
