#include "panes.h"

// The pane comes with the control.
void AddTreePane(quill::host::HostWindow&, const RECT&) {}
