#pragma once
#include <windows.h>
#include <wrl/client.h>

#include "QuillAll.h"
#include "host_extra.h"
#include "module/frame/control_frame.h"
#include "tree/com/model_picker.h"
#include "tree/com/tree_properties.h"
#include "tree/engine/simple_tree.h"

namespace quill::tree {

// The simple tree control: the frame, the tree's designer schema, its interface, and the
// owner that its engine reads settings from and reports through.
class CTLXSimpleTree final : public frame::ControlFrame<CTLXSimpleTree, ITLXSimpleTree>, public ITreeOwner {
public:
    static constexpr frame::DesignerInfo kDesigner{L"SimpleTree", 1027, 1028};
    static constexpr UINT kSkinArchive = 1026;
    static const IID& EventsIID() noexcept { return DIID__ITLXSimpleTreeEvents; }

    CTLXSimpleTree();
    ~CTLXSimpleTree() override;

    // --- frame hooks ---
    void DeclareProperties(frame::PropertySchema& schema) { m_props.Declare(schema); }
    void Paint(const frame::PaintContext& context);
    void OnFinalRelease();
    void OnFinalCreate(TLXNotify& notify, VARIANT_BOOL& handled);
    void OnAccessConfiged(TLXNotify& notify, VARIANT_BOOL& handled);
    void OnInitObject(TLXNotify& notify, VARIANT_BOOL& handled);
    void OnDestroying(TLXNotify& notify);
    bool OnWindowMessage(TLXNotify& notify, VARIANT_BOOL& handled, bool act);
    // The window messages whose subscriptions end first when the tree is destroyed.
    static constexpr UINT kDestroyOrder[] = {WM_LBUTTONDOWN, WM_LBUTTONUP,   WM_LBUTTONDBLCLK, WM_MOUSEMOVE,
                                             WM_RBUTTONUP,   WM_RBUTTONDOWN, WM_MOUSEWHEEL};
    void OnHostMessage(TLXNotify& notify, VARIANT_BOOL& handled);

