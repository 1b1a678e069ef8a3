#pragma once
#include <windows.h>

#include "QuillAll.h"
#include "module/com/boundary.h"
#include "module/com/inner_object.h"
#include "module/com/object.h"
#include "module/com/threading.h"
#include "tree/engine/live_registry.h"
#include "tree/engine/simple_tree.h"

namespace quill::tree {

// A node as applications see it. The node keeps one reference and detaches the wrapper
// when it goes; a wrapper without a live node answers S_FALSE.
class CTLXTreeItem final : public com::CoClass<CTLXTreeItem, com::ApartmentThreading, ITLXTreeItem>, public EngineLink {
public:
    static const IID& EventsIID() noexcept { return DIID__ITLXTreeItemEvents; }
    static WrapperRef Make(CTreeNode& node);
    // A tree hands out a wrapper for each item it walks; they come from a pool.
    static void* operator new(std::size_t size);
    static void operator delete(void* block, std::size_t size) noexcept;

    STDMETHODIMP GetTreeNode(hyper* pTreeNode) override;
    STDMETHODIMP SetTreeNode(hyper pTreeNode) override;
    STDMETHODIMP SetHasCheckBox(VARIANT_BOOL bHasCheck) override;
    STDMETHODIMP GetModel(ITLXControlBase** pModel) override;

