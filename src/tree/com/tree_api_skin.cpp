// The interface's skin settings: each reads or writes one designer property.
#include "tree/com/raw_enum.h"
#include "tree/com/tree_control.h"

namespace quill::tree {
namespace {

using com::ToVariantBool;

bool ValidState(int state) noexcept { return state >= 0 && state < kStateCount; }

// What a property's getter gives, as the interface hands it out (with a reference).
template <class Out>
void Give(Microsoft::WRL::ComPtr<Out> value, Out** out) {
    *out = value.Detach();
}

}  // namespace

template <class Property, class Value>
HRESULT CTLXSimpleTree::SetProp(const Property& prop, Value value, VARIANT_BOOL redraw, VARIANT_BOOL* result) {
    return Call(
        [&] {
            *result = VARIANT_FALSE;
            prop.SetValue(value);
            if (redraw != VARIANT_FALSE) {
                Redraw();
            }
            *result = VARIANT_TRUE;
        },
        result);
}

// --- background ---

STDMETHODIMP CTLXSimpleTree::SetDrawBackColor(VARIANT_BOOL bDrawColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    m_tree.DropBackBitmap();
    return SetProp(m_props.backDrawColor, bDrawColor != VARIANT_FALSE, bRedraw, pbResult);
}
STDMETHODIMP CTLXSimpleTree::GetDrawBackColor(VARIANT_BOOL* pbResult) {
    return Call([&] { *pbResult = ToVariantBool(m_props.backDrawColor.Value()); }, pbResult);
}
STDMETHODIMP CTLXSimpleTree::SetBackImage(ITLXImageBase* pImageBae, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    m_tree.DropBackBitmap();
    return SetProp(m_props.backImage, pImageBae, bRedraw, pbResult);
}
STDMETHODIMP CTLXSimpleTree::GetBackImage(ITLXImageBase** ppImageBae) {
    return Call([&] { Give(m_props.backImage.Value(), ppImageBae); }, ppImageBae);
}
STDMETHODIMP CTLXSimpleTree::SetBackColor(IFillColor* pFillColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    m_tree.DropBackBitmap();
    return SetProp(m_props.backColor, pFillColor, bRedraw, pbResult);
}
STDMETHODIMP CTLXSimpleTree::GetBackColor(IFillColor** ppFillColor) {
    return Call([&] { Give(m_props.backColor.Value(), ppFillColor); }, ppFillColor);
}

// --- rows ---

STDMETHODIMP CTLXSimpleTree::SetDrawItemColor(VARIANT_BOOL bDrawColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_props.itemDrawColor, bDrawColor != VARIANT_FALSE, bRedraw, pbResult);
}
STDMETHODIMP CTLXSimpleTree::GetDrawItemColor(VARIANT_BOOL* pbResult) {
    return Call([&] { *pbResult = ToVariantBool(m_props.itemDrawColor.Value()); }, pbResult);
}

#define QUILL_TREE_STATE_PROPERTY(SetName, GetName, Type, table)                                                  \
    STDMETHODIMP CTLXSimpleTree::SetName(TLXSIMPLETREE_STATE eState, Type* value, VARIANT_BOOL bRedraw,           \
                                         VARIANT_BOOL* pbResult) {                                                \
        if (pbResult == nullptr) {                                                                                \
            return E_POINTER;                                                                                     \
        }                                                                                                         \
        *pbResult = VARIANT_FALSE;                                                                                \
        return ValidState(Raw(eState)) ? SetProp(m_props.table[Raw(eState)], value, bRedraw, pbResult) : S_FALSE; \
    }                                                                                                             \
    STDMETHODIMP CTLXSimpleTree::GetName(TLXSIMPLETREE_STATE eState, Type** value) {                              \
        return Call(                                                                                              \
            [&] {                                                                                                 \
                *value = nullptr;                                                                                 \
                if (!ValidState(Raw(eState))) {                                                                   \
                    return S_FALSE;                                                                               \
                }                                                                                                 \
                Give(m_props.table[Raw(eState)].Value(), value);                                                  \
                return S_OK;                                                                                      \
            },                                                                                                    \
            value);                                                                                               \
    }