    // --- ITLXSimpleTree ---
    STDMETHODIMP SetDrawBackColor(VARIANT_BOOL bDrawColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetDrawBackColor(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetBackImage(ITLXImageBase* pImageBae, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetBackImage(ITLXImageBase** ppImageBae) override;
    STDMETHODIMP SetBackColor(IFillColor* pFillColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetBackColor(IFillColor** ppFillColor) override;
    STDMETHODIMP SetDrawItemColor(VARIANT_BOOL bDrawColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetDrawItemColor(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetItemImage(TLXSIMPLETREE_STATE eState, ITLXImageBase* pImageBase, VARIANT_BOOL bRedraw,
                              VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemImage(TLXSIMPLETREE_STATE eState, ITLXImageBase** ppImageBae) override;
    STDMETHODIMP SetItemColor(TLXSIMPLETREE_STATE eState, IFillColor* pFillColor, VARIANT_BOOL bRedraw,
                              VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemColor(TLXSIMPLETREE_STATE eState, IFillColor** ppFillColor) override;
    STDMETHODIMP SetTextStyle(TLXSIMPLETREE_STATE eState, ITLXTextStyle* pTextStyle, VARIANT_BOOL bRedraw,
                              VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetTextStyle(TLXSIMPLETREE_STATE eState, ITLXTextStyle** ppTextStyle) override;
    STDMETHODIMP SetButtonImage(TLXSIMPLETREE_STATE eState, VARIANT_BOOL bChecked, ITLXImageBase* pImageBase,
                                VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetButtonImage(TLXSIMPLETREE_STATE eState, VARIANT_BOOL bChecked,
                                ITLXImageBase** ppImageBase) override;
    STDMETHODIMP SetHasLines(VARIANT_BOOL bHasLines, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP IsHasLines(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetHasButtons(VARIANT_BOOL bHasButtons, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP IsHasButtons(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetLineOnRoot(VARIANT_BOOL bLineOnRoot, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP IsLineOnRoot(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetLineColor(OLE_COLOR clrLine, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetLineColor(OLE_COLOR* pClrLine) override;
    STDMETHODIMP SetLineSize(short nSize, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetLineSize(short* pnResult) override;
    STDMETHODIMP SetIndent(short nIndent, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetIndent(short* pnResult) override;
    STDMETHODIMP SetItemHeight(short nHeight, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemHeight(short* pnResult) override;
    STDMETHODIMP InsertChild(hyper hParent, hyper hInsertAfter, BSTR strText, VARIANT_BOOL bRedraw,
                             hyper* phResult) override;
    STDMETHODIMP InsertSibling(hyper hpInsertAfter, BSTR strText, VARIANT_BOOL bRedraw, hyper* phResult) override;
    STDMETHODIMP GetChildItem(hyper hParent, hyper* phResult) override;
    STDMETHODIMP ItemHasChildren(hyper hParent, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetParentItem(hyper hItem, hyper* phResult) override;
    STDMETHODIMP GetRootItem(hyper hItem, hyper* phResult) override;
    STDMETHODIMP DeleteItem(hyper hItem, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP Expand(hyper hItem, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SelectItem(hyper hItem, VARIANT_BOOL bChangePos, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetSelectedItem(hyper* phResult) override;
    STDMETHODIMP SetItemText(hyper hItem, BSTR strText, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemText(hyper hItem, BSTR* pstrResult) override;
    STDMETHODIMP HitTest(LONG nX, LONG nY, hyper* phResult) override;
    STDMETHODIMP GetItemRect(hyper hItem, SkinRect* pRect) override;
    STDMETHODIMP SetScrollSize(LONG nSize) override;
    STDMETHODIMP GetScrollSize(LONG* pResult) override;
    STDMETHODIMP SetLeftScroll(VARIANT_BOOL bLeftScroll) override;
    STDMETHODIMP IsLeftScroll(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP AppendChild(hyper hParent, BSTR strText, VARIANT_BOOL bRedraw, hyper* phResult) override;
    STDMETHODIMP SetItemIconByPath(hyper hItem, BSTR strPath, BSTR strSelPath, OLE_COLOR clrTrans,
                                   VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetIconOffset(short nOffsetX, short nOffsetY) override;
    STDMETHODIMP GetIconOffset(short* pnOffsetX, short* pnOffsetY) override;
    STDMETHODIMP SetShowIcon(VARIANT_BOOL bShowIcon) override;
    STDMETHODIMP IsShowIcon(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetItemIconByImgBase(hyper hItem, ITLXImageBase* pImageBase, ITLXImageBase* pSelImageBase,
                                      VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetItemIconByIcon(hyper hItem, hyper hIcon, hyper hSelIcon, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetItemImageIndex(hyper hItem, LONG nImage, LONG nSelImage, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetImageList(hyper hImageList, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetItemData(hyper hItem, hyper hData, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemData(hyper hItem, hyper* pHData) override;
    STDMETHODIMP GetNextSiblingItem(hyper hItem, hyper* phResult) override;
    STDMETHODIMP GetPrevSiblingItem(hyper hItem, hyper* phResult) override;
    STDMETHODIMP SetItemTextStyle(hyper hItem, TLXSIMPLETREE_STATE eState, ITLXTextStyle* pTextStyle,
                                  VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemTextStyle(hyper hItem, TLXSIMPLETREE_STATE eState, ITLXTextStyle** ppTextStyle) override;
    STDMETHODIMP GetItemCount(short* pnResult) override;
    STDMETHODIMP GetChildItemCount(hyper hItem, short* pnResult) override;
    STDMETHODIMP SetStateOffset(short nOffsetX, short nOffsetY) override;
    STDMETHODIMP GetStateOffset(short* pnOffsetX, short* pnOffsetY) override;
    STDMETHODIMP SetShowState(VARIANT_BOOL bShowIcon) override;
    STDMETHODIMP IsShowState(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetStateImage(TLXSIMPLETREE_STATE eState, ITLXImageBase* pImageBase, VARIANT_BOOL bRedraw,
                               VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetStateImage(TLXSIMPLETREE_STATE eState, ITLXImageBase** ppImageBae) override;
    STDMETHODIMP SetStateItem(hyper hItem, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetStateItem(hyper* phItem) override;
    STDMETHODIMP SetChildList(hyper pItem, VARIANT_BOOL bIsChildList) override;
    STDMETHODIMP IsChildList(hyper pItem, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetNodeItemText(hyper pItem, LONG nCols, BSTR strText, VARIANT_BOOL bRedraw) override;
    STDMETHODIMP GetNodeItemText(hyper pItem, LONG nCols, BSTR* pResult) override;
    STDMETHODIMP SetColsWidth(LONG nWidth, LONG nCols) override;
    STDMETHODIMP GetColsWidth(LONG nCols, LONG* nResult) override;
    STDMETHODIMP SetColsTextStyle(LONG nCols, TLXSIMPLETREE_STATE eState, ITLXTextStyle* pTextStyle) override;
    STDMETHODIMP GetColsTextStyle(LONG nCols, TLXSIMPLETREE_STATE eState, ITLXTextStyle** ppTextStyle) override;
    STDMETHODIMP InsertCols(short nCols, BSTR strText, short nWidth, short* pnResult) override;
    STDMETHODIMP Sort(hyper pCallBackFunc, hyper pParentNode) override;
    STDMETHODIMP GetItemIconImgBase(hyper hItem, ITLXImageBase** pImageBase) override;
    STDMETHODIMP DeleteChildren(hyper hItem, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetChildNeedIndent(VARIANT_BOOL bNeedIndent) override;
    STDMETHODIMP GetChildNeedIndent(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP RefreshItem(hyper hItem) override;
    STDMETHODIMP GetItemToolBar(hyper hItem, ITLXTreeToolBar** ppResult) override;
    STDMETHODIMP SetCheckBoxStyle(VARIANT_BOOL bHasCheckBox, VARIANT_BOOL bRedraw) override;
    STDMETHODIMP GetCheckBoxStyle(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetSupportMultiSel(VARIANT_BOOL bMutilSel) override;
    STDMETHODIMP IsSupportMultiSel(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetCheckItemCount(short* pnResult) override;
    STDMETHODIMP GetFirstCheckItem(ITLXTreeItem** ppResult) override;
    STDMETHODIMP GetNextCheckItem(ITLXTreeItem* pItem, ITLXTreeItem** ppResult) override;
    STDMETHODIMP GetSelectedItemCount(short* pnResult) override;
    STDMETHODIMP GetFirstSelectedItem(ITLXTreeItem** ppResult) override;
    STDMETHODIMP GetNextSelectedItem(ITLXTreeItem* pItem, ITLXTreeItem** ppResult) override;
    STDMETHODIMP SetSupportToolBar(VARIANT_BOOL bSupport) override;
    STDMETHODIMP IsSupportToolBar(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetToolBarOffset(short nOffset) override;
    STDMETHODIMP GetToolBarOffset(short* pnResult) override;
    STDMETHODIMP SetToolMinSpaceWithText(short nSpace) override;
    STDMETHODIMP GetToolMinSpaceWithText(short* pnResult) override;
    STDMETHODIMP IsNodeExpand(hyper hItem, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SortSingleNode(hyper pCallBackFunc, hyper pParentNode, hyper pSingleNode) override;
    STDMETHODIMP SwapNode(hyper pNode1, hyper pNode2) override;
    STDMETHODIMP SetItmeHBitmap(hyper hItem, hyper hBitmap, hyper hSelBitmap, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemHBitmap(hyper hItem, hyper* ppResult) override;
    STDMETHODIMP GetItemByIndex(short nIndex, hyper hParent, hyper* pItem) override;
    STDMETHODIMP SetScrollTop() override;
    STDMETHODIMP SetScrollBottom() override;
    STDMETHODIMP CheckItem(hyper hItem, VARIANT_BOOL bCheck) override;
    STDMETHODIMP IsCheckItem(hyper hItem, VARIANT_BOOL* bCheck) override;
    STDMETHODIMP GetItemNodeRect(hyper hItem, SkinRect* pRect) override;
    STDMETHODIMP SetItemHasCheckBox(hyper hItem, VARIANT_BOOL bHasCheck) override;
    STDMETHODIMP SetItemState(hyper hItem, ItemState nState) override;
    STDMETHODIMP GetItemModel(hyper hItem, ITLXControlBase** pModelForm) override;
    STDMETHODIMP MoveItem(hyper hItem, hyper hNewParent, hyper hInsertAfter) override;
    STDMETHODIMP GetIsAutoCheck(VARIANT_BOOL* pbAutoCheck) override;
    STDMETHODIMP SetAutoCheck(VARIANT_BOOL bAutoCheck) override;

    // --- the engine's owner ---
    TreeSettings Settings() const override { return m_props.Read(); }
    bool AutoCheck() const override { return m_props.autoCheck.Value(); }
    const TreeSkin& Skin() const override { return m_skin; }
    CRect ControlRect() const override { return ControlFrame::ControlRect(); }
    bool IsControlVisible() const override { return IsShown(); }
    bool IsDesignStatus() const override { return IsDesignMode(); }
    void RequestRedraw() override { Redraw(); }
    void ResizeSelf() override;
    void* ControlInterface() override { return MainPtr(); }
    hyper RealControl() const override;
    void Notify(UINT code, hyper wParam, hyper lParam, unsigned channels) override;
    void KeepAlive(bool hold) noexcept override;
    int ScrollPos() const override;
    void SetScrollPos(int pos, bool redraw) override;
    int ScrollLimit() const override;
    bool TrackPos(int& pos) const override;
    void SetScrollRange(int maximum, int page) override;
    void ShowScrollBar(bool show, bool redraw) override;
    void EnableScrollBar(bool enable, bool redraw) override;
    void ShowDragCursor() override { m_props.dragCursor.Show(); }
    void ShowToolTip(const wchar_t* text) override;
    WrapperRef CreateItemWrapper(CTreeNode& node) override;
    WrapperRef CreateToolBarWrapper(CNodeToolBar& bar) override;
    WrapperRef CreateToolWrapper(CTreeToolBase& tool) override;
    ITLXControlBase* ItemModel() const override { return m_pItemModel.Get(); }
    bool UseVirtualModel() const override { return m_props.useVirtualModel.Value(); }
    Microsoft::WRL::ComPtr<ITLXControlBase> CloneItemModel() override;
    void PlaceModel(ITLXControlBase* clone, const CRect& local) override;
    bool IsDraggable() const override;
    void StartClickTimer(UINT milliseconds) override { Hooks().StartTimer(CSimpleTreeCtrl::kClickTimer, milliseconds); }
    void StopClickTimer() override { Hooks().StopTimer(CSimpleTreeCtrl::kClickTimer); }
    HDC ParentLayerBack() override;
    void UpdateLayerCache(const CRect& dest, HDC source, const CRect& sourceRect) override;

    CSimpleTreeCtrl& Engine() noexcept { return m_tree; }

private:
    template <class Property, class Value>
    HRESULT SetProp(const Property& prop, Value value, VARIANT_BOOL redraw, VARIANT_BOOL* result);
    template <class Body, class... Outs>
    HRESULT Call(Body&& body, Outs*... outs) {
        return com::ComCall(MainPtr(), std::forward<Body>(body), outs...);
    }
    CTreeNode* Node(hyper handle) const noexcept { return m_tree.FromHandle(handle, false); }
    CTreeNode* Parent(hyper handle) const noexcept { return m_tree.FromHandle(handle, true); }
    // For getters of a node's own values: a node whose delete is being reported still answers.
    CTreeNode* ReadNode(hyper handle) const noexcept { return m_tree.ReadableFromHandle(handle, false); }
    CTreeNode* ReadParent(hyper handle) const noexcept { return m_tree.ReadableFromHandle(handle, true); }
    // A getter of one node's value: *out is empty, and S_FALSE, when the handle is no live row.
    template <class Out, class Read>
    HRESULT NodeValue(hyper handle, Out* out, Out empty, Read read) {
        return ValueOf(&CTLXSimpleTree::Node, handle, out, empty, read);
    }
    // The same for a value of the node's own, which a node being deleted still answers.
    template <class Out, class Read>
    HRESULT OwnValue(hyper handle, Out* out, Out empty, Read read) {
        return ValueOf(&CTLXSimpleTree::ReadNode, handle, out, empty, read);
    }
    template <class Out, class Read>
    HRESULT ValueOf(CTreeNode* (CTLXSimpleTree::*lookup)(hyper) const noexcept, hyper handle, Out* out, Out empty,
                    Read read) {
        return Call(
            [&] {
                *out = empty;
                CTreeNode* node = (this->*lookup)(handle);
                if (node == nullptr) {
                    return S_FALSE;
                }
                *out = read(*node);
                return S_OK;
            },
            out);
    }
    void AttachScrollBar();
    void AttachHeader();
    void FillDesignSample();
    void OnHeaderClick(const TLXNotify& notify);
    void OnStartDrag();
    void OnEndDrag();
    void OnPropertyChanged(const TLXNotify& notify);
    void OnMouseMessage(UINT message, const TLXNotify& notify, bool act);
    CTreeNode* NodeOfItem(ITLXTreeItem* item) const;
    HRESULT HandItem(CTreeNode* node, ITLXTreeItem** result);
    void MakePicker();
    void RunPicker(const TLXNotify& notify);
    Microsoft::WRL::ComPtr<ITLXXMLNode> SkinElement() const;

    TreeProperties m_props;
    TreeSkin m_skin;
    CSimpleTreeCtrl m_tree;
    Microsoft::WRL::ComPtr<ITLXScrollBar> m_pScrollBar;
    Microsoft::WRL::ComPtr<ITLXHeaderCtrl> m_pHeader;
    std::unique_ptr<CModelSelectDlg> m_pModelDlg;
    Microsoft::WRL::ComPtr<ITLXControlBase> m_pItemModel;
    int m_nHeld = 0;
};

}  // namespace quill::tree
