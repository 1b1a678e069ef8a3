#pragma once
#include <windows.h>
#include <wrl/client.h>

#include <cstdint>
#include <utility>

#include "QuillAll.h"
#include "module/frame/property.h"
#include "module/gfx/geometry.h"

namespace quill::tree {

class CTreeNode;
class CNodeToolBar;
class CTreeToolBase;

// The handle value that names the invisible root where an operation says so.
inline constexpr hyper kRootHandle = -65536;

// Row states; also the index of every per-state skin table.
enum NodeState : std::uint8_t { kNormal = 0, kHot = 1, kSelected = 2, kDisabled = 3 };
inline constexpr int kStateCount = 4;

// The channels a notification travels on, always in this order.
enum Channel : unsigned { kWindowChannel = 1, kHostObjectChannel = 2, kEventChannel = 4 };
inline constexpr unsigned kAllChannels = kWindowChannel | kHostObjectChannel | kEventChannel;

// The settings the engine reads from its control, once per operation.
struct TreeSettings {
    bool hasButtons = true;
    bool rootHasButton = false;
    bool hasLines = false;
    bool linesOnRoot = true;
    bool hasCheckStyle = false;
    bool autoCheck = false;
    bool multiSelect = false;
    bool dragSupport = true;
    bool showIcon = false;
    bool showCenter = false;
    bool alignToRight = false;
    bool selChange = true;
    bool showState = false;
    bool hasToolBar = false;
    bool backIndentation = true;
    bool drawBackColor = true;
    bool drawItemColor = false;
    bool leftScroll = false;
    COLORREF lineColor = 0;
    int lineSize = 1;
    int lineStyle = 0;  // 0 solid, 1 dash, 2 dot, 3 dash-dot, 4 dash-dot-dot
    CSize iconOffset{2, 1};
    CSize stateOffset{0, 0};
    int toolBarOffset = 0;
    int minSpaceWithText = 10;
    int scrollSize = 16;
    CSize checkSize;  // of the first check image; empty without one
};

// The skin objects rows are painted with: the control's designer property handles. A
// handle that holds no object draws nothing.
struct TreeSkin {
    const frame::FillProperty* backColor = nullptr;
    const frame::ImageProperty* backImage = nullptr;
    const frame::FillProperty* itemColor[kStateCount] = {};
    const frame::ImageProperty* itemImage[kStateCount] = {};
    const frame::TextProperty* itemText[kStateCount] = {};
    const frame::ImageProperty* button[8] = {};  // state + 4 for an expanded node
    const frame::ImageProperty* check[12] = {};  // state + 4 x (unchecked, checked, partly)
    const frame::ImageProperty* stateImage[kStateCount] = {};
};

// The engine side of a COM wrapper: the engine detaches it when its object goes, so that a
// wrapper an application still holds never reaches a freed object.
class EngineLink {
public:
    virtual void Detach() noexcept = 0;

protected:
    ~EngineLink() = default;
};

// One owned reference to a wrapper, detached when the reference goes.
class WrapperRef {
public:
    WrapperRef() noexcept = default;
    WrapperRef(Microsoft::WRL::ComPtr<IDispatch> object, EngineLink* link) noexcept
        : m_object(std::move(object)), m_link(link) {}
    WrapperRef(WrapperRef&& other) noexcept
        : m_object(std::move(other.m_object)), m_link(std::exchange(other.m_link, nullptr)) {}
    WrapperRef& operator=(WrapperRef&& other) noexcept {
        Reset();
        m_object = std::move(other.m_object);
        m_link = std::exchange(other.m_link, nullptr);
        return *this;
    }
    ~WrapperRef() { Reset(); }

    IDispatch* Get() const noexcept { return m_object.Get(); }
    explicit operator bool() const noexcept { return m_object != nullptr; }
    void Reset() noexcept {
        if (m_link != nullptr) {
            std::exchange(m_link, nullptr)->Detach();
        }
        m_object.Reset();
    }

private:
    Microsoft::WRL::ComPtr<IDispatch> m_object;
    EngineLink* m_link = nullptr;
};

// Everything the engine needs from the control that embeds it.
class ITreeOwner {
public:
    virtual TreeSettings Settings() const = 0;
    // The one setting that every check reads, without the others.
    virtual bool AutoCheck() const = 0;
    virtual const TreeSkin& Skin() const = 0;

    // The control's rectangle in the host window's client coordinates.
    virtual CRect ControlRect() const = 0;
    virtual bool IsControlVisible() const = 0;
    virtual bool IsDesignStatus() const = 0;
    virtual void RequestRedraw() = 0;
    virtual void ResizeSelf() = 0;

    // The control's main interface, handed to the compare callbacks of the sorts.
    virtual void* ControlInterface() = 0;
    // The real control, as the lParam of most notifications.
    virtual hyper RealControl() const = 0;
    virtual void Notify(UINT code, hyper wParam, hyper lParam, unsigned channels) = 0;
    // Holds the control (and with it the engine) alive across a call that runs
    // application code.
    virtual void KeepAlive(bool hold) noexcept = 0;

    // The attached scroll bar; every call does nothing (or answers 0) without one.
    virtual int ScrollPos() const = 0;
    virtual void SetScrollPos(int pos, bool redraw) = 0;
    virtual int ScrollLimit() const = 0;
    virtual bool TrackPos(int& pos) const = 0;
    virtual void SetScrollRange(int maximum, int page) = 0;
    virtual void ShowScrollBar(bool show, bool redraw) = 0;
    virtual void EnableScrollBar(bool enable, bool redraw) = 0;

    virtual void ShowDragCursor() = 0;
    // TLXTREE_SHOWTOOLTIP with the text, to the host window only.
    virtual void ShowToolTip(const wchar_t* text) = 0;

    virtual WrapperRef CreateItemWrapper(CTreeNode& node) = 0;
    virtual WrapperRef CreateToolBarWrapper(CNodeToolBar& bar) = 0;
    virtual WrapperRef CreateToolWrapper(CTreeToolBase& tool) = 0;

    // Item models: the chosen form (null for none), hidden clones of it for the rows, and
    // their placement in the control's local coordinates.
    virtual ITLXControlBase* ItemModel() const = 0;
    virtual bool UseVirtualModel() const = 0;
    virtual Microsoft::WRL::ComPtr<ITLXControlBase> CloneItemModel() = 0;
    virtual void PlaceModel(ITLXControlBase* clone, const CRect& local) = 0;
    virtual bool IsDraggable() const = 0;
    // The click timer of the item models, on the host window.
    virtual void StartClickTimer(UINT milliseconds) = 0;
    virtual void StopClickTimer() = 0;

    // The background layer behind the control and the host's layer cache, for a row
    // repainted outside the host's paint.
    virtual HDC ParentLayerBack() = 0;
    virtual void UpdateLayerCache(const CRect& dest, HDC source, const CRect& sourceRect) = 0;

protected:
    ~ITreeOwner() = default;
};

}  // namespace quill::tree
