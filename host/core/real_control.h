#pragma once
#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "com/bstr.h"
#include "com/object.h"
#include "core/faults.h"
#include "props/property.h"
#include "skin/xml.h"

namespace quill::host {

class Resources;
class WindowObject;

// One CallEvent that a control made.
struct EventRecord {
    long message;
    hyper wParam;
    hyper lParam;
};

// A message callback that a control registered with AddMsgCallback. The host calls it as
// callback(context, control, argument) when the control receives that host message (argument 0)
// and from CallMsg (argument = lParam).
using MsgCallback = LONG (*)(hyper context, ITLXControlBase* control, hyper argument);
struct MsgCallbackEntry {
    long message;
    hyper function;
    hyper context;
};

// The host's real control: it acts for a control (its main interface) in every base method
// that the control passes on: children, geometry, visibility, identity, properties, events.
class RealControl final : public Object<NotImpl_ITLXControlBase<>, ITLXControlBase, ISkinObjResBase, ITLXObj> {
public:
    explicit RealControl(ComPtr<Resources> resources);

    // Host side.
    ITLXControlBase* Main() const { return m_main; }
    // The host is done with the control: a reference it kept to the main interface goes.
    void ReleaseMain() { m_mainReference.Reset(); }
    // The host's own add-ins: the real control acts for them and never counts them, since
    // the add-in owns it.
    void ActFor(ITLXControlBase* addin) { m_main = addin; }
    Resources& Owner() const { return *m_resources.Get(); }
    RealControl* Parent() const { return m_parent; }
    void SetParentNode(RealControl* parent) { m_parent = parent; }
    void SetWindow(WindowObject* window) { m_window = window; }
    WindowObject* Window() const;
    const std::vector<ComPtr<ITLXControlBase>>& Children() const { return m_children; }
    const RECT& Rect() const { return m_rect; }
    void Place(const RECT& rect) { m_rect = rect; }
    bool Visible() const { return m_visible; }
    bool VisibleInTree() const;
    const std::wstring& Name() const { return m_name; }
    void SetNameText(std::wstring name) { m_name = std::move(name); }
    const std::wstring& Id() const { return m_id; }
    Element& SkinElement() { return m_element; }
    CLSID ClassId() const { return m_classId; }
    void SetClass(const CLSID& id) { m_classId = id; }
    TLXDockObjType DockType() const { return m_dock; }
    bool Focused() const { return m_focused; }
    void SetFocused(bool focused) { m_focused = focused; }
    const std::vector<EventRecord>& Events() const { return m_events; }
    std::vector<PropertyData*> Properties() const;
    PropertyData* FindProperty(const std::wstring& key) const;
    ITLXPropBase* PropertyObject(const PropertyData* data) const;
    // Writes every property value into the element, and reads those the element has.
    void SaveProperties();
    int LoadProperties(const Element& element, const SkinObjects& objects);
    void AddChild(ComPtr<ITLXControlBase> child, bool first);
    bool RemoveChild(ITLXControlBase* child);
    void RunCallbacks(long message, hyper argument);
    // Lays docked children out inside this control's rectangle.
    void LayoutDocked();
    // The services withheld from the control; its property objects see changes at once.
    const HostFaults& Faults() const { return *m_faults; }
    void SetFaults(const HostFaults& faults) { *m_faults = faults; }
    // The resource manager as this control is given it: the host's, a failing one or none.
    ComPtr<ITLXRes> ResourcesView() const;

    // ITLXObj
    STDMETHODIMP GetName(BSTR* out) override { return BstrOut(m_name, out); }
    STDMETHODIMP SetName(BSTR name) override { return m_name = FromBstr(name), S_OK; }
    STDMETHODIMP GetObjectID(BSTR* out) override { return BstrOut(m_id, out); }
    STDMETHODIMP GetTLXRes(ITLXRes** out) override;
    STDMETHODIMP GetXMLNode(hyper* out) override { return SetOut(out, reinterpret_cast<hyper>(&m_element)); }
    STDMETHODIMP GetType(TLXObjType* out) override { return SetOut(out, m_type); }
    STDMETHODIMP SetType(TLXObjType type) override { return m_type = type, S_OK; }
    STDMETHODIMP GetTypeName(BSTR* out) override { return BstrOut(m_typeName, out); }
    STDMETHODIMP SetTypeName(BSTR name) override { return m_typeName = FromBstr(name), S_OK; }
    STDMETHODIMP SetModified(VARIANT_BOOL value) override { return m_modified = IsTrue(value), S_OK; }
    STDMETHODIMP IsModified(VARIANT_BOOL* out) override { return SetOut(out, ToVariantBool(m_modified)); }
    STDMETHODIMP GetTLXXMLNodePtr(ITLXXMLNode** out) override;
    STDMETHODIMP AccessConfig(VARIANT_BOOL read, VARIANT_BOOL* result) override;

