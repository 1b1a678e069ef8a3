#pragma once
#include <windows.h>
#include <commctrl.h>

#include <cstdint>
#include <memory>
#include <string_view>
#include <vector>

#include "module/gfx/canvas.h"
#include "module/gfx/gdi.h"
#include "module/gfx/gdiplus_session.h"
#include "tree/engine/tree_node.h"
#include "tree/engine/tree_owner.h"

namespace quill::tree {

class LinePainter;

// One column of the column table.
struct TreeColumn {
    int width = 0;
    Microsoft::WRL::ComPtr<ITLXTextStyle> styles[kStateCount];
};

// Compare callback of the sorts: (address of a first handle, address of a second handle,
// the control's interface); it asks for an exchange by changing the second handle.
using CompareCallback = long(__stdcall*)(hyper*, hyper*, void*);

// The tree engine: nodes below an invisible root, layout by arithmetic over the counts of
// shown rows, painting on either path, input, selection, checks and drag.
//
// Re-entry: notifications and compare callbacks run application code, which may delete any
// node or tool or the whole content, or release the control. A deleted node is unlinked at
// once (it leaves the tree, every list and every reference) and freed when the outermost
// engine call returns; lists never take a node that is no longer live. Every operation that
// runs application code holds a CallScope, which also keeps the control alive.
class CSimpleTreeCtrl {
public:
    CSimpleTreeCtrl();
    virtual ~CSimpleTreeCtrl();
    CSimpleTreeCtrl(const CSimpleTreeCtrl&) = delete;
    CSimpleTreeCtrl& operator=(const CSimpleTreeCtrl&) = delete;

    // --- owner and host ---
    void SetOwner(ITreeOwner* owner) noexcept { m_pOwner = owner; }
    ITreeOwner* GetOwner() const noexcept { return m_pOwner; }
    void SetHwnd(HWND window) noexcept { m_hWnd = window; }
    HWND GetHwnd() const noexcept { return m_hWnd; }

    // --- handles ---
    CTreeNode* Root() const noexcept { return m_pRoot.get(); }
    // A live node of this tree, or null; the root only when allowRoot (for TVI_ROOT and
    // the root's own handle).
    CTreeNode* FromHandle(hyper handle, bool allowRoot) const noexcept;
    bool IsLive(const CTreeNode* node) const noexcept;
    // FromHandle, and also the node whose delete TLXTREE_CHECKITEM is reporting: it is out of
    // the tree already but not yet freed, and its handler may read it (never change it).
    CTreeNode* ReadableFromHandle(hyper handle, bool allowRoot) const noexcept;
    static hyper ToHandle(const CTreeNode* node) noexcept {
        return static_cast<hyper>(reinterpret_cast<INT_PTR>(node));
    }

    // --- structure ---
    CTreeNode* InsertFirstChild(CTreeNode* parent, std::wstring_view text, bool redraw);
    CTreeNode* InsertAfter(CTreeNode* sibling, std::wstring_view text, bool redraw);
    CTreeNode* AppendChild(CTreeNode* parent, std::wstring_view text, bool redraw);
    void DeleteItem(CTreeNode* node, bool redraw);  // the root: every item
    void DeleteChildren(CTreeNode* node, bool redraw);
    void Expand(CTreeNode* node, bool redraw);
    CTreeNode* GetRootItem(CTreeNode* node) const noexcept;
    CTreeNode* GetParentItem(CTreeNode* node) const noexcept;
    // Moves node in front of before (when it is a child of newParent), else to the end;
    // false when the move is refused (into its own subtree, or the root).
    bool MoveNode(CTreeNode* node, CTreeNode* newParent, CTreeNode* before);
    CTreeNode* GetSelectedItem() const noexcept { return m_pSelected; }
    CTreeNode* GetHotItem() const noexcept { return m_pHot; }
    std::size_t ItemCount() const noexcept { return m_nItemCount; }
    std::size_t GetItemCount(CTreeNode* node) const noexcept;
    CTreeNode* GetItemByIndex(int index, CTreeNode* parent) const noexcept;
    void SwapNode(CTreeNode* a, CTreeNode* b);
    void Sort(CompareCallback compare, CTreeNode* parent);
    void SortSingleNode(CompareCallback compare, CTreeNode* parent, CTreeNode* node);

