#include "module/com/raw_enum.h"
#include "taskpanel/com/item_wrapper.h"
#include "taskpanel/com/task_panel.h"

namespace quill::taskpanel {
namespace {

// Only 0xFFFF counts as true; the engine then stores 1.
bool Flag(VARIANT_BOOL value) noexcept { return com::IsTrue(value); }

template <class I>
void HandOutItem(CTaskPanelItem* item, I** out) {
    if (item != nullptr) {
        HandOut(item->GetDispatch(), out);
    }
}

template <class I>
void HandOutGroup(CTaskPanelGroup* group, I** out) {
    if (group != nullptr) {
        HandOut(group->GetGroupWrapper(), out);
    }
}

template <class I>
I** Cleared(I** out) noexcept {
    if (out != nullptr) {
        *out = nullptr;
    }
    return out;
}

}  // namespace

CTaskPanelItem* CTLXTaskPanel::EngineObjectOf(ITLXTaskPanelItem* item) const {
    return WrapperLink::EngineObjectOf(item, &m_engine);
}

CTaskPanelGroup* CTLXTaskPanel::EngineGroupOf(ITLXTaskPanelGroup* group) const {
    CTaskPanelItem* object = EngineObjectOf(group);
    return object != nullptr && object->IsGroup() ? static_cast<CTaskPanelGroup*>(object) : nullptr;
}

// The group's icon index stays -1: nImage is not used.
STDMETHODIMP CTLXTaskPanel::AddGroup(LONG nID, SHORT, ITLXTaskPanelGroup** pResult) {
    return Call([&] { HandOutGroup(m_engine.AddGroup(nID, -1), Cleared(pResult)); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::FindGroup(LONG nID, ITLXTaskPanelGroup** pResult) {
    return Call([&] { HandOutGroup(m_engine.FindGroup(nID), Cleared(pResult)); }, pResult);
}

// A new group-item wrapper at every call.
STDMETHODIMP CTLXTaskPanel::FindItem(LONG nID, ITLXTaskPanelGroupItem** pResult) {
    return Call(
        [&] {
            if (CTaskPanelGroupItem* item = m_engine.FindItem(nID)) {
                HandOut(item->GetGroupItemDispatch(), Cleared(pResult));
            } else {
                *pResult = nullptr;
            }
        },
        pResult);
}

STDMETHODIMP CTLXTaskPanel::GetAt(SHORT nIndex, ITLXTaskPanelGroup** pResult) {
    return Call([&] { HandOutGroup(m_engine.GetAt(nIndex), Cleared(pResult)); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::GetGroupCount(SHORT* pResult) {
    return Call([&] { *pResult = static_cast<SHORT>(m_engine.GetGroupCount()); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::GetScrollOffset(SHORT* pResult) {
    return Call([&] { *pResult = static_cast<SHORT>(m_engine.GetScrollOffset()); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::GetClientHeight(SHORT* pResult) {
    return Call([&] { *pResult = static_cast<SHORT>(m_engine.GetClientHeight()); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::Reposition(VARIANT_BOOL bRecalcOnly) {
    return Call([&] { m_engine.Reposition(Flag(bRecalcOnly)); });
}

STDMETHODIMP CTLXTaskPanel::SetHotItem(ITLXTaskPanelItem* pItem) {
    return Call([&]() -> HRESULT {
        CTaskPanelItem* item = EngineObjectOf(pItem);
        if (item == nullptr) {
            return S_FALSE;
        }
        m_engine.SetHotItem(item);
        return S_OK;
    });
}

STDMETHODIMP CTLXTaskPanel::GetHotItem(ITLXTaskPanelItem** pResult) {
    return Call([&] { HandOutItem(m_engine.GetHotItem(), Cleared(pResult)); }, pResult);
}

// A null item clears the focus; bDrawFocusRect goes on as a signed 16-bit value.
STDMETHODIMP CTLXTaskPanel::SetFocusedItem(ITLXTaskPanelItem* pItem, VARIANT_BOOL bDrawFocusRect) {
    return Call([&]() -> HRESULT {
        CTaskPanelItem* item = EngineObjectOf(pItem);
        if (pItem != nullptr && item == nullptr) {
            return S_FALSE;
        }
        m_engine.SetFocusedItem(item, bDrawFocusRect);
        return S_OK;
    });
}

STDMETHODIMP CTLXTaskPanel::EnsureVisible(ITLXTaskPanelItem* pItem) {
    return Call([&]() -> HRESULT {
        CTaskPanelItem* item = EngineObjectOf(pItem);
        if (item == nullptr) {
            return S_FALSE;
        }
        m_engine.EnsureVisible(item);
        return S_OK;
    });
}

STDMETHODIMP CTLXTaskPanel::GetFocusedItem(ITLXTaskPanelItem** pResult) {
    return Call([&] { HandOutItem(m_engine.GetFocusedItem(), Cleared(pResult)); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::IsDrawFocusRect(VARIANT_BOOL* pResult) {
    return Call([&] { *pResult = Cut(m_engine.IsDrawFocusRect()); }, pResult);
}

// The engine's caption flag is not returned.
STDMETHODIMP CTLXTaskPanel::HitTestGroup(SkinPoint pt, VARIANT_BOOL, ITLXTaskPanelGroup** pResult) {
    return Call([&] { HandOutGroup(m_engine.HitTestGroup(POINT{pt.x, pt.y}, nullptr), Cleared(pResult)); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::HitTestItem(SkinPoint pt, VARIANT_BOOL bClientAvail, ITLXTaskPanelItem** pResult) {
    return Call(
        [&] {
            HandOutItem(m_engine.HitTestItem(POINT{pt.x, pt.y}, Flag(bClientAvail)), Cleared(pResult));
        },
        pResult);
}

// Stored as given; the layout reads the skin's margins, and the next property change
// replaces them.
STDMETHODIMP CTLXTaskPanel::SetMargins(LONG nLeft, LONG nTop, LONG nRight, LONG nBottom, LONG nMiddle) {
    return Call([&] { m_engine.SetMargins(nLeft, nTop, nRight, nBottom, nMiddle); });
}

STDMETHODIMP CTLXTaskPanel::SetExpandable(VARIANT_BOOL bExpandable) {
    return Call([&] { m_engine.SetExpandable(Flag(bExpandable)); });
}

STDMETHODIMP CTLXTaskPanel::IsExpandable(VARIANT_BOOL* pResult) {
    return Call([&] { *pResult = Cut(m_engine.IsExpandable()); }, pResult);
}

// A lock starts on a laid-out panel, as it would if every change had laid it out: the pass
// that waits runs first. An application that unlocks the panel is done with its changes:
// the pass that follows runs at once, so that the scroll bar shows the new content before
// anything is read.
STDMETHODIMP CTLXTaskPanel::SetLockRedraw(VARIANT_BOOL bLockRedraw) {
    return Call([&] {
        if (Flag(bLockRedraw) && m_engine.GetLockCount() == 0) {
            m_engine.EnsureLayout();
        }
        m_engine.SetLockRedraw(Flag(bLockRedraw));
        if (m_engine.GetLockCount() == 0) {
            m_engine.EnsureLayout();
        }
    });
}

// A null item starts from an end of the panel.
STDMETHODIMP CTLXTaskPanel::GetNextItem(ITLXTaskPanelItem* pItem, SHORT nDirection, VARIANT_BOOL bTab,
                                        VARIANT_BOOL bSkipRowItems, ITLXTaskPanelItem** pResult) {
    return Call(
        [&]() -> HRESULT {
            *pResult = nullptr;
            CTaskPanelItem* item = EngineObjectOf(pItem);
            if (pItem != nullptr && item == nullptr) {
                return S_FALSE;
            }
            HandOutItem(m_engine.GetNextItem(item, nDirection, Flag(bTab), Flag(bSkipRowItems)), pResult);
            return S_OK;
        },
        pResult);
}

STDMETHODIMP CTLXTaskPanel::IsDirty(VARIANT_BOOL* pResult) {
    return Call([&] { *pResult = Cut(m_engine.IsDirty()); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::AnimateGroups(VARIANT_BOOL bCheckDirty, VARIANT_BOOL* pResult) {
    return Call([&] { *pResult = Cut(m_engine.AnimateGroups(Flag(bCheckDirty))); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::GetItemIconSize(SkinSize* pResult) {
    return Call([&] { *pResult = SkinSize{m_engine.GetItemIconSize().cx, m_engine.GetItemIconSize().cy}; }, pResult);
}

STDMETHODIMP CTLXTaskPanel::GetGroupIconSize(SkinSize* pResult) {
    return Call([&] { *pResult = SkinSize{m_engine.GetGroupIconSize().cx, m_engine.GetGroupIconSize().cy}; }, pResult);
}

STDMETHODIMP CTLXTaskPanel::SetIconSize(SkinSize szIcon) {
    return Call([&] { m_engine.SetIconSize(CSize(szIcon.cx, szIcon.cy)); });
}

STDMETHODIMP CTLXTaskPanel::SetGroupIconSize(SkinSize szIcon) {
    return Call([&] { m_engine.SetGroupIconSize(CSize(szIcon.cx, szIcon.cy)); });
}

STDMETHODIMP CTLXTaskPanel::NavigateItems(VARIANT_BOOL bTabItems) {
    return Call([&] { m_engine.NavigateItems(Flag(bTabItems)); });
}

STDMETHODIMP CTLXTaskPanel::ExpandGroup(ITLXTaskPanelGroup* pGroup, VARIANT_BOOL bExpanded) {
    return Call([&]() -> HRESULT {
        CTaskPanelGroup* group = EngineGroupOf(pGroup);
        if (group == nullptr) {
            return S_FALSE;
        }
        m_engine.ExpandGroup(group, Flag(bExpanded));
        return S_OK;
    });
}

STDMETHODIMP CTLXTaskPanel::IsGroupExpanded(ITLXTaskPanelGroup* pGroup, VARIANT_BOOL* pResult) {
    return Call(
        [&]() -> HRESULT {
            CTaskPanelGroup* group = EngineGroupOf(pGroup);
            if (group == nullptr) {
                return S_FALSE;
            }
            *pResult = Cut(m_engine.IsGroupExpanded(group));
            return S_OK;
        },
        pResult);
}

STDMETHODIMP CTLXTaskPanel::GetItemLayout(TLXTASKPANELITEM_LAYOUT* pResult) {
    return Call([&] { *pResult = static_cast<TLXTASKPANELITEM_LAYOUT>(m_engine.GetItemLayout()); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::SetItemLayout(TLXTASKPANELITEM_LAYOUT itemLayout) {
    return Call([&] { m_engine.SetItemLayout(com::RawEnum(itemLayout)); });
}

STDMETHODIMP CTLXTaskPanel::GetActiveGroup(ITLXTaskPanelGroup** pResult) {
    return Call([&] { HandOutGroup(m_engine.GetActiveGroup(), Cleared(pResult)); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::SetSelectItemOnFocus(VARIANT_BOOL bSelect) {
    return Call([&] { m_engine.SetSelectItemOnFocus(Flag(bSelect)); });
}

STDMETHODIMP CTLXTaskPanel::SetSingleSelection(VARIANT_BOOL bSingleSelection) {
    return Call([&] { m_engine.SetSingleSelection(Flag(bSingleSelection)); });
}

STDMETHODIMP CTLXTaskPanel::IsSingleSelection(VARIANT_BOOL* pResult) {
    return Call([&] { *pResult = Cut(m_engine.IsSingleSelection()); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::DrawFocusRect(VARIANT_BOOL bAccept) {
    return Call([&] { m_engine.DrawFocusRect(Flag(bAccept)); });
}

STDMETHODIMP CTLXTaskPanel::GetMargins(SkinRect* pResult) {
    return Call([&] { *pResult = m_engine.GetMargins().ToSkin(); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::AllowDrag(LONG nAllowDrag) {
    return Call([&] { m_engine.AllowDrag(nAllowDrag); });
}

STDMETHODIMP CTLXTaskPanel::AllowDrop(VARIANT_BOOL bAllowDrop) {
    return Call([&] { m_engine.AllowDrop(Flag(bAllowDrop)); });
}

STDMETHODIMP CTLXTaskPanel::SetMultiColumn(VARIANT_BOOL bMultiColumn) {
    return Call([&] { m_engine.SetMultiColumn(Flag(bMultiColumn)); });
}

STDMETHODIMP CTLXTaskPanel::IsMultiColumn(VARIANT_BOOL* pResult) {
    return Call([&] { *pResult = Cut(m_engine.IsMultiColumn()); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::SetColumnWidth(SHORT nColumnWidth) {
    return Call([&] { m_engine.SetColumnWidth(nColumnWidth); });
}

STDMETHODIMP CTLXTaskPanel::GetColumnWidth(SHORT* pResult) {
    return Call([&] { *pResult = static_cast<SHORT>(m_engine.GetColumnWidth()); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::GetMinimumGroupClientHeight(SHORT* pResult) {
    return Call([&] { *pResult = static_cast<SHORT>(m_engine.GetMinimumGroupClientHeight()); }, pResult);
}

STDMETHODIMP CTLXTaskPanel::SetMinimumGroupClientHeight(SHORT nMinClientHeight) {
    return Call([&] { m_engine.SetMinimumGroupClientHeight(nMinClientHeight); });
}

STDMETHODIMP CTLXTaskPanel::SetCtrlID(LONG nID) {
    return Call([&] { m_ctrlID = nID; });
}

STDMETHODIMP CTLXTaskPanel::SetFoucsItem(ITLXTaskPanelItem* pResult) { return SetFocusedItem(pResult, 1); }

STDMETHODIMP CTLXTaskPanel::GetFocusItem(ITLXTaskPanelItem** pResult) { return GetFocusedItem(pResult); }

}  // namespace quill::taskpanel
