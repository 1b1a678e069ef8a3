#pragma once
#include <windows.h>

#include <memory>
#include <vector>

#include "module/deferred_free.h"
#include "module/gfx/canvas.h"
#include "module/gfx/gdiplus_session.h"
#include "taskpanel/engine/model.h"
#include "taskpanel/engine/owner.h"

namespace quill::taskpanel {

class CTaskPanelPaintManager;

// Kept for the panel's scroll buttons, which nothing shows; the panel only clears them.
struct TaskPanelScrollButtonState {
    explicit TaskPanelScrollButtonState(int up) noexcept : scrollUp(up) {}
    int scrollUp;
    int enabled = 0;
    int pressed = 0;
    CRect rect;
    int hot = 0;
    CTaskPanelGroup* group = nullptr;
    CTaskPanelItem* item = nullptr;
};

// The task panel engine: a vertical stack of collapsible groups of items, laid out in the
// panel's rectangle (host window coordinates), hit-tested and painted through its owner.
//
// Re-entry: the owner's handlers of the panel's messages may do anything, also remove the
// item being reported. An item leaving its list is unlinked at once (the panel forgets it,
// its wrappers are detached) and freed when the outermost engine call that may reach the
// application returns; the panel only ever points at linked items.
class CTaskPanel {
public:
    CTaskPanel();
    virtual ~CTaskPanel();
    CTaskPanel(const CTaskPanel&) = delete;
    CTaskPanel& operator=(const CTaskPanel&) = delete;

    void SetOwner(TaskPanelOwner* owner) noexcept { m_owner = owner; }
    TaskPanelOwner* GetOwner() const noexcept { return m_owner; }

    // Object model.
    CTaskPanelGroup* AddGroup(int id, int image);
    int GetGroupCount() const noexcept { return m_groups.GetCount(); }
    CTaskPanelGroup* GetAt(int index) const noexcept { return m_groups.GetAt(index); }
    CTaskPanelGroup* FindGroup(int id) const noexcept { return m_groups.Find(id); }
    CTaskPanelGroupItem* FindItem(int id) const noexcept;
    CTaskPanelGroups& GetGroups() noexcept { return m_groups; }
    CTaskPanelItem* GetHotItem() const noexcept { return m_hot; }
    CTaskPanelItem* GetFocusedItem() const noexcept { return m_focused; }
    CTaskPanelItem* GetPressedItem() const noexcept { return m_pressed; }
    CTaskPanelGroup* GetActiveGroup() const noexcept { return m_activeGroup; }
    CTaskPanelItem* GetDraggedItem() const noexcept { return m_dragged; }
    CTaskPanelItem* GetDropTargetItem() const noexcept { return m_dropTarget; }
    void SetLockRedraw(bool lock);
    int GetLockCount() const noexcept { return m_lockCount; }
    CTaskPanelPaintManager* GetPaintManager() const noexcept { return m_paintManager.get(); }
    void ResetPaintManager(int style);
    int GetClientHeight() {
        EnsureLayout();
        return m_clientHeight;
    }
    // The height of the laid-out content itself, margins included, wherever the panel lies.
    int GetContentHeight() {
        EnsureLayout();
        return SubLong(m_clientHeight, m_contentTop);
    }
    int GetScrollOffset() const noexcept { return 0; }
    virtual void OnItemRemoved(CTaskPanelItem* item);
    // Marks where the owner would hear of a change; nothing listens, so it answers 0.
    virtual int NotifyOwner(int /*code*/, const void* /*parameter*/) { return 0; }

    // Settings.
    void SetExpandable(bool expandable) noexcept { m_expandable = expandable; }
    bool IsExpandable() const noexcept { return m_expandable; }
    void SetIconSize(CSize size);
    CSize GetItemIconSize() const noexcept { return m_itemIconSize; }
    void SetGroupIconSize(CSize size);
    CSize GetGroupIconSize() const noexcept { return m_groupIconSize; }
    void NavigateItems(bool tabItems) noexcept { m_tabItems = tabItems; }
    void SetSelectItemOnFocus(bool select) noexcept { m_selectOnFocus = select; }
    void SetSingleSelection(bool single);
    bool IsSingleSelection() const noexcept { return m_singleSelection; }
    void DrawFocusRect(bool accept) noexcept { m_acceptFocusRect = accept; }
    bool IsDrawFocusRect() const noexcept;
    void AllowDrag(int allow) noexcept { m_allowDrag = allow; }
    int GetAllowDrag() const noexcept { return m_allowDrag; }
    void AllowDrop(bool allow) noexcept { m_allowDrop = allow; }  // the panel's own flags are 1 or 0
    bool IsAllowDrop() const noexcept { return m_allowDrop; }
    void SetMultiColumn(bool multi);
    bool IsMultiColumn() const noexcept { return m_multiColumn; }
    void SetColumnWidth(int width);
    int GetColumnWidth() const noexcept { return m_columnWidth; }
    void SetMinimumGroupClientHeight(int height) {
        EnsureLayout();  // taken by the next pass, not by one that waits
        m_minGroupClientHeight = height;
    }
    int GetMinimumGroupClientHeight() const noexcept { return m_minGroupClientHeight; }
    void SetItemLayout(int layout);
    int GetItemLayout() const noexcept;
    void SetBehaviour(int behaviour);
    int GetBehaviour() const noexcept;
    bool IsExplorerBehaviour() const noexcept { return m_panelStyle == 0; }
    void SetAnimation(int mode);
    bool GetAnimation() const noexcept { return m_animation; }

