#pragma once
#include <wrl/client.h>

#include "QuillAll.h"
#include "host.h"

#include <string>

// A BSTR for the length of one call.
class Text {
public:
    explicit Text(const std::wstring& text) : m_text(::SysAllocStringLen(text.data(), UINT(text.size()))) {}
    ~Text() { ::SysFreeString(m_text); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    operator BSTR() const { return m_text; }  // NOLINT(google-explicit-constructor)

private:
    BSTR m_text;
};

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
