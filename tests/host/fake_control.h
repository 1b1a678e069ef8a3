/*
 * Gives the host's tests a control whose every message and property they can inspect. The
 * constructor creates the real control and registers this object with it; CreateProps declares the
 * properties through that real control, EventNotify records messages and runs the skin import when
 * asked, and the two draw methods paint the fill, image and text properties. Those pointers stay
 * null until CreateProps has run, and both draw methods use them unchecked, so CreateProps has to
 * come first.
 */
#pragma once
// A small control of the tests' own, built the way a module control is: it creates the host's
// real control and drawing helper, records every host message, declares a few properties and
// paints a fill, an image and a text through them on either path.
#include <windows.h>

#include <string>
#include <vector>

#include "com/bstr.h"
#include "com/object.h"

namespace quill::host::testing {

inline constexpr CLSID kRealControl = {0x2d97af66, 0x11fb, 0x4df7, {0x8d, 0x15, 0x96, 0x02, 0x47, 0xff, 0x4f, 0x60}};
inline constexpr CLSID kObjectDraw = {0x208cb093, 0xc37e, 0x4f00, {0xa7, 0xb4, 0x72, 0xdc, 0x0a, 0xae, 0x4a, 0x26}};

class FakeControl final : public Object<NotImpl_ITLXControlBase<>, ITLXControlBase, ISkinObjResBase, ITLXObj> {
public:
    // Raised by the constructor and lowered by the destructor, so a count of zero after a test
    // shows that no reference to a control was kept.
    static inline int live = 0;
    // The skin that TLXSM_IMPORTCONFIG imports: a UIFILES resource of the test program.
    long skinResource = 1026;
    // E_PENDING means that no import was ever asked for, which a test can tell from both success
    // and failure.
    HRESULT importResult = E_PENDING;
    // Copies of the messages in order of arrival. Parameters that carried pointers are kept as
    // bare numbers, so they are for comparing, not for following later.
    std::vector<TLXNotify> received;
    ComPtr<ITLXControlBase> real;
    ComPtr<ITLXObjectDraw> ownDraw;
    ComPtr<ITLXFillColorProp> back;
    ComPtr<ITLXImageSectionProp> image;
    ComPtr<ITLXTextStyleProp> text;
    ComPtr<ITLXBoolProp> flag;
    ComPtr<ITLXLongProp> number;
    ComPtr<IColorProp> color;
    std::wstring caption = L"Text";
    bool handleWindowMessages = false;  // answer subscribed window messages as handled

    FakeControl() {
        ++live;
        ::CoCreateInstance(kRealControl, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&real));
        if (real) {
            real->SetRealCtrlPtr(this);
        }
        ::CoCreateInstance(kObjectDraw, nullptr, CLSCTX_INPROC_SERVER, IID_PPV_ARGS(&ownDraw));
    }

    bool Got(TLXMsgID id) const { return Count(id) > 0; }
    // Subscribed window messages arrive through the same EventNotify with a non-zero eWinMsgId.
    // They are left out here and found through WindowMessages instead.
    int Count(TLXMsgID id) const {
        int count = 0;
        for (const TLXNotify& n : received) {
            count += n.eTlxMsgId == id && n.eWinMsgId == 0;
        }
        return count;
    }
    std::vector<TLXNotify> WindowMessages(LONG message) const {
        std::vector<TLXNotify> found;
        for (const TLXNotify& n : received) {
            if (n.eWinMsgId == message) {
                found.push_back(n);
            }
        }
        return found;
    }
    // Answers an all-zero rectangle when the real control gives none.
    RECT Rect() const {
        ComPtr<ITLXRect> rect;
        SkinRect r{};
        if (SUCCEEDED(real->GetRect(&rect)) && rect) {
            rect->GetRectStruct(&r);
        }
        return RECT{r.left, r.top, r.right, r.bottom};
    }