    // --- layout (local coordinates: the control's top-left corner is the origin) ---
    void OnSize(const CRect& controlRect);
    void OnSizeChanged();
    void SetIndent(int indent, bool redraw);
    int GetIndent() const noexcept { return m_nIndent; }
    void SetItemHeight(int height, bool redraw);
    int GetItemHeight() const noexcept { return m_nItemHeight; }
    void SetButtonImageSize(const CRect& rect) noexcept { m_buttonSize = rect.Size(); }
    void SetChildNeedIndent(bool indent);
    bool GetChildNeedIndent() const noexcept { return m_bChildNeedIndent; }
    std::uint32_t ShownRows() const noexcept { return m_pRoot->m_nRows - 1; }
    // Held to the 32-bit range: a designer's row height times many rows may exceed it.
    int ContentHeight() const noexcept { return SaturatedLong(static_cast<long long>(ShownRows()) * m_nItemHeight); }
    void UpdateScrollRange();
    const CRect& ClientRect() const noexcept { return m_rcClient; }
    int RowOfNode(const CTreeNode* node) const;  // -1 when the row is not shown
    CTreeNode* NodeAtRow(std::uint32_t row) const;
    CTreeNode* NextRow(const CTreeNode* node) const noexcept;
    // The same, keeping depth (1 for a first-level row) in step.
    CTreeNode* NextRow(const CTreeNode* node, int& depth) const noexcept;
    CTreeNode* PrevRow(const CTreeNode* node) const noexcept;
    CTreeNode* FirstRow() const noexcept { return m_pRoot->FirstChild(); }
    CTreeNode* LastRow() const noexcept;
    CRect RowRect(const CTreeNode* node, int scrollPos) const;
    CRect ContentRect(const CTreeNode* node, const CRect& row, const TreeSettings& settings) const;
    CRect CheckRect(const CTreeNode* node, const CRect& row, const TreeSettings& settings) const;
    CRect ButtonRect(const CTreeNode* node, const CRect& content, const TreeSettings& settings) const;
    bool HasExpander(const CTreeNode* node, const TreeSettings& settings) const noexcept;
    CRect ToolBarRect(const CTreeNode* node, const CRect& row, const TreeSettings& settings) const;
    // The row under a point in local coordinates; onButton tells whether it is on the row's
    // expander.
    CTreeNode* HitTest(POINT local) const;
    CTreeNode* HitTestButton(POINT local, bool& onButton) const;
    bool HitCheckBox(POINT local, const CTreeNode* node) const;
    // The drop target under a point of the host window's client area.
    CTreeNode* HitTestDrop(POINT client) const;
    // Rectangles in the coordinates of the last paint's path.
    CRect GetItemRect(const CTreeNode* node) const;
    CRect GetItemNodeRect(const CTreeNode* node) const;

    // --- painting ---
    void Paint(Canvas& canvas);
    void DropBackBitmap() noexcept { m_hBackBitmap.reset(); }
    bool HasBackBitmap() const noexcept { return static_cast<bool>(m_hBackBitmap); }
    void RedrawItem(CTreeNode* node);
    void RefreshItem(CTreeNode* node);
    const std::vector<CTreeNode*>& VisibleRows() const noexcept { return m_visibleRows; }
    void RedrawControl() const;
    void Invalidate() const;

    // --- input (points in the host window's client coordinates) ---
    void OnMouseMove(UINT flags, POINT point);
    void OnMouseLeave();
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    // A release that the control did not pass on (outside its rectangle) still ends a drag.
    void EndDrag();
    void OnLButtonDblClk(UINT flags, POINT point);
    void OnRButtonDown(UINT flags, POINT point);
    void OnRButtonUp(UINT flags, POINT point);
    bool OnMouseWheel(short delta, POINT point);
    void OnVScroll(int code, int thumb);
    LRESULT OnKeyboardHook(int code, WPARAM key, LPARAM data);
    bool OnKeyDown(UINT key, UINT repeat, UINT flags);
    bool IsDragPending() const noexcept { return m_bDragPending; }
    CTreeNode* DragSource() const noexcept { return m_pDragSource; }

