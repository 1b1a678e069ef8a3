#pragma once
#include <functional>
#include <map>
#include <string>
#include <vector>

#include "com/object.h"
#include "core/hook_call.h"
#include "props/property.h"
#include "skin/archive.h"

namespace quill::host {

class RealControl;

// The resource manager: design status, the shared skin objects, skin import, the lookup of
// controls, keyboard hook registrations and the drag record.
class Resources final : public Object<NotImpl_ITLXRes<>, ITLXRes> {
public:
    // Makes a clone of a control under a parent (the Host's life-cycle); set by the Host.
    using Cloner = std::function<HRESULT(RealControl& source, RealControl* parent, ComPtr<ITLXControlBase>& clone)>;

    void SetDesign(bool design) { m_design = design; }
    bool Design() const { return m_design; }
    void SetCloner(Cloner cloner) { m_cloner = std::move(cloner); }
    const Cloner& GetCloner() const { return m_cloner; }
    SkinObjects& Objects() { return m_objects; }

    // Every real control is known from SetRealCtrlPtr to its end.
    void Register(RealControl* node) { m_nodes.push_back(node); }
    void Unregister(RealControl* node);
    RealControl* Find(IUnknown* object) const;
    const std::vector<RealControl*>& Nodes() const { return m_nodes; }

    // The control whose TLXSM_IMPORTCONFIG is being handled receives the imported values.
    void SetImporting(RealControl* node) { m_importing = node; }
    // Where a skin that is not (yet) in a module's resources is read from: a folder of files.
    void SetSkinFolder(long resourceId, std::wstring folder) { m_folders[resourceId] = std::move(folder); }
    HRESULT ImportInto(RealControl& node, const SkinContent& content);
    // A skin in plain files (shareres.xml, objects.xml and images), for a control that has
    // no archive of its own.
    HRESULT ImportFolder(RealControl& node, const std::wstring& folder);
    int ImportCount() const { return m_imports; }

    std::vector<ITLXControlBase*> KeyboardHooks() const;
    // The real control registered for the keyboard hook that acts for node, if any.
    bool HasKeyboardHook(const RealControl* node) const;
    // The host's own end of a registration that a control left behind.
    void DropKeyboardHook(ITLXControlBase* control);

    // A host that keeps a counted reference to every pointer a control hands it (the main
    // interface given to SetRealCtrlPtr, subscriptions, the keyboard hook) until the control
    // takes it back or is destroyed. Off by default.
    void SetKeepsReferences(bool keeps) { m_keepsReferences = keeps; }
    bool KeepsReferences() const { return m_keepsReferences; }
    std::vector<HookCall>& HookCalls() { return m_hookCalls; }
    void Record(HookCall::Kind kind, UINT message, IUnknown* object) { m_hookCalls.push_back({kind, message, object}); }

    STDMETHODIMP GetResObject(TLXObjType type, BSTR name, ISkinObjResBase* parent, VARIANT_BOOL deep,
                              ITLXObj** out) override;
    STDMETHODIMP GetResObjectByGuid(TLXObjType type, BSTR id, ITLXObj** out) override;
    STDMETHODIMP IsDesignStatus(VARIANT_BOOL* out) override { return SetOut(out, ToVariantBool(m_design)); }
    STDMETHODIMP ImportSkin(hyper instance, LONG resourceId, BSTR type, hyper parent, ITLXControlBase** out) override;
    STDMETHODIMP RegisterKbHookObj(ITLXControlBase* control, VARIANT_BOOL* result) override;
    STDMETHODIMP UnRegisterKbHookObj(ITLXControlBase* control, VARIANT_BOOL* result) override;
    STDMETHODIMP SetDragInfo(TLX_DRAGINFO info) override { return m_drag = info, S_OK; }
    STDMETHODIMP GetDragInfo(TLX_DRAGINFO* out) override { return SetOut(out, m_drag); }
    STDMETHODIMP CreateImageByHandle(hyper device, BSTR name, hyper bitmap, TLX_PICTURE_TYPE type,
                                     ITLXRenderImage** out) override;
    STDMETHODIMP DestroyImage(ITLXRenderImage* image) override;

private:
    HRESULT ReadSkinSource(hyper instance, LONG resourceId, BSTR type, SkinContent& content) const;

    bool m_design = false;
    Cloner m_cloner;
    SkinObjects m_objects;
    std::vector<RealControl*> m_nodes;
    RealControl* m_importing = nullptr;
    std::map<long, std::wstring> m_folders;
    // The registered real controls; counted only where the host keeps references.
    std::vector<ITLXControlBase*> m_keyboard;
    bool m_keepsReferences = false;
    std::vector<HookCall> m_hookCalls;
    std::vector<ComPtr<ITLXRenderImage>> m_images;
    TLX_DRAGINFO m_drag{};
    int m_imports = 0;
};

}  // namespace quill::host