    // Layout. Every change that may make the content shorter, or that a pass would show
    // otherwise than a later one, runs the pass that waits first (EnsureLayout, before the
    // change is made) and then its own at once (Reposition). A change that only adds
    // height (a group or an item appended, a group expanded) asks for a pass that waits
    // until something reads the layout (RepositionGrown): a run of them costs one pass,
    // and every read answers as if each change had laid the panel out. While the panel is
    // locked nothing is laid out; the unlock that ends the last lock lays out at once when
    // a change of the first kind came in between, and waits otherwise.
    void Reposition(bool recalcOnly);
    void RepositionGrown(const CTaskPanelGroup* group);
    // Runs the pass that waits, if any. Every read of the layout comes here first.
    void EnsureLayout();
    bool IsLayoutDue() const noexcept { return m_layoutDue; }
    CRect GetClientRect();
    CRect GetPanelRect() const noexcept { return m_panelRect; }
    void SetMargins(int left, int top, int right, int bottom, int middle);
    CRect GetMargins() const noexcept { return m_margins; }
    int GetGroupSpacing() const noexcept { return m_groupSpacing; }
    bool IsDirty();
    bool AnimateGroups(bool checkDirty);
    int GetAnimationStep() const noexcept { return m_animationStep; }

    // Input and focus.
    LRESULT DispatchMouseMessage(UINT message, WPARAM wParam, LPARAM lParam);
    void OnMouseMove(POINT point);
    void OnLButtonDown(POINT point);
    void OnLButtonUp(POINT point);
    void SetHotItem(CTaskPanelItem* item);
    // A null item clears the focus.
    void SetFocusedItem(CTaskPanelItem* item, int drawFocusRect);
    void EnsureVisible(CTaskPanelItem* item);
    virtual void OnClick(CTaskPanelItem* item);
    virtual void ExpandGroup(CTaskPanelGroup* group, bool expanded);
    bool IsGroupExpanded(const CTaskPanelGroup* group) const noexcept;
    CTaskPanelGroup* HitTestGroup(POINT point, bool* onCaption);
    CTaskPanelItem* HitTestItem(POINT point, bool clientAvail);
    CTaskPanelItem* GetNextItem(CTaskPanelItem* item, int direction, bool tab, bool skipRowItems);
    CTaskPanelGroup* GetNextVisibleGroup(int index, int direction) const noexcept;
    POINT GetMouseDownPoint() const noexcept { return m_mouseDown; }

    // Painting, at the panel's rectangle.
    void Draw(Canvas& canvas);

    // Takes an item that has left its list; it is freed when no engine call is running.
    // RoomToBury comes first, before the items leave, so that burying cannot fail.
    void RoomToBury(std::size_t count);
    void Bury(std::unique_ptr<CTaskPanelItem> item) noexcept;
    // Marks an engine call that may reach the application.
    struct Busy : DeferredFree<CTaskPanelItem>::Call {
        explicit Busy(CTaskPanel& panel) noexcept : Call(panel.m_buried) {}
    };

private:
    // The panel points only at linked items: this is where that rule is kept.
    static CTaskPanelItem* Linked(CTaskPanelItem* item) noexcept {
        return item != nullptr && item->IsLinked() ? item : nullptr;
    }
    // One pass and the owner's answer to it, again while the scroll bar's width or
    // position changed on the way (a few rounds settle it).
    void LayOut(bool recalcOnly);
    // True when nothing that a new group or item (in group) adds has a negative height.
    bool GrowthAddsHeight(const CTaskPanelGroup* group) const;
    void PlaceGroups(bool recalcOnly);
    void DrawGroup(Canvas& canvas, const CTaskPanelGroup& group);
    void DrawCaption(Canvas& canvas, const CTaskPanelGroup& group);
    void DrawClient(Canvas& canvas, const CTaskPanelGroup& group);
    void DrawItem(Canvas& canvas, const CTaskPanelGroup& group, const CTaskPanelGroupItem& item);

    GdiplusSession m_gdiplus;
    bool m_oleStarted = false;
    TaskPanelOwner* m_owner = nullptr;
    CRect m_panelRect;
    CTaskPanelGroups m_groups;
    std::unique_ptr<CTaskPanelPaintManager> m_paintManager;
    int m_lockCount = 0;
    bool m_layoutDue = false;
    bool m_changedInLock = false;
    bool m_inLayout = false;
    int m_clientHeight = 0;
    int m_contentTop = 0;
    CRect m_margins = kNotSetRect;
    int m_groupSpacing = kNotSet;
    CTaskPanelItem* m_hot = nullptr;
    CTaskPanelItem* m_focused = nullptr;
    CTaskPanelItem* m_pressed = nullptr;
    CTaskPanelItem* m_dragged = nullptr;
    CTaskPanelItem* m_dropTarget = nullptr;
    bool m_animation = true;
    int m_animationMode = 0;
    int m_animationStep = 0;
    bool m_expandable = true;
    bool m_acceptFocusRect = true;
    bool m_showFocusRect = false;
    CSize m_itemIconSize{16, 16};
    CSize m_groupIconSize{32, 32};
    bool m_selectOnFocus = false;
    POINT m_mouseDown{0, 0};
    int m_allowDrag = 0;
    bool m_allowDrop = true;
    int m_itemLayout = kLayoutNotSet;
    bool m_multiColumn = false;
    int m_columnWidth = 100;
    int m_behaviour = 0;
    int m_panelStyle = 0;
    CTaskPanelGroup* m_activeGroup = nullptr;
    TaskPanelScrollButtonState m_scrollDown{0};
    TaskPanelScrollButtonState m_scrollUp{1};
    bool m_singleSelection = false;
    int m_minGroupClientHeight = 0;
    bool m_tabItems = false;
    HWND m_window = nullptr;
    DeferredFree<CTaskPanelItem> m_buried;
};

}  // namespace quill::taskpanel
