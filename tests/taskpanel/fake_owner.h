/*
 * Stands in for the panel's host in the engine tests: it answers the engine's questions from
 * public fields and records what the engine asks for. A test sets the fields, works on the panel
 * and then reads the counters and lists. Draw calls are noted but put nothing on the canvas. The
 * wrappers it creates share an anchor with the engine, so a test can see when an item has been
 * detached and, from the live count, when the last reference went.
 */
#pragma once
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "taskpanel/engine/owner.h"

namespace quill::taskpanel::testing {

// A wrapper that only keeps its anchor, counting the live ones.
class FakeWrapper final : public IDispatch {
public:
    explicit FakeWrapper(std::shared_ptr<ItemAnchor> anchor, WrapperKind kind) : anchor(std::move(anchor)), kind(kind) {
        ++live;
    }
    ~FakeWrapper() { --live; }
    STDMETHODIMP QueryInterface(REFIID iid, void** out) override {
        if (iid == IID_IUnknown || iid == IID_IDispatch) {
            *out = this;
            AddRef();
            return S_OK;
        }
        *out = nullptr;
        return E_NOINTERFACE;
    }
    // A plain counter without interlocking, so a wrapper has to stay on one thread.
    STDMETHODIMP_(ULONG) AddRef() override { return ++refs; }
    STDMETHODIMP_(ULONG) Release() override {
        // The count is copied first, because refs no longer exists once the object has deleted
        // itself.
        const ULONG left = --refs;
        if (left == 0) {
            delete this;
        }
        return left;
    }
    STDMETHODIMP GetTypeInfoCount(UINT*) override { return E_NOTIMPL; }
    STDMETHODIMP GetTypeInfo(UINT, LCID, ITypeInfo**) override { return E_NOTIMPL; }
    STDMETHODIMP GetIDsOfNames(REFIID, LPOLESTR*, UINT, LCID, DISPID*) override { return E_NOTIMPL; }
    STDMETHODIMP Invoke(DISPID, REFIID, LCID, WORD, DISPPARAMS*, VARIANT*, EXCEPINFO*, UINT*) override {
        return E_NOTIMPL;
    }

    // Inline, so all test files that include this header share one counter.
    static inline int live = 0;
    // Shared ownership keeps the anchor readable after its item is gone; only the item pointer
    // inside it is cleared.
    std::shared_ptr<ItemAnchor> anchor;
    WrapperKind kind;
    // Starts at 0, not 1: the ComPtr that CreateWrapper builds adds the first reference. Creating
    // one without such an owner would leak it.
    ULONG refs = 0;
};

struct SentMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
    bool fired;
    // Compares field by field, so a test can match a recorded message against an expected one,
    // including whether it was fired.
    bool operator==(const SentMessage&) const = default;
};

struct DrawCall {
    std::string what;
    CRect rect;
    int value;  // state or icon index
    std::wstring text;
};

// The settings of a skin, a recording of what the engine asks of its owner.
class FakeOwner : public TaskPanelOwner {
public:
    // 200 wide and away from the origin on both axes, so a coordinate that forgets the host's
    // position shows up in the expected rectangles.
    CRect hostRect{10, 100, 210, 400};
    CRect margins{0, 0, 0, 0};
    int groupSpace = 0;
    int captionHeight = 25;
    int itemSpace = 0;
    int itemHeight = 20;
    int scrollWidth = 0;
    int scrollPos = 0;
    CPoint captionIconOffset{0, 0};
    int ctrlId = 77;
    int redraws = 0;
    int resizes = 0;
    int layouts = 0;
    std::vector<SentMessage> messages;
    // The separate counters and lists cannot tell whether a redraw came before a message; this one
    // can.
    std::vector<std::string> calls;  // "redraw", "resize" and "message", in order
    std::vector<DrawCall> draws;
    // Lets a test act in the middle of the engine's call, for example to change the model while a
    // message is being sent.
    std::function<void(const SentMessage&)> onMessage;
    // What the expand icon callback does with the caption rectangle it gets.
    CRect expandIconRect{0, 0, 0, 0};

    CRect GetHostRect() override { return hostRect; }
    CRect GetPanelMargins() override { return margins; }
    int GetGroupSpace() override { return groupSpace; }
    int GetCaptionHeight() override { return captionHeight; }
    int GetItemSpace() override { return itemSpace; }
    int GetItemHeight() override { return itemHeight; }
    int GetScrollBarWidth() override { return scrollWidth; }
    int GetScrollBarPos() override { return scrollPos; }
    CPoint GetCaptionIconOffset() override { return captionIconOffset; }
    // No font is supplied, so the engine has to manage with its own choice.
    std::optional<LOGFONTW> GetItemFont() override { return std::nullopt; }
    void Redraw() override {
        ++redraws;
        calls.emplace_back("redraw");
    }
    void ResizeHost() override {
        ++resizes;
        calls.emplace_back("resize");
    }
    void SendHostMessage(UINT message, WPARAM w, LPARAM l, bool fire) override {
        calls.emplace_back("message");
        // Recorded before the hook runs, so the hook already finds its own message in the list.
        messages.push_back({message, w, l, fire});
        if (onMessage) {
            onMessage(messages.back());
        }
    }
    int GetCtrlID() override { return ctrlId; }
    bool OnLayoutChanged() override {
        // One call counts as one layout pass, which is how the tests tell a pass that ran from one
        // still waiting.
        ++layouts;
        return false;
    }

    void DrawBackground(Canvas&, const CRect& r, int s) override { draws.push_back({"background", r, s, {}}); }
    void DrawCaptionImage(Canvas&, const CRect& r, int s) override { draws.push_back({"captionImage", r, s, {}}); }
    void DrawCaptionText(Canvas&, const CRect& r, std::wstring_view t, int s) override {
        draws.push_back({"captionText", r, s, std::wstring(t)});
    }
    void DrawExpandIcon(Canvas&, CRect& r, int index) override {
        // The rectangle is copied into the record before the next line overwrites the caller's, so
        // the record shows what the engine passed in.
        draws.push_back({"expandIcon", r, index, {}});
        r = expandIconRect;
    }
    // No state is passed for a client area, so value is a fixed 0, as it is for item icons.
    void DrawGroupClient(Canvas&, const CRect& r) override { draws.push_back({"client", r, 0, {}}); }
    void DrawItemImage(Canvas&, const CRect& r, int s) override { draws.push_back({"itemImage", r, s, {}}); }
    void DrawItemText(Canvas&, const CRect& r, std::wstring_view t, int s) override {
        draws.push_back({"itemText", r, s, std::wstring(t)});
    }
    void DrawItemIcon(Canvas&, CRect& r, HBITMAP) override { draws.push_back({"itemIcon", r, 0, {}}); }

    Microsoft::WRL::ComPtr<IDispatch> CreateWrapper(WrapperKind kind,
                                                    const std::shared_ptr<ItemAnchor>& anchor) override {
        // Makes a new object on every call and remembers none, so keeping a wrapper for reuse is
        // up to the engine.
        return Microsoft::WRL::ComPtr<IDispatch>(new FakeWrapper(anchor, kind));
    }
};

}  // namespace quill::taskpanel::testing
