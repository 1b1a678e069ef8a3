#include "panes.h"

// The pane comes with the control.
void AddOutlookBarPane(quill::host::HostWindow&, const RECT&) {}
