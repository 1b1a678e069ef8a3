#pragma once
#include "host.h"

// Each pane places one control on the gallery's window and fills it through the control's
// public interface, as an application would.
void AddOutlookBarPane(quill::host::HostWindow& window, const RECT& area);
void AddTreePane(quill::host::HostWindow& window, const RECT& area);
void AddTaskPanelPane(quill::host::HostWindow& window, const RECT& area);
void AddBookPane(quill::host::HostWindow& window, const RECT& area);
