/*
 * Takes controls through their life on a real window: creation, properties, skin, moves and
 * removal. Place, Adopt and the Add methods lead to Finish, which finds the control's RealControl
 * in the host's resource manager, joins it to a parent node and has Life send the creation
 * messages in a fixed order. Removal runs the other way: Destroying tells the children and then
 * the control, Forget drops what is still held, and only then does the parent let the control go.
 * A Placed carries the control and its node together, and an empty one is ignored, refused or
 * taken as the root.
 */
#include <algorithm>

#include "addins/header_ctrl.h"
#include "addins/scroll_bar.h"
#include "core/real_control.h"
#include "core/resources.h"
#include "core/window_object.h"
#include "host.h"
#include "skin/surface.h"

namespace quill::host {

namespace {
constexpr wchar_t kWindowClass[] = L"QuillStandInHost";

// The class starts with a plain default procedure. The constructor swaps in Procedure once the
// window's user data points to its HostWindow, so messages sent during CreateWindowExW never reach
// Procedure without an object behind them.
void RegisterWindowClass() {
    WNDCLASSEXW wc = {};
    wc.cbSize = sizeof(wc);
    // Without this style Windows sends a second button-down in place of a double-click message.
    wc.style = CS_DBLCLKS;
    wc.lpfnWndProc = [](HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) -> LRESULT {
        return ::DefWindowProcW(hwnd, message, wParam, lParam);
    };
    wc.hInstance = ::GetModuleHandleW(nullptr);
    wc.hCursor = ::LoadCursorW(nullptr, MAKEINTRESOURCEW(32512));
    wc.lpszClassName = kWindowClass;
    ::RegisterClassExW(&wc);  // a second registration fails harmlessly
}
}  // namespace

HostWindow::HostWindow(Host& host, int width, int height, const std::wstring& title, bool visible)
    : m_host(host), m_root(Make<RealControl>(host.m_resources)), m_draw(Make<ObjectDraw>()) {
    RegisterWindowClass();
    // The size asked for is the client area, so the frame is added around it. With borders of 8
    // pixels, a width of 300 becomes left -8 and right 308, which makes a window 316 wide.
    RECT frame{0, 0, width, height};
    ::AdjustWindowRectEx(&frame, WS_OVERLAPPEDWINDOW, FALSE, 0);
    m_hwnd = ::CreateWindowExW(0, kWindowClass, title.c_str(), WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN, 0, 0,
                               frame.right - frame.left, frame.bottom - frame.top, nullptr, nullptr,
                               ::GetModuleHandleW(nullptr), nullptr);
    if (m_hwnd == nullptr) {
        return;
    }
    ::SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, reinterpret_cast<LONG_PTR>(this));
    ::SetWindowLongPtrW(m_hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&HostWindow::Procedure));
    m_root->SetNameText(title);
    m_object = Make<WindowObject>(m_hwnd, m_root, *host.m_resources.Get());
    m_root->SetWindow(m_object.Get());
    // Windows may grant another size than the one asked for, such as its smallest or largest
    // window size, so the root takes the client area as it really is.
    RECT client{};
    ::GetClientRect(m_hwnd, &client);
    m_root->Place(client);
    EnsureBuffer();
    // A bare pointer, which the destructor takes out again.
    host.m_windows.push_back(this);
    // Showing without activation leaves the focus with the window that has it.
    if (visible) {
        ::ShowWindow(m_hwnd, SW_SHOWNOACTIVATE);
    }
}

HostWindow::~HostWindow() {
    // Controls go first, while the window and its objects still exist for their handlers. The
    // child list is asked for again each round because Remove changes it.
    while (!m_root->Children().empty()) {
        Placed placed;
        placed.m_control = m_root->Children().back();
        placed.m_node = m_host.m_resources->Find(placed.m_control.Get());
        Remove(placed);
    }
    std::erase(m_host.m_windows, this);
    // The user data is cleared first because DestroyWindow sends its last messages before it
    // returns, and they must not find an object that is being taken down.
    if (m_hwnd != nullptr) {
        ::SetWindowLongPtrW(m_hwnd, GWLP_USERDATA, 0);
        ::DestroyWindow(m_hwnd);
    }
    m_object->Detach();
    m_object->SetPicture(nullptr);
    m_root->SetWindow(nullptr);
    // GDI doesn't delete a bitmap that is selected into a context, so the old one goes back in
    // before the context and the bitmap are deleted.
    if (m_buffer != nullptr) {
        ::SelectObject(m_buffer, m_oldBitmap);
        ::DeleteDC(m_buffer);
        ::DeleteObject(m_bitmap);
    }
}

