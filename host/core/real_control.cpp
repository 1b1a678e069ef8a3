/*
 * Keeps one control's state in a tree and answers the control interface from it: rectangle,
 * parent, children, properties, saved XML element and callbacks. Children are held by reference
 * and parents by plain pointer; the shared Resources object finds the node behind an interface
 * pointer. Changes of position, rectangle or dock end in LayoutDocked, and repaints go to the
 * nearest window object up the tree. Where a result pointer is optional, a null one leaves the
 * caller with the HRESULT alone.
 */
#include "core/real_control.h"

#include <algorithm>

#include "core/geometry.h"
#include "core/resources.h"
#include "core/window_object.h"
#include "skin/surface.h"

namespace quill::host {

namespace {
// Writes "Guid" and the 32 hex digits without dashes: 36 characters, which fit the buffer of 40
// with the terminator.
std::wstring NewObjectId() {
    GUID guid = {};
    ::CoCreateGuid(&guid);
    wchar_t text[40] = {};
    swprintf(text, 40, L"Guid%08X%04X%04X%02X%02X%02X%02X%02X%02X%02X%02X", unsigned(guid.Data1), guid.Data2,
             guid.Data3, guid.Data4[0], guid.Data4[1], guid.Data4[2], guid.Data4[3], guid.Data4[4], guid.Data4[5],
             guid.Data4[6], guid.Data4[7]);
    return text;
}

// An implicit upcast that the compiler checks, so that pointers are compared and handed out as
// ISkinObjResBase.
ISkinObjResBase* AsSkinObject(ITLXControlBase* control) { return control; }
}  // namespace

// The generated id also names the XML element. Registration comes last, when both are set, and the
// destructor undoes it.
RealControl::RealControl(ComPtr<Resources> resources) : m_resources(std::move(resources)), m_id(NewObjectId()) {
    m_element.name = m_id;
    m_resources->Register(this);
}

RealControl::~RealControl() { m_resources->Unregister(this); }

// The nearest window object wins, starting with this node's own. The result is borrowed, and null
// when no node up to the root has one.
WindowObject* RealControl::Window() const {
    for (const RealControl* node = this; node != nullptr; node = node->m_parent) {
        if (node->m_window != nullptr) {
            return node->m_window;
        }
    }
    return nullptr;
}

// One hidden ancestor hides the whole branch: a visible child of a hidden parent gives false.
bool RealControl::VisibleInTree() const {
    for (const RealControl* node = this; node != nullptr; node = node->m_parent) {
        if (!node->m_visible) {
            return false;
        }
    }
    return true;
}

std::vector<PropertyData*> RealControl::Properties() const {
    std::vector<PropertyData*> data;
    for (const auto& property : m_properties) {
        data.push_back(property.data);
    }
    return data;
}

// When keys are equal the property created first is found; no match gives null.
PropertyData* RealControl::FindProperty(const std::wstring& key) const {
    for (const auto& property : m_properties) {
        if (property.data->Key() == key) {
            return property.data;
        }
    }
    return nullptr;
}

// Matches by address and returns a borrowed pointer, so a caller that keeps it must add its own
// reference.
ITLXPropBase* RealControl::PropertyObject(const PropertyData* data) const {
    for (const auto& property : m_properties) {
        if (property.data == data) {
            return property.object.Get();
        }
    }
    return nullptr;
}

void RealControl::SaveProperties() {
    m_element.Set(L"Name", m_name);
    for (const auto& property : m_properties) {
        m_element.Set(property.data->Key(), property.data->SaveText());
    }
}

// Returns how many properties accepted their text. The element passed in must not be m_element,
// because the loop writes to that one while it reads; AccessConfig passes a copy for this reason.
int RealControl::LoadProperties(const Element& element, const SkinObjects& objects) {
    int loaded = 0;
    for (const auto& [key, value] : element.attributes) {
        if (PropertyData* property = FindProperty(key); property != nullptr && property->LoadText(value, objects)) {
            ++loaded;
        }
        // Attributes that match no property are copied too, so they are still there after a later
        // save. Name is left out so that the element keeps this control's own name.
        if (key != L"Name") {
            m_element.Set(key, value);
        }
    }
    return loaded;
}

// The child must not be in another control's list; AddSubObject takes it out first. A child
// without a node is still listed, but layout and search by name pass over it.
void RealControl::AddChild(ComPtr<ITLXControlBase> child, bool first) {
    if (RealControl* node = m_resources->Find(child.Get()); node != nullptr) {
        node->m_parent = this;
    }
    if (first) {
        m_children.insert(m_children.begin(), std::move(child));
    } else {
        m_children.push_back(std::move(child));
    }
}

bool RealControl::RemoveChild(ITLXControlBase* child) {
    auto found = std::find_if(m_children.begin(), m_children.end(), [&](auto& c) { return c.Get() == child; });
    if (found == m_children.end()) {
        return false;
    }
    // The link is cleared only while it still points here, so a node that has another parent keeps
    // it.
    if (RealControl* node = m_resources->Find(child); node != nullptr && node->m_parent == this) {
        node->m_parent = nullptr;
    }
    ComPtr<ITLXControlBase> keep = *found;  // released after the list no longer holds it
    m_children.erase(found);
    return true;
}

// Runs matching callbacks in the order they were added. An entry removed during the run is still
// called in it, and one added then waits for the next run.
void RealControl::RunCallbacks(long message, hyper argument) {
    const auto callbacks = m_callbacks;  // a callback may change the list
    for (const auto& entry : callbacks) {
        // AddMsgCallback stores a function of 0 as given, so such an entry has to be skipped here.
        if (entry.message == message && entry.function != 0) {
            reinterpret_cast<MsgCallback>(entry.function)(entry.context, m_main, argument);
        }
    }
}

// Places direct children that are docked left or right; others keep their rectangle. Each one is
// measured from this control's edge, regardless of its siblings, and deeper levels are not laid
// out.
void RealControl::LayoutDocked() {
    for (auto& child : m_children) {
        RealControl* node = m_resources->Find(child.Get());
        if (node == nullptr || (node->m_dock != TLXDock_Left && node->m_dock != TLXDock_Right)) {
            continue;
        }
        // A width set through the position wins; without one the child keeps its present width.
        const LONG width = node->m_pos.horzPos.nWidth_Height > 0 ? node->m_pos.horzPos.nWidth_Height
                                                                 : node->m_rect.right - node->m_rect.left;
        RECT r = node->m_rect;
        // A full dock takes the parent's top and bottom, otherwise the child keeps its own.
        if (node->m_dockFull) {
            r.top = m_rect.top;
            r.bottom = m_rect.bottom;
        }
        // With a parent from 10 to 210 and a width of 50, a left dock gives 10 to 60 and a right
        // dock 160 to 210.
        r.left = node->m_dock == TLXDock_Left ? m_rect.left : m_rect.right - width;
        r.right = r.left + width;
        node->m_rect = r;
    }
}

// A missing manager wins over a failing one when both flags are set. The flags are read on every
// call, so a change shows at the next request.
ComPtr<ITLXRes> RealControl::ResourcesView() const {
    if (m_faults->noResources) {
        return nullptr;
    }
    return m_faults->failingResources ? FailingResources() : ComPtr<ITLXRes>(m_resources.Get());
}

HRESULT RealControl::GetTLXRes(ITLXRes** out) {
    const ComPtr<ITLXRes> view = ResourcesView();
    const HRESULT hr = HandOut<ITLXRes>(view.Get(), out);
    // HandOut succeeds with a null object, so the missing manager is turned into E_FAIL here, with
    // *out already null.
    return SUCCEEDED(hr) && !view ? E_FAIL : hr;
}

HRESULT RealControl::GetTLXXMLNodePtr(ITLXXMLNode** out) {
    // HandOut adds the caller's reference before the local one ends, which keeps the new object
    // alive past the return. GetPosition, GetRect and GetLayerBack rely on the same order.
    auto node = Make<XmlNodeObject>(&m_element);
    return HandOut<ITLXXMLNode>(node.Get(), out);
}

// Reading loads the element's saved values into the properties; writing saves them.
HRESULT RealControl::AccessConfig(VARIANT_BOOL read, VARIANT_BOOL* result) {
    if (IsTrue(read)) {
        const Element copy = m_element;
        LoadProperties(copy, m_resources->Objects());
    } else {
        SaveProperties();
    }
    return result ? SetOut(result, VARIANT_TRUE) : S_OK;
}

HRESULT RealControl::EnableObject(VARIANT_BOOL enable, VARIANT_BOOL redraw, VARIANT_BOOL* result) {
    m_enabled = IsTrue(enable);
    if (IsTrue(redraw)) {
        DirectRedraw(nullptr);
    }
    return result ? SetOut(result, VARIANT_TRUE) : S_OK;
}

HRESULT RealControl::SetVisible(VARIANT_BOOL visible, VARIANT_BOOL refresh, VARIANT_BOOL) {
    m_visible = IsTrue(visible);
    // Hiding invalidates as well, so that what lies behind gets painted. With refresh the whole
    // window is marked, otherwise this control's rectangle.
    if (WindowObject* window = Window(); window != nullptr && window->Hwnd() != nullptr) {
        ::InvalidateRect(window->Hwnd(), IsTrue(refresh) ? nullptr : &m_rect, FALSE);
    }
    return S_OK;
}

// Answers the parent's real control once SetRealCtrlPtr has set it, and the parent node itself
// before that. A root gives null with S_OK.
HRESULT RealControl::GetParent(ISkinObjResBase** out) {
    if (m_parent == nullptr) {
        return HandOut<ISkinObjResBase>(nullptr, out);
    }
    return HandOut<ISkinObjResBase>(m_parent->m_main ? AsSkinObject(m_parent->m_main) : m_parent, out);
}

RealControl* RealControl::NodeOf(ISkinObjResBase* object) const { return m_resources->Find(object); }

HRESULT RealControl::AddSubObject(ISkinObjResBase* child, VARIANT_BOOL first, VARIANT_BOOL* result) {
    ComPtr<ITLXControlBase> control;
    // A child that is null or no control is reported as VARIANT_FALSE with S_OK when there is a
    // result pointer, and as E_INVALIDARG without one.
    if (child == nullptr || FAILED(child->QueryInterface(IID_PPV_ARGS(&control)))) {
        return result ? SetOut(result, VARIANT_FALSE) : E_INVALIDARG;
    }
    // Leaving the old parent first keeps the child out of two lists. The reference in control
    // keeps it alive in between.
    if (RealControl* node = NodeOf(child); node != nullptr && node->m_parent != nullptr) {
        node->m_parent->RemoveChild(control.Get());
    }
    AddChild(control, IsTrue(first));
    return result ? SetOut(result, VARIANT_TRUE) : S_OK;
}

HRESULT RealControl::GetSubObject(short index, ISkinObjResBase** out) {
    // With 3 children, index 3 gives null and S_FALSE. SUCCEEDED accepts S_FALSE, so a caller must
    // test the pointer.
    if (index < 0 || size_t(index) >= m_children.size()) {
        HandOut<ISkinObjResBase>(nullptr, out);
        return S_FALSE;
    }
    return HandOut<ISkinObjResBase>(m_children[size_t(index)].Get(), out);
}

HRESULT RealControl::GetSubObjIndex(ISkinObjResBase* child, short* index) {
    for (size_t i = 0; i < m_children.size(); ++i) {
        if (AsSkinObject(m_children[i].Get()) == child) {
            return SetOut(index, i);
        }
    }
    // A control that is not a direct child gives -1 with S_OK.
    return SetOut(index, -1);
}

// Finds the first direct child of that name. When none matches, *index stays as it was and the
// result is null with S_FALSE.
HRESULT RealControl::GetSubCaptionObject(BSTR caption, short* index, ISkinObjResBase** out) {
    const std::wstring name = FromBstr(caption);
    for (size_t i = 0; i < m_children.size(); ++i) {
        RealControl* node = m_resources->Find(m_children[i].Get());
        if (node != nullptr && node->m_name == name) {
            if (index != nullptr) {
                *index = short(i);
            }
            return HandOut<ISkinObjResBase>(m_children[i].Get(), out);
        }
    }
    HandOut<ISkinObjResBase>(nullptr, out);
    return S_FALSE;
}

// Searches depth first: a child, then its descendants when deep is set, then the next sibling.
// Type 0 accepts any type, and a child that does not match is still searched below.
HRESULT RealControl::GetObjectByCaption(LONG type, BSTR name, VARIANT_BOOL deep, ISkinObjResBase** out) {
    const std::wstring wanted = FromBstr(name);
    for (auto& child : m_children) {
        RealControl* node = m_resources->Find(child.Get());
        if (node == nullptr) {
            continue;
        }
        if (node->m_name == wanted && (type == 0 || node->m_type == type)) {
            return HandOut<ISkinObjResBase>(child.Get(), out);
        }
        // With a null out the nested call answers E_POINTER or S_FALSE, never S_OK, so *out is not
        // read then.
        if (IsTrue(deep) && node->GetObjectByCaption(type, name, deep, out) == S_OK && *out != nullptr) {
            return S_OK;
        }
    }
    HandOut<ISkinObjResBase>(nullptr, out);
    return S_FALSE;
}

// The control leaves its parent, as a clone does that its owner no longer needs. Nothing of
// this object is touched after the parent let it go.
HRESULT RealControl::Remove(VARIANT_BOOL* result) {
    // A root, or a node without a real control, is not removed and gives VARIANT_FALSE.
    const bool removed = m_parent != nullptr && m_main != nullptr && m_parent->RemoveChild(m_main);
    return result ? SetOut(result, ToVariantBool(removed)) : S_OK;
}

HRESULT RealControl::RemoveSubObject(ISkinObjResBase* child, VARIANT_BOOL* result) {
    ComPtr<ITLXControlBase> control;
    const bool removed =
        child != nullptr && SUCCEEDED(child->QueryInterface(IID_PPV_ARGS(&control))) && RemoveChild(control.Get());
    return result ? SetOut(result, ToVariantBool(removed)) : S_OK;
}

// The position's width and height size the control; a fixed position also places it.
HRESULT RealControl::SetPosition(ITLXPos* pos) {
    if (pos == nullptr || FAILED(pos->GetPosStruct(&m_pos))) {
        return E_INVALIDARG;
    }
    // A fixed place is an offset from the parent's corner; other kinds keep the corner.
    const RECT base = m_parent != nullptr ? m_parent->m_rect : RECT{};
    if (m_pos.horzPos.nSpaceType == PHST_FASTNESS) {
        // The width is taken before the left edge moves, so placing does not resize. With a parent
        // at 100 and an offset of 20, a control from 0 to 50 moves to 120 to 170; a position width
        // of 80 then makes it 120 to 200.
        const LONG width = m_rect.right - m_rect.left;
        m_rect.left = base.left + m_pos.horzPos.nLeft_Top;
        m_rect.right = m_rect.left + width;
    }
    if (m_pos.vertPos.nSpaceType == PVST_FASTNESS) {
        const LONG height = m_rect.bottom - m_rect.top;
        m_rect.top = base.top + m_pos.vertPos.nLeft_Top;
        m_rect.bottom = m_rect.top + height;
    }
    // Sizes are applied after placing so that they count from the new corner; 0 or less keeps the
    // current size.
    if (m_pos.horzPos.nWidth_Height > 0) {
        m_rect.right = m_rect.left + m_pos.horzPos.nWidth_Height;
    }
    if (m_pos.vertPos.nWidth_Height > 0) {
        m_rect.bottom = m_rect.top + m_pos.vertPos.nWidth_Height;
    }
    // The parent's layout comes last, so for a control docked left or right it overrides the
    // horizontal place set above.
    if (m_parent != nullptr) {
        m_parent->LayoutDocked();
    }
    return S_OK;
}

HRESULT RealControl::GetPosition(ITLXPos** out) {
    // The other fields come from the stored position, but place and size from the actual
    // rectangle. An offset of 20 under a parent at 100 therefore reads back as 120.
    TLXPosition pos = m_pos;
    pos.horzPos.nLeft_Top = m_rect.left;
    pos.horzPos.nWidth_Height = m_rect.right - m_rect.left;
    pos.vertPos.nLeft_Top = m_rect.top;
    pos.vertPos.nWidth_Height = m_rect.bottom - m_rect.top;
    auto object = Make<PosObject>(pos);
    return HandOut<ITLXPos>(object.Get(), out);
}

HRESULT RealControl::ResizeThis() {
    LayoutDocked();
    return S_OK;
}

HRESULT RealControl::RedrawWindow(VARIANT_BOOL updateNow, VARIANT_BOOL* result) {
    // This marks the area as needing paint; UpdateWindow below has it painted before the call
    // returns.
    DirectRedraw(nullptr);
    if (WindowObject* window = Window(); window != nullptr && window->Hwnd() && IsTrue(updateNow)) {
        ::UpdateWindow(window->Hwnd());
    }
    return result ? SetOut(result, VARIANT_TRUE) : S_OK;
}

HRESULT RealControl::GetTesselux(IDispatch** out) {
    if (m_faults->noWindowObject) {
        HandOut<IDispatch>(nullptr, out);
        return E_FAIL;
    }
    // A control outside any window gets null with S_OK, unlike the fault above, which answers
    // E_FAIL.
    WindowObject* window = Window();
    return HandOut<IDispatch>(window, out);
}

HRESULT RealControl::GetWindow(hyper* out) {
    WindowObject* window = Window();
    return SetOut(out, reinterpret_cast<hyper>(window ? window->Hwnd() : nullptr));
}

HRESULT RealControl::GetRect(ITLXRect** out) {
    auto rect = Make<RectObject>(m_rect);
    return HandOut<ITLXRect>(rect.Get(), out);
}

HRESULT RealControl::SetRect(ITLXRect* rect) {
    SkinRect r{};
    if (rect == nullptr || FAILED(rect->GetRectStruct(&r))) {
        return E_INVALIDARG;
    }
    m_rect = ToRect(r);
    // Docked children follow the new rectangle. The parent's layout is not run, unlike in
    // SetPosition and Dock.
    LayoutDocked();
    return S_OK;
}

HRESULT RealControl::Resize(SkinRect* rect, LONG* result) {
    if (rect == nullptr) {
        return E_POINTER;
    }
    m_rect = ToRect(*rect);
    LayoutDocked();
    return result ? SetOut(result, 1) : S_OK;
}

HRESULT RealControl::Dock(TLXDockObjType type, VARIANT_BOOL full) {
    m_dock = type;
    m_dockFull = IsTrue(full);
    // The parent does the placing. Without one the dock values are just stored, and count once a
    // parent lays out its children.
    if (m_parent != nullptr) {
        m_parent->LayoutDocked();
    }
    return S_OK;
}

HRESULT RealControl::CallEvent(LONG message, hyper wParam, hyper lParam) {
    // The event is recorded and not passed on to the message callbacks.
    m_events.push_back({message, wParam, lParam});
    return S_OK;
}

// What the control answers to TLXSM_GETCONTROLTYPENAME, else the type name that was set.
HRESULT RealControl::GetControlTypeName(BSTR* out) {
    if (m_main != nullptr) {
        // The control answers by writing a string pointer through lParam1. Starting from null
        // tells an answer from a call that succeeds without giving one; handled is not consulted.
        const wchar_t* name = nullptr;
        TLXNotify notify{};
        notify.eTlxMsgId = TLXSM_GETCONTROLTYPENAME;
        notify.lParam1 = reinterpret_cast<hyper>(&name);
        VARIANT_BOOL handled = VARIANT_FALSE;
        if (SUCCEEDED(m_main->EventNotify(&notify, &handled)) && name != nullptr) {
            return BstrOut(name, out);
        }
    }
    return BstrOut(m_typeName, out);
}

HRESULT RealControl::SetClassId(BSTR id) { return ::CLSIDFromString(id, &m_classId); }

HRESULT RealControl::GetClassId(BSTR* out) {
    // The text takes 38 characters with braces and dashes, plus the terminator, so 40 are enough.
    wchar_t text[40] = {};
    ::StringFromGUID2(m_classId, text, 40);
    return BstrOut(text, out);
}

HRESULT RealControl::Clone(ITLXObj* parent, ITLXObj** out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    ComPtr<ISkinObjResBase> parentObject;
    // This control's own parent is used when parent is null or lacks ISkinObjResBase. A parent
    // that passes the query but has no node gives the cloner null.
    RealControl* parentNode = parent && SUCCEEDED(parent->QueryInterface(IID_PPV_ARGS(&parentObject)))
                                  ? m_resources->Find(parentObject.Get())
                                  : m_parent;
    ComPtr<ITLXControlBase> clone;
    // The copying is done by a function held by the resources; without one the answer is
    // E_NOTIMPL.
    const HRESULT hr = m_resources->GetCloner() ? m_resources->GetCloner()(*this, parentNode, clone) : E_NOTIMPL;
    if (FAILED(hr)) {
        return hr;
    }
    // CopyTo needs an object to work on, so a cloner that reports success must have set clone.
    return clone.CopyTo(out);
}

// A null rect means the control's own area; a given one is in window coordinates too. Having no
// window is no error, as there is nothing to repaint.
HRESULT RealControl::DirectRedraw(SkinRect* rect) {
    WindowObject* window = Window();
    if (window == nullptr || window->Hwnd() == nullptr) {
        return S_OK;
    }
    const RECT area = rect ? ToRect(*rect) : m_rect;
    ::InvalidateRect(window->Hwnd(), &area, FALSE);
    return S_OK;
}

HRESULT RealControl::GetInerface(hyper iid, IDispatch** out) {
    // The integer argument carries the address of an IID, which must stay valid during the call.
    const IID* wanted = reinterpret_cast<const IID*>(iid);
    if (out == nullptr || wanted == nullptr) {
        return E_POINTER;
    }
    *out = nullptr;
    // One pointer is handed out for all three, which holds only as long as they lie on a single
    // inheritance chain.
    if (*wanted == IID_ITLXObj || *wanted == IID_ISkinObjResBase || *wanted == IID_ITLXControlBase) {
        return HandOut<IDispatch>(this, out);
    }
    return E_NOINTERFACE;
}

HRESULT RealControl::SetRealCtrlPtr(ITLXControlBase* main) {
    // m_main is a plain pointer. Unless the resources ask for references to be kept, the control
    // must stay alive for as long as this node uses it.
    m_main = main;
    if (m_resources->KeepsReferences()) {
        m_mainReference = main;
    }
    return S_OK;
}

HRESULT RealControl::CreateGroupProp(ICtrlPluginProp* parent, BSTR name, VARIANT_BOOL expand, ICtrlPluginProp** out) {
    if (m_faults->noProperties) {
        HandOut<ICtrlPluginProp>(nullptr, out);
        return E_FAIL;
    }
    std::wstring prefix;
    // A parent that is null or not one of this control's groups leaves the prefix empty, as for a
    // top-level group.
    for (const auto& group : m_groups) {
        if (static_cast<ICtrlPluginProp*>(group.Get()) == parent) {
            prefix = group->Prefix();
        }
    }
    // Names are joined without a separator: "Size" in a group with prefix "Text" gives "TextSize".
    auto group = Make<PropertyGroup>(FromBstr(name), prefix + FromBstr(name), IsTrue(expand));
    // The group is kept so that later calls can recognise it as a parent and take its prefix.
    m_groups.push_back(group);
    return HandOut<ICtrlPluginProp>(group.Get(), out);
}

HRESULT RealControl::CreateProp(ICtrlPluginProp* parent, enumPropType kind, BSTR name, BSTR, VARIANT_BOOL,
                                IPropChangedCallback*, ITLXPropBase** out) {
    if (m_faults->noProperties) {
        HandOut<ITLXPropBase>(nullptr, out);
        return E_FAIL;
    }
    std::wstring prefix;
    for (const auto& group : m_groups) {
        if (static_cast<ICtrlPluginProp*>(group.Get()) == parent) {
            prefix = group->Prefix();
        }
    }
    NewProperty made = CreateProperty(kind, FromBstr(name), prefix, m_faults);
    if (!made.object) {
        HandOut<ITLXPropBase>(nullptr, out);
        return E_INVALIDARG;
    }
    // Keeping the object beside its data lets PropertyObject lead from one to the other.
    m_properties.push_back({made.object, made.data});
    return HandOut(made.object.Get(), out);
}

HRESULT RealControl::SetFocus(VARIANT_BOOL* result) {
    // Just the flag changes; the keyboard focus of the window is not moved.
    m_focused = true;
    return result ? SetOut(result, VARIANT_TRUE) : S_OK;
}

HRESULT RealControl::KillFocus() {
    m_focused = false;
    return S_OK;
}

// Duplicates are kept: a function added twice for a message runs twice, and RemoveMsgCallback
// takes out both.
HRESULT RealControl::AddMsgCallback(LONG message, hyper function, hyper context, VARIANT_BOOL* result) {
    m_callbacks.push_back({message, function, context});
    return result ? SetOut(result, VARIANT_TRUE) : S_OK;
}

HRESULT RealControl::RemoveMsgCallback(LONG message, hyper function, VARIANT_BOOL* result) {
    const auto removed = std::erase_if(m_callbacks, [&](const MsgCallbackEntry& entry) {
        // The context is not compared, so entries of this function go whatever context they were
        // added with.
        return entry.message == message && entry.function == function;
    });
    return result ? SetOut(result, ToVariantBool(removed != 0)) : S_OK;
}

HRESULT RealControl::GetMsgCallbackCount(LONG message, short* out) {
    return SetOut(out, std::count_if(m_callbacks.begin(), m_callbacks.end(),
                                     [&](const MsgCallbackEntry& entry) { return entry.message == message; }));
}

HRESULT RealControl::CallMsg(LONG message, hyper, hyper lParam, VARIANT_BOOL* result) {
    // Callbacks receive lParam alone. The result is VARIANT_TRUE even when no callback matched.
    RunCallbacks(message, lParam);
    return result ? SetOut(result, VARIANT_TRUE) : S_OK;
}

// A copy of the window's last picture behind the rectangle (the control's own when empty).
HRESULT RealControl::GetLayerBack(SkinRect rect, ILayerGraphics** out) {
    WindowObject* window = Window();
    // Without a window, or before it has a picture, the caller gets null with S_OK and must test
    // the pointer.
    if (window == nullptr || window->Picture() == nullptr) {
        return HandOut<ILayerGraphics>(nullptr, out);
    }
    RECT area = ToRect(rect);
    if (area.right <= area.left || area.bottom <= area.top) {
        area = m_rect;
    }
    auto layer = Make<LayerGraphics>(window->Picture(), area);
    return HandOut<ILayerGraphics>(layer.Get(), out);
}

}  // namespace quill::host