QUILL_TREE_STATE_PROPERTY(SetItemImage, GetItemImage, ITLXImageBase, itemImage)
QUILL_TREE_STATE_PROPERTY(SetItemColor, GetItemColor, IFillColor, itemColor)
QUILL_TREE_STATE_PROPERTY(SetTextStyle, GetTextStyle, ITLXTextStyle, itemText)
QUILL_TREE_STATE_PROPERTY(SetStateImage, GetStateImage, ITLXImageBase, stateImage)
#undef QUILL_TREE_STATE_PROPERTY

STDMETHODIMP CTLXSimpleTree::SetButtonImage(TLXSIMPLETREE_STATE eState, VARIANT_BOOL bChecked,
                                            ITLXImageBase* pImageBase, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    if (pbResult == nullptr) {
        return E_POINTER;
    }
    *pbResult = VARIANT_FALSE;
    if (!ValidState(Raw(eState))) {
        return S_FALSE;
    }
    const int index = Raw(eState) + (bChecked != VARIANT_FALSE ? 4 : 0);
    if (index == 0 && pImageBase != nullptr) {
        SkinRect rect{};
        pImageBase->get_rect(&rect);
        m_tree.SetButtonImageSize(CRect::FromSkin(rect));
    }
    return SetProp(m_props.buttonImage[index], pImageBase, bRedraw, pbResult);
}
STDMETHODIMP CTLXSimpleTree::GetButtonImage(TLXSIMPLETREE_STATE eState, VARIANT_BOOL bChecked,
                                            ITLXImageBase** ppImageBase) {
    return Call(
        [&] {
            *ppImageBase = nullptr;
            if (!ValidState(Raw(eState))) {
                return S_FALSE;
            }
            Give(m_props.buttonImage[Raw(eState) + (bChecked != VARIANT_FALSE ? 4 : 0)].Value(), ppImageBase);
            return S_OK;
        },
        ppImageBase);
}

// --- lines and buttons ---

STDMETHODIMP CTLXSimpleTree::SetHasLines(VARIANT_BOOL bHasLines, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_props.hasLines, bHasLines != VARIANT_FALSE, bRedraw, pbResult);
}
STDMETHODIMP CTLXSimpleTree::IsHasLines(VARIANT_BOOL* pbResult) {
    return Call([&] { *pbResult = ToVariantBool(m_props.hasLines.Value()); }, pbResult);
}
STDMETHODIMP CTLXSimpleTree::SetHasButtons(VARIANT_BOOL bHasButtons, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_props.hasButtons, bHasButtons != VARIANT_FALSE, bRedraw, pbResult);
}
STDMETHODIMP CTLXSimpleTree::IsHasButtons(VARIANT_BOOL* pbResult) {
    return Call([&] { *pbResult = ToVariantBool(m_props.hasButtons.Value()); }, pbResult);
}
STDMETHODIMP CTLXSimpleTree::SetLineOnRoot(VARIANT_BOOL bLineOnRoot, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_props.linesOnRoot, bLineOnRoot != VARIANT_FALSE, bRedraw, pbResult);
}
STDMETHODIMP CTLXSimpleTree::IsLineOnRoot(VARIANT_BOOL* pbResult) {
    return Call([&] { *pbResult = ToVariantBool(m_props.linesOnRoot.Value()); }, pbResult);
}
STDMETHODIMP CTLXSimpleTree::SetLineColor(OLE_COLOR clrLine, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_props.lineColor, static_cast<COLORREF>(clrLine), bRedraw, pbResult);
}
STDMETHODIMP CTLXSimpleTree::GetLineColor(OLE_COLOR* pClrLine) {
    return Call([&] { *pClrLine = m_props.lineColor.Value(*pClrLine); }, pClrLine);
}
STDMETHODIMP CTLXSimpleTree::SetLineSize(short nSize, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    if (pbResult == nullptr) {
        return E_POINTER;
    }
    *pbResult = VARIANT_FALSE;
    return nSize < 1 ? S_FALSE : SetProp(m_props.lineSize, static_cast<long>(nSize), bRedraw, pbResult);
}
STDMETHODIMP CTLXSimpleTree::GetLineSize(short* pnResult) {
    return Call([&] { *pnResult = static_cast<short>(m_props.lineSize.Value()); }, pnResult);
}