// No parent, or an empty Placed, means the root, so such a control becomes a top-level one.
RealControl* HostWindow::ParentNode(const Placed* parent) const {
    return parent && parent->m_node ? parent->m_node : m_root.Get();
}

Placed HostWindow::Place(const CLSID& id, const RECT& rect, const PlaceOptions& options, const Placed* parent) {
    ComPtr<ITLXControlBase> control;
    m_status = ::CoCreateInstance(id, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&control));
    if (FAILED(m_status)) {
        return {};
    }
    Placed placed = Finish(control, rect, options, ParentNode(parent), true);
    if (placed) {
        // The class is recorded only after the creation messages, so during them the node doesn't
        // carry it yet.
        placed.m_node->SetClass(id);
    }
    return placed;
}

Placed HostWindow::Adopt(const ComPtr<ITLXControlBase>& control, const RECT& rect, const PlaceOptions& options,
                         const Placed* parent) {
    return Finish(control, rect, options, ParentNode(parent), true);
}

// The control joins its parent, then receives its creation messages in the host's order.
Placed HostWindow::Finish(const ComPtr<ITLXControlBase>& control, const RECT& rect, const PlaceOptions& options,
                          RealControl* parent, bool newObject) {
    RealControl* node = m_host.m_resources->Find(control.Get());
    if (node == nullptr) {
        m_status = E_NOINTERFACE;  // the control made no real control of this host
        return {};
    }
    // Rectangle, faults and name are set before any message goes out, so the control's first
    // handler already meets them.
    node->Place(rect);
    node->SetFaults(options.faults);
    if (!options.name.empty()) {
        node->SetNameText(options.name);
    }
    // Joining comes before Life, which reads the node's parent to tell the control where it
    // belongs.
    parent->AddChild(control, false);
    Placed placed;
    placed.m_control = control;
    placed.m_node = node;
    // Only unreadable saved properties make this fail. The control is then still placed and
    // returned, so a caller that loads saved text must look at Status() as well as at the Placed.
    m_status = Life(*node, options, newObject);
    parent->LayoutDocked();
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
    return placed;
}

// Later steps build on earlier ones: saved properties are loaded over what the skin import set,
// and TLXSM_INITOBJECT finds the properties, the skin and the scroll bar in place. A failed load
// doesn't stop the remaining messages.
HRESULT HostWindow::Life(RealControl& node, const PlaceOptions& options, bool newObject) {
    // The properties exist before the control is told it is made: some read them there.
    node.Main()->CreateProps();
    Notify(&node, TLXSM_FINALCREATE, newObject ? VARIANT_TRUE : VARIANT_FALSE);
    if (options.importSkin) {
        ITLXControlBase* imported = nullptr;
        // The parent travels as a bare number that carries no type, so both branches convert to
        // ISkinObjResBase first; another base of the same object could have another address. A
        // parent without a main interface, such as the root, is passed as its own RealControl.
        RealControl* parent = node.Parent() ? node.Parent() : m_root.Get();
        const hyper parentHandle = reinterpret_cast<hyper>(
            parent->Main() ? static_cast<ISkinObjResBase*>(parent->Main()) : static_cast<ISkinObjResBase*>(parent));
        // Held here because the number in the message keeps no reference of its own.
        const ComPtr<ITLXRes> resources = node.ResourcesView();
        // The resource manager knows the importing node only for the length of this message.
        m_host.m_resources->SetImporting(&node);
        Notify(&node, TLXSM_IMPORTCONFIG, reinterpret_cast<hyper>(resources.Get()), parentHandle,
               reinterpret_cast<hyper>(&imported));
        m_host.m_resources->SetImporting(nullptr);
        // The control may hand back an object through the third parameter. It isn't used here, so
        // its reference is given up.
        if (imported != nullptr) {
            imported->Release();
        }
    }
    HRESULT hr = S_OK;
    if (options.savedProperties != nullptr) {
        Placed placed;
        placed.m_control = node.Main();
        placed.m_node = &node;
        hr = LoadProperties(placed, *options.savedProperties);
    }
    // The bar passes through Finish and Life itself, so it has had its own TLXSM_INITOBJECT and
    // TLXSM_SIZE before its parent gets them. Its options leave scrollBar false, which ends the
    // nesting.
    if (options.scrollBar) {
        Placed parent;
        parent.m_control = node.Main();
        parent.m_node = &node;
        AddScrollBar(parent);
    }
    Notify(&node, TLXSM_INITOBJECT);
    Notify(&node, TLXSM_SIZE);
    return hr;
}

