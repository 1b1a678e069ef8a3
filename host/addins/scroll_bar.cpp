#include "addins/scroll_bar.h"

#include <windowsx.h>

#include <algorithm>

#include "core/window_object.h"

namespace quill::host {

namespace {
constexpr int kMinThumb = 8;

void Fill(HDC dc, const RECT& rect, COLORREF color) { FillGradient(dc, rect, color, color, 0); }

void Arrow(HDC dc, const RECT& box, bool up) {
    Fill(dc, box, RGB(0xA0, 0xA0, 0xA0));
    const int cx = (box.left + box.right) / 2;
    const int cy = (box.top + box.bottom) / 2;
    const int s = std::max<int>(2, Width(box) / 4);
    const POINT points[3] = {{cx - s, up ? cy + s / 2 : cy - s / 2},
                             {cx + s, up ? cy + s / 2 : cy - s / 2},
                             {cx, up ? cy - s / 2 : cy + s / 2}};
    UniqueBrush brush(::CreateSolidBrush(RGB(0x30, 0x30, 0x30)));
    UniquePen pen(::CreatePen(PS_SOLID, 1, RGB(0x30, 0x30, 0x30)));
    Selection b(dc, brush.get());
    Selection p(dc, pen.get());
    ::Polygon(dc, points, 3);
}
}  // namespace

// A control may give any range and page: the arithmetic runs in 64 bits.
int ScrollBar::Limit() const {
    const long long page = static_cast<long long>(m_info.nPage);
    return static_cast<int>(std::max<long long>(m_info.nMin, m_info.nMax - std::max(page - 1, 0LL)));
}

HRESULT ScrollBar::SetPos(int pos, VARIANT_BOOL redraw, int* previous) {
    if (Failing()) {
        return E_FAIL;
    }
    if (previous != nullptr) {
        *previous = m_info.nPos;
    }
    m_info.nPos = std::clamp(pos, int(m_info.nMin), Limit());
    if (IsTrue(redraw)) {
        Redraw();
    }
    return S_OK;
}

HRESULT ScrollBar::GetRange(int* min, int* max) {
    if (Failing()) {
        return E_FAIL;
    }
    SetOut(min, m_info.nMin);
    return SetOut(max, m_info.nMax);
}

HRESULT ScrollBar::SetScrollInfo(SCROLLINFO* info, VARIANT_BOOL redraw, VARIANT_BOOL* result) {
    if (Failing()) {
        return E_FAIL;
    }
    if (info == nullptr) {
        return E_POINTER;
    }
    if (info->fMask & SIF_RANGE) {
        m_info.nMin = info->nMin;
        m_info.nMax = std::max(info->nMin, info->nMax);
    }
    if (info->fMask & SIF_PAGE) {
        m_info.nPage = info->nPage;
    }
    if (info->fMask & SIF_POS) {
        m_info.nPos = info->nPos;
    }
    m_info.nPos = std::clamp(int(m_info.nPos), int(m_info.nMin), Limit());
    if (IsTrue(redraw)) {
        Redraw();
    }
    return result ? SetOut(result, VARIANT_TRUE) : S_OK;
}

HRESULT ScrollBar::GetScrollInfo(SCROLLINFO* info, UINT mask, VARIANT_BOOL* result) {
    if (Failing()) {
        return E_FAIL;
    }
    if (info == nullptr) {
        return E_POINTER;
    }
    const UINT wanted = mask ? mask : info->fMask;
    if (wanted & SIF_RANGE) {
        info->nMin = m_info.nMin;
        info->nMax = m_info.nMax;
    }
    if (wanted & SIF_PAGE) {
        info->nPage = m_info.nPage;
    }
    if (wanted & SIF_POS) {
        info->nPos = m_info.nPos;
    }
    if (wanted & SIF_TRACKPOS) {
        info->nTrackPos = m_dragging ? m_info.nTrackPos : m_info.nPos;
    }
    return result ? SetOut(result, VARIANT_TRUE) : S_OK;
}

ScrollBar::Layout ScrollBar::Parts() const {
    const RECT r = Real().Rect();
    const int arrow = std::min<int>(Width(r), Height(r) / 2);
    Layout parts{};
    parts.up = RECT{r.left, r.top, r.right, r.top + arrow};
    parts.down = RECT{r.left, r.bottom - arrow, r.right, r.bottom};
    parts.track = RECT{r.left, parts.up.bottom, r.right, parts.down.top};
    const long long length = std::max(Height(parts.track), 0);
    const long long range = static_cast<long long>(m_info.nMax) - m_info.nMin + 1;
    const long long page = m_info.nPage ? static_cast<long long>(m_info.nPage) : 1;
    const long long thumb = std::clamp(range > 0 ? std::min(length * page / range, length) : length,
                                       std::min<long long>(kMinThumb, length), length);
    const long long span = static_cast<long long>(Limit()) - m_info.nMin;
    const long long pos = std::clamp<long long>(m_dragging ? m_info.nTrackPos : m_info.nPos, m_info.nMin, Limit());
    const long long offset = span > 0 ? (length - thumb) * (pos - m_info.nMin) / span : 0;
    parts.thumb = RECT{r.left, static_cast<LONG>(parts.track.top + offset), r.right,
                       static_cast<LONG>(parts.track.top + offset + thumb)};
    return parts;
}

int ScrollBar::PosAt(int offset) const {
    const Layout parts = Parts();
    const long long free = static_cast<long long>(Height(parts.track)) - Height(parts.thumb);
    const long long span = static_cast<long long>(Limit()) - m_info.nMin;
    if (free <= 0 || span <= 0) {
        return m_info.nMin;
    }
    const long long at = m_info.nMin + (static_cast<long long>(offset) * span + free / 2) / free;
    return static_cast<int>(std::clamp<long long>(at, m_info.nMin, Limit()));
}

void ScrollBar::Paint(HDC dc, const RECT& rect) {
    Fill(dc, rect, RGB(0xE4, 0xE4, 0xE4));
    const Layout parts = Parts();
    Arrow(dc, parts.up, true);
    Arrow(dc, parts.down, false);
    if (m_enabled && Height(parts.thumb) > 0) {
        Fill(dc, parts.thumb, RGB(0x70, 0x70, 0x70));
    }
}

void ScrollBar::Send(int code, int pos) {
    if (m_notify == nullptr) {
        return;
    }
    TLXNotify notify{};
    notify.eWinMsgId = kScrollBarNotify;
    notify.lParam1 = code;
    notify.lParam2 = pos;
    notify.lParam3 = reinterpret_cast<hyper>(static_cast<ITLXScrollBar*>(this));
    VARIANT_BOOL handled = VARIANT_FALSE;
    m_notify->EventNotify(&notify, &handled);
}

void ScrollBar::OnDown(POINT point) {
    const Layout parts = Parts();
    if (::PtInRect(&parts.up, point)) {
        Send(SB_LINEUP, m_info.nPos);
    } else if (::PtInRect(&parts.down, point)) {
        Send(SB_LINEDOWN, m_info.nPos);
    } else if (::PtInRect(&parts.thumb, point)) {
        m_dragging = true;
        m_grab = point.y - parts.thumb.top;
        m_info.nTrackPos = m_info.nPos;
    } else if (::PtInRect(&parts.track, point)) {
        Send(point.y < parts.thumb.top ? SB_PAGEUP : SB_PAGEDOWN, m_info.nPos);
    }
}

void ScrollBar::OnMove(POINT point) {
    if (!m_dragging) {
        return;
    }
    const int pos = PosAt(point.y - m_grab - Parts().track.top);
    if (pos != m_info.nTrackPos) {
        m_info.nTrackPos = pos;
        Redraw();
        Send(SB_THUMBTRACK, pos);
    }
}

void ScrollBar::OnUp() {
    if (!m_dragging) {
        return;
    }
    m_dragging = false;
    m_info.nPos = m_info.nTrackPos;
    Redraw();
    Send(SB_THUMBPOSITION, m_info.nPos);
}

// One line request per notch while the pointer is over the bar.
bool ScrollBar::OnWheel(const TLXNotify& notify) {
    WindowObject* window = Real().Window();
    POINT point{GET_X_LPARAM(notify.lParam2), GET_Y_LPARAM(notify.lParam2)};
    if (window == nullptr || !::ScreenToClient(window->Hwnd(), &point) || !::PtInRect(&Real().Rect(), point)) {
        return false;
    }
    const int notches = GET_WHEEL_DELTA_WPARAM(WPARAM(notify.lParam1)) / WHEEL_DELTA;
    for (int i = 0; i < std::abs(notches); ++i) {
        Send(notches > 0 ? SB_LINEUP : SB_LINEDOWN, m_info.nPos);
    }
    return notches != 0;
}

bool ScrollBar::OnNotify(const TLXNotify& notify) {
    if (notify.eWinMsgId == WM_MOUSEWHEEL) {
        return OnWheel(notify);
    }
    const POINT point{LONG(notify.lParam2), LONG(notify.lParam3)};
    switch (notify.eTlxMsgId) {
        case TLXSM_INITOBJECT:
            if (WindowObject* window = Real().Window(); window != nullptr) {
                window->AddWinMsgHook(WM_MOUSEWHEEL, this, 0, nullptr);
            }
            return true;
        case TLXSM_DESTROYING:
            if (WindowObject* window = Real().Window(); window != nullptr) {
                window->RemoveWinMsgHook(WM_MOUSEWHEEL, this, nullptr);
            }
            return false;
        case TLXSM_LBUTTONDOWN:
            if (m_enabled) {
                OnDown(point);
            }
            return true;
        case TLXSM_MOUSEMOVE:
            OnMove(point);
            return true;
        case TLXSM_LBUTTONUP:
            OnUp();
            return true;
        default:
            return false;
    }
}

}  // namespace quill::host