// --- indent and row height: the engine's, not the properties' ---

STDMETHODIMP CTLXSimpleTree::SetIndent(short nIndent, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            if (nIndent < 1) {
                return S_FALSE;
            }
            m_tree.SetIndent(nIndent, bRedraw != VARIANT_FALSE);
            *pbResult = VARIANT_TRUE;
            return S_OK;
        },
        pbResult);
}
STDMETHODIMP CTLXSimpleTree::GetIndent(short* pnResult) {
    return Call([&] { *pnResult = static_cast<short>(m_tree.GetIndent()); }, pnResult);
}
STDMETHODIMP CTLXSimpleTree::SetItemHeight(short nHeight, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return Call(
        [&] {
            *pbResult = VARIANT_FALSE;
            if (nHeight < 1) {
                return S_FALSE;
            }
            m_tree.SetItemHeight(nHeight, bRedraw != VARIANT_FALSE);
            *pbResult = VARIANT_TRUE;
            return S_OK;
        },
        pbResult);
}
STDMETHODIMP CTLXSimpleTree::GetItemHeight(short* pnResult) {
    return Call([&] { *pnResult = static_cast<short>(m_tree.GetItemHeight()); }, pnResult);
}

// --- scroll bar ---

STDMETHODIMP CTLXSimpleTree::SetScrollSize(LONG nSize) {
    return Call([&] { m_props.scrollSize.SetValue(nSize); });
}
STDMETHODIMP CTLXSimpleTree::GetScrollSize(LONG* pResult) {
    return Call([&] { *pResult = m_props.scrollSize.Value(*pResult); }, pResult);
}
STDMETHODIMP CTLXSimpleTree::SetLeftScroll(VARIANT_BOOL bLeftScroll) {
    return Call([&] { m_props.leftScroll.SetValue(bLeftScroll != VARIANT_FALSE); });
}
STDMETHODIMP CTLXSimpleTree::IsLeftScroll(VARIANT_BOOL* pbResult) {
    return Call([&] { *pbResult = ToVariantBool(m_props.leftScroll.Value()); }, pbResult);
}
STDMETHODIMP CTLXSimpleTree::SetScrollTop() {
    return Call([&] { SetScrollPos(0, true); });
}
STDMETHODIMP CTLXSimpleTree::SetScrollBottom() {
    return Call([&] {
        if (m_pScrollBar) {
            SetScrollPos(ScrollLimit(), true);
        }
    });
}

// --- icons and state images ---

STDMETHODIMP CTLXSimpleTree::SetIconOffset(short nOffsetX, short nOffsetY) {
    if (nOffsetX < 0 || nOffsetY < 0) {
        return S_FALSE;
    }
    return Call([&] {
        m_props.iconOffsetX.SetValue(nOffsetX);
        m_props.iconOffsetY.SetValue(nOffsetY);
    });
}
STDMETHODIMP CTLXSimpleTree::GetIconOffset(short* pnOffsetX, short* pnOffsetY) {
    return Call(
        [&] {
            *pnOffsetX = static_cast<short>(m_props.iconOffsetX.Value());
            *pnOffsetY = static_cast<short>(m_props.iconOffsetY.Value());
        },
        pnOffsetX, pnOffsetY);
}
STDMETHODIMP CTLXSimpleTree::SetShowIcon(VARIANT_BOOL bShowIcon) {
    return Call([&] { m_props.showIcon.SetValue(bShowIcon != VARIANT_FALSE); });
}
STDMETHODIMP CTLXSimpleTree::IsShowIcon(VARIANT_BOOL* pbResult) {
    return Call([&] { *pbResult = ToVariantBool(m_props.showIcon.Value()); }, pbResult);
}
STDMETHODIMP CTLXSimpleTree::SetStateOffset(short nOffsetX, short nOffsetY) {
    if (nOffsetX < 0 || nOffsetY < 0) {
        return S_FALSE;
    }
    return Call([&] {
        m_props.stateOffsetX.SetValue(nOffsetX);
        m_props.stateOffsetY.SetValue(nOffsetY);
    });
}
STDMETHODIMP CTLXSimpleTree::GetStateOffset(short* pnOffsetX, short* pnOffsetY) {
    return Call(
        [&] {
            *pnOffsetX = static_cast<short>(m_props.stateOffsetX.Value());
            *pnOffsetY = static_cast<short>(m_props.stateOffsetY.Value());
        },
        pnOffsetX, pnOffsetY);
}
STDMETHODIMP CTLXSimpleTree::SetShowState(VARIANT_BOOL bShowIcon) {
    return Call([&] { m_props.showState.SetValue(bShowIcon != VARIANT_FALSE); });
}
STDMETHODIMP CTLXSimpleTree::IsShowState(VARIANT_BOOL* pbResult) {
    return Call([&] { *pbResult = ToVariantBool(m_props.showState.Value()); }, pbResult);
}