    // ISkinObjResBase
    STDMETHODIMP IsEnable(VARIANT_BOOL* out) override { return SetOut(out, ToVariantBool(m_enabled)); }
    STDMETHODIMP EnableObject(VARIANT_BOOL enable, VARIANT_BOOL redraw, VARIANT_BOOL* result) override;
    STDMETHODIMP SetVisible(VARIANT_BOOL visible, VARIANT_BOOL refresh, VARIANT_BOOL animate) override;
    STDMETHODIMP SetVisibleEx(VARIANT_BOOL visible, VARIANT_BOOL refresh, VARIANT_BOOL animate) override {
        return SetVisible(visible, refresh, animate);
    }
    STDMETHODIMP IsVisible(VARIANT_BOOL* out) override { return SetOut(out, ToVariantBool(m_visible)); }
    STDMETHODIMP GetParent(ISkinObjResBase** out) override;
    STDMETHODIMP AddSubObject(ISkinObjResBase* child, VARIANT_BOOL first, VARIANT_BOOL* result) override;
    STDMETHODIMP GetSubObject(short index, ISkinObjResBase** out) override;
    STDMETHODIMP GetSubObjIndex(ISkinObjResBase* child, short* index) override;
    STDMETHODIMP GetChildCount(short* out) override { return SetOut(out, m_children.size()); }
    STDMETHODIMP GetSubCaptionObject(BSTR caption, short* index, ISkinObjResBase** out) override;
    STDMETHODIMP GetObjectByCaption(LONG type, BSTR name, VARIANT_BOOL deep, ISkinObjResBase** out) override;
    STDMETHODIMP Remove(VARIANT_BOOL* result) override;
    STDMETHODIMP RemoveSubObject(ISkinObjResBase* child, VARIANT_BOOL* result) override;
    STDMETHODIMP SetPosition(ITLXPos* pos) override;
    STDMETHODIMP GetPosition(ITLXPos** out) override;
    STDMETHODIMP ResizeThis() override;
    STDMETHODIMP RedrawWindow(VARIANT_BOOL updateNow, VARIANT_BOOL* result) override;
    STDMETHODIMP GetTesselux(IDispatch** out) override;
    STDMETHODIMP GetWindow(hyper* out) override;
    STDMETHODIMP GetRect(ITLXRect** out) override;
    STDMETHODIMP SetRect(ITLXRect* rect) override;
    STDMETHODIMP Resize(SkinRect* rect, LONG* result) override;
    STDMETHODIMP GetDockType(TLXDockObjType* out) override { return SetOut(out, m_dock); }
    STDMETHODIMP Dock(TLXDockObjType type, VARIANT_BOOL full) override;
    STDMETHODIMP GetLayerBack(SkinRect rect, ILayerGraphics** out) override;
    STDMETHODIMP CallEvent(LONG message, hyper wParam, hyper lParam) override;
    STDMETHODIMP SetUserData(hyper data) override { return m_userData = data, S_OK; }
    STDMETHODIMP GetUserData(hyper* out) override { return SetOut(out, m_userData); }

