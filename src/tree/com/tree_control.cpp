// The tree control's life, its host messages and the owner its engine talks to.
#include "tree/com/tree_control.h"

#include "tree/com/tree_wrappers.h"

namespace quill::tree {
namespace {

using com::ToVariantBool;
using Microsoft::WRL::ComPtr;

constexpr UINT kShowToolTip = 3464;
constexpr UINT kHeadButtonUp = 2966;
constexpr UINT kStartDrag = 1896;
constexpr UINT kEndDrag = 1897;
constexpr long kItemModelPlugin = 1061;
// The window messages the tree takes from its host window, in subscription order.
constexpr UINT kWindowMessages[] = {WM_MOUSEWHEEL, WM_LBUTTONUP, WM_LBUTTONDBLCLK, WM_LBUTTONDOWN,
                                    WM_MOUSEMOVE,  WM_RBUTTONUP, WM_RBUTTONDOWN};

POINT PointOf(const TLXNotify& notify) {
    const auto packed = static_cast<DWORD>(notify.lParam2);
    return {static_cast<LONG>(LOWORD(packed)), static_cast<LONG>(HIWORD(packed))};
}

hyper AsHyper(const void* pointer) { return static_cast<hyper>(reinterpret_cast<INT_PTR>(pointer)); }

}  // namespace

CTLXSimpleTree::CTLXSimpleTree() : m_skin(m_props.Skin()) {}

CTLXSimpleTree::~CTLXSimpleTree() = default;

void CTLXSimpleTree::OnFinalRelease() {
    // A host that let the control go without destroying it may keep its clones: none may
    // call back into the engine that goes now.
    if (!Destroyed()) {
        m_tree.ClearModelPool();
    }
    // Nothing in the engine reaches the host any more.
    m_tree.SetOwner(nullptr);
    m_pModelDlg.reset();
    m_pItemModel.Reset();
    m_pScrollBar.Reset();
    m_pHeader.Reset();
}

// --- host messages ---

void CTLXSimpleTree::OnFinalCreate(TLXNotify&, VARIANT_BOOL& handled) {
    m_tree.SetOwner(this);
    FillDesignSample();
    Hooks().RegisterKeyboardHook();
    for (const UINT message : kWindowMessages) {
        Hooks().Subscribe(message);
    }
    MakePicker();
    handled = VARIANT_TRUE;
}

void CTLXSimpleTree::OnAccessConfiged(TLXNotify& notify, VARIANT_BOOL& handled) {
    FetchHostPointers();
    m_tree.SetOwner(this);
    const bool read = static_cast<VARIANT_BOOL>(notify.lParam1) != VARIANT_FALSE;
    if (m_pModelDlg) {
        m_pModelDlg->SetResources(Glue().m_pTLXRes.Get());
        m_pModelDlg->AccessModelConfig(SkinElement().Get(), read);
    }
    if (read) {
        m_tree.SetIndent(m_props.indent.Value(16), false);
        m_tree.SetItemHeight(m_props.itemHeight.Value(20), false);
        if (m_pModelDlg) {
            m_pItemModel = m_pModelDlg->Model();
            if (m_pItemModel) {
                m_pItemModel->SetVisible(VARIANT_FALSE, VARIANT_TRUE, VARIANT_FALSE);
            }
        }
        m_tree.SetButtonImageSize(m_props.buttonImage[0].SectionRect());
        AttachScrollBar();
        AttachHeader();
    }
    handled = VARIANT_TRUE;
}

void CTLXSimpleTree::OnInitObject(TLXNotify&, VARIANT_BOOL& handled) {
    m_tree.SetHwnd(Glue().m_hHostWnd);
    AttachScrollBar();
    handled = VARIANT_TRUE;
}

void CTLXSimpleTree::OnDestroying(TLXNotify&) {
    // No clone may call back into the engine any more; the click timer ended with the
    // frame's subscriptions.
    m_tree.EndDrag();
    m_tree.ClearModelPool();
}

// The scroll bar's message ends the call; every other one goes on to the record's host
// message. A hidden tree answers the mouse as a shown one but does not act on it.
bool CTLXSimpleTree::OnWindowMessage(TLXNotify& notify, VARIANT_BOOL& handled, bool act) {
    const auto message = static_cast<UINT>(notify.eWinMsgId);
    switch (message) {
        case frame::kScrollBarNotify:
            if (act && m_pScrollBar && notify.lParam3 == AsHyper(m_pScrollBar.Get())) {
                m_tree.OnVScroll(static_cast<int>(notify.lParam1), static_cast<int>(notify.lParam2));
            }
            return false;
        case frame::kHeaderColumnSize:
            if (act) {
                m_tree.SetColsWidth(static_cast<int>(notify.lParam2), static_cast<int>(notify.lParam1));
                m_tree.Invalidate();
            }
            return true;
        case frame::kHeaderClick:
            if (act) {
                OnHeaderClick(notify);
            }
            return true;
        case WM_MOUSEWHEEL:
            if (act) {
                m_tree.OnMouseWheel(static_cast<short>(HIWORD(static_cast<DWORD>(notify.lParam1))), PointOf(notify));
            }
            handled = VARIANT_TRUE;
            return true;
        case WM_RBUTTONUP:
            if (act) {
                m_tree.OnRButtonUp(static_cast<UINT>(notify.lParam1), PointOf(notify));
            }
            handled = VARIANT_TRUE;
            return true;
        case WM_RBUTTONDOWN:
            if (act) {
                m_tree.OnRButtonDown(static_cast<UINT>(notify.lParam1), PointOf(notify));
            }
            handled = VARIANT_TRUE;
            return true;
        default:
            // The left button and the moves: handled inside the control's rectangle or not.
            handled = VARIANT_TRUE;
            OnMouseMessage(message, notify, act);
            return true;
    }
}

void CTLXSimpleTree::OnMouseMessage(UINT message, const TLXNotify& notify, bool act) {
    if (!act) {
        return;
    }
    const POINT point = PointOf(notify);
    const auto flags = static_cast<UINT>(notify.lParam1);
    if (!ControlRect().PtInRect(point)) {
        // A release outside the control still ends a drag that started inside it.
        if (message == WM_LBUTTONUP) {
            m_tree.EndDrag();
        }
        return;
    }
    switch (message) {
        case WM_LBUTTONDOWN:
            m_tree.OnLButtonDown(flags, point);
            break;
        case WM_MOUSEMOVE:
            m_tree.OnMouseMove(flags, point);
            break;
        case WM_LBUTTONUP:
            m_tree.OnLButtonUp(flags, point);
            break;
        case WM_LBUTTONDBLCLK:
            m_tree.OnLButtonDblClk(flags, point);
            break;
        default:
            break;
    }
}

void CTLXSimpleTree::OnHostMessage(TLXNotify& notify, VARIANT_BOOL& handled) {
    switch (notify.eTlxMsgId) {
        case TLXSM_LBUTTONDOWN:
            ::SetFocus(Glue().m_hHostWnd);
            [[fallthrough]];
        case TLXSM_ONSETFOCUS:
            Hooks().RegisterKeyboardHook();
            Hooks().Subscribe(WM_RBUTTONUP);
            Hooks().Subscribe(WM_RBUTTONDOWN);
            LayerBack();
            handled = VARIANT_TRUE;
            break;
        case TLXSM_ONKILLFOCUS:
            if (ILayerGraphics* layer = Glue().m_pLayerBack.Get()) {
                layer->Destroy();
                Glue().m_pLayerBack.Reset();
            }
            handled = VARIANT_TRUE;
            break;
        case TLXSM_MOUSELEAVE:
            m_tree.OnMouseLeave();
            handled = VARIANT_TRUE;
            break;
        case TLXSM_MOUSEMOVE:
            handled = VARIANT_TRUE;
            break;
        case TLXSM_SIZE:
            m_tree.OnSize(ControlRect());
            m_tree.OnSizeChanged();
            handled = VARIANT_TRUE;
            break;
        case TLXSM_KBHOOKPROC: {
            const LRESULT answer = m_tree.OnKeyboardHook(static_cast<int>(notify.lParam1),
                                                         static_cast<WPARAM>(static_cast<int>(notify.lParam2)),
                                                         static_cast<LPARAM>(static_cast<int>(notify.lParam3)));
            notify.lParam4 = static_cast<hyper>(static_cast<int>(answer));
            handled = VARIANT_TRUE;
            break;
        }
        case TLXSM_PROPCHANGEDNOTIFY:
            OnPropertyChanged(notify);
            break;
        case TLXSM_CALLPROP:
            if (notify.lParam1 == kItemModelPlugin) {
                RunPicker(notify);
                handled = VARIANT_TRUE;
            }
            break;
        case TLXSM_CLONED:
            MakePicker();
            break;
        case TLXSM_TIMER:
            if (Hooks().OwnsTimer(static_cast<UINT_PTR>(static_cast<DWORD>(notify.lParam1)))) {
                m_tree.OnTimer(static_cast<DWORD>(notify.lParam1));
            }
            break;
        case TLXSM_DESTROYBMPPERPIXEL:
            m_tree.DropBackBitmap();
            handled = VARIANT_TRUE;
            break;
        case TLXSM_NEEDSCROLLBAR: {
            VARIANT_BOOL visible = VARIANT_FALSE;
            if (m_pScrollBar) {
                m_pScrollBar->IsVisible(&visible);
            }
            handled = visible;
            break;
        }
        case TLXSM_STARTDRAG:
            OnStartDrag();
            handled = VARIANT_TRUE;
            break;
        case TLXSM_ENDDRAG:
            OnEndDrag();
            break;
        default:
            break;
    }
}

void CTLXSimpleTree::OnPropertyChanged(const TLXNotify& notify) {
    const auto* property = reinterpret_cast<const void*>(static_cast<INT_PTR>(notify.lParam1));
    if (m_props.buttonImage[0].Is(property) && m_props.buttonImage[0].HasValue()) {
        m_tree.SetButtonImageSize(m_props.buttonImage[0].SectionRect());
    } else if (m_props.indent.Is(property)) {
        m_tree.SetIndent(m_props.indent.Value(), false);
    } else if (m_props.itemHeight.Is(property)) {
        m_tree.SetItemHeight(m_props.itemHeight.Value(), false);
    } else if (m_props.IsBackProperty(property)) {
        m_tree.DropBackBitmap();
    }
}

void CTLXSimpleTree::OnHeaderClick(const TLXNotify& notify) {
    CallEvent(kHeadButtonUp, notify.lParam1, notify.lParam2);
    const HWND window = m_tree.GetHwnd();
    ::SendMessageW(window, kHeadButtonUp, static_cast<WPARAM>(notify.lParam1), static_cast<LPARAM>(notify.lParam2));
    if (Glue().m_pHostWindow) {
        Glue().m_pHostWindow->FireNotify(AsHyper(window), kHeadButtonUp, notify.lParam1, notify.lParam2);
    }
}

void CTLXSimpleTree::OnStartDrag() {
    TLX_DRAGINFO info{};
    ComPtr<ITLXControlBase> real;
    GetRealCtrlPtr(&real);
    info.pFromObj = real.Get();
    info.hData1 = CSimpleTreeCtrl::ToHandle(m_tree.GetSelectedItem());
    const hyper address = AsHyper(&info);
    const HWND window = Glue().m_hHostWnd;
    ITLXHostWindow* host = Glue().m_pHostWindow.Get();
    ITLXRes* resources = Glue().m_pTLXRes.Get();
    if (host != nullptr) {
        host->FireNotify(AsHyper(window), kStartDrag, address, 0);
    }
    CallEvent(kStartDrag, address, 0);
    if (resources != nullptr) {
        resources->SetDragInfo(info);
    }
    ::SendMessageW(window, kStartDrag, static_cast<WPARAM>(address), 0);
    if (host != nullptr) {
        host->FireNotify(AsHyper(window), kStartDrag, address, 0);
    }
    if (resources != nullptr) {
        resources->SetDragInfo(info);
    }
}

void CTLXSimpleTree::OnEndDrag() {
    const HWND window = Glue().m_hHostWnd;
    ITLXRes* resources = Glue().m_pTLXRes.Get();
    if (window == nullptr || resources == nullptr) {
        return;
    }
    TLX_DRAGINFO info{};
    resources->GetDragInfo(&info);
    ComPtr<ITLXControlBase> real;
    GetRealCtrlPtr(&real);
    info.pToObj = real.Get();
    // The drop point in the host window's client coordinates.
    POINT cursor{};
    ::GetCursorPos(&cursor);
    ::ScreenToClient(window, &cursor);
    info.hData2 = CSimpleTreeCtrl::ToHandle(m_tree.HitTestDrop(cursor));
    resources->SetDragInfo(info);
    const hyper address = AsHyper(&info);
    if (Glue().m_pHostWindow) {
        Glue().m_pHostWindow->FireNotify(AsHyper(window), kEndDrag, address, 0);
    }
    CallEvent(kEndDrag, address, 0);
}

// --- the item model's picker ---

void CTLXSimpleTree::MakePicker() {
    if (!m_pModelDlg) {
        m_pModelDlg = std::make_unique<CModelSelectDlg>(Glue().m_pTLXRes.Get(), MainPtr());
    }
}

void CTLXSimpleTree::RunPicker(const TLXNotify& notify) {
    MakePicker();
    if (m_pModelDlg->DoModal(::GetActiveWindow()) == IDOK) {
        SetModified(VARIANT_TRUE);
    }
    if (auto* name = reinterpret_cast<const wchar_t**>(static_cast<INT_PTR>(notify.lParam2))) {
        *name = m_pModelDlg->GetModelName();
    }
}

ComPtr<ITLXXMLNode> CTLXSimpleTree::SkinElement() const {
    ComPtr<ITLXXMLNode> element;
    if (Glue().m_pRealObj) {
        Glue().m_pRealObj->GetTLXXMLNodePtr(&element);
    }
    return element;
}

ComPtr<ITLXControlBase> CTLXSimpleTree::CloneItemModel() {
    ITLXControlBase* model = m_pItemModel.Get();
    if (model == nullptr) {
        return nullptr;
    }
    model->SetVisible(VARIANT_TRUE, VARIANT_FALSE, VARIANT_FALSE);
    ComPtr<ITLXObj> cloned;
    model->Clone(MainPtr(), &cloned);
    model->SetVisible(VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE);
    ComPtr<ITLXControlBase> clone;
    if (!cloned || FAILED(cloned.As(&clone))) {
        return nullptr;
    }
    clone->SetVisible(VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE);
    return clone;
}

void CTLXSimpleTree::PlaceModel(ITLXControlBase* clone, const CRect& local) {
    ComPtr<ITLXPos> current;
    TLXPosition position{};
    if (FAILED(clone->GetPosition(&current)) || !current || FAILED(current->GetPosStruct(&position))) {
        return;
    }
    position.horzPos.nSpaceType = PHST_FASTNESS;
    position.horzPos.nLeft_Top = local.left;
    position.horzPos.nWidth_Height = local.Width();
    position.vertPos.nSpaceType = PVST_FASTNESS;
    position.vertPos.nLeft_Top = local.top;
    position.vertPos.nWidth_Height = local.Height();
    ComPtr<IDispatch> dispatch;
    ComPtr<ITLXPos> fresh;
    if (FAILED(::CoCreateInstance(frame::kPositionClass, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&dispatch))) ||
        FAILED(dispatch.As(&fresh))) {
        return;
    }
    fresh->SetPosStruct(position);
    clone->SetPosition(fresh.Get());
    clone->ResizeThis();
}

