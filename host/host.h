#pragma once
// The stand-in host engine for the tests, the benchmarks and the gallery: one Host per process
// (it registers the host's classes with COM and owns the resource manager), and HostWindow
// objects on which controls are placed, driven by real window messages and painted through
// either painting path.
#include <windows.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include <wrl/client.h>

#include "QuillAll.h"
#include "core/faults.h"
#include "core/hook_call.h"
#include "host_extra.h"

namespace quill::host {

using Microsoft::WRL::ComPtr;
class HostWindow;
class RealControl;
class Resources;
class WindowObject;
class ObjectDraw;
class ClassRegistrations;

enum class PaintPath { DeviceContext, RenderSurface };

// A message that a control sent or posted to the host window (numbers from WM_USER on).
struct WindowMessage {
    UINT message;
    WPARAM wParam;
    LPARAM lParam;
};

// A control's FireNotify or CallEvent, as recorded.
struct HostNotification {
    UINT code;
    hyper wParam;
    hyper lParam;
};

struct PlaceOptions {
    std::wstring name;                              // empty: the control keeps its own
    bool importSkin = true;                         // send TLXSM_IMPORTCONFIG
    const std::wstring* savedProperties = nullptr;  // SaveProperties text to load before INITOBJECT
    bool scrollBar = false;                         // give it a vertical scroll bar child before TLXSM_INITOBJECT
    HostFaults faults;                              // services withheld from it from the start
};

// The classes of the host's own add-ins (not the module's), for Place.
extern const CLSID kScrollBarClass;
extern const CLSID kHeaderClass;
extern const CLSID kFormClass;

// A control on a host window: its main interface and its host side. Copies share the control.
class Placed {
public:
    Placed() = default;
    explicit operator bool() const { return m_control != nullptr; }
    ITLXControlBase* Control() const { return m_control.Get(); }
    template <class I>
    ComPtr<I> As() const {
        ComPtr<I> result;
        if (m_control) {
            m_control.As(&result);
        }
        return result;
    }
    // The host's real control (its ISkinObjResBase).
    ISkinObjResBase* Real() const;
    RECT Rect() const;
    // The CallEvent calls that the control made.
    std::vector<HostNotification> Events() const;

private:
    friend class HostWindow;
    friend class Host;
    ComPtr<ITLXControlBase> m_control;
    RealControl* m_node = nullptr;  // lives as long as m_control
};

// Every HostWindow must be destroyed before the Host that made it.
class Host {
public:
    Host();
    Host(const Host&) = delete;
    Host& operator=(const Host&) = delete;
    ~Host();
    // S_OK when GDI+ runs and every class is registered.
    HRESULT Status() const { return m_status; }
    void SetDesignMode(bool design);
    bool DesignMode() const;
    // Keep a counted reference to every pointer a control hands the host (its main interface,
    // its subscriptions, its keyboard hook) until the control takes it back or is destroyed,
    // as an engine may. Off by default; set it before controls are made.
    void SetKeepsReferences(bool keeps);
    // What the controls asked of the host window objects and the resource manager, in order.
    std::vector<HookCall>& HookCalls() const;
    // A folder of skin files to read when a module has no UIFILES resource of that number.
    void SetSkinFolder(long resourceId, std::wstring folder);
    ITLXRes* Resources() const;
    // The pictures alive in the host's skin objects and their keyed copies, which the host makes
    // on first use and keeps; each holds a memory context and a bitmap.
    static long PictureCount();
    // The fonts alive in the host's skin objects: a skin read with new ids adds to them.
    static long FontCount();
    std::unique_ptr<HostWindow> NewWindow(int width, int height, const std::wstring& title = L"Host",
                                          bool visible = false);

private:
    HRESULT Clone(RealControl& source, RealControl* parent, ComPtr<ITLXControlBase>& clone);

    HRESULT m_status = E_FAIL;
    ULONG_PTR m_gdiplus = 0;
    ComPtr<quill::host::Resources> m_resources;
    std::unique_ptr<ClassRegistrations> m_classes;
    std::vector<HostWindow*> m_windows;
    friend class HostWindow;
};

class HostWindow {
public:
    HostWindow(const HostWindow&) = delete;
    HostWindow& operator=(const HostWindow&) = delete;
    ~HostWindow();

    HWND Hwnd() const { return m_hwnd; }
    void SetPaintPath(PaintPath path) { m_path = path; }
    PaintPath GetPaintPath() const { return m_path; }

    // Creates a control by class and runs its creation messages; empty on failure (Status()).
    Placed Place(const CLSID& id, const RECT& rect, const PlaceOptions& options = {}, const Placed* parent = nullptr);
    // The same for a control object that the caller made.
    Placed Adopt(const ComPtr<ITLXControlBase>& control, const RECT& rect, const PlaceOptions& options = {},
                 const Placed* parent = nullptr);
    Placed AddScrollBar(const Placed& parent, bool horizontal = false);
    Placed AddHeader(const std::wstring& name, const RECT& rect, const Placed* parent = nullptr);
    Placed AddForm(const std::wstring& name, const RECT& rect, const Placed* parent = nullptr);
    HRESULT Status() const { return m_status; }
    void Move(const Placed& placed, const RECT& rect);
    // Withholds services from a placed control (and its scroll bar's own methods) from now on.
    void SetFaults(const Placed& placed, const HostFaults& faults);
    // TLXSM_DESTROYING to the control and its children, then it leaves the window.
    void Remove(Placed& placed);

