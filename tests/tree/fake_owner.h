/*
 * Stands in for the control that owns a tree, so the engine can run without a window or a host.
 * What the engine asks is answered from public fields that a test sets beforehand; what the engine
 * does is left in counters, lists and scroll fields that the test reads afterwards. Calls with no
 * bearing on these tests do nothing or answer false or null.
 */
#pragma once
#include <windows.h>

#include <functional>
#include <vector>

#include "tree/engine/simple_tree.h"

namespace quill::tree::testing {

// Notify fills this by position, so the field order must match its parameter order.
struct Notification {
    UINT code;
    hyper wParam;
    hyper lParam;
    unsigned channels;
};

// A control as the engine sees it: settings, a scroll bar and a record of what was told.
// The control sits at (100, 100) in the window, 200 by 200 pixels.
class FakeOwner final : public ITreeOwner {
public:
    FakeOwner();

    // Hands out a copy: a change a test makes to the field reaches the engine only at its next
    // call.
    TreeSettings Settings() const override { return settings; }
    bool AutoCheck() const override { return settings.autoCheck; }
    const TreeSkin& Skin() const override { return skin; }
    CRect ControlRect() const override { return rect; }
    bool IsControlVisible() const override { return true; }
    bool IsDesignStatus() const override { return false; }
    void RequestRedraw() override { ++redraws; }
    void ResizeSelf() override {}
    void* ControlInterface() override { return this; }
    hyper RealControl() const override { return 0x1234; }
    void Notify(UINT code, hyper wParam, hyper lParam, unsigned channels) override;
    // A running balance, not a count of calls: it is back at 0 once as many releases as holds have
    // come in.
    void KeepAlive(bool hold) noexcept override { holds += hold ? 1 : -1; }
    int ScrollPos() const override { return scrollPos; }
    // Clamped to 0..ScrollLimit, so the range has to be set first.
    void SetScrollPos(int pos, bool) override { scrollPos = std::clamp(pos, 0, ScrollLimit()); }
    // The last position that still fills a page: a maximum of 99 with a page of 20 gives 80. A
    // page larger than the range gives 0, never a negative limit.
    int ScrollLimit() const override { return std::max(0, scrollMax - scrollPage + 1); }
    bool TrackPos(int&) const override { return false; }
    // The position is not clamped again here; one beyond the new limit stays until the next
    // SetScrollPos.
    void SetScrollRange(int maximum, int page) override {
        scrollMax = maximum;
        scrollPage = page;
    }
    void ShowScrollBar(bool show, bool) override { scrollShown = show; }
    void EnableScrollBar(bool, bool) override {}
    void ShowDragCursor() override { ++dragCursors; }
    // Stores its own copy of the text, which must not be null.
    void ShowToolTip(const wchar_t* text) override { tooltips.emplace_back(text); }
    WrapperRef CreateItemWrapper(CTreeNode&) override { return {}; }
    WrapperRef CreateToolBarWrapper(CNodeToolBar&) override { return {}; }
    WrapperRef CreateToolWrapper(CTreeToolBase&) override { return {}; }
    ITLXControlBase* ItemModel() const override { return nullptr; }
    bool UseVirtualModel() const override { return false; }
    Microsoft::WRL::ComPtr<ITLXControlBase> CloneItemModel() override { return nullptr; }
    void PlaceModel(ITLXControlBase*, const CRect&) override {}
    bool IsDraggable() const override { return false; }
    void StartClickTimer(UINT) override {}
    void StopClickTimer() override {}
    HDC ParentLayerBack() override { return nullptr; }
    void UpdateLayerCache(const CRect&, HDC, const CRect&) override {}

    std::vector<UINT> Codes() const;
    std::vector<hyper> Nodes(UINT code) const;

    TreeSettings settings;
    TreeSkin skin;
    CRect rect{100, 100, 300, 300};
    int scrollPos = 0;
    int scrollMax = 0;
    int scrollPage = 0;
    bool scrollShown = false;
    int redraws = 0;
    int holds = 0;
    int dragCursors = 0;
    std::vector<Notification> notifications;
    std::vector<std::wstring> tooltips;
    // Runs inside every notification, as an application's handler would.
    std::function<void(const Notification&)> onNotify;
};

}  // namespace quill::tree::testing
