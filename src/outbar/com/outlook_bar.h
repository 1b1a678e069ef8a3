/*
 * Declares the outlook bar as one COM object made of three parts: the control frame it derives
 * from, the skin that stores its look, and the engine that draws and handles input. Calls run both
 * ways. The frame's hooks pass painting and events down to the engine, and the engine calls back
 * through the owner overrides for its skin, sizes, redraws, timers and host notifications. The
 * interface methods cover the skin first, then folders, then rows. Small private templates are
 * there for reading and writing skin properties, with one shared step for what follows a change.
 */
#pragma once
#include <windows.h>

#include "QuillAll.h"
#include "module/frame/control_frame.h"
#include "outbar/engine/outbar_ctrl.h"
#include "outbar/engine/owner.h"
#include "outbar/engine/skin.h"

namespace quill::outbar {

// The outlook bar control: the frame, the bar engine and the designer properties that
// skin it. The engine reaches the control only as its OutBarOwner.
class CTLXOutLookBar final : public frame::ControlFrame<CTLXOutLookBar, ITLXOutLookBar>, public OutBarOwner {
public:
    static constexpr frame::DesignerInfo kDesigner{L"OutLookBar", 1031, 1032};
    static constexpr UINT kSkinArchive = 1030;
    static const IID& EventsIID() noexcept { return DIID__ITLXOutLookBarEvents; }

    // Needs no body: the engine is bound to the control by the initialiser of m_bar.
    CTLXOutLookBar() = default;

    // Frame hooks.
    void DeclareProperties(frame::PropertySchema& schema);
    // Only the canvas of the paint context reaches the engine; anything else it needs to draw it
    // has to ask for through the owner overrides below.
    void Paint(const frame::PaintContext& context) { m_bar.Paint(context.canvas); }
    // Adds the sample folders in design mode and does nothing at run time.
    void OnFinalCreate(TLXNotify& notify, VARIANT_BOOL& handled);
    void OnInitObject(TLXNotify& notify, VARIANT_BOOL& handled);
    void OnDestroying(TLXNotify& notify);
    // Returns true for every message. The act flag tells whether the engine is to be called, and
    // handled is changed for the right button alone.
    bool OnWindowMessage(TLXNotify& notify, VARIANT_BOOL& handled, bool act);
    // Touches handled for the cursor message alone, so other messages pass through unchanged.
    void OnLateWindowMessage(TLXNotify& notify, VARIANT_BOOL& handled, bool act);
    // Names the same two messages that OnInitObject subscribes to, in the same order. Keep the two
    // places in step when a message is added or dropped.
    static constexpr UINT kDestroyOrder[] = {WM_SETCURSOR, WM_RBUTTONDOWN};
    void OnHostMessage(TLXNotify& notify, VARIANT_BOOL& handled);

    // What the engine needs.
    const OutBarSkin& Skin() const noexcept override { return m_skin; }
    // Built afresh from the skin on each call, so a changed property shows in the next result and
    // no cached copy has to be refreshed.
    OutBarMetrics Metrics() const override;
    bool IsVisible() const override { return IsShown(); }
    // A null rectangle stands for the whole control and goes through the frame's own Redraw. A
    // given rectangle is redrawn directly, and the request is dropped once the control is
    // destroyed or while it has no real control behind it.
    void Redraw(const CRect* rect) override;
    void Notify(UINT message, WPARAM wParam, LPARAM lParam) override { NotifyHost(message, wParam, lParam); }
    // The engine asks for its timers here and hears of them through OnHostMessage, which hands the
    // id to the engine's OnTimer.
    void StartTimer(UINT id, UINT milliseconds) override { Hooks().StartTimer(id, milliseconds); }
    void StopTimer(UINT id) override { Hooks().StopTimer(id); }

