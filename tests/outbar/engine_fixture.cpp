/*
 * Supplies the windows and helpers that the engine tests share. Child windows of a registered
 * class receive WM_CLOSE in ChildProc, which finds their entry in the one process-wide map, counts
 * the close and runs the test's hook; Closes reads the count back. AddChild relies on the
 * TestWindow constructor having registered both window classes. The BarTest helpers fill, size and
 * paint the bar.
 */
#include "engine_fixture.h"

#include <map>
#include <string>

namespace quill::outbar::testing {
namespace {

struct ChildState {
    std::function<void()> onClose;
    int closes = 0;
};
std::map<HWND, ChildState>& Children() {
    static std::map<HWND, ChildState> children;
    return children;
}

LRESULT CALLBACK ChildProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_CLOSE) {
        auto found = Children().find(hwnd);
        if (found != Children().end()) {
            // Counted before the hook runs, so code in the hook already sees this close.
            ++found->second.closes;
            if (found->second.onClose) {
                found->second.onClose();
            }
        }
        return 0;  // the test keeps the window
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

const wchar_t* RegisterClasses() {
    static const bool registered = [] {
        WNDCLASSW host{};
        host.lpfnWndProc = ::DefWindowProcW;
        host.hInstance = ::GetModuleHandleW(nullptr);
        host.lpszClassName = L"OutBarTestHost";
        ::RegisterClassW(&host);
        WNDCLASSW child = host;
        child.lpfnWndProc = ChildProc;
        child.lpszClassName = L"OutBarTestChild";
        ::RegisterClassW(&child);
        return true;
    }();
    (void)registered;
    return L"OutBarTestHost";
}

}  // namespace

TestWindow::TestWindow() {
    m_hwnd = ::CreateWindowExW(0, RegisterClasses(), L"bar", WS_OVERLAPPEDWINDOW, 40, 30, 500, 600, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
}

TestWindow::~TestWindow() {
    // Entries go before DestroyWindow, while GetParent can still tell whose children they are; a
    // reused window handle then starts from a count of 0.
    for (auto it = Children().begin(); it != Children().end();) {
        if (::GetParent(it->first) == m_hwnd) {
            it = Children().erase(it);
        } else {
            ++it;
        }
    }
    ::DestroyWindow(m_hwnd);
}

HWND TestWindow::AddChild(std::function<void()> onClose) {
    const HWND child = ::CreateWindowExW(0, L"OutBarTestChild", L"", WS_CHILD, 0, 0, 10, 10, m_hwnd, nullptr,
                                         ::GetModuleHandleW(nullptr), nullptr);
    Children()[child].onClose = std::move(onClose);
    return child;
}

int TestWindow::Closes(HWND child) const {
    auto found = Children().find(child);
    return found == Children().end() ? 0 : found->second.closes;
}

Handle BarTest::AddFolderWithRows(int rows, const wchar_t* caption) {
    const Handle folder = bar.AddFolder(caption, 0);
    const int index = bar.FindFolder(folder);
    for (int i = 0; i < rows; ++i) {
        bar.AddItem(index, std::to_wstring(i), L"", 0, true, i);
    }
    return folder;
}

void BarTest::SetItemAreaHeight(int height) {
    const Geometry geo = bar.GetGeometry();
    // fixed is negative: the height lost to the header and margins. One folder in the 400-pixel
    // control leaves 375, so fixed is -25 and a height of 100 needs a rectangle of 125.
    const int fixed = geo.ItemArea().Height() - geo.rc.Height();
    bar.SetCtrlRect(CRect(kRect.left, kRect.top, kRect.right, kRect.top + height - fixed));
}

void BarTest::PaintOnce(COutBarCtrl& target) {
    const HDC screen = ::GetDC(nullptr);
    UniqueDC dc(::CreateCompatibleDC(screen));
    // Compatible with the screen, because a new memory context holds a one-by-one monochrome
    // bitmap.
    UniqueBitmap surface(::CreateCompatibleBitmap(screen, 600, 600));
    ::ReleaseDC(nullptr, screen);
    const SelectScope select(dc.get(), surface.get());
    DcCanvas canvas(dc.get());
    target.Paint(canvas);
}

}  // namespace quill::outbar::testing