    // --- selection ---
    void SelectItem(CTreeNode* node, bool changePos);
    bool ToggleSelect(CTreeNode* node);
    bool SelectRange(CTreeNode* from, CTreeNode* to);
    void ClearSelection(bool redraw);
    bool RemoveFromSelection(CTreeNode* node) noexcept;
    CTreeNode* GetFirstSelectedItem() const noexcept { return m_pSelFirst; }
    CTreeNode* GetNextSelectedItem(const CTreeNode* node) const noexcept;
    std::size_t SelectedCount() const noexcept { return m_nSelected; }
    CTreeNode* Anchor() const noexcept { return m_pAnchor; }
    // Sets a state from the interface; Selected selects the node.
    bool SetItemState(CTreeNode* node, int state);

    // --- checks ---
    bool CheckItem(CTreeNode* node, bool toggle, bool propagate);
    bool UncheckItem(CTreeNode* node);
    CTreeNode* GetFirstCheckItem() const noexcept { return m_pCheckFirst; }
    CTreeNode* GetNextCheckItem(const CTreeNode* node) const noexcept;
    std::size_t CheckedCount() const noexcept { return m_nChecked; }

    // --- item attributes ---
    void SetItemText(CTreeNode* node, std::wstring_view text, bool redraw);
    void SetNodeItemText(CTreeNode* node, int column, std::wstring_view text, bool redraw);
    std::wstring_view GetNodeItemText(const CTreeNode* node, int column) const noexcept;
    bool SetItemIconByImgBase(CTreeNode* node, ITLXImageBase* image, ITLXImageBase* selImage);
    bool SetItemIconByIcon(CTreeNode* node, HICON icon, HICON selIcon);
    bool SetItemIconByPath(CTreeNode* node, std::wstring_view path, std::wstring_view selPath);
    bool SetItemImageIndex(CTreeNode* node, int image, int selImage);
    void SetImageList(HIMAGELIST list) noexcept { m_hImageList = list; }
    HIMAGELIST GetImageList() const noexcept { return m_hImageList; }
    bool SetItmeHBitmap(CTreeNode* node, HBITMAP bitmap, HBITMAP selBitmap);
    void SetItemTextStyle(CTreeNode* node, int state, ITLXTextStyle* style, bool redraw);
    void SetStateItem(CTreeNode* node);
    CTreeNode* GetStateItem() const noexcept { return m_pStateItem; }
    void SetColsWidth(int width, int column);
    int GetColsWidth(int column) const noexcept;
    void SetColsTextStyle(int column, int state, ITLXTextStyle* style);
    ITLXTextStyle* GetColsTextStyle(int column, int state) const noexcept;
    std::size_t ColumnCount() const noexcept { return m_cols.size(); }

    // --- tools and wrappers ---
    CNodeToolBar& GetItemToolBar(CTreeNode* node) { return node->Extras().toolBar; }
    IDispatch* GetTreeItemObject(CTreeNode* node);
    bool PostToolCommand(UINT code, long id, CTreeNode* node);
    void ShowToolTip(std::wstring_view text);
    // A removed tool waits here until the outermost call returns. RoomToBuryTool comes first,
    // before the tool leaves its bar, so that burying it cannot fail.
    void RoomToBuryTool();
    void Bury(std::unique_ptr<CTreeToolBase> tool) noexcept;

    // --- item models ---
    void PrepareModelPool();
    // Unhooks every clone, removes the nodes' own clones and forgets the pool; the
    // control is going.
    void ClearModelPool();
    void OnTimer(UINT_PTR id);
    static constexpr UINT_PTR kClickTimer = 7246;

