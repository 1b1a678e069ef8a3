#pragma once
#include <windows.h>

#include <map>

#include "com/gdi.h"
#include "com/object.h"

namespace quill::host {

// The device context behind a render surface of this host; null for any other surface.
// The skin objects draw on the render path through it.
HDC SurfaceDc(ITLXRenderDC* surface);

// The render surface: a 32-bit DIB of the whole client area in client coordinates.
class RenderSurface final : public Object<NotImpl_ITLXRenderDC<>, ITLXRenderDC> {
public:
    RenderSurface(HDC dc) : m_dc(dc) {}
    HDC Dc() const { return m_dc; }

    STDMETHODIMP FillSolidColor(SkinRect rect, OLE_COLOR color) override;
    STDMETHODIMP DrawLine(LONG x1, LONG y1, LONG x2, LONG y2, OLE_COLOR color, LONG width) override;
    STDMETHODIMP GetHDC(LONG width, LONG height, hyper* dc) override;
    STDMETHODIMP FlushHDC(hyper dc, LONG x, LONG y, SkinRect* source, VARIANT_BOOL autoDelete) override;
    STDMETHODIMP DrawHDC(hyper dc, LONG x, LONG y, SkinRect* source) override;

protected:
    bool QueryOther(REFIID iid, void** ppv) override;
    ~RenderSurface() override;

private:
    struct Scratch {
        UniqueDc dc;
        Dib dib;
        HGDIOBJ old = nullptr;
    };
    void Copy(HDC from, LONG x, LONG y, const SkinRect* source);
    void Free(HDC dc);

    HDC m_dc;                          // the owner's back buffer; not ours
    std::map<HDC, Scratch> m_scratch;  // the memory contexts that GetHDC handed out
};

// The object-drawing helper. The host's own one hands the back buffer to DrawObject; one that a
// control creates for itself has no target and answers a null context.
class ObjectDraw final : public Object<NotImpl_ITLXObjectDraw<>, ITLXObjectDraw> {
public:
    void SetTarget(HDC dc) { m_dc = dc; }
    STDMETHODIMP GetDC(VARIANT_BOOL blend, hyper* dc) override;
    // (target or 0 for the helper's own, bitmap, target rectangle, source rectangle or empty for all)
    STDMETHODIMP PaintImagePart(hyper dc, hyper bitmap, SkinRect dest, SkinRect source, VARIANT_BOOL* result) override;

private:
    HDC m_dc = nullptr;
};

// A copy of the window's current picture behind a rectangle of a control.
class LayerGraphics final : public Object<NotImpl_ILayerGraphics<>, ILayerGraphics> {
public:
    LayerGraphics(HDC source, const RECT& rect);
    STDMETHODIMP GetDC(hyper* dc) override;
    STDMETHODIMP Destroy() override;

protected:
    ~LayerGraphics() override { Destroy(); }

private:
    UniqueDc m_dc;
    Dib m_dib;
    HGDIOBJ m_old = nullptr;
};

}  // namespace quill::host
