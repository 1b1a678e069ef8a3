// The interface's property accessors: each reads or writes one designer property.
#include "module/com/raw_enum.h"
#include "outbar/com/outlook_bar.h"

namespace quill::outbar {
namespace {

using com::ComCall;

void StoreValue(const frame::BoolProperty& prop, VARIANT_BOOL value) { StoreBool(prop, value); }
void StoreValue(const frame::LongProperty& prop, short value) { prop.SetValue(value); }
template <class Property, class Object>
void StoreValue(const Property& prop, Object* object) {
    prop.SetValue(object);
}

void LoadValue(const frame::BoolProperty& prop, VARIANT_BOOL* out) { ReadStoredBool(prop, out); }
// A size travels as the low 16 bits of the stored number.
void LoadValue(const frame::LongProperty& prop, short* out) { *out = ShortValue(prop); }
template <class Property, class Object>
void LoadValue(const Property& prop, Object** out) {
    *out = prop.Value().Detach();
}

}  // namespace

void CTLXOutLookBar::AfterChange(VARIANT_BOOL redraw, Refresh refresh) {
    if (redraw == VARIANT_FALSE) {
        return;
    }
    if (refresh == Refresh::Background) {
        m_bar.DropBackCache();
    }
    refresh == Refresh::Rows ? m_bar.Redraw() : ControlFrame::Redraw();
}

template <class Property, class Value>
HRESULT CTLXOutLookBar::SetProp(const Property& prop, Value value, VARIANT_BOOL redraw, VARIANT_BOOL* result,
                                Refresh refresh) {
    return ComCall(
        MainPtr(),
        [&] {
            *result = VARIANT_FALSE;
            StoreValue(prop, value);
            AfterChange(redraw, refresh);
            *result = VARIANT_TRUE;
        },
        result);
}

template <class States, class Member, class Value>
HRESULT CTLXOutLookBar::SetStateProp(TLXOUTLOOKBAR_STATE state, const States& states, Member member, Value value,
                                     VARIANT_BOOL redraw, VARIANT_BOOL* result, Refresh refresh) {
    const int index = com::RawEnum(state);
    if (result != nullptr && !IsState(index)) {
        *result = VARIANT_FALSE;
        return S_FALSE;
    }
    return SetProp(states[static_cast<size_t>(IsState(index) ? index : 0)].*member, value, redraw, result, refresh);
}

// Row height, row space and arrow space cannot be negative.
HRESULT CTLXOutLookBar::SetSize(const frame::LongProperty& prop, short value, VARIANT_BOOL redraw,
                                VARIANT_BOOL* result) {
    if (result != nullptr && value < 0) {
        *result = VARIANT_FALSE;
        return S_FALSE;
    }
    return SetProp(prop, value, redraw, result);
}

template <class Property, class Out>
HRESULT CTLXOutLookBar::GetProp(const Property& prop, Out* out) {
    return ComCall(
        MainPtr(),
        [&] {
            *out = {};
            LoadValue(prop, out);
        },
        out);
}

template <class States, class Member, class Out>
HRESULT CTLXOutLookBar::GetStateProp(TLXOUTLOOKBAR_STATE state, const States& states, Member member, Out* out) {
    if (out == nullptr) {
        return E_POINTER;
    }
    const int index = com::RawEnum(state);
    if (!IsState(index)) {
        *out = {};
        return S_FALSE;
    }
    return GetProp(states[static_cast<size_t>(index)].*member, out);
}

HRESULT CTLXOutLookBar::SetDrawBackColor(VARIANT_BOOL bDrawColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_skin.back.drawColor, bDrawColor, bRedraw, pbResult, Refresh::Background);
}
HRESULT CTLXOutLookBar::GetDrawBackColor(VARIANT_BOOL* pbResult) { return GetProp(m_skin.back.drawColor, pbResult); }
HRESULT CTLXOutLookBar::SetBackImage(ITLXImageBase* pImageBae, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_skin.back.image, pImageBae, bRedraw, pbResult, Refresh::Background);
}
HRESULT CTLXOutLookBar::GetBackImage(ITLXImageBase** ppImageBae) { return GetProp(m_skin.back.image, ppImageBae); }
HRESULT CTLXOutLookBar::SetBackColor(IFillColor* pFillColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_skin.back.color, pFillColor, bRedraw, pbResult, Refresh::Background);
}
HRESULT CTLXOutLookBar::GetBackColor(IFillColor** ppFillColor) { return GetProp(m_skin.back.color, ppFillColor); }
HRESULT CTLXOutLookBar::GetBackBorderSize(short* pnResult) { return GetProp(m_skin.back.borderSize, pnResult); }
HRESULT CTLXOutLookBar::SetBackBorderSize(short nSize, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_skin.back.borderSize, nSize, bRedraw, pbResult);
}