    // ITLXOutLookBar: the skin.
    STDMETHODIMP SetDrawBackColor(VARIANT_BOOL bDrawColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetDrawBackColor(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetBackImage(ITLXImageBase* pImageBae, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    // By the COM rule for interface pointers handed out, the caller releases what it receives here
    // and from the other image, colour and text style getters.
    STDMETHODIMP GetBackImage(ITLXImageBase** ppImageBae) override;
    STDMETHODIMP SetBackColor(IFillColor* pFillColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetBackColor(IFillColor** ppFillColor) override;
    STDMETHODIMP SetDrawFolderColor(VARIANT_BOOL bDrawColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetDrawFolderColor(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetFolderBorderSize(short* pnResult) override;
    STDMETHODIMP SetFolderBorderSize(short nSize, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    // Sizes cross the interface as short, while the skin keeps them in long properties; Metrics
    // narrows them again with ShortValue.
    STDMETHODIMP GetFolderHeight(short* pnResult) override;
    STDMETHODIMP SetFolderHeight(short nHeight, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetFolderImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase* pImageBae, VARIANT_BOOL bRedraw,
                                VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetFolderImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase** ppImageBae) override;
    STDMETHODIMP SetFolderBorderColor(TLXOUTLOOKBAR_STATE eState, IFillColor* pFillColor, VARIANT_BOOL bRedraw,
                                      VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetFolderBorderColor(TLXOUTLOOKBAR_STATE eState, IFillColor** ppFillColor) override;
    STDMETHODIMP SetFolderBackColor(TLXOUTLOOKBAR_STATE eState, IFillColor* pFillColor, VARIANT_BOOL bRedraw,
                                    VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetFolderBackColor(TLXOUTLOOKBAR_STATE eState, IFillColor** ppFillColor) override;
    STDMETHODIMP SetFolderTextStyle(TLXOUTLOOKBAR_STATE eState, ITLXTextStyle* pTextStyle, VARIANT_BOOL bRedraw,
                                    VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetFolderTextStyle(TLXOUTLOOKBAR_STATE eState, ITLXTextStyle** ppTextStyle) override;
    // The tick count is not among the properties that DeclareProperties lists, so the designer's
    // table does not hold it.
    STDMETHODIMP SetAnimationTickCount(short nCount, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetAnimationTickCount(short* pnResult) override;
    STDMETHODIMP SetFolderGraphics(TLXOUTLOOKBAR_STATE eState, ITLXImageBase* pImageBae, VARIANT_BOOL bRedraw,
                                   VARIANT_BOOL* pbResult) override;
    // The skin has two pictures for each folder state, graphics and graphicsExpand, and bExpand
    // tells them apart. The setter above has no such parameter.
    STDMETHODIMP GetFolderGraphics(TLXOUTLOOKBAR_STATE eState, VARIANT_BOOL bExpand,
                                   ITLXImageBase** ppImageBae) override;
    // Of the two modes in the designer's Graphics group, this one has methods here; RightMode is
    // reached through the property table.
    STDMETHODIMP SetUpDownMode(VARIANT_BOOL bUpDownMode, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP IsUpDownMode(VARIANT_BOOL* pbResult) override;
    // Takes both offsets under one redraw flag, where SetGraphicsX and SetGraphicsY take one
    // offset each.
    STDMETHODIMP SetGraphicOffset(short nOffsetX, short nOffsetY, VARIANT_BOOL bRedraw,
                                  VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetGraphicOffset(short* pnOffsetX, short* pnOffsetY) override;
    STDMETHODIMP SetGraphicsX(short nOffsetX, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetGraphicsX(short* pnResult) override;
    STDMETHODIMP SetGraphicsY(short nOffsetY, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetGraphicsY(short* pnResult) override;
    STDMETHODIMP SetDrawItemColor(VARIANT_BOOL bDrawColor, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetDrawItemColor(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetItemHeight(short nHeight, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemHeight(short* pnResult) override;
    STDMETHODIMP SetItemSpace(short nSpace, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemSpace(short* pnResult) override;
    STDMETHODIMP SetItemBackImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase* pImageBase, VARIANT_BOOL bRedraw,
                                  VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemBackImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase** ppImageBae) override;
    STDMETHODIMP SetItemBackColor(TLXOUTLOOKBAR_STATE eState, IFillColor* pFillColor, VARIANT_BOOL bRedraw,
                                  VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemBackColor(TLXOUTLOOKBAR_STATE eState, IFillColor** ppFillColor) override;
    STDMETHODIMP SetItemTextStyle(TLXOUTLOOKBAR_STATE eState, ITLXTextStyle* pTextStyle, VARIANT_BOOL bRedraw,
                                  VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemTextStyle(TLXOUTLOOKBAR_STATE eState, ITLXTextStyle** ppTextStyle) override;
    STDMETHODIMP SetUpArrowImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase* pImageBae, VARIANT_BOOL bRedraw,
                                 VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetUpArrowImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase** ppImageBae) override;
    STDMETHODIMP SetDownArrowImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase* pImageBae, VARIANT_BOOL bRedraw,
                                   VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetDownArrowImage(TLXOUTLOOKBAR_STATE eState, ITLXImageBase** ppImageBae) override;
    STDMETHODIMP SetArrowSpace(short nOffsetX, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetArrowSpace(short* pnResult) override;
    STDMETHODIMP GetBackBorderSize(short* pnResult) override;
    STDMETHODIMP SetBackBorderSize(short nSize, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;

    // ITLXOutLookBar: folders.
    STDMETHODIMP SetFolderSelected(hyper hFolder, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    // Folders and rows are known to callers by hyper values. These are 64 bits wide in 32-bit and
    // 64-bit builds alike, so the signatures do not depend on the pointer size.
    STDMETHODIMP GetFolderSelected(hyper* phResult) override;
    STDMETHODIMP AddFolderBar(BSTR strText, hyper hChild, long exData, VARIANT_BOOL bRedraw, hyper* phResult) override;
    STDMETHODIMP AddFolder(BSTR strText, long exData, VARIANT_BOOL bRedraw, hyper* phResult) override;
    STDMETHODIMP DelFolderBar(hyper hFolderBar, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    // The count is returned as a short, which holds at most 32767.
    STDMETHODIMP GetFolderCount(short* pnResult) override;
    STDMETHODIMP SetFolderText(hyper hFolder, BSTR bstrText, VARIANT_BOOL* pbResult) override;
    // By the COM rule for strings handed out, the caller frees the text with SysFreeString.
    STDMETHODIMP GetFolderText(hyper hFolder, BSTR* pstrResult) override;
    STDMETHODIMP GetFolderChild(hyper hFolder, hyper* phResult) override;
    STDMETHODIMP GetFolderData(hyper hFolder, long* pdwData) override;
    // This method and SetFolderData have no result pointer, so the HRESULT is the only answer a
    // caller gets.
    STDMETHODIMP SetFolderChild(hyper hFolder, hyper hChild) override;
    STDMETHODIMP SetFolderData(hyper hFolder, long dwData) override;
    STDMETHODIMP RemoveAllFolders(VARIANT_BOOL* pbResult) override;

    // ITLXOutLookBar: rows.
    STDMETHODIMP AddItem(hyper hFolder, BSTR strText, BSTR strImagePath, short nImageCount, VARIANT_BOOL bHorz,
                         long exData, hyper* phResult) override;
    STDMETHODIMP RemoveItem(hyper hFolder, hyper hItem, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemText(hyper hFolder, hyper hItem, BSTR* pstrResult) override;
    STDMETHODIMP SetItemText(hyper hFolder, hyper hItem, BSTR text, VARIANT_BOOL* pbResult) override;
    STDMETHODIMP GetItemCount(hyper hFolder, short* pnResult) override;
    STDMETHODIMP AddItemByText(hyper hFolder, BSTR strText, hyper* phResult) override;
    STDMETHODIMP SetItemImage(hyper hFolder, hyper hItem, BSTR imagePath, short nImageCount, VARIANT_BOOL bIsHorz,
                              VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetItemData(hyper hFolder, hyper hItem, long dwData) override;
    STDMETHODIMP GetItemData(hyper hFolder, hyper hItem, long* pdwData) override;
    STDMETHODIMP RemoveAllItems(hyper hFolder, VARIANT_BOOL* pbResult) override;
    // Takes the row alone, without its folder, unlike the text, image and data methods above,
    // which take both.
    STDMETHODIMP SetSelectedItem(hyper hItem) override;
    STDMETHODIMP GetSelectedItem(hyper* phResult) override;
    STDMETHODIMP SetSmallIconView(VARIANT_BOOL bSmallIcon) override;
    STDMETHODIMP IsSmallIconView(VARIANT_BOOL* pbResult) override;
    STDMETHODIMP SetItemIconOffset(short nOffset, VARIANT_BOOL bRedraw) override;

private:
    // What a property change repaints.
    enum class Refresh { Control, Background, Rows };

    // A call that names no refresh gets Refresh::Control, the widest choice; narrower repaints
    // have to be asked for.
    template <class Property, class Value>
    HRESULT SetProp(const Property& prop, Value value, VARIANT_BOOL redraw, VARIANT_BOOL* result,
                    Refresh refresh = Refresh::Control);
    // The same for a property that exists once per state: state selects the entry in states, and
    // member the field within it.
    template <class States, class Member, class Value>
    HRESULT SetStateProp(TLXOUTLOOKBAR_STATE state, const States& states, Member member, Value value,
                         VARIANT_BOOL redraw, VARIANT_BOOL* result, Refresh refresh = Refresh::Control);
    // Has no refresh parameter, so a caller cannot narrow the repaint for a size. A changed size
    // can move everything laid out after it.
    HRESULT SetSize(const frame::LongProperty& prop, short value, VARIANT_BOOL redraw, VARIANT_BOOL* result);
    template <class Property, class Out>
    HRESULT GetProp(const Property& prop, Out* out);
    template <class States, class Member, class Out>
    HRESULT GetStateProp(TLXOUTLOOKBAR_STATE state, const States& states, Member member, Out* out);
    // Takes the caller's redraw flag together with the area, so that the choice of repaint is made
    // in one place.
    void AfterChange(VARIANT_BOOL redraw, Refresh refresh);

    void FillDesignSample();
    // Static because the point comes from the record alone, with no state of the control.
    static POINT MessagePoint(const TLXNotify& notify) noexcept;

    // Must stay above m_bar. Members are built in this order and destroyed in reverse, so the skin
    // exists before the engine that reads it through Skin() and outlives it.
    OutBarSkin m_skin;
    // Receives the control as its owner while the control is still being built.
    COutBarCtrl m_bar{*this};
};

}  // namespace quill::outbar
