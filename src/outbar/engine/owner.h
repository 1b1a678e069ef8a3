#pragma once
#include <windows.h>

#include "module/gfx/geometry.h"
#include "outbar/engine/skin.h"

namespace quill::outbar {

// The sizes that the layout needs, as the control's getters answer them.
struct OutBarMetrics {
    int folderHeight = 0;
    int itemHeight = 0;
    int itemSpace = 0;
    int backBorder = 0;
    int arrowSpace = 0;
    CSize arrow;            // the Normal down arrow's image
    bool hasArrow = false;  // whether the skin has that image
};

// What the bar engine needs of its control: settings, redraws, notifications to the
// application and window timers. The engine never sees the control itself.
class OutBarOwner {
public:
    virtual const OutBarSkin& Skin() const noexcept = 0;
    virtual OutBarMetrics Metrics() const = 0;
    virtual bool IsVisible() const = 0;
    // A repaint of rect, or of the whole control for null.
    virtual void Redraw(const CRect* rect) = 0;
    // A notification, sent at once; the application may do anything while it runs.
    virtual void Notify(UINT message, WPARAM wParam, LPARAM lParam) = 0;
    virtual void StartTimer(UINT id, UINT milliseconds) = 0;
    virtual void StopTimer(UINT id) = 0;

protected:
    ~OutBarOwner() = default;
};

}  // namespace quill::outbar