bool CTLXSimpleTree::IsDraggable() const {
    VARIANT_BOOL draggable = VARIANT_FALSE;
    const_cast<CTLXSimpleTree*>(this)->IsDragabled(&draggable);
    return draggable != VARIANT_FALSE;
}

// --- scroll bar and header ---

void CTLXSimpleTree::AttachScrollBar() {
    if (m_pScrollBar) {
        return;
    }
    frame::ScrollBarLink link;
    link.find = frame::ScrollBarLink::Find::FirstChild;
    link.useRealControl = true;
    link.side = m_props.leftScroll.Value() ? TLXDock_Left : TLXDock_Right;
    link.width = m_props.scrollSize.Value(16);
    link.resizeControl = true;
    m_pScrollBar = frame::AttachScrollBar(MainPtr(), Glue(), link);
}

void CTLXSimpleTree::AttachHeader() {
    if (!m_props.haveHead.Value()) {
        return;
    }
    m_pHeader = frame::AttachHeader(MainPtr(), Glue(), m_props.headCtrl.Value());
}

void CTLXSimpleTree::FillDesignSample() {
    if (!IsDesignMode()) {
        return;
    }
    CTreeNode* tree = m_tree.AppendChild(nullptr, L"Tree", false);
    CTreeNode* node1 = m_tree.AppendChild(tree, L"TreeNode1", false);
    m_tree.AppendChild(node1, L"TreeNode2", false);
    m_tree.AppendChild(tree, L"TreeNode3", false);
    m_tree.AppendChild(tree, L"TreeNode4", false);
    m_tree.Expand(node1, false);
    m_tree.Expand(tree, false);
    CTreeNode* second = m_tree.AppendChild(nullptr, L"Tree", false);
    m_tree.AppendChild(second, L"TreeNode1", false);
}