    void Detach() noexcept override { m_pNode = nullptr; }
    // The node, when it still lives. A wrapper that its node made is detached when the node
    // goes; one pointed elsewhere by SetTreeNode asks the set of live nodes.
    CTreeNode* Node() const noexcept {
        return (m_bAttached || LiveSet<CTreeNode>::Contains(m_pNode)) ? m_pNode : nullptr;
    }
    // The wrapper behind an item interface, when it is one of this module's; read from the
    // interface's table pointer, which every COM object has, so a foreign item is never cast.
    static CTLXTreeItem* Own(ITLXTreeItem* item) noexcept {
        return (item != nullptr && s_table != nullptr && *reinterpret_cast<const void* const*>(item) == s_table)
                   ? static_cast<CTLXTreeItem*>(item)
                   : nullptr;
    }

private:
    static inline const void* s_table = nullptr;
    CTreeNode* m_pNode = nullptr;
    bool m_bAttached = false;
};

class CTLXTreeToolBar final : public com::CoClass<CTLXTreeToolBar, com::ApartmentThreading, ITLXTreeToolBar>,
                              public EngineLink {
public:
    static const IID& EventsIID() noexcept { return DIID__ITLXTreeToolBarEvents; }
    static WrapperRef Make(CNodeToolBar& bar);

    STDMETHODIMP AppendItem(LONG nID, BSTR strName, short nWidth, TLX_TREETOOL_STYLE eStyle,
                            ITLXTreeToolItemBase** ppResult) override;
    STDMETHODIMP InsertItem(short nIndex, LONG nID, BSTR strName, short nWidth, TLX_TREETOOL_STYLE eStyle,
                            ITLXTreeToolItemBase** ppResult) override;
    STDMETHODIMP RemoveItem(LONG nItem) override;
    STDMETHODIMP GetItem(LONG nID, ITLXTreeToolItemBase** ppResult) override;
    STDMETHODIMP GetItemByName(BSTR strName, ITLXTreeToolItemBase** ppResult) override;
    STDMETHODIMP GetAt(short nIndex, ITLXTreeToolItemBase** ppResult) override;
    STDMETHODIMP GetItemCount(short* pnResult) override;
    STDMETHODIMP RemoveAllItems() override;

    void Detach() noexcept override { m_pToolBar = nullptr; }

private:
    template <class Find>
    HRESULT HandTool(ITLXTreeToolItemBase** result, Find find);
    CNodeToolBar* m_pToolBar = nullptr;
};

// Creates the wrapper class that the tool's kind names and attaches the tool.
WrapperRef MakeToolWrapper(CTreeToolBase& tool);

// A wrapper's hold on its engine tool: it takes only a live tool of a kind it can speak for,
// and reaches it through the set of live tools, so a tool that is gone is never touched.
template <class Derived>
class ToolLink : public EngineLink {
public:
    void Detach() noexcept override { m_pTool = nullptr; }
    void Attach(CTreeToolBase& tool) noexcept { m_pTool = &tool; }
    // Takes the tool that SetObjPtr names; false when it is no live tool of an accepted kind.
    bool LinkTo(hyper pObjPtr) noexcept {
        auto* tool = reinterpret_cast<CTreeToolBase*>(static_cast<INT_PTR>(pObjPtr));
        if (!LiveSet<CTreeToolBase>::Contains(tool) || !Derived::Accepts(*tool)) {
            return false;
        }
        m_pTool = tool;
        return true;
    }

protected:
    CTreeToolBase* Tool() const noexcept { return LiveSet<CTreeToolBase>::Contains(m_pTool) ? m_pTool : nullptr; }
    template <class Body>
    HRESULT With(Body body) {
        return com::ComCall(Self().MainPtr(), [&] {
            CTreeToolBase* tool = Tool();
            if (tool == nullptr) {
                return S_FALSE;
            }
            body(*tool);
            return S_OK;
        });
    }
    template <class Out, class Body>
    HRESULT Get(Out* out, Out empty, Body body) {
        return com::ComCall(
            Self().MainPtr(),
            [&] {
                *out = empty;
                CTreeToolBase* tool = Tool();
                if (tool == nullptr) {
                    return S_FALSE;
                }
                *out = body(*tool);
                return S_OK;
            },
            out);
    }

private:
    Derived& Self() noexcept { return *static_cast<Derived*>(this); }
    CTreeToolBase* m_pTool = nullptr;
};

// The methods common to every tool, implemented in full by the base tool class. The other
// four tool classes hold an inner base tool and pass these methods on to it.
template <class Derived, class Main>
class ToolWrapper : public com::CoClass<Derived, com::BothThreading, Main>, public ToolLink<Derived> {
public:
    STDMETHODIMP SetObjPtr(hyper pObjPtr) override { return this->LinkTo(pObjPtr) ? S_OK : S_FALSE; }
    STDMETHODIMP SetID(LONG nID) override {
        return this->With([&](CTreeToolBase& t) { t.m_nID = nID; });
    }
    STDMETHODIMP GetID(LONG* plResult) override {
        return this->Get(plResult, 0L, [](CTreeToolBase& t) { return static_cast<LONG>(t.m_nID); });
    }
    STDMETHODIMP SetName(BSTR strName) override {
        return this->With([&](CTreeToolBase& t) { t.m_strName = com::View(strName); });
    }
    STDMETHODIMP GetName(BSTR* pstrResult) override {
        return this->Get(pstrResult, BSTR{}, [](CTreeToolBase& t) { return com::AllocBstr(t.m_strName); });
    }
    STDMETHODIMP SetToolTip(BSTR strToolTip) override {
        return this->With([&](CTreeToolBase& t) { t.m_strToolTip = com::View(strToolTip); });
    }
    STDMETHODIMP GetToolTip(BSTR* pstrResult) override {
        return this->Get(pstrResult, BSTR{}, [](CTreeToolBase& t) { return com::AllocBstr(t.m_strToolTip); });
    }
    STDMETHODIMP SetWidth(short nWidth) override {
        return this->With([&](CTreeToolBase& t) { t.m_nWidth = nWidth; });
    }
    STDMETHODIMP GetWidth(short* plResult) override {
        return this->Get(plResult, short{0}, [](CTreeToolBase& t) { return static_cast<short>(t.m_nWidth); });
    }
    STDMETHODIMP GetStyle(TLX_TREETOOL_STYLE* peResult) override {
        if (peResult == nullptr) {
            return E_POINTER;
        }
        CTreeToolBase* tool = this->Tool();
        if (tool == nullptr) {
            return S_FALSE;  // the caller's variable stays as it was
        }
        *peResult = static_cast<TLX_TREETOOL_STYLE>(tool->m_eStyle);
        return S_OK;
    }
    STDMETHODIMP SetImage(hyper hBmp) override {
        return this->With(
            [&](CTreeToolBase& t) { t.m_hBitmap = reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(hBmp)); });
    }
    STDMETHODIMP GetImage(hyper* phResult) override {
        return this->Get(phResult, static_cast<hyper>(0),
                         [](CTreeToolBase& t) { return static_cast<hyper>(reinterpret_cast<INT_PTR>(t.m_hBitmap)); });
    }
    STDMETHODIMP SetImageFile(BSTR strImage) override {
        return this->With([&](CTreeToolBase& t) { t.LoadImageFile(com::View(strImage)); });
    }
    STDMETHODIMP GetImageFile(BSTR* pstrResult) override {
        return this->Get(pstrResult, BSTR{}, [](CTreeToolBase& t) { return com::AllocBstr(t.m_strImageFile); });
    }
};

class CTLXTreeToolItemBase final : public ToolWrapper<CTLXTreeToolItemBase, ITLXTreeToolItemBase> {
public:
    static const IID& EventsIID() noexcept { return DIID__ITLXTreeToolItemBaseEvents; }
    static bool Accepts(const CTreeToolBase&) noexcept { return true; }
};

// A specific tool: its first method stores the engine tool and hands it to the inner base
// tool too, so that both know it; the other base methods are passed on unchanged.
template <class Derived, class Main>
class OuterTool : public com::InnerObject<Derived, Main, ITLXTreeToolItemBase>, public ToolLink<Derived> {
public:
    static const IID& ErrorInfoIID() noexcept { return IID_ITLXTreeToolItemBase; }
    static HRESULT CreateInner(Microsoft::WRL::ComPtr<ITLXTreeToolItemBase>& inner) {
        return com::Creator<CTLXTreeToolItemBase>::New(inner.ReleaseAndGetAddressOf());
    }

