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

// Finds the column header of that name beside the control and binds it; null when there
// is none or it is not a header.
ComPtr<ITLXHeaderCtrl> AttachHeader(ITLXControlBase* control, const HostGlue& glue, const std::wstring& name);

}  // namespace quill::frame