Placed HostWindow::AddScrollBar(const Placed& parent, bool horizontal) {
    auto bar = Make<ScrollBar>(m_host.m_resources);
    bar->SetHorizontal(ToVariantBool(horizontal));
    const RECT area = parent.Rect();
    // A strip 16 wide along the right edge: a parent from 10,10 to 210,110 gives 194,10 to
    // 210,110.
    const RECT rect{area.right - 16, area.top, area.right, area.bottom};
    PlaceOptions options;
    options.importSkin = false;
    // The bar takes over only this one fault from its parent; its other services stay available.
    options.faults.failingAddIns = parent.m_node && parent.m_node->Faults().failingAddIns;
    Placed placed = Finish(static_cast<ITLXScrollBar*>(bar.Get()), rect, options, ParentNode(&parent), true);
    if (placed) {
        // The bar was made directly and not by class id, so its class is set by hand. SetFaults
        // finds bars by it.
        placed.m_node->SetClass(kScrollBarClass);
    }
    return placed;
}

Placed HostWindow::AddHeader(const std::wstring& name, const RECT& rect, const Placed* parent) {
    auto header = Make<HeaderCtrl>(m_host.m_resources);
    PlaceOptions options;
    options.name = name;
    options.importSkin = false;
    Placed placed = Finish(static_cast<ITLXHeaderCtrl*>(header.Get()), rect, options, ParentNode(parent), true);
    if (placed) {
        placed.m_node->SetClass(kHeaderClass);
    }
    return placed;
}

// Unlike the bar and the header, a form is created through COM, so Place records its class.
Placed HostWindow::AddForm(const std::wstring& name, const RECT& rect, const Placed* parent) {
    PlaceOptions options;
    options.name = name;
    options.importSkin = false;
    return Place(kFormClass, rect, options, parent);
}

void HostWindow::SetFaults(const Placed& placed, const HostFaults& faults) {
    if (placed.m_node == nullptr) {
        return;
    }
    placed.m_node->SetFaults(faults);
    for (const auto& child : placed.m_node->Children()) {
        if (RealControl* node = m_host.m_resources->Find(child.Get());
            node != nullptr && node->ClassId() == kScrollBarClass) {
            // Copied, changed in one field and put back, so the bar's other faults stay as they
            // were. Only direct children are reached.
            HostFaults barFaults = node->Faults();
            barFaults.failingAddIns = faults.failingAddIns;
            node->SetFaults(barFaults);
        }
    }
}

void HostWindow::Move(const Placed& placed, const RECT& rect) {
    if (placed.m_node == nullptr) {
        return;
    }
    placed.m_node->Place(rect);
    // The control's own docked layout is done before it hears of its new size, so its handler
    // finds the children already laid out.
    placed.m_node->LayoutDocked();
    Notify(placed.m_node, TLXSM_SIZE);
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
}

// Children first, so that a control's subscriptions end before its parent's.
void HostWindow::Destroying(RealControl* node) {
    // A copy of the list, which holds the children and stays valid when a handler adds or removes
    // some.
    const auto children = node->Children();
    for (const auto& child : children) {
        if (RealControl* childNode = m_host.m_resources->Find(child.Get()); childNode != nullptr) {
            Destroying(childNode);
        }
    }
    Notify(node, TLXSM_DESTROYING);
    Forget(node);
}