    STDMETHODIMP EventNotify(TLXNotify* notify, VARIANT_BOOL* result) override {
        received.push_back(*notify);
        *result = handleWindowMessages && notify->eWinMsgId != 0 ? VARIANT_TRUE : VARIANT_FALSE;
        // For this message lParam1 is the resource object to import through, and lParam3 is the
        // address of a control pointer that ImportSkin receives. Answering VARIANT_TRUE marks it
        // handled even if the import failed; the outcome is in importResult.
        if (notify->eTlxMsgId == TLXSM_IMPORTCONFIG && notify->eWinMsgId == 0) {
            auto* res = reinterpret_cast<ITLXRes*>(notify->lParam1);
            Bstr type(L"UIFILES");
            importResult =
                res->ImportSkin(reinterpret_cast<hyper>(::GetModuleHandleW(nullptr)), skinResource, type.Get(),
                                notify->lParam2, reinterpret_cast<ITLXControlBase**>(notify->lParam3));
            *result = VARIANT_TRUE;
        }
        return S_OK;
    }
    // The tree's schema in part: "BackColor", "BackDrawColor", "ItemHeight", "ItemNormal..."
    STDMETHODIMP CreateProps() override {
        // A property's full name is its groups' names joined with its own: Item, Normal and
        // TextStyle give ItemNormalTextStyle, the name that tests and saved skins use. LineColor
        // has no group, so its name stands alone.
        ComPtr<ICtrlPluginProp> backGroup, item, normal;
        Bstr backName(L"Back"), itemName(L"Item"), normalName(L"Normal");
        real->CreateGroupProp(nullptr, backName.Get(), VARIANT_TRUE, &backGroup);
        real->CreateGroupProp(nullptr, itemName.Get(), VARIANT_TRUE, &item);
        real->CreateGroupProp(item.Get(), normalName.Get(), VARIANT_TRUE, &normal);
        back = Create<ITLXFillColorProp>(backGroup.Get(), _PROPTYPE_FILLCOLOR, L"Color");
        flag = Create<ITLXBoolProp>(backGroup.Get(), _PROPTYPE_BOOL, L"DrawColor");
        number = Create<ITLXLongProp>(item.Get(), _PROPTYPE_LONG, L"Height");
        text = Create<ITLXTextStyleProp>(normal.Get(), _PROPTYPE_TEXTSTYLE, L"TextStyle");
        image = Create<ITLXImageSectionProp>(normal.Get(), _PROPTYPE_IMAGESECTION, L"Image");
        color = Create<IColorProp>(nullptr, _PROPTYPE_COLOR, L"LineColor");
        return S_OK;
    }
    // The rectangle passed in is ignored; the fill and text use the control's own. The order
    // matters, since the image and the text go over the fill.
    STDMETHODIMP DrawObject(ITLXObjectDraw* draw, SkinRect, VARIANT_BOOL* result) override {
        hyper dc = 0;
        draw->GetDC(VARIANT_FALSE, &dc);
        const SkinRect r = Skin(Rect());
        VARIANT_BOOL drawn = VARIANT_FALSE;
        back->Draw(dc, r, &drawn);
        image->Draw(dc, ImageRect(), &drawn);
        Bstr words(caption);
        text->DrawText(dc, r, words.Get(), &drawn);
        *result = VARIANT_TRUE;
        return S_OK;
    }
    // Here the fill and text follow the rectangle passed in, while the image still takes its place
    // from the control's own.
    STDMETHODIMP RenderDrawObject(ITLXRenderDC* surface, SkinRect sknrc, VARIANT_BOOL* result) override {
        VARIANT_BOOL drawn = VARIANT_FALSE;
        back->RenderDraw(surface, sknrc, &drawn);
        image->RenderDraw(surface, ImageRect(), 0, 0, &drawn);
        Bstr words(caption);
        text->RenderDrawText(surface, sknrc, words.Get(), &drawn);
        *result = VARIANT_TRUE;
        return S_OK;
    }
    STDMETHODIMP GetFilePath(BSTR* out) override { return BstrOut(L"", out); }
    STDMETHODIMP GetRealCtrlPtr(ITLXControlBase** out) override { return real->GetRealCtrlPtr(out); }

    // The image's place: the control's top-left 14 by 14 pixels.
    SkinRect ImageRect() const {
        const RECT r = Rect();
        return SkinRect{r.left, r.top, r.left + 14, r.top + 14};
    }

protected:
    ~FakeControl() override { --live; }

private:
    static SkinRect Skin(const RECT& r) { return SkinRect{r.left, r.top, r.right, r.bottom}; }
    template <class I>
    ComPtr<I> Create(ICtrlPluginProp* group, enumPropType kind, const wchar_t* name) {
        ComPtr<ITLXPropBase> property;
        Bstr text(name), help(L"");
        real->CreateProp(group, kind, text.Get(), help.Get(), VARIANT_TRUE, nullptr, &property);
        // The kind's methods continue the base interface on the same pointer.
        return ComPtr<I>(static_cast<I*>(property.Get()));
    }
};

}  // namespace quill::host::testing