    // Runs application code safely: see the class comment.
    class CallScope {
    public:
        explicit CallScope(CSimpleTreeCtrl& tree) noexcept;
        ~CallScope();
        CallScope(const CallScope&) = delete;
        CallScope& operator=(const CallScope&) = delete;

    private:
        CSimpleTreeCtrl& m_tree;
    };

private:
    friend class CTreeNode;
    CTreeNode* NewNode(CTreeNode* parent, std::size_t index, std::wstring_view text, bool columnText);
    void AfterInsert(CTreeNode* parent, bool redraw);
    void RowsChanged(CTreeNode* node, std::int64_t delta) noexcept;
    static std::size_t CheckedIn(const CTreeNode* subtree) noexcept;
    void RoomInGraveyard(std::size_t more);
    std::unique_ptr<CTreeNode> Detach(CTreeNode* node) noexcept;
    void Unlink(CTreeNode* subtree, std::vector<CTreeNode*>& checked) noexcept;
    void ForgetDeadRows() noexcept;
    void ForgetNode(CTreeNode* node) noexcept;
    void RemoveSubtree(CTreeNode* node, bool notifyChecks);
    void SendChecks(const std::vector<CTreeNode*>& nodes, CTreeNode* formerParent);
    void Notify(UINT code, const CTreeNode* node, unsigned channels = kAllChannels);
    void FlushGraveyard() noexcept;
    void SetNodeState(CTreeNode* node, NodeState state) noexcept;
    void RestoreState(CTreeNode* node) noexcept;
    void AddToSelection(CTreeNode* node) noexcept;
    void MarkChecked(CTreeNode* node) noexcept;
    void MarkUnchecked(CTreeNode* node) noexcept;
    void CheckSubtree(CTreeNode* node);
    void UncheckSubtree(CTreeNode* node);
    CTreeNode* AtPoint(POINT client, bool* onButton) const;
    CPoint ToLocal(POINT client) const;
    static CRect ClientOf(int width, int height, bool barShown, const TreeSettings& settings);
    void ApplyShiftRule(CTreeNode* target, const TreeSettings& settings);
    CTreeNode* GetPrevVisibleItem();
    CTreeNode* GetNextVisibleItem();
    void DragStep(CTreeNode* node, POINT local, const TreeSettings& settings);
    void DropStep(CTreeNode* target);
    void PaintDropMark(Canvas& canvas) const;
    void SortCommon(CTreeNode* parent);
    void SetExpanded(CTreeNode* node, bool expanded) noexcept;
    // Item models (tree_models.cpp).
    struct ModelSlot {
        Microsoft::WRL::ComPtr<ITLXControlBase> clone;
        CTreeNode* node = nullptr;
    };
    void HookModelCallbacks(ITLXControlBase* control);
    void UnhookModelCallbacks(ITLXControlBase* control) noexcept;
    void AttachNodeClone(CTreeNode* node);
    void ReleaseNodeModel(CTreeNode* node) noexcept;
    void HideModelClones(CTreeNode* node);
    void ResetModelPool();
    void PlaceModelClone(CTreeNode* node, const CRect& content);
    void FinishModelPaint(const std::vector<CTreeNode*>& previous);
    bool HitModelChild(const CTreeNode* node, POINT local) const;
    void NotifyModelEvent(UINT code, ITLXControlBase* control);
    CTreeNode* FindNodeOfModel(ITLXControlBase* clone) const;
    static LRESULT CALLBACK OnModelClick(void* context, ITLXControlBase* control, hyper);
    static LRESULT CALLBACK OnModelMouseMove(void* context, ITLXControlBase* control, hyper);
    static LRESULT CALLBACK OnModelMouseLeave(void* context, ITLXControlBase* control, hyper);
    CNodeToolBar* LaidOutBar(CTreeNode* node, const TreeSettings& settings);
    void ScrollIntoView(CTreeNode* node);
    void RedrawRows(const std::vector<CTreeNode*>& nodes);

