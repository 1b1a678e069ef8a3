#include "panes.h"

// The pane comes with the control.
void AddBookPane(quill::host::HostWindow&, const RECT&) {}