// --- the engine's owner ---

void CTLXSimpleTree::Paint(const frame::PaintContext& context) { m_tree.Paint(context.canvas); }

void CTLXSimpleTree::ResizeSelf() { ResizeThis(); }

hyper CTLXSimpleTree::RealControl() const {
    ComPtr<ITLXControlBase> real;
    const_cast<CTLXSimpleTree*>(this)->GetRealCtrlPtr(&real);
    return AsHyper(real.Get());
}

void CTLXSimpleTree::Notify(UINT code, hyper wParam, hyper lParam, unsigned channels) {
    if (Destroyed()) {
        return;
    }
    if (channels & kWindowChannel) {
        NotifyHost(code, static_cast<WPARAM>(wParam), static_cast<LPARAM>(lParam));
    }
    if (channels & kHostObjectChannel) {
        FireHostNotify(code, wParam, lParam);
    }
    if (channels & kEventChannel) {
        CallEvent(static_cast<long>(code), wParam, lParam);
    }
}

void CTLXSimpleTree::KeepAlive(bool hold) noexcept {
    if (hold) {
        MainPtr()->AddRef();
    } else {
        MainPtr()->Release();
    }
}

void CTLXSimpleTree::ShowToolTip(const wchar_t* text) {
    if (!Destroyed()) {
        ::SendMessageW(Glue().m_hHostWnd, kShowToolTip, reinterpret_cast<WPARAM>(text), reinterpret_cast<LPARAM>(this));
    }
}