    // Painting helpers (tree_paint.cpp).
    struct PaintContext {
        Canvas& canvas;
        const TreeSettings& settings;
        const TreeSkin& skin;
        CRect client;
        bool render;
        bool singleRow;  // one row alone, with the lines of that row only
    };
    void PaintBackground(Canvas& canvas, const CRect& rect, const TreeSettings& settings);
    void PaintRow(const PaintContext& context, CTreeNode* node, const CRect& row);
    void PaintRowLines(const PaintContext& context, const CTreeNode* node, const CRect& row);
    void PaintTreeLines(const PaintContext& context, const std::vector<CRect>& rows);
    void PaintLinesFromAbove(LinePainter& lines, const PaintContext& context, const CRect& firstRow);
    void PaintLinesOfRow(LinePainter& lines, const PaintContext& context, const CTreeNode* node, const CRect& row);
    CRect PaintedButton(const CTreeNode* node, const CRect& row, const PaintContext& context) const;
    CRect RowBelow(const CRect& row, std::uint32_t rows, int indent) const;
    void PaintIcon(const PaintContext& context, const CTreeNode* node, CRect& content);
    void PaintTexts(const PaintContext& context, const CTreeNode* node, const CRect& text, int state);
    HBITMAP IconOf(const CTreeNode* node, bool renderPath, const TreeSettings& settings) const;
    std::vector<CRect> PlaceRows(const TreeSettings& settings, int scrollPos);
    void ReplaceBitmap(UniqueBitmap& slot, HBITMAP bitmap) noexcept { slot.reset(bitmap); }

    GdiplusSession m_gdiplus;  // icons and tool images
    std::unique_ptr<CTreeNode> m_pRoot;
    ITreeOwner* m_pOwner = nullptr;
    HWND m_hWnd = nullptr;
    int m_nContentHeight = -1;
    int m_nItemHeight = 20;
    int m_nIndent = 16;
    CSize m_buttonSize;
    CTreeNode* m_pSelected = nullptr;
    CTreeNode* m_pHot = nullptr;
    CTreeNode* m_pStateItem = nullptr;
    CTreeNode* m_pAnchor = nullptr;
    CTreeNode* m_pDragSource = nullptr;
    CTreeNode* m_pSelFirst = nullptr;
    CTreeNode* m_pSelLast = nullptr;
    CTreeNode* m_pCheckFirst = nullptr;
    CTreeNode* m_pCheckLast = nullptr;
    std::size_t m_nSelected = 0;
    std::size_t m_nChecked = 0;
    std::size_t m_nItemCount = 0;
    UniqueBitmap m_hBackBitmap;
    CRect m_rcControl;  // in the host window's client coordinates
    CRect m_rcSized;    // the rectangle of the last OnSize
    CRect m_rcClient;   // local: the control less the scroll bar
    HIMAGELIST m_hImageList = nullptr;
    std::vector<std::unique_ptr<TreeColumn>> m_cols;
    std::vector<CTreeNode*> m_visibleRows;  // rows of the last paint that meet the client
    bool m_bHasVScroll = false;
    bool m_bChildNeedIndent = true;
    bool m_bForceScroll = false;
    bool m_bScrollStale = false;
    bool m_bDragPending = false;
    bool m_bDragStarted = false;
    bool m_bLastPaintRender = false;
    CPoint m_lastPaintOrigin;
    CRect m_rcDropMark;
    int m_nCallDepth = 0;
    CTreeNode* m_pReporting = nullptr;        // see ReadableFromHandle
    CTreeNode* m_pReportingParent = nullptr;  // the parent it had
    std::vector<ModelSlot> m_modelPool;
    std::size_t m_nNextSlot = 0;
    std::vector<CTreeNode*> m_boundPrevious;
    std::vector<CTreeNode*> m_boundCurrent;
    std::vector<CTreeNode*> m_shownClones;  // rows whose clone the last render paint showed
    bool m_bDblClick = false;
    bool m_bClickPending = false;
    Microsoft::WRL::ComPtr<ITLXControlBase> m_pendingClick;
    std::vector<std::unique_ptr<CTreeNode>> m_graveyard;
    std::vector<std::unique_ptr<CTreeToolBase>> m_toolGraveyard;
};

}  // namespace quill::tree