// --- check boxes, selection and tool bars ---

STDMETHODIMP CTLXSimpleTree::SetCheckBoxStyle(VARIANT_BOOL bHasCheckBox, VARIANT_BOOL bRedraw) {
    return Call([&] {
        m_props.hasCheckStyle.SetValue(bHasCheckBox != VARIANT_FALSE);
        if (bRedraw != VARIANT_FALSE) {
            Redraw();
        }
    });
}
STDMETHODIMP CTLXSimpleTree::GetCheckBoxStyle(VARIANT_BOOL* pbResult) {
    return Call([&] { *pbResult = ToVariantBool(m_props.hasCheckStyle.Value()); }, pbResult);
}
STDMETHODIMP CTLXSimpleTree::SetSupportMultiSel(VARIANT_BOOL bMutilSel) {
    return Call([&] { m_props.multiSelect.SetValue(bMutilSel != VARIANT_FALSE); });
}
STDMETHODIMP CTLXSimpleTree::IsSupportMultiSel(VARIANT_BOOL* pbResult) {
    return Call([&] { *pbResult = ToVariantBool(m_props.multiSelect.Value()); }, pbResult);
}
STDMETHODIMP CTLXSimpleTree::SetSupportToolBar(VARIANT_BOOL bSupport) {
    return Call([&] { m_props.hasToolBar.SetValue(bSupport != VARIANT_FALSE); });
}
STDMETHODIMP CTLXSimpleTree::IsSupportToolBar(VARIANT_BOOL* pbResult) {
    return Call([&] { *pbResult = ToVariantBool(m_props.hasToolBar.Value()); }, pbResult);
}
STDMETHODIMP CTLXSimpleTree::SetToolBarOffset(short nOffset) {
    return Call([&] { m_props.toolBarOffset.SetValue(nOffset); });
}
STDMETHODIMP CTLXSimpleTree::GetToolBarOffset(short* pnResult) {
    return Call([&] { *pnResult = static_cast<short>(m_props.toolBarOffset.Value()); }, pnResult);
}
STDMETHODIMP CTLXSimpleTree::SetToolMinSpaceWithText(short nSpace) {
    return Call([&] { m_props.minSpaceWithText.SetValue(nSpace); });
}
STDMETHODIMP CTLXSimpleTree::GetToolMinSpaceWithText(short* pnResult) {
    return Call([&] { *pnResult = static_cast<short>(m_props.minSpaceWithText.Value()); }, pnResult);
}
STDMETHODIMP CTLXSimpleTree::GetIsAutoCheck(VARIANT_BOOL* pbAutoCheck) {
    if (pbAutoCheck == nullptr || !m_props.autoCheck) {
        return S_FALSE;
    }
    return Call([&] { *pbAutoCheck = ToVariantBool(m_props.autoCheck.Value()); });
}
STDMETHODIMP CTLXSimpleTree::SetAutoCheck(VARIANT_BOOL bAutoCheck) {
    if (!m_props.autoCheck) {
        return S_FALSE;
    }
    return Call([&] { m_props.autoCheck.SetValue(bAutoCheck != VARIANT_FALSE); });
}

}  // namespace quill::tree
