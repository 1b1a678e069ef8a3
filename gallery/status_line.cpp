/*
 * Shows the latest notification sent to the host window as a line of text in a static label.
 * Update compares the window's message list with the size it saw last, and DescribeNotification
 * looks up the name and formats the newest entry.
 */
#include "status_line.h"

#include <cwchar>
#include <iterator>

namespace {

struct KnownMessage {
    UINT number;
    const wchar_t* name;
};

// The # operator takes the argument as written, before any macro expansion, so the table shows the
// constant's name: TLXTREE_SHOWTOOLTIP becomes {3464, L"TLXTREE_SHOWTOOLTIP"}.
#define QUILL_MESSAGE(name) \
    { static_cast<UINT>(name), L## #name }
constexpr UINT TLXTREE_SHOWTOOLTIP = 3464;
// Has the same value as kTurnPage in the book pane; the two must stay equal.
constexpr UINT TLXBOOK_TURNPAGE = 9216;

// The notifications that the four controls send to their host window.
constexpr KnownMessage kMessages[] = {
    QUILL_MESSAGE(TLXOUTBAR_HITITEM),
    QUILL_MESSAGE(TLXOUTBAR_RBUTTONDOWN),
    QUILL_MESSAGE(TLXOUTBAR_FOLDERCHANGE),
    QUILL_MESSAGE(TLXTREE_MOUSEMOVE),
    QUILL_MESSAGE(TLXTREE_LBUTTONDBLCLK),
    QUILL_MESSAGE(TLXTREE_LBUTTONUP),
    QUILL_MESSAGE(TLXTREE_LBUTTONDOWN),
    QUILL_MESSAGE(TLXTREE_RBUTTONUP),
    QUILL_MESSAGE(TLXTREE_RBUTTONDOWN),
    QUILL_MESSAGE(TLXTREE_HEADLBUTTONUP),
    QUILL_MESSAGE(TLXTREE_ITEMDRAG),
    QUILL_MESSAGE(TLXTREE_TOOL_COMMAND),
    QUILL_MESSAGE(TLXTREE_ITEMCHANGE),
    QUILL_MESSAGE(TLXTREE_EXPANDCHANGE),
    QUILL_MESSAGE(TLXTREE_MOUSELEAVE),
    QUILL_MESSAGE(TLXTREE_CHECKITEM),
    QUILL_MESSAGE(TLXTREE_CUSTOMCLICK),
    QUILL_MESSAGE(TLXTREE_CUSTOMITEM_MOUSEMOVE),
    QUILL_MESSAGE(TLXTREE_CUSTOMITEM_MOUSELEAVE),
    QUILL_MESSAGE(TLXTREE_UPDATEITEM),
    QUILL_MESSAGE(TLXTREE_SHOWTOOLTIP),
    QUILL_MESSAGE(TLXTASKPANEL_MSG_GROUP_EXPAND),
    QUILL_MESSAGE(TLXTASKPANEL_MSG_GROUP_UNEXPAND),
    QUILL_MESSAGE(TLXTASKPANEL_MSG_ITEM_CLICKED),
    QUILL_MESSAGE(TLXBOOK_TURNPAGE),
};
#undef QUILL_MESSAGE

}  // namespace

// A number not in the table is shown as "message". The search runs to the end, so a later entry
// would win over an earlier one with the same number.
std::wstring DescribeNotification(const quill::host::WindowMessage& message) {
    const wchar_t* name = L"message";
    for (const KnownMessage& known : kMessages) {
        if (known.number == message.message) {
            name = known.name;
        }
    }
    // The longest name with full-width numbers takes under 120 characters, so 160 leaves room; a
    // much longer name needs this checked again.
    wchar_t text[160];
    std::swprintf(text, std::size(text), L"Last notification: %ls (%u)  wParam 0x%llX  lParam 0x%llX", name,
                  message.message, static_cast<unsigned long long>(message.wParam),
                  static_cast<unsigned long long>(message.lParam));
    return text;
}

StatusLine::StatusLine(quill::host::HostWindow& window, const RECT& area) : m_window(window) {
    // The area holds edges but the call wants a size: {16, 676, 1184, 704} gives 1168 by 28.
    m_label = ::CreateWindowExW(0, L"STATIC", L"Last notification: none yet", WS_CHILD | WS_VISIBLE | SS_LEFT,
                                area.left, area.top, area.right - area.left, area.bottom - area.top, window.Hwnd(),
                                nullptr, nullptr, nullptr);
    ::SendMessageW(m_label, WM_SETFONT, reinterpret_cast<WPARAM>(::GetStockObject(DEFAULT_GUI_FONT)), FALSE);
}

// Meant to be called often, as after each dispatched message: an unchanged count leaves the label
// alone. If several notifications arrived since the last call, only the newest is shown.
void StatusLine::Update() {
    const auto& messages = m_window.SentMessages();
    if (messages.size() == m_seen || messages.empty()) {
        return;
    }
    m_seen = messages.size();
    ::SetWindowTextW(m_label, DescribeNotification(messages.back()).c_str());
}
