// Item models: clones of a host form laid over the rows, either one per node or a pool of
// as many as fit on the control, bound to the shown rows at every render paint.
#include <algorithm>
#include <cmath>

#include "tree/engine/simple_tree.h"

namespace quill::tree {
namespace {

using Microsoft::WRL::ComPtr;

constexpr long kButtonUp = 1028;    // TLXSM_LBUTTONUP
constexpr long kMouseMove = 1861;   // TLXSM_MOUSEMOVE
constexpr long kMouseLeave = 1863;  // TLXSM_MOUSELEAVE

hyper AsHyper(const void* pointer) { return static_cast<hyper>(reinterpret_cast<INT_PTR>(pointer)); }

template <class Callback>
hyper FunctionAddress(Callback callback) {
    return static_cast<hyper>(reinterpret_cast<INT_PTR>(callback));
}

// Visits the control's descendants, children first, and then the control. It needs no memory,
// so that unhooking cannot fail where a node goes; the recursion is as deep as the form.
template <class Visit>
void ForEachControlBelow(ITLXControlBase* control, const Visit& visit) {
    short count = 0;
    control->GetChildCount(&count);
    for (short i = 0; i < count; ++i) {
        ComPtr<ISkinObjResBase> child;
        ComPtr<ITLXControlBase> childControl;
        // A child that can't be fetched or isn't a control is passed over, along with whatever
        // lies below it.
        if (SUCCEEDED(control->GetSubObject(i, &child)) && child && SUCCEEDED(child.As(&childControl))) {
            ForEachControlBelow(childControl.Get(), visit);
        }
    }
    visit(control);
}

void SetVisible(ITLXControlBase* control, bool visible, bool refresh) {
    control->SetVisible(visible ? VARIANT_TRUE : VARIANT_FALSE, refresh ? VARIANT_TRUE : VARIANT_FALSE, VARIANT_FALSE);
}

}  // namespace

// Hooks every control of the clone, since the pointer may be over any of them. The tree itself is
// the callbacks' context, so they must be removed before it goes. Dragging is only ever switched
// off here, never on.
void CSimpleTreeCtrl::HookModelCallbacks(ITLXControlBase* control) {
    const bool draggable = m_pOwner != nullptr && m_pOwner->IsDraggable();
    ForEachControlBelow(control, [&](ITLXControlBase* each) {
        if (!draggable) {
            each->SetDragabledProp(VARIANT_FALSE);
        }
        each->SetIsComposeCtrl(VARIANT_TRUE);
        VARIANT_BOOL done = VARIANT_FALSE;
        each->AddMsgCallback(kButtonUp, FunctionAddress(&OnModelClick), AsHyper(this), &done);
        each->AddMsgCallback(kMouseMove, FunctionAddress(&OnModelMouseMove), AsHyper(this), &done);
        each->AddMsgCallback(kMouseLeave, FunctionAddress(&OnModelMouseLeave), AsHyper(this), &done);
    });
}

// The function addresses name the callbacks to be removed, so these three must match the ones
// HookModelCallbacks added.
void CSimpleTreeCtrl::UnhookModelCallbacks(ITLXControlBase* control) noexcept {
    ForEachControlBelow(control, [](ITLXControlBase* each) {
        VARIANT_BOOL done = VARIANT_FALSE;
        each->RemoveMsgCallback(kButtonUp, FunctionAddress(&OnModelClick), &done);
        each->RemoveMsgCallback(kMouseMove, FunctionAddress(&OnModelMouseMove), &done);
        each->RemoveMsgCallback(kMouseLeave, FunctionAddress(&OnModelMouseLeave), &done);
    });
}

// --- clones owned by nodes ---

void CSimpleTreeCtrl::AttachNodeClone(CTreeNode* node) {
    ComPtr<ITLXControlBase> clone = m_pOwner->CloneItemModel();
    if (!clone) {
        return;
    }
    HookModelCallbacks(clone.Get());
    NodeExtras& extras = node->Extras();
    extras.modelCtrl = std::move(clone);
    // Tells the node's own clone from a pooled one: PlaceModelClone then takes no slot for the
    // node, and ReleaseNodeModel removes the clone from the host.
    extras.ownsModel = true;
}

// A clone the node owns is unhooked and removed from the host. A pooled one stays hooked in the
// pool for other rows and only loses its link to the node, so that no slot keeps pointing at a
// node that goes away.
void CSimpleTreeCtrl::ReleaseNodeModel(CTreeNode* node) noexcept {
    NodeExtras* extras = node->ExtrasIfAny();
    if (extras == nullptr || !extras->modelCtrl) {
        return;
    }
    if (extras->ownsModel) {
        UnhookModelCallbacks(extras->modelCtrl.Get());
        VARIANT_BOOL removed = VARIANT_FALSE;
        extras->modelCtrl->Remove(&removed);
    } else {
        for (ModelSlot& slot : m_modelPool) {
            if (slot.node == node) {
                slot.node = nullptr;
            }
        }
    }
    extras->modelCtrl.Reset();
    extras->ownsModel = false;
}

void CSimpleTreeCtrl::HideModelClones(CTreeNode* node) {
    // The walk starts after the node itself, so its own clone stays as it is and only those of its
    // descendants are hidden.
    for (CTreeNode* current = NextPreorder(node, node); current != nullptr; current = NextPreorder(node, current)) {
        if (ITLXControlBase* clone = current->GetModelCtrl()) {
            clone->SetVisible(VARIANT_FALSE, VARIANT_TRUE, VARIANT_FALSE);
        }
    }
}

// --- the pool ---

void CSimpleTreeCtrl::PrepareModelPool() {
    if (m_pOwner == nullptr || m_pOwner->ItemModel() == nullptr || m_pOwner->IsDesignStatus() ||
        !m_pOwner->UseVirtualModel() || m_nItemHeight <= 0) {
        return;
    }
    const float rows = static_cast<float>(m_pOwner->ControlRect().Height()) / static_cast<float>(m_nItemHeight);
    // One more than the rows that fill the height, for a view that starts in the middle of a row.
    // With a height of 100 and rows of 30, ceil(3.33) + 1 = 5: scrolled by 25, the view shows 5 +
    // 30 + 30 + 30 + 5 pixels of five rows. The lower bound keeps a negative height out of the
    // unsigned cast.
    const auto needed = static_cast<std::size_t>(std::max(0.0f, std::ceil(rows) + 1));
    // The pool only grows here. When a clone can't be made, those already there stay in use and a
    // later call tries again for the rest.
    while (m_modelPool.size() < needed) {
        ComPtr<ITLXControlBase> clone = m_pOwner->CloneItemModel();
        if (!clone) {
            return;
        }
        HookModelCallbacks(clone.Get());
        m_modelPool.push_back({std::move(clone), nullptr});
    }
}

// Unbinds every slot and starts handing them out from the first again. Clones are hidden without a
// refresh, as PlaceModelClone shows the ones it binds. m_boundPrevious is left alone, because
// FinishModelPaint compares the new rows with it.
void CSimpleTreeCtrl::ResetModelPool() {
    m_nNextSlot = 0;
    m_boundCurrent.clear();
    for (ModelSlot& slot : m_modelPool) {
        SetVisible(slot.clone.Get(), false, false);
        if (slot.node != nullptr) {
            slot.node->Extras().modelCtrl.Reset();
            slot.node = nullptr;
        }
    }
}

void CSimpleTreeCtrl::PlaceModelClone(CTreeNode* node, const CRect& content) {
    // A node with a clone of its own keeps using it even while a pool exists.
    const bool pooled = !m_modelPool.empty() && !(node->ExtrasIfAny() && node->ExtrasIfAny()->ownsModel);
    if (pooled) {
        // A row outside the client takes no slot, so the slots last for the rows in view. Once
        // they are used up, further rows get no clone in this round.
        if (!content.Intersects(m_rcClient) || m_nNextSlot >= m_modelPool.size()) {
            return;
        }
        ModelSlot& slot = m_modelPool[m_nNextSlot++];
        slot.node = node;
        node->Extras().modelCtrl = slot.clone;
        m_boundCurrent.push_back(node);
    }
    ITLXControlBase* clone = node->GetModelCtrl();
    if (clone == nullptr) {
        return;
    }
    VARIANT_BOOL visible = VARIANT_FALSE;
    clone->IsVisible(&visible);
    // Asked first, so that a clone already on show isn't shown again at every paint.
    if (visible == VARIANT_FALSE) {
        SetVisible(clone, true, false);
    }
    m_pOwner->PlaceModel(clone, content);
    if (!pooled) {
        // Only clones owned by nodes are listed here; pooled ones are hidden and found through
        // their slots.
        m_shownClones.push_back(node);
    }
}

// Clones shown by the paint before and not by this one are hidden; a changed set of bound
// rows is reported with their handles.
void CSimpleTreeCtrl::FinishModelPaint(const std::vector<CTreeNode*>& previous) {
    for (CTreeNode* node : previous) {
        ITLXControlBase* clone = node->GetModelCtrl();
        if (clone != nullptr && std::find(m_shownClones.begin(), m_shownClones.end(), node) == m_shownClones.end()) {
            SetVisible(clone, false, false);
        }
    }
    // The comparison includes the order. A scroll by part of a row that leaves A, B, C bound
    // reports nothing, while a change to B, C, D reports three handles.
    if (m_modelPool.empty() || m_boundCurrent == m_boundPrevious) {
        m_boundPrevious = m_boundCurrent;
        return;
    }
    // Stored before the host is told, so a paint set off by the notification compares with the new
    // rows and doesn't report them again.
    m_boundPrevious = m_boundCurrent;
    std::vector<hyper> handles;
    handles.reserve(m_boundCurrent.size());
    for (const CTreeNode* node : m_boundCurrent) {
        handles.push_back(ToHandle(node));
    }
    const CallScope scope(*this);
    // The host gets the array's address and length. The array is local, so the address is good
    // only during the call.
    m_pOwner->Notify(TLXTREE_UPDATEITEM, AsHyper(handles.data()), static_cast<hyper>(handles.size()),
                     kWindowChannel | kHostObjectChannel);
}

// Pooled clones go first and are taken off their nodes, so the walk over the tree below meets only
// clones the nodes own.
void CSimpleTreeCtrl::ClearModelPool() {
    for (ModelSlot& slot : m_modelPool) {
        UnhookModelCallbacks(slot.clone.Get());
        if (slot.node != nullptr && slot.node->ExtrasIfAny() != nullptr) {
            slot.node->ExtrasIfAny()->modelCtrl.Reset();
        }
    }
    m_modelPool.clear();
    m_boundCurrent.clear();
    m_boundPrevious.clear();
    m_shownClones.clear();
    // The nodes' own clones leave the host with their callbacks.
    // A walk that needs no memory: this runs at destruction, where nothing may fail.
    for (CTreeNode* node = m_pRoot.get(); node != nullptr; node = NextPreorder(m_pRoot.get(), node)) {
        ReleaseNodeModel(node);
    }
    m_bClickPending = false;
    // The pending click holds a reference to a control inside a clone and must not outlive the
    // clones.
    m_pendingClick.Reset();
}

// --- clicks and moves inside clones ---

LRESULT CALLBACK CSimpleTreeCtrl::OnModelClick(void* context, ITLXControlBase* control, hyper) {
    auto* tree = static_cast<CSimpleTreeCtrl*>(context);
    if (tree == nullptr || tree->m_pOwner == nullptr) {
        return 0;
    }
    if (tree->m_bDblClick) {
        tree->m_bDblClick = false;  // the release that ends a double click
        return 0;
    }
    // The click is held back instead of being reported at once, which leaves time for a double
    // click to cancel it in OnLButtonDblClk. At a double click time of 500 ms the wait is 250 ms.
    // A further click in that time replaces the pending control.
    tree->m_bClickPending = true;
    tree->m_pendingClick = control;
    tree->m_pOwner->StartClickTimer(::GetDoubleClickTime() / 2);
    return 0;
}

LRESULT CALLBACK CSimpleTreeCtrl::OnModelMouseMove(void* context, ITLXControlBase* control, hyper) {
    if (auto* tree = static_cast<CSimpleTreeCtrl*>(context)) {
        tree->NotifyModelEvent(TLXTREE_CUSTOMITEM_MOUSEMOVE, control);
    }
    return 0;
}

LRESULT CALLBACK CSimpleTreeCtrl::OnModelMouseLeave(void* context, ITLXControlBase* control, hyper) {
    if (auto* tree = static_cast<CSimpleTreeCtrl*>(context)) {
        tree->NotifyModelEvent(TLXTREE_CUSTOMITEM_MOUSELEAVE, control);
    }
    return 0;
}

void CSimpleTreeCtrl::OnTimer(UINT_PTR id) {
    if (id != kClickTimer || m_pOwner == nullptr) {
        return;
    }
    // Stopped at the first tick, so one click gives one report.
    m_pOwner->StopClickTimer();
    // Moved out of the member before the host is told: a click that arrives during the
    // notification can be stored without being lost, and the local reference keeps the control
    // alive until the call is over.
    ComPtr<ITLXControlBase> control = std::move(m_pendingClick);
    const bool pending = std::exchange(m_bClickPending, false);
    if (pending && control) {
        NotifyModelEvent(TLXTREE_CUSTOMCLICK, control.Get());
    }
}

void CSimpleTreeCtrl::NotifyModelEvent(UINT code, ITLXControlBase* control) {
    if (m_pOwner == nullptr || control == nullptr) {
        return;
    }
    const hyper real = m_pOwner->RealControl();
    // Up the parents to the clone, the control just below the tree; a null parent ends it.
    ComPtr<ISkinObjResBase> current = control;
    ComPtr<ISkinObjResBase> clone;
    while (current) {
        ComPtr<ISkinObjResBase> parent;
        current->GetParent(&parent);
        ComPtr<ITLXControlBase> parentControl;
        // The tree is recognised by its control pointer, so the object reached just before it is
        // the clone, however deep the clicked control lies. If the parents run out first, nothing
        // is reported.
        if (parent && SUCCEEDED(parent.As(&parentControl)) && AsHyper(parentControl.Get()) == real) {
            clone = current;
            break;
        }
        current = parent;
    }
    ComPtr<ITLXControlBase> cloneControl;
    if (!clone || FAILED(clone.As(&cloneControl))) {
        return;
    }
    // A clone that is bound to no row at this moment has no node, and its event is dropped.
    const CTreeNode* node = FindNodeOfModel(cloneControl.Get());
    if (node == nullptr) {
        return;
    }
    const CallScope scope(*this);
    // The record lives on the stack, so the host must read it during the call. Its fields are
    // long, 32 bits on Windows, and take the low half of each value.
    TLXTreeTool_MsgInfo record{};
    record.lParam1 = static_cast<long>(real & 0xFFFFFFFF);
    record.lParam2 = static_cast<long>(ToHandle(node) & 0xFFFFFFFF);
    record.lParam3 = static_cast<long>(AsHyper(control) & 0xFFFFFFFF);
    m_pOwner->Notify(code, AsHyper(&record), 0, kWindowChannel);
}

// Looks through the bound slots first and then the nodes' own clones, but only those listed as
// shown.
CTreeNode* CSimpleTreeCtrl::FindNodeOfModel(ITLXControlBase* clone) const {
    for (const ModelSlot& slot : m_modelPool) {
        if (slot.clone.Get() == clone && slot.node != nullptr) {
            return slot.node;
        }
    }
    for (CTreeNode* node : m_shownClones) {
        if (node->GetModelCtrl() == clone) {
            return node;
        }
    }
    return nullptr;
}

bool CSimpleTreeCtrl::HitModelChild(const CTreeNode* node, POINT local) const {
    ITLXControlBase* clone = node ? node->GetModelCtrl() : nullptr;
    if (clone == nullptr) {
        return false;
    }
    // The children's rectangles are compared in the host's client coordinates, so the control's
    // origin is added back: with a left edge of 40, local x 10 becomes 50.
    const POINT client{local.x + m_rcControl.left, local.y + m_rcControl.top};
    short count = 0;
    clone->GetChildCount(&count);
    // Only the clone's direct children are tested, not the controls nested in them.
    for (short i = 0; i < count; ++i) {
        ComPtr<ISkinObjResBase> child;
        ComPtr<ITLXControlBase> control;
        ComPtr<ITLXRect> rect;
        SkinRect value{};
        if (FAILED(clone->GetSubObject(i, &child)) || !child || FAILED(child.As(&control)) ||
            FAILED(child->GetRect(&rect)) || !rect) {
            continue;
        }
        rect->GetRectStruct(&value);
        // Starts as true, so a control that leaves the value unset doesn't count as hit.
        VARIANT_BOOL disposes = VARIANT_TRUE;
        control->GetDisposeMouse(&disposes);
        if (disposes == VARIANT_FALSE && CRect::FromSkin(value).PtInRect(client)) {
            return true;
        }
    }
    return false;
}

}  // namespace quill::tree
