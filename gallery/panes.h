#pragma once
#include <wrl/client.h>

#include "QuillAll.h"
#include "host.h"

#include <string>

// A file that ships beside the gallery program (icons, skins).
inline std::wstring GalleryFile(const std::wstring& relative) {
    wchar_t path[MAX_PATH];
    const std::wstring program(path, ::GetModuleFileNameW(nullptr, path, MAX_PATH));
    return program.substr(0, program.find_last_of(L'\\') + 1) + relative;
}

// Each pane places one control on the gallery's window and fills it through the control's
// public interface, as an application would.
void AddOutlookBarPane(quill::host::HostWindow& window, const RECT& area);
void AddTreePane(quill::host::HostWindow& window, const RECT& area);
void AddTaskPanelPane(quill::host::HostWindow& window, const RECT& area);
void AddBookPane(quill::host::HostWindow& window, const RECT& area);
