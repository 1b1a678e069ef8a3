#pragma once
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "outbar/engine/outbar_ctrl.h"

namespace quill::outbar::testing {

struct Notification {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool operator==(const Notification& o) const {
        return message == o.message && wParam == o.wParam && lParam == o.lParam;
    }
};

// A control as the engine sees it: sizes, a record of what the engine asked for, and a
// hook that runs inside each notification as an application's handler would.
class FakeOwner : public OutBarOwner {
public:
    OutBarSkin skin;
    OutBarMetrics metrics{22, 20, 0, 2, 0, CSize(10, 10), true};
    bool visible = true;
    std::vector<Notification> notes;
    int wholeRedraws = 0;
    std::vector<CRect> rectRedraws;
    std::set<UINT> timers;
    std::vector<UINT> stopped;
    std::function<void(const Notification&)> onNotify;

    const OutBarSkin& Skin() const noexcept override { return skin; }
    OutBarMetrics Metrics() const override { return metrics; }
    bool IsVisible() const override { return visible; }
    void Redraw(const CRect* rect) override { rect ? rectRedraws.push_back(*rect) : void(++wholeRedraws); }
    void Notify(UINT message, WPARAM wParam, LPARAM lParam) override {
        notes.push_back({message, wParam, lParam});
        if (onNotify) {
            onNotify(notes.back());
        }
    }
    void StartTimer(UINT id, UINT) override { timers.insert(id); }
    void StopTimer(UINT id) override {
        timers.erase(id);
        stopped.push_back(id);
    }
};

// A real top-level window as the host window, and child windows that record WM_CLOSE and
// may run code in it.
class TestWindow {
public:
    TestWindow();
    ~TestWindow();
    HWND get() const noexcept { return m_hwnd; }
    HWND AddChild(std::function<void()> onClose = {});
    int Closes(HWND child) const;

private:
    HWND m_hwnd = nullptr;
};

// A bar in a window, its control rectangle away from the window's origin.
class BarTest : public ::testing::Test {
protected:
    static constexpr CRect kRect{100, 50, 300, 450};

    BarTest() {
        bar.SetHostWnd(window.get());
        bar.SetCtrlRect(kRect);
    }
    // A folder with rows named "0", "1", ...
    Handle AddFolderWithRows(int rows, const wchar_t* caption = L"F");
    // Sets the rectangle so that the open folder's item area is height pixels high.
    void SetItemAreaHeight(int height);
    // Paints a bar once on a memory context, as the host does before the user reaches it: the
    // arrow size that input and layout use comes from the last paint of rows.
    static void PaintOnce(COutBarCtrl& target);

    TestWindow window;
    FakeOwner owner;
    COutBarCtrl bar{owner};
};

}  // namespace quill::outbar::testing
