#pragma once
#include <windows.h>

#include <string>

#include "module/frame/host_glue.h"

namespace quill::frame {

// How a control finds and places its vertical scroll bar among the host's add-ins.
struct ScrollBarLink {
    enum class Find {
        FirstChild,          // the first child whose type name is "ScrollBar"
        FirstVerticalChild,  // the same, and not horizontal
        ByCaption,           // the add-in of that name anywhere on the host window
    };
    Find find = Find::FirstChild;
    std::wstring caption;         // for ByCaption
    bool useRealControl = false;  // take the child's real control as the bar
    TLXDockObjType side = TLXDock_Right;
    long width = 16;
    bool hide = false;           // the control shows it when its content needs it
    bool resizeControl = false;  // ResizeThis on the control after docking
};

// Finds the add-in, binds it to the control and docks it; null when there is none.
ComPtr<ITLXScrollBar> AttachScrollBar(ITLXControlBase* control, const HostGlue& glue, const ScrollBarLink& link);

// A bar's values, read the same way by every control; 0 without a bar.
int ScrollPos(ITLXScrollBar* bar);
int ScrollLimit(ITLXScrollBar* bar);
// Shown only when the bar answers exactly true.
bool IsScrollBarShown(ITLXScrollBar* bar);
// The range 0 to maximum and the page, without a redraw; nothing without a bar.
void SetScrollRange(ITLXScrollBar* bar, int maximum, int page);
// A bar that comes and goes with the content: shown with the range 0 to total when the page
// does not hold it all (one shown anew starts at the top), hidden at the top otherwise.
void ShowScrollRange(ITLXScrollBar* bar, int total, int page);

// Finds the column header of that name beside the control and binds it; null when there
// is none or it is not a header.
ComPtr<ITLXHeaderCtrl> AttachHeader(ITLXControlBase* control, const HostGlue& glue, const std::wstring& name);

}  // namespace quill::frame
