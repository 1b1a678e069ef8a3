#include "addins/header_ctrl.h"

#include <algorithm>

namespace quill::host {

namespace {
constexpr int kGrip = 3;  // how far from a divider a press still takes it
}

HRESULT HeaderCtrl::InsertColumn(short index, BSTR text, short width, short* result) {
    if (Failing()) {
        return E_FAIL;
    }
    const size_t at = std::min<size_t>(index < 0 ? m_columns.size() : size_t(index), m_columns.size());
    m_columns.insert(m_columns.begin() + ptrdiff_t(at), Column{FromBstr(text), std::max<int>(width, 0)});
    Redraw();
    return result ? SetOut(result, at) : S_OK;
}

int HeaderCtrl::DividerAt(int x) const {
    int right = Real().Rect().left;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        right += m_columns[i].width;
        if (std::abs(x - right) <= kGrip) {
            return int(i);
        }
    }
    return -1;
}

int HeaderCtrl::ColumnAt(int x) const {
    int left = Real().Rect().left;
    for (size_t i = 0; i < m_columns.size(); ++i) {
        if (x >= left && x < left + m_columns[i].width) {
            return int(i);
        }
        left += m_columns[i].width;
    }
    return -1;
}

void HeaderCtrl::Send(LONG message, hyper first, hyper second) {
    if (m_notify == nullptr) {
        return;
    }
    TLXNotify notify{};
    notify.eWinMsgId = message;
    notify.lParam1 = first;
    notify.lParam2 = second;
    VARIANT_BOOL handled = VARIANT_FALSE;
    m_notify->EventNotify(&notify, &handled);
}

bool HeaderCtrl::OnNotify(const TLXNotify& notify) {
    const int x = int(notify.lParam2);
    switch (notify.eTlxMsgId) {
        case TLXSM_LBUTTONDOWN:
            m_sizing = DividerAt(x);
            m_pressed = m_sizing < 0 ? ColumnAt(x) : -1;
            m_grabX = x;
            return true;
        case TLXSM_MOUSEMOVE:
            if (m_sizing >= 0) {
                Column& column = m_columns[size_t(m_sizing)];
                column.width = std::max(0, column.width + x - m_grabX);
                m_grabX = x;
                Redraw();
            }
            return true;
        case TLXSM_LBUTTONUP:
            if (m_sizing >= 0) {
                Send(kHeaderColumnSize, m_sizing, m_columns[size_t(m_sizing)].width);
            } else if (m_pressed >= 0 && ColumnAt(x) == m_pressed) {
                Send(kHeaderClick, m_pressed, 0);
            }
            m_sizing = m_pressed = -1;
            return true;
        default:
            return false;
    }
}

void HeaderCtrl::Paint(HDC dc, const RECT& rect) {
    FillGradient(dc, rect, 0x00F0F0F0, 0x00D8D8D8, 90);
    UniquePen pen(::CreatePen(PS_SOLID, 1, RGB(0x80, 0x80, 0x80)));
    Selection select(dc, pen.get());
    HFONT font = static_cast<HFONT>(::GetStockObject(DEFAULT_GUI_FONT));
    Selection selectFont(dc, font);
    const int oldMode = ::SetBkMode(dc, TRANSPARENT);
    int left = rect.left;
    for (const Column& column : m_columns) {
        RECT cell{left + 4, rect.top, left + column.width - 2, rect.bottom};
        ::DrawTextW(dc, column.text.c_str(), int(column.text.size()), &cell,
                    DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
        left += column.width;
        ::MoveToEx(dc, left - 1, rect.top + 2, nullptr);
        ::LineTo(dc, left - 1, rect.bottom - 2);
    }
    ::SetBkMode(dc, oldMode);
}

void FormCtrl::Paint(HDC dc, const RECT& rect) {
    FillGradient(dc, rect, m_background, m_background, 0);
    UniqueBrush frame(::CreateSolidBrush(RGB(0xB0, 0xB0, 0xB0)));
    ::FrameRect(dc, &rect, frame.get());
}

}  // namespace quill::host