int CTLXSimpleTree::ScrollPos() const { return frame::ScrollPos(m_pScrollBar.Get()); }

void CTLXSimpleTree::SetScrollPos(int pos, bool redraw) {
    int result = 0;
    if (m_pScrollBar) {
        m_pScrollBar->SetPos(pos, ToVariantBool(redraw), &result);
    }
}

int CTLXSimpleTree::ScrollLimit() const { return frame::ScrollLimit(m_pScrollBar.Get()); }

bool CTLXSimpleTree::TrackPos(int& pos) const {
    if (!m_pScrollBar) {
        return false;
    }
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_TRACKPOS;
    VARIANT_BOOL ok = VARIANT_FALSE;
    if (FAILED(m_pScrollBar->GetScrollInfo(&info, SIF_TRACKPOS, &ok)) || ok == VARIANT_FALSE) {
        return false;
    }
    pos = info.nTrackPos;
    return true;
}

void CTLXSimpleTree::SetScrollRange(int maximum, int page) { frame::SetScrollRange(m_pScrollBar.Get(), maximum, page); }

void CTLXSimpleTree::ShowScrollBar(bool show, bool redraw) {
    if (m_pScrollBar) {
        m_pScrollBar->SetVisible(ToVariantBool(show), ToVariantBool(redraw), VARIANT_FALSE);
    }
}