// What the control still holds after its TLXSM_DESTROYING is counted and let go, and a
// reference the host kept to it goes.
void HostWindow::Forget(RealControl* node) {
    // This needs the main interface, so it must come before ReleaseMain.
    m_leftBehind += m_object->Forget(node->Main());
    if (m_host.m_resources->HasKeyboardHook(node)) {
        ++m_leftBehind;
        m_host.m_resources->DropKeyboardHook(node);
    }
    node->ReleaseMain();
    // These are bare pointers. One left behind would send the next mouse or key message to a node
    // that is gone.
    for (RealControl** weak : {&m_pressed, &m_hover, &m_focus}) {
        if (*weak == node) {
            *weak = nullptr;
        }
    }
}

void HostWindow::Remove(Placed& placed) {
    if (placed.m_node == nullptr) {
        return;
    }
    // Keeps the control, and with it the node, alive until the parent has dropped it, even if a
    // handler lets go of other references. The caller's Placed is emptied before this reference
    // goes; copies of it still hold the control.
    ComPtr<ITLXControlBase> keep = placed.m_control;
    Destroying(placed.m_node);
    RealControl* parent = placed.m_node->Parent() ? placed.m_node->Parent() : m_root.Get();
    parent->RemoveChild(keep.Get());
    placed = Placed();
    keep.Reset();
    ::InvalidateRect(m_hwnd, nullptr, FALSE);
}

std::vector<HostNotification> HostWindow::Notifications() const {
    std::vector<HostNotification> records;
    for (const NotifyRecord& record : m_object->Notifications()) {
        records.push_back({record.code, record.wParam, record.lParam});
    }
    return records;
}

// The node first writes its current values into its element, which is then turned into text, so
// the call updates the node although it is const here.
std::wstring HostWindow::SaveProperties(const Placed& placed) const {
    if (placed.m_node == nullptr) {
        return {};
    }
    placed.m_node->SaveProperties();
    return WriteElement(placed.m_node->SkinElement());
}

HRESULT HostWindow::LoadProperties(const Placed& placed, const std::wstring& text) {
    if (placed.m_node == nullptr) {
        return E_INVALIDARG;
    }
    // The text is parsed in full before the node is touched, so unreadable XML changes nothing.
    ComPtr<IXMLDOMDocument> document;
    HRESULT hr = LoadXml(text, document);
    if (FAILED(hr)) {
        return hr;
    }
    ComPtr<IXMLDOMNode> root = RootElement(document.Get());
    if (!root) {
        return HRESULT_FROM_WIN32(ERROR_INVALID_DATA);
    }
    const Element element = ReadElement(root.Get());
    placed.m_node->LoadProperties(element, m_host.m_resources->Objects());
    // A missing or empty name leaves the control the one it has.
    if (const std::wstring* name = element.Find(L"Name"); name != nullptr && !name->empty()) {
        placed.m_node->SetNameText(*name);
    }
    Notify(placed.m_node, TLXSM_ACCESSCONFIGED, VARIANT_TRUE);
    return S_OK;
}

// Changes the value without telling the control. False means an empty Placed, an unknown key or
// text that the property refuses.
bool HostWindow::SetProperty(const Placed& placed, const std::wstring& key, const std::wstring& value) {
    PropertyData* property = placed.m_node ? placed.m_node->FindProperty(key) : nullptr;
    return property != nullptr && property->LoadText(value, m_host.m_resources->Objects());
}

bool HostWindow::ChangeProperty(const Placed& placed, const std::wstring& key, const std::wstring& value) {
    if (!SetProperty(placed, key, value)) {
        return false;
    }
    // SetProperty has succeeded, so the node and the property are known to exist.
    ITLXPropBase* object = placed.m_node->PropertyObject(placed.m_node->FindProperty(key));
    Notify(placed.m_node, TLXSM_PROPCHANGEDNOTIFY, reinterpret_cast<hyper>(object));
    return true;
}

HRESULT HostWindow::ApplySkin(const Placed& placed, const std::wstring& folder) {
    return placed.m_node ? m_host.m_resources->ImportFolder(*placed.m_node, folder) : E_INVALIDARG;
}

// An unknown key and a property whose text is empty give the same answer.
std::wstring HostWindow::Property(const Placed& placed, const std::wstring& key) const {
    PropertyData* property = placed.m_node ? placed.m_node->FindProperty(key) : nullptr;
    return property ? property->SaveText() : std::wstring();
}

ITLXControlBase* HostWindow::Focused() const { return m_focus ? m_focus->Main() : nullptr; }

}  // namespace quill::host
