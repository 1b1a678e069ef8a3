#pragma once
#include <windows.h>
#include <oaidl.h>
#include <wrl/client.h>

#include <memory>
#include <optional>
#include <string_view>

#include "module/gfx/canvas.h"
#include "module/gfx/geometry.h"

namespace quill::taskpanel {

class CTaskPanelItem;

// What a COM wrapper holds of its engine object. The engine clears the pointer when the
// object leaves the panel, so that every wrapper of it, also one that an application still
// holds, finds itself detached instead of reaching freed memory.
struct ItemAnchor {
    CTaskPanelItem* item = nullptr;
};

enum class WrapperKind { Item, Group, GroupItem };

// The engine's one way to its control: skin values, host services, drawing through the
// skin and the making of COM wrappers. The control implements it; tests give a fake.
class TaskPanelOwner {
public:
    virtual ~TaskPanelOwner() = default;

    // Settings, read at every layout pass and paint.
    virtual CRect GetHostRect() = 0;  // the panel's rectangle in host window coordinates
    virtual CRect GetPanelMargins() = 0;
    virtual int GetGroupSpace() = 0;
    virtual int GetCaptionHeight() = 0;
    virtual int GetItemSpace() = 0;
    virtual int GetItemHeight() = 0;
    virtual int GetScrollBarWidth() = 0;
    virtual int GetScrollBarPos() = 0;
    virtual CPoint GetCaptionIconOffset() = 0;
    // The font of the item text, for measuring wrapped captions; none means the system's.
    virtual std::optional<LOGFONTW> GetItemFont() = 0;

    // Host services.
    virtual void Redraw() = 0;
    virtual void ResizeHost() = 0;  // the host lays the control out again
    // Sends a window message to the host window; alsoFire hands it to the host's own event
    // mechanism after the message.
    virtual void SendHostMessage(UINT message, WPARAM wParam, LPARAM lParam, bool alsoFire) = 0;
    virtual int GetCtrlID() = 0;
    // Runs at the end of every layout pass. True when the scroll bar's width or position
    // changed on the way, so that the groups must be placed again.
    virtual bool OnLayoutChanged() { return false; }

    // Skin drawing.
    virtual void DrawBackground(Canvas& canvas, const CRect& rect, int state) = 0;
    virtual void DrawCaptionImage(Canvas& canvas, const CRect& rect, int state) = 0;
    virtual void DrawCaptionText(Canvas& canvas, const CRect& rect, std::wstring_view text, int state) = 0;
    virtual void DrawExpandIcon(Canvas& canvas, CRect& rect, int index) = 0;
    virtual void DrawGroupClient(Canvas& canvas, const CRect& rect) = 0;
    virtual void DrawItemImage(Canvas& canvas, const CRect& rect, int state) = 0;
    virtual void DrawItemText(Canvas& canvas, const CRect& rect, std::wstring_view text, int state) = 0;
    virtual void DrawItemIcon(Canvas& canvas, CRect& rect, HBITMAP icon) = 0;

    // A new COM wrapper attached to anchor's object, with one reference; null when none can
    // be made, std::bad_alloc when memory runs out.
    virtual Microsoft::WRL::ComPtr<IDispatch> CreateWrapper(WrapperKind kind,
                                                            const std::shared_ptr<ItemAnchor>& anchor) = 0;
};

}  // namespace quill::taskpanel
