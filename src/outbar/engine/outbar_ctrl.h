#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "module/deferred_free.h"
#include "module/gfx/canvas.h"
#include "module/gfx/gdi.h"
#include "module/gfx/gdiplus_session.h"
#include "outbar/engine/back_bitmap.h"
#include "outbar/engine/bar_folder.h"
#include "outbar/engine/layout.h"
#include "outbar/engine/owner.h"

namespace quill::outbar {

enum OutBarHit : int {
    OUTBAR_HIT_NONE = -1,
    OUTBAR_HIT_FOLDER = 0,
    OUTBAR_HIT_ITEM = 1,
    OUTBAR_HIT_UPARROW = 2,
    OUTBAR_HIT_DOWNARROW = 3,
};

enum OutBarTimer : UINT {
    OUTBAR_TIMER_LEAVE = 1,
    OUTBAR_TIMER_SCROLLDOWN = 2,
    OUTBAR_TIMER_SCROLLUP = 4,
};

constexpr DWORD OUTBAR_STYLE_SMALLICON = 0x1;

// The outlook bar: folders with their rows, layout, input, timers and painting, in the
// host window's client coordinates.
//
// Re-entry: notifications and WM_CLOSE run the application's code synchronously, and it
// may change the bar in any way. Every folder or row that is removed is unlinked at once and
// freed when the outermost engine call returns, so that a caller further up never holds a
// freed object; a caller that goes on after a notification looks its objects up again.
class COutBarCtrl {
public:
    explicit COutBarCtrl(OutBarOwner& owner);
    virtual ~COutBarCtrl();
    COutBarCtrl(const COutBarCtrl&) = delete;
    COutBarCtrl& operator=(const COutBarCtrl&) = delete;

    void SetCtrlRect(const RECT& rect) noexcept { m_rcCtrl = rect; }
    const CRect& GetCtrlRect() const noexcept { return m_rcCtrl; }
    void SetHostWnd(HWND window) noexcept { m_hWnd = window; }
    HWND GetHostWnd() const noexcept { return m_hWnd; }

    // Folders.
    Handle AddFolder(std::wstring caption, long data);
    Handle AddFolderBar(std::wstring caption, HWND child, long data);
    bool RemoveFolder(Handle folder);
    bool RemoveAllFolders();
    int FindFolder(Handle folder) const noexcept;
    bool IsValidFolder(Handle folder) const noexcept { return FindFolder(folder) >= 0; }
    bool IsValidItem(Handle folder, Handle item) const noexcept;
    int GetFolderCount() const noexcept { return static_cast<int>(m_folders.size()); }
    Handle GetSelFolder() const noexcept;
    int GetSelFolderIndex() const noexcept { return m_nSelFolder; }
    void SetSelFolder(int index);
    void SetFolderText(int index, std::wstring caption);
    std::wstring GetFolderText(Handle folder) const;
    void SetFolderData(Handle folder, long data) noexcept;
    long GetFolderData(int index) const noexcept;
    void SetFolderChild(Handle folder, HWND child);
    HWND GetFolderChild(int index) const noexcept;

    // Rows.
    Handle AddItem(int folder, std::wstring text, std::wstring imagePath, int imageCount, bool horz, long data);
    bool RemoveItem(Handle folder, Handle item);
    bool RemoveAllItems(Handle folder);
    int GetItemCount(Handle folder) const noexcept;
    bool SetItemText(Handle folder, Handle item, std::wstring text);
    std::wstring GetItemText(Handle folder, Handle item) const;
    bool SetItemImage(Handle folder, Handle item, std::wstring path, int imageCount, bool horz);
    bool SetItemData(Handle folder, Handle item, long data) noexcept;
    long GetItemData(Handle folder, Handle item) const noexcept;
    void SetSelectedItem(Handle item) noexcept;
    Handle GetSelectedItem() const noexcept;

    bool IsSmallIconView() const noexcept { return (m_dwStyle & OUTBAR_STYLE_SMALLICON) != 0; }
    void SetSmallIconView(bool small);
    void SetItemIconOffset(int offset, bool redraw);
    int GetItemIconOffset() const noexcept { return m_nIconOffset; }
    void SetAnimationTickCount(int count) noexcept { m_nAnimationTickCount = count; }
    int GetAnimationTickCount() const noexcept { return m_nAnimationTickCount; }

