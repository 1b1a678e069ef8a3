/*
 * Builds host objects whose own methods fail, while creation, QueryInterface and reference
 * counting work as for other host objects. The resource manager answers E_FAIL; the fill, image,
 * text style, drawing helper and render surface inherit the generated answers. Each public
 * function makes a new object through MakeAs and returns it as the interface the caller needs.
 */
#include "core/faults.h"

#include "com/object.h"

namespace quill::host {
namespace {

// Out-pointers are nulled, as COM asks of a failing call.
class BrokenResources final : public Object<NotImpl_ITLXRes<>, ITLXRes> {
public:
    STDMETHODIMP GetResObject(TLXObjType, BSTR, ISkinObjResBase*, VARIANT_BOOL, ITLXObj** out) override {
        return Fail(out);
    }
    STDMETHODIMP GetResObjectByGuid(TLXObjType, BSTR, ITLXObj** out) override { return Fail(out); }
    STDMETHODIMP ImportSkin(hyper, LONG, BSTR, hyper, ITLXControlBase** out) override { return Fail(out); }
    STDMETHODIMP CreateImageByHandle(hyper, BSTR, hyper, TLX_PICTURE_TYPE, ITLXRenderImage** out) override {
        return Fail(out);
    }
    // The VARIANT_BOOL results here and in the two hook methods are left as they were; Fail nulls
    // interface pointers alone.
    STDMETHODIMP IsDesignStatus(VARIANT_BOOL*) override { return E_FAIL; }
    STDMETHODIMP RegisterKbHookObj(ITLXControlBase*, VARIANT_BOOL*) override { return E_FAIL; }
    STDMETHODIMP UnRegisterKbHookObj(ITLXControlBase*, VARIANT_BOOL*) override { return E_FAIL; }
    STDMETHODIMP DestroyImage(ITLXRenderImage*) override { return E_FAIL; }

private:
    template <class I>
    static HRESULT Fail(I** out) {
        if (out != nullptr) {
            *out = nullptr;
        }
        return E_FAIL;
    }
};

// The generated stubs answer E_NOTIMPL to everything and touch nothing.
class BrokenFill final : public Object<NotImpl_IFillColor<>, ISkinShareBase, ITLXObj, IFillColor> {};
class BrokenImage final : public Object<NotImpl_ITLXImageBase<>, ISkinShareBase, ITLXObj, ITLXImageBase> {};
class BrokenObjectDraw final : public Object<NotImpl_ITLXObjectDraw<>, ITLXObjectDraw> {};
class BrokenRenderDC final : public Object<NotImpl_ITLXRenderDC<>, ITLXRenderDC> {};
class BrokenTextStyle final : public Object<NotImpl_ITLXTextStyle<>, ISkinShareBase, ITLXObj, ITLXTextStyle> {};

template <class I, class T>
ComPtr<I> MakeAs() {
    ComPtr<T> object = Make<T>();
    ComPtr<I> result;
    if (object) {
        object.As(&result);
    }
    return result;
}

}  // namespace

ComPtr<ITLXRes> FailingResources() { return MakeAs<ITLXRes, BrokenResources>(); }
ComPtr<ITLXObjectDraw> FailingObjectDraw() { return MakeAs<ITLXObjectDraw, BrokenObjectDraw>(); }
ComPtr<ITLXRenderDC> FailingRenderDC() { return MakeAs<ITLXRenderDC, BrokenRenderDC>(); }
ComPtr<IFillColor> FailingFill() { return MakeAs<IFillColor, BrokenFill>(); }
ComPtr<ITLXImageBase> FailingImage() { return MakeAs<ITLXImageBase, BrokenImage>(); }
ComPtr<ITLXTextStyle> FailingTextStyle() { return MakeAs<ITLXTextStyle, BrokenTextStyle>(); }

}  // namespace quill::host
