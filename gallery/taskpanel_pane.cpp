#include "panes.h"

// The pane comes with the control.
void AddTaskPanelPane(quill::host::HostWindow&, const RECT&) {}
