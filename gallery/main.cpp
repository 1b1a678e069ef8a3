// The gallery: the four controls on one window, filled through their public interfaces.
//   gallery [--png FILE] [--path dc|render]
// With --png it paints once and writes the picture instead of opening the window.
#include <windows.h>
#include <ole2.h>

#include <string>

#include "host.h"
#include "panes.h"
#include "status_line.h"

namespace {

struct Options {
    std::wstring png;
    // The render surface is the path on which all four controls draw (the book viewer
    // paints nothing on a device context).
    quill::host::PaintPath path = quill::host::PaintPath::RenderSurface;
};

Options Parse(int argc, wchar_t** argv) {
    Options options;
    for (int i = 1; i + 1 < argc; i += 2) {
        const std::wstring name = argv[i];
        const std::wstring value = argv[i + 1];
        if (name == L"--png") {
            options.png = value;
        } else if (name == L"--path") {
            options.path =
                value == L"dc" ? quill::host::PaintPath::DeviceContext : quill::host::PaintPath::RenderSurface;
        }
    }
    return options;
}

int Run(const Options& options) {
    quill::host::Host host;
    if (FAILED(host.Status())) {
        return 2;
    }
    auto window = host.NewWindow(1200, 720, L"QuillAll gallery", options.png.empty());
    window->SetPaintPath(options.path);

    // Each control in its own pane, away from the window's origin.
    AddOutlookBarPane(*window, {16, 16, 216, 660});
    AddTreePane(*window, {232, 16, 512, 660});
    AddTaskPanelPane(*window, {528, 16, 768, 660});
    AddBookPane(*window, {784, 16, 1184, 660});
    StatusLine status(*window, {16, 676, 1184, 704});

    if (!options.png.empty()) {
        window->Paint();
        return window->SavePng(options.png) ? 0 : 1;
    }
    MSG message;
    while (::IsWindow(window->Hwnd()) && ::GetMessageW(&message, nullptr, 0, 0) > 0) {
        ::TranslateMessage(&message);
        ::DispatchMessageW(&message);
        status.Update();
    }
    return 0;
}

}  // namespace

int wmain(int argc, wchar_t** argv) {
    if (FAILED(::OleInitialize(nullptr))) {
        return 2;
    }
    const int result = Run(Parse(argc, argv));
    ::OleUninitialize();
    return result;
}
