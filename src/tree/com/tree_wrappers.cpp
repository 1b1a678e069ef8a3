/*
 * Creates the COM wrappers for nodes, tool bars and tools, and carries calls on item and tool bar
 * wrappers over to the engine objects. A Make function creates the wrapper, points it at its
 * engine object and returns both the counted interface and the class pointer in a WrapperRef.
 * Later calls look up the engine object first and answer S_FALSE when it is gone. Tools reach a
 * caller through HandTool, which queries the tool's own COM object for the interface.
 */
#include "tree/com/tree_wrappers.h"

#include <new>

#include "module/com/com_ptr.h"
#include "tree/com/raw_enum.h"
#include "tree/com/tree_control.h"

namespace quill::tree {
namespace {

// A new wrapper of class T, not aggregated; null when it could not be made. Out of memory it
// throws, so that the call that wanted it answers E_OUTOFMEMORY rather than S_OK and nothing.
template <class T>
T* Create(Microsoft::WRL::ComPtr<IDispatch>& object) {
    void* raw = nullptr;
    const HRESULT hr = com::Creator<T>::Create(nullptr, IID_IDispatch, &raw);
    if (hr == E_OUTOFMEMORY) {
        throw std::bad_alloc();
    }
    if (FAILED(hr) || raw == nullptr) {
        return nullptr;
    }
    // The reference that Create handed out now belongs to object.
    object = com::Adopt(static_cast<IDispatch*>(raw));
    // The cast goes down in two steps, through the main interface, so it is right only while T
    // answers IDispatch with the pointer of its MainInterface.
    return static_cast<T*>(static_cast<typename T::MainInterface*>(object.Get()));
}

// Attach stores the tool without the live-set and kind checks that SetObjPtr makes, so the caller
// must pass a live tool that suits T. When no wrapper could be made the result is an empty
// WrapperRef.
template <class T>
WrapperRef MakeTool(CTreeToolBase& tool) {
    Microsoft::WRL::ComPtr<IDispatch> object;
    T* wrapper = Create<T>(object);
    if (wrapper == nullptr) {
        return {};
    }
    wrapper->Attach(tool);
    return WrapperRef(std::move(object), wrapper);
}

// The interface pointer handed to a caller, with its own reference.
template <class I>
HRESULT Hand(IDispatch* object, I** result) {
    *result = nullptr;
    // A null object counts as success: the caller gets S_OK and a null pointer.
    return object ? object->QueryInterface(__uuidof(I), reinterpret_cast<void**>(result)) : S_OK;
}

}  // namespace

// The pairing of style and class matters: check and radio wrappers cast their tool to
// CTreeToolRadioOrCheck, and Attach does not ask Accepts first.
WrapperRef MakeToolWrapper(CTreeToolBase& tool) {
    switch (tool.m_eStyle) {
        case kToolButton:
            return MakeTool<CTLXTreeToolButton>(tool);
        case kToolCheck:
            return MakeTool<CTLXTreeToolCheck>(tool);
        case kToolRadio:
            return MakeTool<CTLXTreeToolRadio>(tool);
        case kToolStatic:
            return MakeTool<CTLXTreeToolStatic>(tool);
        // A style with no class of its own still gets the methods common to all tools.
        default:
            return MakeTool<CTLXTreeToolItemBase>(tool);
    }
}

// --- tree item ---

WrapperRef CTLXTreeItem::Make(CTreeNode& node) {
    Microsoft::WRL::ComPtr<IDispatch> object;
    CTLXTreeItem* item = Create<CTLXTreeItem>(object);
    if (item == nullptr) {
        return {};
    }
    item->m_pNode = &node;
    // Lets Node() return the pointer without a search of the live set, which holds because the
    // node detaches this wrapper when it goes.
    item->m_bAttached = true;
    // Own compares an item's table pointer with this one. Until the first Make it is null, and Own
    // recognises no item at all.
    s_table = *reinterpret_cast<const void* const*>(item->MainPtr());
    return WrapperRef(std::move(object), item);
}

STDMETHODIMP CTLXTreeItem::GetTreeNode(hyper* pTreeNode) {
    return com::ComCall(
        MainPtr(),
        [&] {
            *pTreeNode = CSimpleTreeCtrl::ToHandle(Node());
            return Node() ? S_OK : S_FALSE;
        },
        pTreeNode);
}

STDMETHODIMP CTLXTreeItem::SetTreeNode(hyper pTreeNode) {
    auto* node = reinterpret_cast<CTreeNode*>(static_cast<INT_PTR>(pTreeNode));
    // The handle may be any number, so membership is tested before IsRoot reads through the
    // pointer. A rejected handle leaves the wrapper on its former node.
    if (!LiveSet<CTreeNode>::Contains(node) || node->IsRoot()) {
        return S_FALSE;
    }
    m_pNode = node;
    // The new node did not make this wrapper and will not detach it, so from here on Node() has to
    // ask the live set on each call.
    m_bAttached = false;
    return S_OK;
}

STDMETHODIMP CTLXTreeItem::SetHasCheckBox(VARIANT_BOOL bHasCheck) {
    return com::ComCall(MainPtr(), [&] {
        CTreeNode* node = Node();
        if (node == nullptr) {
            return S_FALSE;
        }
        node->m_bHasCheckBox = com::IsTrue(bHasCheck);
        // A node may be without a tree, or its tree without an owner; the flag is then set all the
        // same and just the redraw is left out.
        if (ITreeOwner* owner = node->Tree() ? node->Tree()->GetOwner() : nullptr) {
            owner->RequestRedraw();
        }
        return S_OK;
    });
}

STDMETHODIMP CTLXTreeItem::GetModel(ITLXControlBase** pModel) {
    return com::ComCall(
        MainPtr(),
        [&] {
            *pModel = nullptr;
            CTreeNode* node = Node();
            if (node == nullptr) {
                return S_FALSE;
            }
            // The caller receives a reference of its own. A live node without a model gives S_OK
            // and null, whereas S_FALSE means there is no live node.
            if ((*pModel = node->GetModelCtrl()) != nullptr) {
                (*pModel)->AddRef();
            }
            return S_OK;
        },
        pModel);
}

// --- tool bar ---

WrapperRef CTLXTreeToolBar::Make(CNodeToolBar& bar) {
    Microsoft::WRL::ComPtr<IDispatch> object;
    CTLXTreeToolBar* wrapper = Create<CTLXTreeToolBar>(object);
    if (wrapper == nullptr) {
        return {};
    }
    // A plain pointer with no live-set check behind it, so the bar must call Detach before it
    // goes.
    wrapper->m_pToolBar = &bar;
    return WrapperRef(std::move(object), wrapper);
}

// The shared path of the five methods that return a tool; find picks or creates it. S_FALSE means
// the bar is gone, while S_OK with a null result means that find returned no tool.
template <class Find>
HRESULT CTLXTreeToolBar::HandTool(ITLXTreeToolItemBase** result, Find find) {
    return com::ComCall(
        MainPtr(),
        [&] {
            *result = nullptr;
            if (m_pToolBar == nullptr) {
                return S_FALSE;
            }
            CTreeToolBase* tool = find(*m_pToolBar);
            return tool ? Hand(tool->GetComObject(), result) : S_OK;
        },
        result);
}

STDMETHODIMP CTLXTreeToolBar::AppendItem(LONG nID, BSTR strName, short nWidth, TLX_TREETOOL_STYLE eStyle,
                                         ITLXTreeToolItemBase** ppResult) {
    return HandTool(ppResult, [&](CNodeToolBar& bar) {
        return bar.AppendItem(nID, com::View(strName), nWidth, static_cast<unsigned>(Raw(eStyle)));
    });
}

STDMETHODIMP CTLXTreeToolBar::InsertItem(short nIndex, LONG nID, BSTR strName, short nWidth, TLX_TREETOOL_STYLE eStyle,
                                         ITLXTreeToolItemBase** ppResult) {
    return HandTool(ppResult, [&](CNodeToolBar& bar) {
        return bar.InsertItem(nIndex, nID, com::View(strName), nWidth, static_cast<unsigned>(Raw(eStyle)));
    });
}

// S_OK says that the bar was there to ask, not that an item with this number was found.
STDMETHODIMP CTLXTreeToolBar::RemoveItem(LONG nItem) {
    return com::ComCall(MainPtr(), [&] {
        if (m_pToolBar == nullptr) {
            return S_FALSE;
        }
        m_pToolBar->RemoveItem(nItem);
        return S_OK;
    });
}

STDMETHODIMP CTLXTreeToolBar::GetItem(LONG nID, ITLXTreeToolItemBase** ppResult) {
    return HandTool(ppResult, [&](CNodeToolBar& bar) { return bar.GetItem(nID); });
}

STDMETHODIMP CTLXTreeToolBar::GetItemByName(BSTR strName, ITLXTreeToolItemBase** ppResult) {
    return HandTool(ppResult, [&](CNodeToolBar& bar) { return bar.GetItemByName(com::View(strName)); });
}

STDMETHODIMP CTLXTreeToolBar::GetAt(short nIndex, ITLXTreeToolItemBase** ppResult) {
    return HandTool(ppResult, [&](CNodeToolBar& bar) { return bar.GetAt(nIndex); });
}

// The count is narrowed to the interface's 16-bit type, so it reads correctly up to 32767 items.
STDMETHODIMP CTLXTreeToolBar::GetItemCount(short* pnResult) {
    return com::ComCall(
        MainPtr(),
        [&] {
            *pnResult = 0;
            if (m_pToolBar == nullptr) {
                return S_FALSE;
            }
            *pnResult = static_cast<short>(m_pToolBar->GetCount());
            return S_OK;
        },
        pnResult);
}

// Empties the bar but keeps the wrapper attached, so items can be appended through it afterwards.
STDMETHODIMP CTLXTreeToolBar::RemoveAllItems() {
    return com::ComCall(MainPtr(), [&] {
        if (m_pToolBar == nullptr) {
            return S_FALSE;
        }
        m_pToolBar->RemoveAllItems();
        return S_OK;
    });
}

}  // namespace quill::tree