HRESULT CTLXOutLookBar::SetDrawFolderColor(VARIANT_BOOL bDrawColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_skin.folder.drawColor, bDrawColor, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetDrawFolderColor(VARIANT_BOOL* pbResult) {
    return GetProp(m_skin.folder.drawColor, pbResult);
}
HRESULT CTLXOutLookBar::GetFolderBorderSize(short* pnResult) { return GetProp(m_skin.folder.borderSize, pnResult); }
HRESULT CTLXOutLookBar::SetFolderBorderSize(short nSize, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_skin.folder.borderSize, nSize, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetFolderHeight(short* pnResult) { return GetProp(m_skin.folder.height, pnResult); }
HRESULT CTLXOutLookBar::SetFolderHeight(short nHeight, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_skin.folder.height, nHeight, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::SetFolderImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase* pImageBae, VARIANT_BOOL bRedraw,
                                       VARIANT_BOOL* pbResult) {
    return SetStateProp(eState, m_skin.folder.states, &FolderStateSkin::image, pImageBae, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetFolderImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase** ppImageBae) {
    return GetStateProp(eState, m_skin.folder.states, &FolderStateSkin::image, ppImageBae);
}
HRESULT CTLXOutLookBar::SetFolderBorderColor(TLXOUTLOOKBAR_STATE eState, IFillColor* pFillColor, VARIANT_BOOL bRedraw,
                                             VARIANT_BOOL* pbResult) {
    return SetStateProp(eState, m_skin.folder.states, &FolderStateSkin::borderColor, pFillColor, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetFolderBorderColor(TLXOUTLOOKBAR_STATE eState, IFillColor** ppFillColor) {
    return GetStateProp(eState, m_skin.folder.states, &FolderStateSkin::borderColor, ppFillColor);
}
HRESULT CTLXOutLookBar::SetFolderBackColor(TLXOUTLOOKBAR_STATE eState, IFillColor* pFillColor, VARIANT_BOOL bRedraw,
                                           VARIANT_BOOL* pbResult) {
    return SetStateProp(eState, m_skin.folder.states, &FolderStateSkin::backColor, pFillColor, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetFolderBackColor(TLXOUTLOOKBAR_STATE eState, IFillColor** ppFillColor) {
    return GetStateProp(eState, m_skin.folder.states, &FolderStateSkin::backColor, ppFillColor);
}
HRESULT CTLXOutLookBar::SetFolderTextStyle(TLXOUTLOOKBAR_STATE eState, ITLXTextStyle* pTextStyle, VARIANT_BOOL bRedraw,
                                           VARIANT_BOOL* pbResult) {
    return SetStateProp(eState, m_skin.folder.states, &FolderStateSkin::textStyle, pTextStyle, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetFolderTextStyle(TLXOUTLOOKBAR_STATE eState, ITLXTextStyle** ppTextStyle) {
    return GetStateProp(eState, m_skin.folder.states, &FolderStateSkin::textStyle, ppTextStyle);
}
HRESULT CTLXOutLookBar::SetFolderGraphics(TLXOUTLOOKBAR_STATE eState, ITLXImageBase* pImageBae, VARIANT_BOOL bRedraw,
                                          VARIANT_BOOL* pbResult) {
    return SetStateProp(eState, m_skin.folder.states, &FolderStateSkin::graphics, pImageBae, bRedraw, pbResult);
}

// The expanded glyph falls back to the plain one when its section holds no picture.
HRESULT CTLXOutLookBar::GetFolderGraphics(TLXOUTLOOKBAR_STATE eState, VARIANT_BOOL bExpand,
                                          ITLXImageBase** ppImageBae) {
    return ComCall(
        MainPtr(),
        [&] {
            *ppImageBae = nullptr;
            if (!IsState(com::RawEnum(eState))) {
                return S_FALSE;
            }
            if (const frame::ImageProperty* glyph = FolderGraphics(m_skin, eState, com::IsTrue(bExpand))) {
                *ppImageBae = glyph->Value().Detach();
            }
            return S_OK;
        },
        ppImageBae);
}

HRESULT CTLXOutLookBar::SetUpDownMode(VARIANT_BOOL bUpDownMode, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_skin.graphics.upDownMode, bUpDownMode, bRedraw, pbResult);
}

// Unlike the other getters, this one does not clear its out value first: it holds what the
// property's object wrote, or what the caller passed when the object wrote nothing.
HRESULT CTLXOutLookBar::IsUpDownMode(VARIANT_BOOL* pbResult) {
    return ComCall(
        MainPtr(), [&] { ReadStoredBool(m_skin.graphics.upDownMode, pbResult); }, pbResult);
}

HRESULT CTLXOutLookBar::SetGraphicOffset(short nOffsetX, short nOffsetY, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    if (pbResult != nullptr) {
        StoreValue(m_skin.graphics.x, nOffsetX);
    }
    return SetProp(m_skin.graphics.y, nOffsetY, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetGraphicOffset(short* pnOffsetX, short* pnOffsetY) {
    return ComCall(
        MainPtr(),
        [&] {
            *pnOffsetX = *pnOffsetY = 0;
            LoadValue(m_skin.graphics.x, pnOffsetX);
            LoadValue(m_skin.graphics.y, pnOffsetY);
        },
        pnOffsetX, pnOffsetY);
}
HRESULT CTLXOutLookBar::SetGraphicsX(short nOffsetX, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_skin.graphics.x, nOffsetX, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetGraphicsX(short* pnResult) { return GetProp(m_skin.graphics.x, pnResult); }
HRESULT CTLXOutLookBar::SetGraphicsY(short nOffsetY, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_skin.graphics.y, nOffsetY, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetGraphicsY(short* pnResult) { return GetProp(m_skin.graphics.y, pnResult); }

HRESULT CTLXOutLookBar::SetDrawItemColor(VARIANT_BOOL bDrawColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetProp(m_skin.item.drawColor, bDrawColor, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetDrawItemColor(VARIANT_BOOL* pbResult) { return GetProp(m_skin.item.drawColor, pbResult); }
HRESULT CTLXOutLookBar::SetItemHeight(short nHeight, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetSize(m_skin.item.height, nHeight, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetItemHeight(short* pnResult) { return GetProp(m_skin.item.height, pnResult); }
HRESULT CTLXOutLookBar::SetItemSpace(short nSpace, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetSize(m_skin.item.space, nSpace, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetItemSpace(short* pnResult) { return GetProp(m_skin.item.space, pnResult); }
HRESULT CTLXOutLookBar::SetItemBackImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase* pImageBase, VARIANT_BOOL bRedraw,
                                         VARIANT_BOOL* pbResult) {
    return SetStateProp(eState, m_skin.item.states, &ItemStateSkin::image, pImageBase, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetItemBackImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase** ppImageBae) {
    return GetStateProp(eState, m_skin.item.states, &ItemStateSkin::image, ppImageBae);
}
HRESULT CTLXOutLookBar::SetItemBackColor(TLXOUTLOOKBAR_STATE eState, IFillColor* pFillColor, VARIANT_BOOL bRedraw,
                                         VARIANT_BOOL* pbResult) {
    return SetStateProp(eState, m_skin.item.states, &ItemStateSkin::color, pFillColor, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetItemBackColor(TLXOUTLOOKBAR_STATE eState, IFillColor** ppFillColor) {
    return GetStateProp(eState, m_skin.item.states, &ItemStateSkin::color, ppFillColor);
}
HRESULT CTLXOutLookBar::SetItemTextStyle(TLXOUTLOOKBAR_STATE eState, ITLXTextStyle* pTextStyle, VARIANT_BOOL bRedraw,
                                         VARIANT_BOOL* pbResult) {
    return SetStateProp(eState, m_skin.item.states, &ItemStateSkin::textStyle, pTextStyle, bRedraw, pbResult,
                        Refresh::Rows);
}
HRESULT CTLXOutLookBar::GetItemTextStyle(TLXOUTLOOKBAR_STATE eState, ITLXTextStyle** ppTextStyle) {
    return GetStateProp(eState, m_skin.item.states, &ItemStateSkin::textStyle, ppTextStyle);
}

HRESULT CTLXOutLookBar::SetUpArrowImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase* pImageBae, VARIANT_BOOL bRedraw,
                                        VARIANT_BOOL* pbResult) {
    return SetStateProp(eState, m_skin.arrow.states, &ArrowStateSkin::up, pImageBae, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetUpArrowImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase** ppImageBae) {
    return GetStateProp(eState, m_skin.arrow.states, &ArrowStateSkin::up, ppImageBae);
}
HRESULT CTLXOutLookBar::SetDownArrowImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase* pImageBae, VARIANT_BOOL bRedraw,
                                          VARIANT_BOOL* pbResult) {
    return SetStateProp(eState, m_skin.arrow.states, &ArrowStateSkin::down, pImageBae, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetDownArrowImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase** ppImageBae) {
    return GetStateProp(eState, m_skin.arrow.states, &ArrowStateSkin::down, ppImageBae);
}
HRESULT CTLXOutLookBar::SetArrowSpace(short nOffsetX, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return SetSize(m_skin.arrow.space, nOffsetX, bRedraw, pbResult);
}
HRESULT CTLXOutLookBar::GetArrowSpace(short* pnResult) { return GetProp(m_skin.arrow.space, pnResult); }

HRESULT CTLXOutLookBar::SetAnimationTickCount(short nCount, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return ComCall(
        MainPtr(),
        [&] {
            m_bar.SetAnimationTickCount(nCount);
            AfterChange(bRedraw, Refresh::Control);
            *pbResult = VARIANT_TRUE;
        },
        pbResult);
}
HRESULT CTLXOutLookBar::GetAnimationTickCount(short* pnResult) {
    return ComCall(
        MainPtr(), [&] { *pnResult = static_cast<short>(m_bar.GetAnimationTickCount()); }, pnResult);
}

}  // namespace quill::outbar
