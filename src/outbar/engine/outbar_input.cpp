#include "outbar/engine/outbar_ctrl.h"

namespace quill::outbar {
namespace {

constexpr UINT kLeavePeriod = 100;
constexpr UINT kScrollPeriod = 300;

}  // namespace

void COutBarCtrl::StartTimer(UINT id, UINT milliseconds) {
    m_timers |= 1u << id;
    m_pOwner->StartTimer(id, milliseconds);
}

// The numbers are shared by everything on the host window: only a timer that this bar
// started is ended by it.
void COutBarCtrl::StopTimer(UINT id) {
    if (IsTimerRunning(id)) {
        m_timers &= ~(1u << id);
        m_pOwner->StopTimer(id);
    }
}

void COutBarCtrl::OnDestroying() {
    for (UINT id : {OUTBAR_TIMER_LEAVE, OUTBAR_TIMER_SCROLLDOWN, OUTBAR_TIMER_SCROLLUP}) {
        StopTimer(id);
    }
}

CPoint COutBarCtrl::CursorInClient() const noexcept {
    const DWORD pos = ::GetMessagePos();
    POINT point{static_cast<short>(LOWORD(pos)), static_cast<short>(HIWORD(pos))};
    ::ScreenToClient(m_hWnd, &point);
    return CPoint(point);
}

void COutBarCtrl::OnLButtonDown(UINT, POINT point) {
    CBarFolder* folder = SelectedFolder();
    if (folder == nullptr) {
        return;
    }
    const Entry entry(*this);
    int index = -1;
    const OutBarHit hit = HitTestEx(point, &index);
    if (hit == OUTBAR_HIT_FOLDER && index != m_nSelFolder) {
        m_pOwner->Redraw(nullptr);
    }
    if (hit == OUTBAR_HIT_ITEM) {
        const Handle row = HandleOf(&folder->Item(index));
        SetHotItem(index, true);
        // The application may change the bar in here; nothing of it is used afterwards.
        Send(TLXOUTBAR_HITITEM, static_cast<WPARAM>(HandleOf(folder)), static_cast<LPARAM>(row));
        return;
    }
    m_nHotItem = -1;
    // No redraw: the pressed arrow shows at the next paint, at the latest after the first step.
    if (hit == OUTBAR_HIT_UPARROW) {
        StartTimer(OUTBAR_TIMER_SCROLLUP, kScrollPeriod);
        folder->m_bUpPressed = true;
    } else if (hit == OUTBAR_HIT_DOWNARROW) {
        StartTimer(OUTBAR_TIMER_SCROLLDOWN, kScrollPeriod);
        folder->m_bDownPressed = true;
    }
}

void COutBarCtrl::OnLButtonUp(UINT, POINT point) {
    if (m_folders.empty()) {
        EndPresses();
        return;
    }
    const Entry entry(*this);
    int index = -1;
    const OutBarHit hit = HitTestEx(point, &index);
    if (hit == OUTBAR_HIT_FOLDER && index != m_nSelFolder) {
        SetSelFolder(index);
    }
    // A release over an arrow makes one more step when one is possible.
    if (CBarFolder* folder = SelectedFolder()) {
        if (hit == OUTBAR_HIT_DOWNARROW && ScrollDown(*folder)) {
            Redraw();
        } else if (hit == OUTBAR_HIT_UPARROW && ScrollUp(*folder)) {
            Redraw();
        }
    }
    EndPresses();
}

// Any release ends both presses and both scroll timers, wherever the button came up.
void COutBarCtrl::EndPresses() {
    for (auto& folder : m_folders) {
        if (folder->m_bUpPressed || folder->m_bDownPressed) {
            folder->m_bUpPressed = folder->m_bDownPressed = false;
            if (folder.get() == SelectedFolder()) {
                m_pOwner->Redraw(nullptr);
            }
        }
    }
    StopTimer(OUTBAR_TIMER_SCROLLDOWN);
    StopTimer(OUTBAR_TIMER_SCROLLUP);
}

bool COutBarCtrl::ScrollDown(CBarFolder& folder) {
    if (!GetRowsLayout().down) {
        return false;
    }
    ++folder.m_nFirstVisible;
    return true;
}

bool COutBarCtrl::ScrollUp(CBarFolder& folder) {
    if (folder.m_nFirstVisible <= 0) {
        return false;
    }
    --folder.m_nFirstVisible;
    return true;
}

void COutBarCtrl::OnMouseMove(UINT, POINT point) {
    CBarFolder* folder = SelectedFolder();
    if (folder == nullptr) {
        return;
    }
    int index = -1;
    const OutBarHit hit = HitTestEx(point, &index);
    if (hit != OUTBAR_HIT_FOLDER && m_nHotFolder >= 0) {
        SetHotFolder(-1);
    }
    if (hit != OUTBAR_HIT_ITEM && m_nHotItem >= 0) {
        SetHotItem(-1, false);
    }
    SetArrowHot(*folder, true, hit == OUTBAR_HIT_UPARROW);
    SetArrowHot(*folder, false, hit == OUTBAR_HIT_DOWNARROW);
    if (hit == OUTBAR_HIT_FOLDER) {
        SetHotFolder(index);
        // Each move over a header sets the leave watch again; it clears what is hot once
        // the mouse is outside the control.
        StartTimer(OUTBAR_TIMER_LEAVE, kLeavePeriod);
    } else if (hit == OUTBAR_HIT_ITEM) {
        SetHotItem(index, false);
    }
}

void COutBarCtrl::OnMouseLeave() { SetHotFolder(-1); }

void COutBarCtrl::OnRButtonDown(UINT, POINT point) {
    if (!m_rcCtrl.PtInRect(point)) {
        return;
    }
    const Entry entry(*this);
    int index = -1;
    Handle handle = 0;
    switch (HitTestEx(point, &index)) {
        case OUTBAR_HIT_FOLDER:
            handle = HandleOf(FolderAt(index));
            break;
        case OUTBAR_HIT_ITEM:
            handle = HandleOf(&SelectedFolder()->Item(index));
            break;
        default:
            break;
    }
    Send(TLXOUTBAR_RBUTTONDOWN, static_cast<WPARAM>(handle), 0);
}

bool COutBarCtrl::OnSetCursor() {
    if (m_folders.empty() || HitTestEx(CursorInClient()) == OUTBAR_HIT_NONE) {
        return false;
    }
    ::SetCursor(m_hHandCursor);
    return true;
}

void COutBarCtrl::OnTimer(UINT id) {
    if (id >= 32 || !IsTimerRunning(id)) {
        return;
    }
    const Entry entry(*this);
    switch (id) {
        case OUTBAR_TIMER_LEAVE:
            OnLeaveTimer();
            break;
        case OUTBAR_TIMER_SCROLLDOWN:
            OnScrollTimer(false);
            break;
        case OUTBAR_TIMER_SCROLLUP:
            OnScrollTimer(true);
            break;
        default:
            break;
    }
}

// One step a tick while the arrow is held. The tick whose step is the last one possible ends
// the timer before it asks for the redraw; a tick with no step to make ends it without one.
// Either way the arrow stays held until the button comes up.
void COutBarCtrl::OnScrollTimer(bool up) {
    const UINT timer = up ? OUTBAR_TIMER_SCROLLUP : OUTBAR_TIMER_SCROLLDOWN;
    CBarFolder* folder = SelectedFolder();
    const bool pressed = folder != nullptr && (up ? folder->m_bUpPressed : folder->m_bDownPressed);
    if (!pressed || !(up ? ScrollUp(*folder) : ScrollDown(*folder))) {
        StopTimer(timer);
        return;
    }
    if (up ? folder->m_nFirstVisible == 0 : !GetRowsLayout().down) {
        StopTimer(timer);
    }
    Redraw();
}

void COutBarCtrl::OnLeaveTimer() {
    if (m_rcCtrl.PtInRect(CursorInClient())) {
        return;
    }
    SetHotFolder(-1);
    SetHotItem(-1, false);
    if (CBarFolder* folder = SelectedFolder()) {
        SetArrowHot(*folder, true, false);
        SetArrowHot(*folder, false, false);
    }
    StopTimer(OUTBAR_TIMER_LEAVE);
}

void COutBarCtrl::SetHotFolder(int index) {
    if (index == m_nHotFolder) {
        return;
    }
    CRect rect;
    if (GetFolderRect(m_nHotFolder, rect)) {
        m_pOwner->Redraw(&rect);
    }
    m_nHotFolder = index;
    if (GetFolderRect(index, rect)) {
        m_pOwner->Redraw(&rect);
    }
}

void COutBarCtrl::SetHotItem(int index, bool pressed) {
    if (index == m_nHotItem && pressed == m_bLastPressed) {
        return;
    }
    m_bLastPressed = pressed;
    m_nHotItem = index;
    CBarFolder* folder = SelectedFolder();
    if (pressed && folder != nullptr && folder->IsRow(index) && folder->m_nSelItem != index) {
        folder->SelectRow(index);
    }
    m_pOwner->Redraw(nullptr);
}

// A hot arrow is painted like everything else, so that going back to Normal repaints what
// lies under it and leaves no trace of the Hot image.
void COutBarCtrl::SetArrowHot(CBarFolder& folder, bool up, bool hot) {
    bool& flag = up ? folder.m_bUpHot : folder.m_bDownHot;
    if (flag != hot) {
        flag = hot;
        RedrawArrow(up);
    }
}

void COutBarCtrl::RedrawArrow(bool up) {
    const RowsLayout rows = GetRowsLayout();
    CRect rect = GetGeometry().Arrow(up, rows.area);
    if (!rect.IsRectEmpty()) {
        m_pOwner->Redraw(&rect);
    }
}

}  // namespace quill::outbar