    // ITLXControlBase
    STDMETHODIMP GetControlTypeName(BSTR* out) override;
    STDMETHODIMP SetClassId(BSTR id) override;
    STDMETHODIMP GetClassId(BSTR* out) override;
    STDMETHODIMP Clone(ITLXObj* parent, ITLXObj** out) override;
    STDMETHODIMP DirectRedraw(SkinRect* rect) override;
    STDMETHODIMP GetInerface(hyper iid, IDispatch** out) override;
    STDMETHODIMP SetRealCtrlPtr(ITLXControlBase* main) override;
    // Host messages sent to the real control reach the control it acts for.
    STDMETHODIMP EventNotify(TLXNotify* notify, VARIANT_BOOL* result) override {
        return m_main ? m_main->EventNotify(notify, result) : S_OK;
    }
    STDMETHODIMP GetRealCtrlPtr(ITLXControlBase** out) override { return HandOut(m_main, out); }
    STDMETHODIMP CreateGroupProp(ICtrlPluginProp* parent, BSTR name, VARIANT_BOOL expand,
                                 ICtrlPluginProp** out) override;
    STDMETHODIMP CreateProp(ICtrlPluginProp* parent, enumPropType kind, BSTR name, BSTR help, VARIANT_BOOL style,
                            IPropChangedCallback* callback, ITLXPropBase** out) override;
    STDMETHODIMP SetFocus(VARIANT_BOOL* result) override;
    STDMETHODIMP IsFocus(VARIANT_BOOL* out) override { return SetOut(out, ToVariantBool(m_focused)); }
    STDMETHODIMP KillFocus() override;
    STDMETHODIMP AddMsgCallback(LONG message, hyper function, hyper context, VARIANT_BOOL* result) override;
    STDMETHODIMP RemoveMsgCallback(LONG message, hyper function, VARIANT_BOOL* result) override;
    STDMETHODIMP GetMsgCallbackCount(LONG message, short* out) override;
    STDMETHODIMP CallMsg(LONG message, hyper wParam, hyper lParam, VARIANT_BOOL* result) override;
    STDMETHODIMP SetIsComposeCtrl(VARIANT_BOOL value) override { return m_compose = IsTrue(value), S_OK; }
    STDMETHODIMP IsComposeCtrl(VARIANT_BOOL* out) override { return SetOut(out, ToVariantBool(m_compose)); }
    STDMETHODIMP SetDragabledProp(VARIANT_BOOL value) override { return m_draggable = IsTrue(value), S_OK; }
    STDMETHODIMP IsDragabledProp(VARIANT_BOOL* out) override { return SetOut(out, ToVariantBool(m_draggable)); }
    STDMETHODIMP IsDragabled(VARIANT_BOOL* out) override { return SetOut(out, ToVariantBool(m_draggable)); }
    STDMETHODIMP SetDisposeMouse(VARIANT_BOOL value) override { return m_disposeMouse = IsTrue(value), S_OK; }
    STDMETHODIMP GetDisposeMouse(VARIANT_BOOL* out) override { return SetOut(out, ToVariantBool(m_disposeMouse)); }

protected:
    ~RealControl() override;

private:
    struct Property {
        ComPtr<ITLXPropBase> object;
        PropertyData* data;
    };
    RealControl* NodeOf(ISkinObjResBase* object) const;

    ComPtr<Resources> m_resources;
    std::shared_ptr<HostFaults> m_faults = std::make_shared<HostFaults>();
    ITLXControlBase* m_main = nullptr;        // the control owns this object
    ComPtr<ITLXControlBase> m_mainReference;  // held only where the host keeps references
    RealControl* m_parent = nullptr;
    WindowObject* m_window = nullptr;
    std::vector<ComPtr<ITLXControlBase>> m_children;
    std::vector<ComPtr<PropertyGroup>> m_groups;
    std::vector<Property> m_properties;
    std::vector<EventRecord> m_events;
    std::vector<MsgCallbackEntry> m_callbacks;
    Element m_element;
    RECT m_rect{};
    TLXPosition m_pos{};
    TLXDockObjType m_dock = TLXDock_LeftTop;
    bool m_dockFull = false;
    std::wstring m_name;
    std::wstring m_id;
    std::wstring m_typeName;
    CLSID m_classId{};
    TLXObjType m_type = TLXOBJTYPE_PLUGIN;
    hyper m_userData = 0;
    bool m_visible = true, m_enabled = true, m_modified = false, m_focused = false, m_compose = false,
         m_draggable = false, m_disposeMouse = true;
};

}  // namespace quill::host
