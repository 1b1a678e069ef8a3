// Mouse, wheel, scroll bar and keyboard. Points arrive in the host window's client
// coordinates and are turned into the engine's local ones at once.
#include <algorithm>

#include "tree/engine/simple_tree.h"

namespace quill::tree {
namespace {

// No node counts as not disabled, so a point on blank space passes this test and the handlers go
// on to report it.
bool IsDisabled(const CTreeNode* node) noexcept { return node != nullptr && node->m_eState == kDisabled; }

}  // namespace

// Lays the bar out afresh from the row's rectangle at the present scroll position, so that the
// event that follows is tested against tools where they now stand. Null for no node, for a node
// without a bar, and while the settings switch bars off.
CNodeToolBar* CSimpleTreeCtrl::LaidOutBar(CTreeNode* node, const TreeSettings& settings) {
    CNodeToolBar* bar = node ? node->ToolBarIfAny() : nullptr;
    if (bar == nullptr || !settings.hasToolBar) {
        return nullptr;
    }
    bar->LayoutTools(ToolBarRect(node, RowRect(node, m_pOwner->ScrollPos()), settings));
    return bar;
}

void CSimpleTreeCtrl::OnMouseMove(UINT flags, POINT point) {
    if (m_pOwner == nullptr) {
        return;
    }
    const CallScope scope(*this);
    const CPoint local = ToLocal(point);
    CTreeNode* node = HitTest(local);
    // A disabled row changes nothing: the row that was hot before stays hot, and no leave or move
    // is reported.
    if (IsDisabled(node)) {
        return;
    }
    const TreeSettings settings = m_pOwner->Settings();
    // While a drag is pending the hover code is passed over, because DragStep uses m_pHot for
    // itself, as the row the drop mark was last set for.
    if (m_bDragPending) {
        DragStep(node, local, settings);
        return;
    }
    // Taken before the calls below, so that the last notification need not touch a node that may
    // be gone by then.
    const hyper handle = ToHandle(node);
    if (node != m_pHot) {
        // m_pHot is already null while the old row's bar and the host are told, so a nested call
        // doesn't leave the same row twice.
        if (CTreeNode* old = std::exchange(m_pHot, nullptr)) {
            if (CNodeToolBar* bar = old->ToolBarIfAny()) {
                bar->OnMouseLeave();
            }
            RestoreState(old);
            Notify(TLXTREE_MOUSELEAVE, old);
        }
        if (node != nullptr && IsLive(node)) {
            if (CNodeToolBar* bar = LaidOutBar(node, settings)) {
                bar->OnMouseMove(flags, local);
            }
            if (IsLive(node)) {
                SetNodeState(node, kHot);
                ShowToolTip(node->Text());
            }
            // Asked once more after the state change and the tooltip: m_pHot must not be left
            // pointing at a node that is no longer live.
            m_pHot = IsLive(node) ? node : nullptr;
        }
    }
    m_pOwner->RequestRedraw();
    m_pOwner->Notify(TLXTREE_MOUSEMOVE, handle, m_pOwner->RealControl(), kAllChannels);
}

void CSimpleTreeCtrl::OnMouseLeave() {
    if (m_pOwner == nullptr || m_pHot == nullptr) {
        return;
    }
    const CallScope scope(*this);
    CTreeNode* old = std::exchange(m_pHot, nullptr);
    if (CNodeToolBar* bar = old->ToolBarIfAny()) {
        bar->OnMouseLeave();
    }
    RestoreState(old);
    m_pOwner->RequestRedraw();
    // Without a source, the next release in OnLButtonUp clears the drag state and returns before
    // DropStep.
    m_pDragSource = nullptr;
    Notify(TLXTREE_MOUSELEAVE, old);
}

// A press on the expander only expands. Elsewhere on a row it goes to the bar, then changes the
// selection, then arms a drag. A press on blank space still takes the focus and is reported.
void CSimpleTreeCtrl::OnLButtonDown(UINT flags, POINT point) {
    if (m_pOwner == nullptr) {
        return;
    }
    const CallScope scope(*this);
    const CPoint local = ToLocal(point);
    bool onButton = false;
    CTreeNode* node = HitTestButton(local, onButton);
    if (IsDisabled(node)) {
        return;
    }
    const hyper handle = ToHandle(node);
    const TreeSettings settings = m_pOwner->Settings();
    if (node != nullptr && onButton) {
        Expand(node, true);
    } else if (node != nullptr) {
        if (CNodeToolBar* bar = LaidOutBar(node, settings)) {
            bar->OnLButtonDown(flags, local);
        }
        if (!settings.multiSelect) {
            SelectItem(node, false);
        } else if (flags & MK_SHIFT) {
            // The anchor stays put between Shift clicks: with the anchor at row 3, clicks on 7 and
            // then 5 give SelectRange the pairs 3, 7 and 3, 5. With no anchor yet, the clicked row
            // is both ends.
            m_pAnchor = m_pAnchor ? m_pAnchor : node;
            SelectRange(m_pAnchor, node);
        } else if (flags & MK_CONTROL) {
            // The row becomes the anchor even where the toggle took it out of the selection.
            ToggleSelect(node);
            m_pAnchor = IsLive(node) ? node : nullptr;
        } else {
            ClearSelection(true);
            SelectItem(node, false);
            m_pAnchor = IsLive(node) ? node : nullptr;
        }
        if (settings.dragSupport && IsLive(node)) {
            // Only pending here; the first DragStep marks the drag as started. Capture keeps moves
            // and the release coming when the pointer leaves the window. A release on the same row
            // reaches DropStep with target equal to source and moves nothing.
            m_bDragPending = true;
            m_rcDropMark.SetRectEmpty();
            ::SetCapture(m_hWnd);
            m_pDragSource = node;
        }
    }
    ::SetFocus(m_hWnd);
    m_pOwner->Notify(TLXTREE_LBUTTONDOWN, handle, m_pOwner->RealControl(), kAllChannels);
}

void CSimpleTreeCtrl::EndDrag() {
    // Worked out before the reset below, which clears both values it depends on.
    const bool hadMark = m_bDragPending && !m_rcDropMark.IsRectEmpty();
    if (m_bDragPending) {
        ::ReleaseCapture();
    }
    m_bDragPending = m_bDragStarted = false;
    m_pDragSource = nullptr;
    m_rcDropMark.SetRectEmpty();
    if (hadMark) {
        Invalidate();
    }
}

void CSimpleTreeCtrl::OnLButtonUp(UINT flags, POINT point) {
    if (m_pOwner == nullptr) {
        return;
    }
    const CallScope scope(*this);
    const CPoint local = ToLocal(point);
    CTreeNode* node = HitTest(local);
    const TreeSettings settings = m_pOwner->Settings();
    if (IsDisabled(node)) {
        // Every release ends a drag; one on a disabled row moves and reports nothing.
        EndDrag();
        return;
    }
    const hyper handle = ToHandle(node);
    if (settings.dragSupport || m_bDragPending) {
        if (m_bDragPending) {
            ::ReleaseCapture();
        }
        if (!m_rcDropMark.IsRectEmpty()) {
            m_rcDropMark.SetRectEmpty();
            Invalidate();  // the repaint leaves the mark out
        }
        // Cleared before DropStep, which notifies the host: code run from there finds no drag
        // pending.
        m_bDragPending = m_bDragStarted = false;
        // With drag support on, a release without a source, such as the one after a press on an
        // expander, ends here without TLXTREE_LBUTTONUP.
        if (m_pDragSource == nullptr) {
            return;
        }
        DropStep(node);
        m_pDragSource = nullptr;
    }
    if (node != nullptr && IsLive(node)) {
        if (CNodeToolBar* bar = LaidOutBar(node, settings)) {
            bar->OnLButtonUp(flags, local);
        }
        // The box answers only on m_pSelected: with row A selected, a release over row B's box
        // leaves B alone.
        if (IsLive(node) && node == m_pSelected && HitCheckBox(local, node)) {
            CheckItem(node, true, true);
        }
    }
    m_pOwner->Notify(TLXTREE_LBUTTONUP, handle, m_pOwner->RealControl(), kAllChannels);
}

void CSimpleTreeCtrl::OnLButtonDblClk(UINT flags, POINT point) {
    if (m_pOwner == nullptr) {
        return;
    }
    const CallScope scope(*this);
    // A double click inside an item model reports no single click.
    m_pOwner->StopClickTimer();
    // Set ahead of the hit tests, since the release that follows reaches OnModelClick even where
    // this method returns early.
    m_bDblClick = true;
    m_bClickPending = false;
    m_pendingClick.Reset();
    const CPoint local = ToLocal(point);
    CTreeNode* node = HitTest(local);
    if (HitModelChild(node, local) || IsDisabled(node)) {
        return;
    }
    const TreeSettings settings = m_pOwner->Settings();
    // Two quick clicks on a check box are meant for the box, so they don't expand the row.
    if (node != nullptr && settings.hasCheckStyle && HitCheckBox(local, node)) {
        return;
    }
    const hyper handle = ToHandle(node);
    if (node != nullptr) {
        if (CNodeToolBar* bar = LaidOutBar(node, settings)) {
            bar->OnLButtonDblClk(flags, local);
        }
        if (IsLive(node)) {
            Expand(node, true);
        }
    }
    m_pOwner->Notify(TLXTREE_LBUTTONDBLCLK, handle, m_pOwner->RealControl(), kAllChannels);
}

void CSimpleTreeCtrl::OnRButtonDown(UINT flags, POINT point) {
    if (m_pOwner == nullptr || !m_pOwner->IsControlVisible()) {
        return;
    }
    const CPoint local = ToLocal(point);
    if (!m_rcClient.PtInRect(local)) {
        return;
    }
    const CallScope scope(*this);
    CTreeNode* node = HitTest(local);
    if (IsDisabled(node)) {
        return;
    }
    const hyper handle = ToHandle(node);
    if (node != nullptr) {
        if (!m_pOwner->Settings().multiSelect) {
            SelectItem(node, false);
        } else if (flags & MK_SHIFT) {
            m_pAnchor = m_pAnchor ? m_pAnchor : node;
            SelectRange(m_pAnchor, node);
        } else if (flags & MK_CONTROL) {
            ToggleSelect(node);
            m_pAnchor = IsLive(node) ? node : nullptr;
        } else if (!node->m_bMultiSelected) {
            // Reached only for a row outside the selection. With three rows selected, a right
            // press on one of them keeps all three, and on a fourth leaves just that one.
            ClearSelection(true);
            SelectItem(node, false);
            m_pAnchor = IsLive(node) ? node : nullptr;
        }
        ::SetFocus(m_hWnd);
    }
    m_pOwner->Notify(TLXTREE_RBUTTONDOWN, handle, m_pOwner->RealControl(), kAllChannels);
}

void CSimpleTreeCtrl::OnRButtonUp(UINT, POINT point) {
    if (m_pOwner == nullptr || !m_pOwner->IsControlVisible()) {
        return;
    }
    const CPoint local = ToLocal(point);
    if (!m_rcClient.PtInRect(local)) {
        return;
    }
    const CallScope scope(*this);
    CTreeNode* node = HitTest(local);
    if (IsDisabled(node)) {
        return;
    }
    m_pOwner->Notify(TLXTREE_RBUTTONUP, ToHandle(node), m_pOwner->RealControl(), kAllChannels);
}

bool CSimpleTreeCtrl::OnMouseWheel(short delta, POINT) {
    // Brought up to date first, because the update can change m_bHasVScroll, which is tested next.
    if (m_pOwner != nullptr && m_bScrollStale) {
        UpdateScrollRange();
    }
    if (m_bHasVScroll) {
        // One row per call, whatever the size of delta.
        OnVScroll(delta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
    }
    return true;
}

// Positions are pixels. With rows of 20 and a limit of 95, a line down from 80 gives min(100, 95)
// = 95, and another returns at once without a repaint. A code not listed keeps the position but
// still repaints.
void CSimpleTreeCtrl::OnVScroll(int code, int thumb) {
    if (m_pOwner == nullptr) {
        return;
    }
    if (m_bScrollStale) {
        UpdateScrollRange();
    }
    if (!m_bHasVScroll) {
        return;
    }
    const int pos = m_pOwner->ScrollPos();
    const int limit = m_pOwner->ScrollLimit();
    const int page = m_pOwner->ControlRect().Height();
    int next = pos;
    switch (code) {
        case SB_LINEUP:
            next = std::max(pos - m_nItemHeight, 0);
            break;
        case SB_LINEDOWN:
            if (pos == limit) {
                return;
            }
            next = std::min(pos + m_nItemHeight, limit);
            break;
        case SB_PAGEUP:
            next = std::max(pos - page, 0);
            break;
        case SB_PAGEDOWN:
            next = std::min(pos + page, limit);
            break;
        case SB_THUMBPOSITION:
        case SB_THUMBTRACK:
            next = thumb;
            m_pOwner->TrackPos(next);
            break;
        default:
            break;
    }
    m_pOwner->SetScrollPos(next, true);
    Invalidate();
}

LRESULT CSimpleTreeCtrl::OnKeyboardHook(int, WPARAM key, LPARAM data) {
    if (m_pOwner == nullptr || m_hWnd == nullptr || !::IsWindowVisible(m_hWnd)) {
        return 0;
    }
    const bool child = (::GetWindowLongW(m_hWnd, GWL_STYLE) & WS_CHILD) != 0;
    // The active window is a top-level one, so a child window compares its parent instead.
    const HWND target = child ? ::GetParent(m_hWnd) : m_hWnd;
    // Bit 31 of the hook's data is set when a key goes up; only presses go on to OnKeyDown.
    // Returning 1 keeps the key from its target window, 0 lets it through.
    if (::GetActiveWindow() != target || (static_cast<DWORD>(data) & 0x80000000u) != 0) {
        return 0;
    }
    const auto bits = static_cast<DWORD>(data);
    return OnKeyDown(static_cast<UINT>(key), LOWORD(bits), HIWORD(bits)) ? 1 : 0;
}

}  // namespace quill::tree