    // Layout.
    Geometry GetGeometry() const;
    CRect GetInsideRect() const { return GetGeometry().Inside(); }
    CRect GetItemAreaRect() const { return GetGeometry().ItemArea(); }
    bool GetFolderRect(int index, CRect& out) const { return GetGeometry().Folder(index, out); }
    // The rows of the open folder; nothing for a folder that shows a child window.
    RowsLayout GetRowsLayout() const;
    // First and last row shown of the open folder (last < first when none is).
    std::pair<int, int> GetVisibleRange() const;
    OutBarHit HitTestEx(POINT point, int* index = nullptr) const;
    void OnSize();
    void Redraw();

    // Input and timers.
    void OnLButtonDown(UINT flags, POINT point);
    void OnLButtonUp(UINT flags, POINT point);
    void OnMouseMove(UINT flags, POINT point);
    void OnMouseLeave();
    void OnRButtonDown(UINT flags, POINT point);
    bool OnSetCursor();
    void OnTimer(UINT id);
    // Ends the timers that this bar started, while its control can still be reached.
    void OnDestroying();
    int GetHotFolder() const noexcept { return m_nHotFolder; }
    int GetHotItem() const noexcept { return m_nHotItem; }
    bool IsTimerRunning(UINT id) const noexcept { return (m_timers & (1u << id)) != 0; }

    // Painting: one painter for both paths.
    void Paint(Canvas& canvas);
    void DropBackCache() noexcept { m_hBackCache = BackBitmap(); }
    bool HasBackCache() const noexcept { return static_cast<bool>(m_hBackCache.bitmap); }

    CBarFolder* SelectedFolder() const noexcept;
    CBarFolder* FolderAt(int index) const noexcept;

private:
    // Marks an engine call in progress; what was removed meanwhile is freed when the
    // outermost one ends.
    struct Entry : DeferredFree<CBarFolder, CBarItem>::Call {
        explicit Entry(COutBarCtrl& bar) noexcept : Call(bar.m_retired) {}
    };

    // Re-entry.
    void Send(UINT message, WPARAM wParam, LPARAM lParam);
    void CloseWindow(HWND window);
    // Removed folders and rows wait until the outermost engine call returns. RoomToRetire
    // comes before anything leaves, so that retiring cannot fail half-way.
    void RoomToRetire(std::size_t folders, std::size_t items);
    void Retire(std::unique_ptr<CBarFolder> folder) noexcept;
    void Retire(std::vector<std::unique_ptr<CBarItem>> items) noexcept;

    void RefreshArrowSize();
    void AfterRemoval(CBarFolder* wasOpen);
    void PlaceChild(CBarFolder& folder, const CRect& rect, bool show);

    // Input helpers.
    void SetHotFolder(int index);
    void SetHotItem(int index, bool pressed);
    void SetArrowHot(CBarFolder& folder, bool up, bool hot);
    void RedrawArrow(bool up);
    bool ScrollDown(CBarFolder& folder);
    bool ScrollUp(CBarFolder& folder);
    void OnScrollTimer(bool up);
    void OnLeaveTimer();
    void EndPresses();
    void StartTimer(UINT id, UINT milliseconds);
    void StopTimer(UINT id);
    CPoint CursorInClient() const noexcept;

    // Painting helpers.
    void PaintBackground(Canvas& canvas, const CRect& inside);
    void PaintFolder(Canvas& canvas, int index, const CRect& rect);
    void PaintGlyph(Canvas& canvas, const frame::ImageProperty& glyph, const CRect& rect);
    void PaintItems(Canvas& canvas, CBarFolder& folder);
    void PaintItem(Canvas& canvas, const CBarItem& item, int index, const CRect& rect);
    void PaintArrow(Canvas& canvas, const CBarFolder& folder, bool up, const CRect& area);
    int ItemState(const CBarItem& item, int index) const noexcept;

    std::vector<std::unique_ptr<CBarFolder>> m_folders;
    int m_nAnimationTickCount = 10;
    DWORD m_dwStyle = OUTBAR_STYLE_SMALLICON;
    int m_nHotFolder = -1;
    int m_nHotItem = -1;
    bool m_bLastPressed = false;
    HCURSOR m_hHandCursor;
    CSize m_sizeArrow;
    BackBitmap m_hBackCache;
    int m_nSelFolder = 0;
    GdiplusSession m_gdiplus;
    HWND m_hWnd = nullptr;
    CRect m_rcCtrl;
    OutBarOwner* m_pOwner;
    int m_nIconOffset = 0;

    UINT m_timers = 0;  // bit per timer that this bar started and has not ended
    DeferredFree<CBarFolder, CBarItem> m_retired;
};

}  // namespace quill::outbar
