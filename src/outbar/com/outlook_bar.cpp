/*
 * Joins the outlook bar engine to its surroundings: the designer's property table, the host's
 * messages and the window messages it subscribes to. Property values live in the skin, and the
 * engine's sizes are worked out from them on request. Input takes two routes, since most mouse,
 * size and timer events arrive as host messages, while the right button and the cursor arrive as
 * window messages. Each handler passes the event to the engine and reports through the handled
 * flag.
 */
#include "outbar/com/outlook_bar.h"

namespace quill::outbar {
namespace {

// Read with the same index as the skin's state arrays, so the names must keep the order of those
// arrays. Swapping two of them would put one state's properties under the other's name.
constexpr const wchar_t* kStateNames[kStateCount] = {L"Normal", L"Hot", L"Press", L"Disabled"};

}  // namespace

// The designer's table of the bar's properties, in the order that the saved keys and the
// designer's pages follow.
void CTLXOutLookBar::DeclareProperties(frame::PropertySchema& schema) {
    auto& s = schema;
    auto& p = m_skin;
    const auto back = s.AddGroup(nullptr, L"Back");
    s.Add(back, L"DrawColor", p.back.drawColor, true);
    s.Add(back, L"BorderSize", p.back.borderSize, 2L);
    s.Add(back, L"Color", p.back.color);
    s.Add(back, L"Image", p.back.image);

    const auto folder = s.AddGroup(nullptr, L"FolderBar");
    s.Add(folder, L"DrawColor", p.folder.drawColor, true);
    s.Add(folder, L"BorderSize", p.folder.borderSize, 2L);
    s.Add(folder, L"BorderHeight", p.folder.height, 22L);
    for (int i = 0; i < kStateCount; ++i) {
        FolderStateSkin& state = p.folder.states[static_cast<size_t>(i)];
        const auto group = s.AddGroup(folder, kStateNames[i]);
        s.Add(group, L"BorderColor", state.borderColor);
        s.Add(group, L"BackColor", state.backColor);
        s.Add(group, L"Image", state.image);
        s.Add(group, L"Graphics", state.graphics);
        s.Add(group, L"GraphicsExpand", state.graphicsExpand);
        s.Add(group, L"TextStyle", state.textStyle);
    }

    const auto graphics = s.AddGroup(nullptr, L"Graphics");
    s.Add(graphics, L"UpDownMode", p.graphics.upDownMode);
    s.Add(graphics, L"RightMode", p.graphics.rightMode);
    s.Add(graphics, L"x", p.graphics.x);
    s.Add(graphics, L"y", p.graphics.y);

    const auto item = s.AddGroup(nullptr, L"Item");
    s.Add(item, L"DrawColor", p.item.drawColor);
    s.Add(item, L"ItemHeight", p.item.height);
    s.Add(item, L"ItemSpace", p.item.space);
    for (int i = 0; i < kStateCount; ++i) {
        ItemStateSkin& state = p.item.states[static_cast<size_t>(i)];
        const auto group = s.AddGroup(item, kStateNames[i]);
        s.Add(group, L"Image", state.image);
        s.Add(group, L"Color", state.color);
        s.Add(group, L"TextStyle", state.textStyle);
    }

    const auto arrow = s.AddGroup(nullptr, L"Arrow");
    for (int i = 0; i < kStateCount; ++i) {
        ArrowStateSkin& state = p.arrow.states[static_cast<size_t>(i)];
        const auto group = s.AddGroup(arrow, kStateNames[i]);
        s.Add(group, L"UpArrowImage", state.up);
        s.Add(group, L"DownArrowImage", state.down);
    }
    // Comes after the state groups, whereas the folder and item sizes come before theirs. Moving
    // it up to match them would change the order that the saved keys follow.
    s.Add(arrow, L"ArrowSpace", p.arrow.space);
}

OutBarMetrics CTLXOutLookBar::Metrics() const {
    OutBarMetrics m;
    m.folderHeight = ShortValue(m_skin.folder.height);
    m.itemHeight = ShortValue(m_skin.item.height);
    m.itemSpace = ShortValue(m_skin.item.space);
    m.backBorder = ShortValue(m_skin.back.borderSize);
    m.arrowSpace = ShortValue(m_skin.arrow.space);
    // The down arrow of the normal state alone sets the arrow's size; the up arrow and the other
    // states have no say in it. Without that image, arrow and hasArrow keep their defaults.
    const frame::ImageProperty& down = m_skin.arrow.states[TLXOUTLOOKBAR_STATE_NORMAL].down;
    if (down.HasValue()) {
        m.arrow = CSize(down.Width(), down.Height());
        m.hasArrow = true;
    }
    return m;
}

void CTLXOutLookBar::Redraw(const CRect* rect) {
    if (rect == nullptr) {
        ControlFrame::Redraw();
    } else if (!Destroyed() && Glue().m_pRealCtrl) {
        SkinRect area = rect->ToSkin();
        Glue().m_pRealCtrl->DirectRedraw(&area);
    }
}

void CTLXOutLookBar::OnFinalCreate(TLXNotify&, VARIANT_BOOL&) { FillDesignSample(); }

// In the designer a new bar shows one folder per look; at run time it starts empty.
void CTLXOutLookBar::FillDesignSample() {
    if (!IsDesignMode()) {
        return;
    }
    // Each sample folder carries its position as data: Normal gets 0, Hot 1, Selected 2 and
    // Disable 3.
    long data = 0;
    for (const wchar_t* caption : {L"Normal", L"Hot", L"Selected", L"Disable"}) {
        m_bar.AddFolder(caption, data++);
    }
}

// The engine learns its host window here, and the two window messages handled below are subscribed
// to. A further message needs its own Subscribe call before it can reach those handlers.
void CTLXOutLookBar::OnInitObject(TLXNotify&, VARIANT_BOOL&) {
    m_bar.SetHostWnd(Glue().m_hHostWnd);
    Hooks().Subscribe(WM_SETCURSOR);
    Hooks().Subscribe(WM_RBUTTONDOWN);
}

void CTLXOutLookBar::OnDestroying(TLXNotify&) { m_bar.OnDestroying(); }

// A right-button record is then still dispatched on its host message; a cursor record is
// dispatched first and its cursor handled last, so that its answer is the cursor's.
bool CTLXOutLookBar::OnWindowMessage(TLXNotify& notify, VARIANT_BOOL& handled, bool act) {
    if (notify.eWinMsgId == WM_RBUTTONDOWN) {
        if (act) {
            const auto packed = static_cast<DWORD>(notify.lParam2);
            m_bar.OnRButtonDown(static_cast<UINT>(notify.lParam1), POINT{LOWORD(packed), HIWORD(packed)});
        }
        // Set even when act is false, in which case the engine is not told of the click.
        handled = VARIANT_TRUE;
    }
    return true;
}

void CTLXOutLookBar::OnLateWindowMessage(TLXNotify& notify, VARIANT_BOOL& handled, bool act) {
    if (notify.eWinMsgId == WM_SETCURSOR) {
        // VARIANT_FALSE results only when act is set and the engine's OnSetCursor answers true;
        // with act false the engine is not asked.
        handled = act && m_bar.OnSetCursor() ? VARIANT_FALSE : VARIANT_TRUE;
    }
}

// Host messages bring x and y in separate parameters, unlike the right-button record, which packs
// both into lParam2.
POINT CTLXOutLookBar::MessagePoint(const TLXNotify& notify) noexcept {
    return POINT{static_cast<LONG>(notify.lParam2), static_cast<LONG>(notify.lParam3)};
}

void CTLXOutLookBar::OnHostMessage(TLXNotify& notify, VARIANT_BOOL& handled) {
    const auto flags = static_cast<UINT>(notify.lParam1);
    switch (notify.eTlxMsgId) {
        case TLXSM_SIZE:
            // The engine gets the new rectangle first, so that OnSize already finds the current
            // one.
            m_bar.SetCtrlRect(ControlRect());
            m_bar.OnSize();
            break;
        case TLXSM_TIMER:
            // For a timer the first parameter is the timer's id, not mouse flags.
            m_bar.OnTimer(static_cast<UINT>(notify.lParam1));
            break;
        case TLXSM_LBUTTONDOWN:
            m_bar.OnLButtonDown(flags, MessagePoint(notify));
            break;
        case TLXSM_LBUTTONUP:
            m_bar.OnLButtonUp(flags, MessagePoint(notify));
            break;
        case TLXSM_MOUSEMOVE:
            m_bar.OnMouseMove(flags, MessagePoint(notify));
            break;
        case TLXSM_MOUSELEAVE:
            m_bar.OnMouseLeave();
            break;
        default:
            // An unlisted message leaves handled as the caller set it.
            return;
    }
    handled = VARIANT_TRUE;
}

}  // namespace quill::outbar