    STDMETHODIMP SetObjPtr(hyper pObjPtr) override {
        if (!this->LinkTo(pObjPtr)) {
            return S_FALSE;
        }
        return this->PassOn(&ITLXTreeToolItemBase::SetObjPtr, pObjPtr);
    }
    void Detach() noexcept override {
        ToolLink<Derived>::Detach();
        InnerTool().Detach();
    }
    void Attach(CTreeToolBase& tool) noexcept {
        ToolLink<Derived>::Attach(tool);
        InnerTool().Attach(tool);
    }

private:
    // The inner object is always the module's own base tool, made in FinalConstruct.
    CTLXTreeToolItemBase& InnerTool() noexcept { return *static_cast<CTLXTreeToolItemBase*>(this->Inner()); }
};

class CTLXTreeToolButton final : public OuterTool<CTLXTreeToolButton, ITLXTreeToolButton> {
public:
    static const IID& EventsIID() noexcept { return DIID__ITLXTreeToolButtonEvents; }
    static bool Accepts(const CTreeToolBase&) noexcept { return true; }
};

class CTLXTreeToolStatic final : public OuterTool<CTLXTreeToolStatic, ITLXTreeToolStatic> {
public:
    static const IID& EventsIID() noexcept { return DIID__ITLXTreeToolStaticEvents; }
    static bool Accepts(const CTreeToolBase&) noexcept { return true; }
};

// The methods that check and radio tools add, on the tool's checked flag and image.
template <class Derived, class Main>
class CheckableToolWrapper : public OuterTool<Derived, Main> {
public:
    static bool Accepts(const CTreeToolBase& tool) noexcept { return tool.m_eStyle == Derived::kStyle; }

    STDMETHODIMP SetCheckImage(hyper hBmp) override {
        return Checkable([&](CTreeToolRadioOrCheck& t) {
            t.m_hCheckBitmap = reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(hBmp));
        });
    }
    STDMETHODIMP GetCheckImage(hyper* phResult) override {
        return this->Get(phResult, static_cast<hyper>(0), [](CTreeToolBase& t) {
            return static_cast<hyper>(reinterpret_cast<INT_PTR>(static_cast<CTreeToolRadioOrCheck&>(t).m_hCheckBitmap));
        });
    }
    STDMETHODIMP SetCheckImageFile(BSTR strImage) override {
        return Checkable([&](CTreeToolRadioOrCheck& t) { t.LoadCheckImageFile(com::View(strImage)); });
    }
    STDMETHODIMP GetCheckImageFile(BSTR* pstrResult) override {
        return this->Get(pstrResult, BSTR{}, [](CTreeToolBase& t) {
            return com::AllocBstr(static_cast<CTreeToolRadioOrCheck&>(t).m_strCheckImageFile);
        });
    }

protected:
    template <class Body>
    HRESULT Checkable(Body body) {
        return this->With([&](CTreeToolBase& t) { body(static_cast<CTreeToolRadioOrCheck&>(t)); });
    }
    HRESULT GetChecked(VARIANT_BOOL* result) {
        return this->Get(result, VARIANT_BOOL{VARIANT_FALSE}, [](CTreeToolBase& t) {
            return com::ToVariantBool(static_cast<CTreeToolRadioOrCheck&>(t).m_bChecked);
        });
    }
};

class CTLXTreeToolCheck final : public CheckableToolWrapper<CTLXTreeToolCheck, ITLXTreeToolCheck> {
public:
    static constexpr ToolStyle kStyle = kToolCheck;
    static const IID& EventsIID() noexcept { return DIID__ITLXTreeToolCheckEvents; }
    STDMETHODIMP SetCheck(VARIANT_BOOL bCheck) override {
        return Checkable([&](CTreeToolRadioOrCheck& t) { t.m_bChecked = com::IsTrue(bCheck); });
    }
    STDMETHODIMP GetCheck(VARIANT_BOOL* pbResult) override { return GetChecked(pbResult); }
};

class CTLXTreeToolRadio final : public CheckableToolWrapper<CTLXTreeToolRadio, ITLXTreeToolRadio> {
public:
    static constexpr ToolStyle kStyle = kToolRadio;
    static const IID& EventsIID() noexcept { return DIID__ITLXTreeToolRadioEvents; }
    STDMETHODIMP SetRadio() override {
        return Checkable([](CTreeToolRadioOrCheck& t) { static_cast<CTreeToolRadio&>(t).Select(); });
    }
    STDMETHODIMP GetValue(VARIANT_BOOL* pbResult) override { return GetChecked(pbResult); }
};

}  // namespace quill::tree