    // Paints the whole client area now through the current path and shows it.
    void Paint();
    // The last painted picture: a pixel, a copy as a bitmap, a PNG file.
    COLORREF Pixel(int x, int y) const;
    HBITMAP Capture() const;  // the caller deletes the bitmap
    bool SavePng(const std::wstring& path) const;

    // Subscriptions and keyboard hooks that controls still held after their TLXSM_DESTROYING,
    // which the host then dropped itself.
    int LeftBehind() const { return m_leftBehind; }

    const std::vector<WindowMessage>& SentMessages() const { return m_messages; }
    void ClearMessages() { m_messages.clear(); }
    // Called for each such message as it arrives, after it is recorded, as an application's
    // handler would be: it may do anything, also remove the control that sent it.
    void SetMessageHandler(std::function<void(const WindowMessage&)> handler) { m_handler = std::move(handler); }
    std::vector<HostNotification> Notifications() const;

    // Properties: the saved form (an XML element), loading it into a control (then
    // TLXSM_ACCESSCONFIGED read), and one value by its saved key.
    std::wstring SaveProperties(const Placed& placed) const;
    HRESULT LoadProperties(const Placed& placed, const std::wstring& text);
    bool SetProperty(const Placed& placed, const std::wstring& key, const std::wstring& value);
    // SetProperty, then TLXSM_PROPCHANGEDNOTIFY with the property object, as the designer does
    // after an edit.
    bool ChangeProperty(const Placed& placed, const std::wstring& key, const std::wstring& value);
    // Gives a control the shared objects and values of a skin kept in plain files.
    HRESULT ApplySkin(const Placed& placed, const std::wstring& folder);
    std::wstring Property(const Placed& placed, const std::wstring& key) const;

    // Input through real window messages, in client coordinates; each pumps the queue after.
    void MouseDown(int x, int y, WPARAM keys = MK_LBUTTON);
    void MouseUp(int x, int y, WPARAM keys = 0);
    void MouseMove(int x, int y, WPARAM keys = 0);
    void Click(int x, int y);
    void DoubleClick(int x, int y);
    void Wheel(int x, int y, int delta);
    void Key(UINT virtualKey);
    void Char(wchar_t character);
    void Resize(int width, int height);
    // Runs the message loop until the queue is empty; RunFor also waits for timers.
    void Pump();
    void RunFor(DWORD milliseconds);

    // The control that has the focus, and the one under the mouse.
    ITLXControlBase* Focused() const;

private:
    friend class Host;
    HostWindow(Host& host, int width, int height, const std::wstring& title, bool visible);
    static LRESULT CALLBACK Procedure(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam);
    LRESULT Handle(UINT message, WPARAM wParam, LPARAM lParam);
    bool Subscribed(UINT message, WPARAM wParam, LPARAM lParam, LRESULT& result);
    void OnMouse(UINT message, WPARAM wParam, LPARAM lParam);
    void OnKeyboard(UINT message, WPARAM wParam, LPARAM lParam);
    void OnSize();
    void Broadcast(TLXMsgID message, hyper lParam1);
    void PaintInto(HDC dc);
    void EnsureBuffer();
    std::vector<RealControl*> ZOrder() const;
    RealControl* HitTest(POINT point) const;
    bool Notify(RealControl* node, TLXMsgID message, hyper p1 = 0, hyper p2 = 0, hyper p3 = 0);
    void SetFocusTo(RealControl* node);
    void Destroying(RealControl* node);
    HRESULT Life(RealControl& node, const PlaceOptions& options, bool newObject);
    Placed Finish(const ComPtr<ITLXControlBase>& control, const RECT& rect, const PlaceOptions& options,
                  RealControl* parent, bool newObject);
    RealControl* ParentNode(const Placed* parent) const;
    void Forget(RealControl* node);

    Host& m_host;
    HWND m_hwnd = nullptr;
    PaintPath m_path = PaintPath::DeviceContext;
    HRESULT m_status = S_OK;
    ComPtr<RealControl> m_root;
    ComPtr<WindowObject> m_object;
    ComPtr<ObjectDraw> m_draw;
    HDC m_buffer = nullptr;  // the back buffer: a memory context over m_bits
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_oldBitmap = nullptr;
    void* m_bits = nullptr;
    int m_width = 0, m_height = 0;
    RealControl* m_pressed = nullptr;
    RealControl* m_hover = nullptr;
    RealControl* m_focus = nullptr;
    int m_leftBehind = 0;
    std::vector<WindowMessage> m_messages;
    std::function<void(const WindowMessage&)> m_handler;
};

}  // namespace quill::host