void CTLXSimpleTree::EnableScrollBar(bool enable, bool redraw) {
    if (m_pScrollBar) {
        m_pScrollBar->EnableBar(ToVariantBool(enable));
        if (redraw) {
            m_pScrollBar->RefreshBar();
        }
    }
}

WrapperRef CTLXSimpleTree::CreateItemWrapper(CTreeNode& node) { return CTLXTreeItem::Make(node); }

WrapperRef CTLXSimpleTree::CreateToolBarWrapper(CNodeToolBar& bar) { return CTLXTreeToolBar::Make(bar); }

WrapperRef CTLXSimpleTree::CreateToolWrapper(CTreeToolBase& tool) { return MakeToolWrapper(tool); }

HDC CTLXSimpleTree::ParentLayerBack() {
    hyper dc = 0;
    ILayerGraphics* layer = LayerBack();
    if (layer != nullptr && SUCCEEDED(layer->GetDC(&dc)) && dc != 0) {
        return reinterpret_cast<HDC>(static_cast<INT_PTR>(dc));
    }
    // The held layer lost its picture: ask the host again.
    Glue().m_pLayerBack.Reset();
    layer = LayerBack();
    if (layer == nullptr || FAILED(layer->GetDC(&dc))) {
        return nullptr;
    }
    return reinterpret_cast<HDC>(static_cast<INT_PTR>(dc));
}

void CTLXSimpleTree::UpdateLayerCache(const CRect& dest, HDC source, const CRect& sourceRect) {
    VARIANT_BOOL done = VARIANT_FALSE;
    UpdateTesseluxLayerCache(dest.ToSkin(), AsHyper(source), sourceRect.ToSkin(), &done);
}

}  // namespace quill::tree
