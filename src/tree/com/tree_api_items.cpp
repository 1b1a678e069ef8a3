// The interface's items. A handle that is not a live node of this tree is taken like a 0
// handle: S_FALSE where a method refuses 0, its answer for no node where 0 is an answer of
// its own; the root's handle and TVI_ROOT stand for the root only where a parent is asked for.
#include <filesystem>

#include "tree/com/raw_enum.h"
#include "tree/com/tree_control.h"
#include "tree/com/tree_wrappers.h"

namespace quill::tree {
namespace {

using com::ToVariantBool;

hyper Handle(const CTreeNode* node) { return CSimpleTreeCtrl::ToHandle(node); }

// The enum type does not stop a COM caller from passing any number, so the raw value is checked
// before it is used as an index: 0 passes, while -1 and kStateCount do not.
bool ValidState(int state) noexcept { return state >= 0 && state < kStateCount; }

// A null and an empty BSTR both mean that no path was given. The error_code overload answers false
// for a path that cannot be reached instead of throwing, and a directory is false as well.
bool FileExists(BSTR path) {
    std::error_code error;
    return path != nullptr && ::SysStringLen(path) != 0 && std::filesystem::is_regular_file(path, error);
}

// Turns a number from the interface back into a Windows handle; T is the struct behind the handle
// type, such as HICON__ for HICON. A hyper has 64 bits on every platform, so the step through
// INT_PTR brings it to pointer width first, and a 32-bit build keeps the low 32 bits.
template <class T>
T* FromHyper(hyper value) {
    return reinterpret_cast<T*>(static_cast<INT_PTR>(value));
}

}  // namespace

// --- building ---

STDMETHODIMP CTLXSimpleTree::InsertChild(hyper hParent, hyper hInsertAfter, BSTR strText, VARIANT_BOOL bRedraw,
                                         hyper* phResult) {
    return Call(
        [&] {
            *phResult = 0;
            const bool redraw = bRedraw != VARIANT_FALSE;
            // A nonzero hInsertAfter alone decides the place, even when hParent names a different
            // parent. If it is not a live node, the call ends with S_FALSE and does not fall back
            // to hParent. With both handles 0 the new item becomes the first child of the root.
            if (hInsertAfter != 0) {
                CTreeNode* after = Node(hInsertAfter);
                if (after == nullptr) {
                    return S_FALSE;
                }
                *phResult = Handle(m_tree.InsertAfter(after, com::View(strText), redraw));
                return S_OK;
            }
            CTreeNode* parent = hParent == 0 ? m_tree.Root() : Parent(hParent);
            if (parent == nullptr) {
                return S_FALSE;
            }
            *phResult = Handle(m_tree.InsertFirstChild(parent, com::View(strText), redraw));
            return S_OK;
        },
        phResult);
}

STDMETHODIMP CTLXSimpleTree::InsertSibling(hyper hpInsertAfter, BSTR strText, VARIANT_BOOL bRedraw, hyper* phResult) {
    return Call(
        [&] {
            *phResult = 0;
            // Resolved with Node rather than Parent, since the root has no siblings and cannot be
            // the item to insert after.
            CTreeNode* after = Node(hpInsertAfter);
            if (after == nullptr) {
                return S_FALSE;
            }
            *phResult = Handle(m_tree.InsertAfter(after, com::View(strText), bRedraw != VARIANT_FALSE));
            return S_OK;
        },
        phResult);
}

STDMETHODIMP CTLXSimpleTree::AppendChild(hyper hParent, BSTR strText, VARIANT_BOOL bRedraw, hyper* phResult) {
    return Call(
        [&] {
            *phResult = 0;
            // A 0 parent stands for the root, so appending without a parent makes a top-level
            // item.
            CTreeNode* parent = hParent == 0 ? m_tree.Root() : Parent(hParent);
            if (parent == nullptr) {
                return S_FALSE;
            }
            *phResult = Handle(m_tree.AppendChild(parent, com::View(strText), bRedraw != VARIANT_FALSE));
            return S_OK;
        },
        phResult);
}

STDMETHODIMP CTLXSimpleTree::DeleteItem(hyper hItem, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            // 0 is not refused here: like the root's own handle, it sends the root node to the
            // engine's DeleteItem. DeleteChildren below has no such mapping of 0.
            CTreeNode* node = hItem == 0 ? m_tree.Root() : Parent(hItem);
            if (node == nullptr) {
                return S_FALSE;
            }
            // The node may be gone after this call, so nothing below touches it.
            m_tree.DeleteItem(node, bRedraw != VARIANT_FALSE);
            *pbResult = VARIANT_TRUE;
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::DeleteChildren(hyper hItem, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            // Parent also takes the root's handle and TVI_ROOT, so with either of them this
            // addresses the children of the root, which are the top-level items.
            CTreeNode* node = Parent(hItem);
            if (node == nullptr) {
                return S_FALSE;
            }
            m_tree.DeleteChildren(node, com::IsTrue(bRedraw));
            *pbResult = VARIANT_TRUE;
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::MoveItem(hyper hItem, hyper hNewParent, hyper hInsertAfter) {
    return Call([&] {
        CTreeNode* node = Node(hItem);
        CTreeNode* parent = hNewParent == 0 ? m_tree.Root() : Parent(hNewParent);
        // A stale hInsertAfter becomes null just as 0 does, so it does not refuse the move. Only a
        // missing node or a missing parent does that.
        CTreeNode* before = hInsertAfter == 0 ? nullptr : Node(hInsertAfter);
        if (node == nullptr || parent == nullptr) {
            return S_FALSE;
        }
        // There is no result parameter, so a move that the engine turns down shows only as
        // S_FALSE. A caller that tests with SUCCEEDED does not notice it, because S_FALSE is a
        // success code.
        return m_tree.MoveNode(node, parent, before) ? S_OK : S_FALSE;
    });
}

// --- navigation ---

STDMETHODIMP CTLXSimpleTree::GetChildItem(hyper hParent, hyper* phResult) {
    return Call(
        [&] {
            *phResult = 0;
            // The root's handle or TVI_ROOT gives the first top-level item, which is where a walk
            // over the whole tree starts. A node without children still answers S_OK; S_FALSE is
            // kept for a handle that names no node.
            CTreeNode* node = Parent(hParent);
            if (node == nullptr) {
                return S_FALSE;
            }
            *phResult = Handle(node->FirstChild());
            return S_OK;
        },
        phResult);
}

STDMETHODIMP CTLXSimpleTree::ItemHasChildren(hyper hParent, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            // A leaf and an unknown handle both leave VARIANT_FALSE in the result; only the
            // HRESULT tells them apart.
            CTreeNode* node = ReadParent(hParent);
            if (node == nullptr) {
                return S_FALSE;
            }
            *pbResult = ToVariantBool(node->HasChildren());
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::GetParentItem(hyper hItem, hyper* phResult) {
    // The 0 is the answer when hItem names no node. The lambda takes the node by reference, so it
    // can run only when there is one.
    return OwnValue(hItem, phResult, static_cast<hyper>(0),
                    [&](CTreeNode& node) { return Handle(m_tree.GetParentItem(&node)); });
}

STDMETHODIMP CTLXSimpleTree::GetRootItem(hyper hItem, hyper* phResult) {
    return Call(
        [&] {
            *phResult = 0;
            // Two questions share this method: 0 asks for the root of the tree itself, and any
            // other handle asks the engine for the root item that belongs to that node. The root's
            // handle is then good for methods that resolve it with Parent, not for those that use
            // Node.
            if (hItem == 0) {
                *phResult = Handle(m_tree.Root());
                return S_OK;
            }
            CTreeNode* node = Parent(hItem);
            if (node == nullptr) {
                return S_FALSE;
            }
            *phResult = Handle(m_tree.GetRootItem(node));
            return S_OK;
        },
        phResult);
}

STDMETHODIMP CTLXSimpleTree::GetNextSiblingItem(hyper hItem, hyper* phResult) {
    return NodeValue(hItem, phResult, static_cast<hyper>(0),
                     [&](CTreeNode& node) { return Handle(node.NextSibling()); });
}

STDMETHODIMP CTLXSimpleTree::GetPrevSiblingItem(hyper hItem, hyper* phResult) {
    return NodeValue(hItem, phResult, static_cast<hyper>(0),
                     [&](CTreeNode& node) { return Handle(node.PrevSibling()); });
}

STDMETHODIMP CTLXSimpleTree::GetItemByIndex(short nIndex, hyper hParent, hyper* pItem) {
    return Call(
        [&] {
            *pItem = 0;
            // S_FALSE speaks only of the parent. The index is not checked here, and whatever the
            // engine answers for it goes out with S_OK, so a caller has to look at the handle too.
            CTreeNode* parent = hParent == 0 ? m_tree.Root() : Parent(hParent);
            if (parent == nullptr) {
                return S_FALSE;
            }
            *pItem = Handle(m_tree.GetItemByIndex(nIndex, parent));
            return S_OK;
        },
        pItem);
}

STDMETHODIMP CTLXSimpleTree::GetItemCount(short* pnResult) {
    // The interface hands counts out as a short, so the number is exact up to 32767 items.
    return Call([&] { *pnResult = static_cast<short>(m_tree.ItemCount()); }, pnResult);
}

STDMETHODIMP CTLXSimpleTree::GetChildItemCount(hyper hItem, short* pnResult) {
    return Call(
        [&] {
            *pnResult = 0;
            CTreeNode* node = ReadParent(hItem);
            if (node == nullptr) {
                return S_FALSE;
            }
            *pnResult = static_cast<short>(node->ChildCount());
            return S_OK;
        },
        pnResult);
}

// --- expanding and selecting ---

STDMETHODIMP CTLXSimpleTree::Expand(hyper hItem, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            // VARIANT_TRUE says that the node was found and the engine was asked to expand it. It
            // does not say whether the node was expanded before or has children to show.
            CTreeNode* node = Node(hItem);
            if (node == nullptr) {
                return S_FALSE;
            }
            m_tree.Expand(node, bRedraw != VARIANT_FALSE);
            *pbResult = VARIANT_TRUE;
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::IsNodeExpand(hyper hItem, VARIANT_BOOL* pbResult) {
    return OwnValue(hItem, pbResult, VARIANT_BOOL{VARIANT_FALSE},
                    [&](CTreeNode& node) { return ToVariantBool(node.m_bExpanded); });
}

STDMETHODIMP CTLXSimpleTree::SelectItem(hyper hItem, VARIANT_BOOL bChangePos, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            CTreeNode* node = Node(hItem);
            // A 0 handle goes on as a null node, while a nonzero handle without a node is refused.
            // Without this difference, a handle kept after its item was deleted would act like the
            // request that 0 makes.
            if (node == nullptr && hItem != 0) {
                return S_FALSE;
            }
            m_tree.SelectItem(node, com::IsTrue(bChangePos));
            *pbResult = VARIANT_TRUE;
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::GetSelectedItem(hyper* phResult) {
    return Call([&] { *phResult = Handle(m_tree.GetSelectedItem()); }, phResult);
}

STDMETHODIMP CTLXSimpleTree::SetItemState(hyper hItem, ItemState nState) {
    return Call([&] {
        CTreeNode* node = Node(hItem);
        if (node == nullptr) {
            return S_FALSE;
        }
        // A state outside the four is not stored: the painters index tables by it.
        if (m_tree.SetItemState(node, Raw(nState))) {
            // Repaints only when the engine answers true. A false is not passed on: the caller
            // gets S_OK, because the node itself was found.
            Redraw();
        }
        return S_OK;
    });
}

// --- texts and data ---

STDMETHODIMP CTLXSimpleTree::SetItemText(hyper hItem, BSTR strText, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            CTreeNode* node = Node(hItem);
            // An empty or null text is refused, so this method cannot blank an item. The insert
            // methods and SetNodeItemText pass such a text on to the engine.
            if (node == nullptr || com::View(strText).empty()) {
                return S_FALSE;
            }
            m_tree.SetItemText(node, com::View(strText), bRedraw != VARIANT_FALSE);
            *pbResult = VARIANT_TRUE;
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::GetItemText(hyper hItem, BSTR* pstrResult) {
    // The string is a new BSTR that the caller frees with SysFreeString. Without a node the answer
    // is a null BSTR, which by convention reads as an empty string.
    return OwnValue(hItem, pstrResult, BSTR{nullptr}, [&](CTreeNode& node) { return com::AllocBstr(node.Text()); });
}

STDMETHODIMP CTLXSimpleTree::SetItemData(hyper hItem, hyper hData, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            // No node is a FALSE answer, not a refused call.
            *pbResult = VARIANT_FALSE;
            if (CTreeNode* node = Node(hItem)) {
                // Only the low 32 bits are kept: 0x100000005 is stored as 5, and GetItemData then
                // returns 5. A stored -1 becomes 0xFFFFFFFF, which is also what GetItemData
                // answers when there is no node.
                node->m_dwData = static_cast<std::uint32_t>(hData & 0xFFFFFFFF);
                *pbResult = VARIANT_TRUE;
            }
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::GetItemData(hyper hItem, hyper* pHData) {
    // No node answers the 32-bit -1, zero-extended, as a value rather than a refusal.
    return Call(
        [&] {
            // For a missing node the caller receives 4294967295 in the 64-bit result. A comparison
            // with a 64-bit -1 does not match that; the value has to be cut to 32 bits first.
            const CTreeNode* node = ReadNode(hItem);
            *pHData = node != nullptr ? static_cast<hyper>(node->m_dwData) : static_cast<hyper>(0xFFFFFFFF);
        },
        pHData);
}

STDMETHODIMP CTLXSimpleTree::SetChildList(hyper pItem, VARIANT_BOOL bIsChildList) {
    return Call([&] {
        CTreeNode* node = Parent(pItem);
        if (node == nullptr) {
            return S_FALSE;
        }
        // Only the flag is stored and no redraw is asked for here, unlike in SetItemHasCheckBox.
        node->m_bChildList = com::IsTrue(bIsChildList);
        return S_OK;
    });
}

STDMETHODIMP CTLXSimpleTree::IsChildList(hyper pItem, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            CTreeNode* node = ReadParent(pItem);
            if (node == nullptr) {
                return S_FALSE;
            }
            *pbResult = ToVariantBool(node->m_bChildList);
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::SetNodeItemText(hyper pItem, LONG nCols, BSTR strText, VARIANT_BOOL bRedraw) {
    return Call([&] {
        CTreeNode* node = Node(pItem);
        if (node == nullptr) {
            return S_FALSE;
        }
        // The column is not checked here and an empty text is passed on, so both are for the
        // engine to deal with.
        m_tree.SetNodeItemText(node, nCols, com::View(strText), bRedraw != VARIANT_FALSE);
        return S_OK;
    });
}

STDMETHODIMP CTLXSimpleTree::GetNodeItemText(hyper pItem, LONG nCols, BSTR* pResult) {
    return Call(
        [&] {
            *pResult = nullptr;
            CTreeNode* node = ReadNode(pItem);
            if (node == nullptr) {
                return S_FALSE;
            }
            *pResult = com::AllocBstr(m_tree.GetNodeItemText(node, nCols));
            return S_OK;
        },
        pResult);
}

// --- geometry ---

STDMETHODIMP CTLXSimpleTree::HitTest(LONG nX, LONG nY, hyper* phResult) {
    return Call(
        [&] {
            *phResult = 0;
            // An empty tree is answered with S_FALSE before any hit test. Otherwise the call
            // returns S_OK whatever HitTestDrop finds, so callers test the handle and not the
            // HRESULT.
            if (!m_tree.Root()->HasChildren()) {
                return S_FALSE;
            }
            *phResult = Handle(m_tree.HitTestDrop(POINT{nX, nY}));
            return S_OK;
        },
        phResult);
}

STDMETHODIMP CTLXSimpleTree::GetItemRect(hyper hItem, SkinRect* pRect) {
    // The zeroed SkinRect is the value for a handle without a node, so the caller's structure does
    // not keep old coordinates.
    return NodeValue(hItem, pRect, SkinRect{}, [&](CTreeNode& node) { return m_tree.GetItemRect(&node).ToSkin(); });
}

STDMETHODIMP CTLXSimpleTree::GetItemNodeRect(hyper hItem, SkinRect* pRect) {
    return NodeValue(hItem, pRect, SkinRect{}, [&](CTreeNode& node) { return m_tree.GetItemNodeRect(&node).ToSkin(); });
}

STDMETHODIMP CTLXSimpleTree::RefreshItem(hyper hItem) {
    return Call([&] {
        // A handle without a node is ignored and not reported as S_FALSE: there is simply nothing
        // to repaint.
        if (CTreeNode* node = Node(hItem)) {
            m_tree.RefreshItem(node);
        }
    });
}

// --- icons and styles ---

STDMETHODIMP CTLXSimpleTree::SetItemIconByPath(hyper hItem, BSTR strPath, BSTR strSelPath, OLE_COLOR,
                                               VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            CTreeNode* node = Node(hItem);
            if (node == nullptr) {
                return S_FALSE;
            }
            // One existing file is enough, and both strings then go to the engine, also the one
            // whose file is missing. When neither exists the answer is VARIANT_FALSE with S_OK,
            // because the node was valid and only the icon was not set.
            if (!FileExists(strPath) && !FileExists(strSelPath)) {
                return S_OK;
            }
            *pbResult = ToVariantBool(m_tree.SetItemIconByPath(node, com::View(strPath), com::View(strSelPath)));
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::SetItemIconByImgBase(hyper hItem, ITLXImageBase* pImageBase, ITLXImageBase* pSelImageBase,
                                                  VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            CTreeNode* node = Node(hItem);
            if (node == nullptr) {
                return S_FALSE;
            }
            *pbResult = ToVariantBool(m_tree.SetItemIconByImgBase(node, pImageBase, pSelImageBase));
            // The call above works with image objects supplied by the caller, and code that runs
            // during it may delete the node. The node is therefore looked up again before it is
            // used; without this test RefreshItem could be given a pointer to a freed node.
            if (m_tree.IsLive(node)) {
                m_tree.RefreshItem(node);
            }
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::SetItemIconByIcon(hyper hItem, hyper hIcon, hyper hSelIcon, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            CTreeNode* node = Node(hItem);
            // The normal icon is required. The selected one is optional here: a 0 hSelIcon reaches
            // the engine as a null icon.
            if (node == nullptr || hIcon == 0) {
                return S_FALSE;
            }
            *pbResult =
                ToVariantBool(m_tree.SetItemIconByIcon(node, FromHyper<HICON__>(hIcon), FromHyper<HICON__>(hSelIcon)));
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::SetItemImageIndex(hyper hItem, LONG nImage, LONG nSelImage, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            // The two indices are not compared with an image list here; the engine's own answer
            // goes out through pbResult.
            CTreeNode* node = Node(hItem);
            if (node == nullptr) {
                return S_FALSE;
            }
            *pbResult = ToVariantBool(m_tree.SetItemImageIndex(node, nImage, nSelImage));
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::SetImageList(hyper hImageList, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            // 0 is refused, so this method can set an image list but cannot take it away again.
            if (hImageList == 0) {
                return S_FALSE;
            }
            m_tree.SetImageList(FromHyper<_IMAGELIST>(hImageList));
            *pbResult = VARIANT_TRUE;
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::SetItmeHBitmap(hyper hItem, hyper hBitmap, hyper hSelBitmap, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            CTreeNode* node = Node(hItem);
            // Only the node is checked. Unlike SetItemIconByIcon, a 0 bitmap is not refused here
            // and goes to the engine as null.
            if (node == nullptr) {
                return S_FALSE;
            }
            *pbResult = ToVariantBool(
                m_tree.SetItmeHBitmap(node, FromHyper<HBITMAP__>(hBitmap), FromHyper<HBITMAP__>(hSelBitmap)));
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::GetItemHBitmap(hyper hItem, hyper* ppResult) {
    return OwnValue(hItem, ppResult, static_cast<hyper>(0), [&](CTreeNode& node) {
        // This is the reverse of FromHyper. A 32-bit build widens the handle with its sign, and
        // FromHyper cuts it back to the same 32 bits, so a handle read here can be passed to
        // SetItmeHBitmap unchanged.
        return static_cast<hyper>(reinterpret_cast<INT_PTR>(node.GetItemHBitmap()));
    });
}

STDMETHODIMP CTLXSimpleTree::GetItemIconImgBase(hyper hItem, ITLXImageBase** pImageBase) {
    return Call(
        [&] {
            *pImageBase = nullptr;
            return Node(hItem) ? S_OK : S_FALSE;
        },
        pImageBase);
}

STDMETHODIMP CTLXSimpleTree::SetItemTextStyle(hyper hItem, TLXSIMPLETREE_STATE eState, ITLXTextStyle* pTextStyle,
                                              VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            CTreeNode* node = Node(hItem);
            // The state is checked together with the node, before its raw number reaches the
            // engine, as it selects one of the styles kept for each state.
            if (node == nullptr || !ValidState(Raw(eState))) {
                return S_FALSE;
            }
            m_tree.SetItemTextStyle(node, Raw(eState), pTextStyle, bRedraw != VARIANT_FALSE);
            *pbResult = VARIANT_TRUE;
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::GetItemTextStyle(hyper hItem, TLXSIMPLETREE_STATE eState, ITLXTextStyle** ppTextStyle) {
    return Call(
        [&] {
            *ppTextStyle = nullptr;
            CTreeNode* node = ReadNode(hItem);
            if (node == nullptr || !ValidState(Raw(eState))) {
                return S_FALSE;
            }
            // The node hands out its own pointer without a reference for the caller, so one is
            // added here, as COM asks of every interface returned through an out parameter. The
            // caller releases it. An item without a style of its own for this state answers S_OK
            // with null.
            if ((*ppTextStyle = node->TextStyle(Raw(eState))) != nullptr) {
                (*ppTextStyle)->AddRef();
            }
            return S_OK;
        },
        ppTextStyle);
}

STDMETHODIMP CTLXSimpleTree::SetStateItem(hyper hItem, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            // 0 is refused like any handle without a node, so the state item cannot be cleared
            // through this method.
            CTreeNode* node = Node(hItem);
            if (node == nullptr) {
                return S_FALSE;
            }
            m_tree.SetStateItem(node);
            *pbResult = VARIANT_TRUE;
            return S_OK;
        },
        pbResult);
}

STDMETHODIMP CTLXSimpleTree::GetStateItem(hyper* phItem) {
    return Call([&] { *phItem = Handle(m_tree.GetStateItem()); }, phItem);
}

STDMETHODIMP CTLXSimpleTree::SetChildNeedIndent(VARIANT_BOOL bNeedIndent) {
    return Call([&] { m_tree.SetChildNeedIndent(com::IsTrue(bNeedIndent)); });
}

STDMETHODIMP CTLXSimpleTree::GetChildNeedIndent(VARIANT_BOOL* pbResult) {
    return Call([&] { *pbResult = ToVariantBool(m_tree.GetChildNeedIndent()); }, pbResult);
}

STDMETHODIMP CTLXSimpleTree::SetItemHasCheckBox(hyper hItem, VARIANT_BOOL bHasCheck) {
    return Call([&] {
        if (CTreeNode* node = Node(hItem)) {
            // The flag is written straight into the node and not through an engine method, so the
            // redraw has to be asked for here.
            node->m_bHasCheckBox = com::IsTrue(bHasCheck);
            Redraw();
        }
    });
}

// --- columns ---

STDMETHODIMP CTLXSimpleTree::SetColsWidth(LONG nWidth, LONG nCols) {
    // The width comes first and the column second, in the interface as well as in the engine. Both
    // are integers, so swapped arguments would still compile.
    return Call([&] { m_tree.SetColsWidth(nWidth, nCols); });
}

STDMETHODIMP CTLXSimpleTree::GetColsWidth(LONG nCols, LONG* nResult) {
    return Call([&] { *nResult = m_tree.GetColsWidth(nCols); }, nResult);
}

STDMETHODIMP CTLXSimpleTree::SetColsTextStyle(LONG nCols, TLXSIMPLETREE_STATE eState, ITLXTextStyle* pTextStyle) {
    return Call([&] { m_tree.SetColsTextStyle(nCols, Raw(eState), pTextStyle); });
}

STDMETHODIMP CTLXSimpleTree::GetColsTextStyle(LONG nCols, TLXSIMPLETREE_STATE eState, ITLXTextStyle** ppTextStyle) {
    return Call(
        [&] {
            *ppTextStyle = nullptr;
            // Only the state is checked; the column goes to the engine as it came. The returned
            // style follows the rule of GetItemTextStyle: null with S_OK when there is none,
            // otherwise with a reference that the caller releases.
            if (!ValidState(Raw(eState))) {
                return S_FALSE;
            }
            if ((*ppTextStyle = m_tree.GetColsTextStyle(nCols, Raw(eState))) != nullptr) {
                (*ppTextStyle)->AddRef();
            }
            return S_OK;
        },
        ppTextStyle);
}

STDMETHODIMP CTLXSimpleTree::InsertCols(short nCols, BSTR strText, short nWidth, short* pnResult) {
    return Call([&] {
        // The header is attached only when the first column needs it. The second test is not a
        // repeat: AttachHeader may leave m_pHeader empty, and then neither a column nor a width is
        // set.
        if (!m_pHeader) {
            AttachHeader();
        }
        if (!m_pHeader) {
            return;
        }
        m_pHeader->InsertColumn(nCols, strText, nWidth, pnResult);
        // The header and the tree each take the width, so the new one is given to both; with only
        // the header told, the tree would not learn the width of the new column.
        m_tree.SetColsWidth(nWidth, nCols);
    });
}

// --- order ---

STDMETHODIMP CTLXSimpleTree::Sort(hyper pCallBackFunc, hyper pParentNode) {
    return Call([&] {
        CTreeNode* parent = pParentNode == 0 ? m_tree.Root() : Parent(pParentNode);
        // A parent that cannot be resolved makes the call do nothing, without an S_FALSE.
        if (parent != nullptr) {
            // The number is used as a function address just as it came, so it has to point to a
            // function in this process with the signature and calling convention of
            // CompareCallback. A 0 goes on as null.
            m_tree.Sort(reinterpret_cast<CompareCallback>(static_cast<INT_PTR>(pCallBackFunc)), parent);
        }
    });
}

STDMETHODIMP CTLXSimpleTree::SortSingleNode(hyper pCallBackFunc, hyper pParentNode, hyper pSingleNode) {
    return Call([&] {
        CTreeNode* parent = pParentNode == 0 ? m_tree.Root() : Parent(pParentNode);
        // The parent may be the root, also by way of 0, but the single node may not, since it is
        // resolved with Node. Whether the node really lies under that parent is not checked here.
        CTreeNode* node = Node(pSingleNode);
        if (parent != nullptr && node != nullptr) {
            m_tree.SortSingleNode(reinterpret_cast<CompareCallback>(static_cast<INT_PTR>(pCallBackFunc)), parent, node);
        }
    });
}

STDMETHODIMP CTLXSimpleTree::SwapNode(hyper pNode1, hyper pNode2) {
    // A handle without a node arrives in the engine's SwapNode as null, so that method has to keep
    // accepting null for either argument.
    return Call([&] { m_tree.SwapNode(Node(pNode1), Node(pNode2)); });
}

// --- checks, selection walks, tool bars, models ---

STDMETHODIMP CTLXSimpleTree::CheckItem(hyper hItem, VARIANT_BOOL bCheck) {
    return Call([&] {
        CTreeNode* node = Node(hItem);
        if (node == nullptr) {
            return S_FALSE;
        }
        // Anything but VARIANT_FALSE checks the item, so a caller that passes the Windows TRUE,
        // which is 1, gets the same result as with VARIANT_TRUE, which is -1.
        if (bCheck != VARIANT_FALSE) {
            m_tree.CheckItem(node, false, true);
        } else {
            m_tree.UncheckItem(node);
        }
        return S_OK;
    });
}

STDMETHODIMP CTLXSimpleTree::IsCheckItem(hyper hItem, VARIANT_BOOL* bCheck) {
    return OwnValue(hItem, bCheck, VARIANT_BOOL{VARIANT_FALSE},
                    [&](CTreeNode& node) { return ToVariantBool(node.IsChecked()); });
}

STDMETHODIMP CTLXSimpleTree::GetCheckItemCount(short* pnResult) {
    return Call([&] { *pnResult = static_cast<short>(m_tree.CheckedCount()); }, pnResult);
}

// Finds the node behind an item object in one of two ways. An object of this library's own class
// is asked for its node directly. Any other implementation of the interface is asked for a handle,
// which is then resolved like a handle from any caller. Own is called before the null test below,
// so it has to accept null.
CTreeNode* CTLXSimpleTree::NodeOfItem(ITLXTreeItem* item) const {
    if (CTLXTreeItem* own = CTLXTreeItem::Own(item)) {
        CTreeNode* node = own->Node();
        // An item object can outlive its node's place in the tree or come from another tree
        // control, so both are tested. Without the tree test, a walk could go on from a node of a
        // different tree.
        return (node != nullptr && node->Tree() == &m_tree && node->m_bLive) ? node : nullptr;
    }
    hyper handle = 0;
    if (item == nullptr || FAILED(item->GetTreeNode(&handle))) {
        return nullptr;
    }
    return Node(handle);
}

// Turns a node into the item object given to the caller. No node is not an error: it is how a walk
// ends, with S_OK and a null result.
HRESULT CTLXSimpleTree::HandItem(CTreeNode* node, ITLXTreeItem** result) {
    *result = nullptr;
    if (node == nullptr) {
        return S_OK;
    }
    // The pointer is not released here, as its reference stays with the tree; QueryInterface adds
    // the one that the caller has to release.
    IDispatch* object = m_tree.GetTreeItemObject(node);
    return object ? object->QueryInterface(IID_PPV_ARGS(result)) : S_OK;
}

STDMETHODIMP CTLXSimpleTree::GetFirstCheckItem(ITLXTreeItem** ppResult) {
    return Call([&] { return HandItem(m_tree.GetFirstCheckItem(), ppResult); }, ppResult);
}

STDMETHODIMP CTLXSimpleTree::GetNextCheckItem(ITLXTreeItem* pItem, ITLXTreeItem** ppResult) {
    return Call(
        [&] {
            *ppResult = nullptr;
            // S_FALSE means that pItem is not a live item of this tree, while S_OK with null means
            // that the walk is over. Both count as success for SUCCEEDED, so a loop has to test
            // the pointer. A loop that deletes the current item must fetch the next one first,
            // because a deleted item no longer leads anywhere.
            CTreeNode* node = NodeOfItem(pItem);
            return node ? HandItem(m_tree.GetNextCheckItem(node), ppResult) : S_FALSE;
        },
        ppResult);
}

STDMETHODIMP CTLXSimpleTree::GetSelectedItemCount(short* pnResult) {
    return Call([&] { *pnResult = static_cast<short>(m_tree.SelectedCount()); }, pnResult);
}

STDMETHODIMP CTLXSimpleTree::GetFirstSelectedItem(ITLXTreeItem** ppResult) {
    return Call([&] { return HandItem(m_tree.GetFirstSelectedItem(), ppResult); }, ppResult);
}

STDMETHODIMP CTLXSimpleTree::GetNextSelectedItem(ITLXTreeItem* pItem, ITLXTreeItem** ppResult) {
    return Call(
        [&] {
            *ppResult = nullptr;
            // Gives the same answers as GetNextCheckItem: S_FALSE for an item that is not live in
            // this tree, null with S_OK at the end.
            CTreeNode* node = NodeOfItem(pItem);
            return node ? HandItem(m_tree.GetNextSelectedItem(node), ppResult) : S_FALSE;
        },
        ppResult);
}

STDMETHODIMP CTLXSimpleTree::GetItemToolBar(hyper hItem, ITLXTreeToolBar** ppResult) {
    return Call(
        [&] {
            *ppResult = nullptr;
            CTreeNode* node = Node(hItem);
            if (node == nullptr) {
                return S_FALSE;
            }
            // As in HandItem, the object's own reference is left alone and QueryInterface adds the
            // caller's. A tool bar without a COM object answers S_OK with null.
            IDispatch* object = m_tree.GetItemToolBar(node).GetComObject();
            return object ? object->QueryInterface(IID_PPV_ARGS(ppResult)) : S_OK;
        },
        ppResult);
}

STDMETHODIMP CTLXSimpleTree::GetItemModel(hyper hItem, ITLXControlBase** pModelForm) {
    return Call(
        [&] {
            *pModelForm = nullptr;
            CTreeNode* node = Node(hItem);
            if (node == nullptr) {
                return S_FALSE;
            }
            // The node's pointer is borrowed, so the caller gets a reference of its own. An item
            // without a model is not an error and answers S_OK with null.
            if ((*pModelForm = node->GetModelCtrl()) != nullptr) {
                (*pModelForm)->AddRef();
            }
            return S_OK;
        },
        pModelForm);
}

}  // namespace quill::tree
