#include "bookviewer/com/book_viewer.h"

namespace quill::bookviewer {

using com::ComCall;

CTLXBookViewer::CTLXBookViewer() : m_engine(std::make_unique<CBookViewerCtrl>(*this)) {}

// The engine ends its worker before it goes.
void CTLXBookViewer::OnFinalRelease() { m_engine.reset(); }

HRESULT CTLXBookViewer::SetContent(BSTR strContent, VARIANT_BOOL* bResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *bResult = VARIANT_FALSE;
            if (strContent == nullptr || !m_engine || m_engine->IsBusy()) {
                return S_FALSE;
            }
            m_engine->SetFlip(false);
            // From the second spread this turns back to the first with a flip, which then
            // uncovers the new text's first spread.
            VARIANT_BOOL turned = VARIANT_FALSE;
            SetCurPage(0, &turned);
            m_engine->SetRestoreLine(0);
            m_engine->SetText(strContent);
            RelayoutToClient();
            *bResult = VARIANT_TRUE;
            return S_OK;
        },
        bResult);
}

HRESULT CTLXBookViewer::GetTotalPage(LONG* pnTotalPage) {
    return ComCall(
        MainPtr(),
        [&] {
            if (!m_engine) {
                return S_FALSE;
            }
            *pnTotalPage = m_engine->GetPageEntryCount();
            return S_OK;
        },
        pnTotalPage);
}

HRESULT CTLXBookViewer::SetCurPage(LONG nCurPage, VARIANT_BOOL* bResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *bResult = VARIANT_FALSE;
            if (!m_engine) {
                return S_FALSE;
            }
            *bResult = com::ToVariantBool(m_engine->GoToPage(nCurPage, true));
            return S_OK;
        },
        bResult);
}

HRESULT CTLXBookViewer::GetCurPage(LONG* pnCurPage) {
    return ComCall(
        MainPtr(),
        [&] {
            if (!m_engine) {
                return S_FALSE;
            }
            *pnCurPage = m_engine->GetCurrentEntry();
            return S_OK;
        },
        pnCurPage);
}

void CTLXBookViewer::Paint(const frame::PaintContext& context) {
    // The book paints through the render surface only.
    if (!m_engine || context.canvas.Path() != PaintPath::RenderSurface) {
        return;
    }
    if (m_engine->GetClientRect().IsRectEmpty() && !context.hostRect.IsRectEmpty()) {
        m_engine->Relayout(context.hostRect);
    } else if (m_layoutOwed) {
        RelayoutToClient();
    }
    m_engine->Draw(context.canvas);
}

// New content is laid out only while the control is enabled; a disabled one lays it out at
// its next size or mode change, or at the first paint once it is enabled again (the host
// tells a control nothing when it enables it).
void CTLXBookViewer::RelayoutToClient() {
    if (!m_engine || Destroyed()) {
        return;
    }
    VARIANT_BOOL enabled = VARIANT_TRUE;
    if (Glue().m_pRealSkinObj) {
        Glue().m_pRealSkinObj->IsEnable(&enabled);
    }
    m_layoutOwed = enabled == VARIANT_FALSE;
    if (m_layoutOwed) {
        return;
    }
    CRect client = m_engine->GetClientRect();
    if (client.IsRectEmpty()) {
        client = ControlRect();
    }
    m_engine->Relayout(client);
}

void CTLXBookViewer::OnFinalCreate(TLXNotify&, VARIANT_BOOL&) {
    if (m_engine) {
        const bool sample = LoadsSample();
        m_engine->SetViewMode(DesignedMode());
        if (sample) {
            const com::Bstr text(BookSampleText());
            VARIANT_BOOL taken = VARIANT_FALSE;
            SetContent(text.get(), &taken);
        }
    }
    Hooks().Subscribe(WM_MOUSEWHEEL);
}

void CTLXBookViewer::OnAccessConfiged(TLXNotify&, VARIANT_BOOL& handled) {
    FetchHostPointers();
    handled = VARIANT_FALSE;
}

// The host's objects are called no more from here on: a layout that ends later stays with
// the engine, and the scroll bar is let go.
void CTLXBookViewer::OnDestroying(TLXNotify&) {
    if (m_engine) {
        m_engine->DetachOwner();
    }
    m_scrollBar.Reset();
}

void CTLXBookViewer::OnInitObject(TLXNotify&, VARIANT_BOOL&) {
    if (m_engine) {
        m_engine->SetHwnd(Glue().m_hHostWnd);
    }
}

// Design status alone decides: no name of a host program turns the sample on.
bool CTLXBookViewer::LoadsSample() const { return IsDesignMode(); }

// The scroll bar's message ends the call; the wheel goes on to the record's host message.
bool CTLXBookViewer::OnWindowMessage(TLXNotify& notify, VARIANT_BOOL& handled, bool act) {
    if (notify.eWinMsgId == frame::kScrollBarNotify) {
        if (act && m_engine && m_engine->GetViewMode() == BOOK_SINGLEPAGE) {
            m_engine->ScrollToLine(static_cast<int>(notify.lParam2));
            UpdateScrollBar();
        }
        handled = VARIANT_FALSE;
        return false;
    }
    if (notify.eWinMsgId == WM_MOUSEWHEEL) {
        if (act && m_engine) {
            OnMouseWheel(static_cast<short>(HIWORD(static_cast<WPARAM>(notify.lParam1))));
        }
        handled = VARIANT_TRUE;
    }
    return true;
}

void CTLXBookViewer::OnHostMessage(TLXNotify& notify, VARIANT_BOOL& handled) {
    if (!m_engine) {
        return;
    }
    const auto flags = static_cast<UINT>(notify.lParam1);
    const POINT point{static_cast<LONG>(notify.lParam2), static_cast<LONG>(notify.lParam3)};
    switch (notify.eTlxMsgId) {
        case TLXSM_LBUTTONDOWN:
            m_engine->OnLButtonDown(flags, point);
            break;
        case TLXSM_LBUTTONUP:
            m_engine->OnLButtonUp(flags, point);
            break;
        case TLXSM_MOUSEMOVE:
            m_engine->OnMouseMove(flags, point);
            break;
        case TLXSM_SIZE:
            OnSizeChanged();
            break;
        case TLXSM_PROPCHANGEDNOTIFY:
            OnPropertyChanged();
            break;
        default:
            break;
    }
    (void)handled;
}

void CTLXBookViewer::OnSizeChanged() {
    if (Glue().m_hHostWnd != nullptr && ::IsIconic(Glue().m_hHostWnd)) {
        return;
    }
    const CRect rect = ControlRect();
    if (rect == m_engine->GetClientRect() && !m_layoutOwed) {
        return;
    }
    m_layoutOwed = false;
    m_engine->Relayout(rect);
    if (m_engine->GetViewMode() == BOOK_SINGLEPAGE) {
        AttachScrollBar();
        UpdateScrollBar();
    }
}

void CTLXBookViewer::OnPropertyChanged() {
    const BookViewMode mode = DesignedMode();
    if (mode == m_engine->GetViewMode()) {
        return;
    }
    m_engine->SetViewMode(mode);
    m_layoutOwed = false;
    m_engine->Relayout(ControlRect());
    Redraw();
}

}  // namespace quill::bookviewer
