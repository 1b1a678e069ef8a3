#pragma once
#include <windows.h>
#include <wrl/client.h>

#include <string_view>

#include "QuillAll.h"
#include "host_extra.h"
#include "module/frame/property.h"
#include "module/gfx/geometry.h"

namespace quill {

enum class PaintPath { DeviceContext, RenderSurface };

// The one surface that painters draw on, whichever path the host chose: a device context
// (DrawObject) or the host's render surface (RenderDrawObject). Coordinates are the
// painter's; the canvas adds its origin before anything reaches the surface, so an engine
// that lays out relative to its own corner draws at the right place on either path.
class Canvas {
public:
    virtual ~Canvas() = default;
    Canvas(const Canvas&) = delete;
    Canvas& operator=(const Canvas&) = delete;

    virtual PaintPath Path() const noexcept = 0;

    // The painter's (0, 0) on the surface.
    void SetOrigin(CPoint origin) noexcept { m_origin = origin; }
    CPoint Origin() const noexcept { return m_origin; }
    CRect ToSurface(CRect rect) const noexcept { return rect.Offset(m_origin.x, m_origin.y); }

    // Skin objects, through the designer property that holds them; nothing is drawn (and
    // false answered) when the property holds no object.
    bool Fill(const frame::FillProperty& fill, const CRect& rect) { return DoFill(fill, ToSurface(rect)); }
    bool Image(const frame::ImageProperty& image, const CRect& rect, short index = 0) {
        return DoImage(image, ToSurface(rect), index);
    }
    bool Text(const frame::TextProperty& style, const CRect& rect, std::wstring_view text);

    // A plain colour.
    void SolidRect(const CRect& rect, COLORREF color) { DoSolidRect(ToSurface(rect), color); }

    // A bitmap's part source (at its natural size) onto dest; with perPixelAlpha the
    // bitmap's alpha channel blends it, else it is copied.
    void Bitmap(HBITMAP bitmap, const CRect& dest, CPoint source, bool perPixelAlpha) {
        DoBitmap(bitmap, ToSurface(dest), source, perPixelAlpha);
    }

    // A device context for GDI drawing over area, in the painter's coordinates. On the
    // device-context path it is the target itself, clipped to area; on the render path a
    // memory context that is copied onto the surface when the scope ends, and that starts
    // blank: whoever borrows it paints all of area.
    class Borrowed {
    public:
        Borrowed(Canvas& canvas, const CRect& area);
        ~Borrowed();
        Borrowed(const Borrowed&) = delete;
        Borrowed& operator=(const Borrowed&) = delete;
        HDC dc() const noexcept { return m_dc; }
        explicit operator bool() const noexcept { return m_dc != nullptr; }

    private:
        Canvas& m_canvas;
        CRect m_area;  // on the surface
        HDC m_dc = nullptr;
        int m_saved = 0;
    };

protected:
    Canvas() noexcept = default;

    virtual bool DoFill(const frame::FillProperty& fill, const CRect& rect) = 0;
    virtual bool DoImage(const frame::ImageProperty& image, const CRect& rect, short index) = 0;
    virtual bool DoText(const frame::TextProperty& style, const CRect& rect, BSTR text) = 0;
    virtual void DoSolidRect(const CRect& rect, COLORREF color) = 0;
    virtual void DoBitmap(HBITMAP bitmap, const CRect& dest, CPoint source, bool perPixelAlpha) = 0;
    virtual HDC BeginBorrow(const CRect& area) = 0;
    virtual void EndBorrow(HDC dc, const CRect& area) = 0;

private:
    CPoint m_origin;
};

// DrawObject's path: a device context whose origin is the host window's client origin.
class DcCanvas final : public Canvas {
public:
    explicit DcCanvas(HDC dc) noexcept : m_dc(dc) {}
    PaintPath Path() const noexcept override { return PaintPath::DeviceContext; }
    HDC Dc() const noexcept { return m_dc; }

private:
    bool DoFill(const frame::FillProperty& fill, const CRect& rect) override;
    bool DoImage(const frame::ImageProperty& image, const CRect& rect, short index) override;
    bool DoText(const frame::TextProperty& style, const CRect& rect, BSTR text) override;
    void DoSolidRect(const CRect& rect, COLORREF color) override;
    void DoBitmap(HBITMAP bitmap, const CRect& dest, CPoint source, bool perPixelAlpha) override;
    HDC BeginBorrow(const CRect& area) override;
    void EndBorrow(HDC dc, const CRect& area) override;

    HDC m_dc;
    int m_borrowSaved = 0;
};

// RenderDrawObject's path: the host's render surface. Bitmaps become host images (through
// the resource manager and the render device, which the host window object is asked for
// each time: the host may change it), drawn and destroyed.
class RenderCanvas final : public Canvas {
public:
    RenderCanvas(ITLXRenderDC* surface, ITLXRes* resources, ITLXHostWindow* window) noexcept
        : m_surface(surface), m_resources(resources), m_window(window) {}
    PaintPath Path() const noexcept override { return PaintPath::RenderSurface; }
    ITLXRenderDC* Surface() const noexcept { return m_surface; }

private:
    bool DoFill(const frame::FillProperty& fill, const CRect& rect) override;
    bool DoImage(const frame::ImageProperty& image, const CRect& rect, short index) override;
    bool DoText(const frame::TextProperty& style, const CRect& rect, BSTR text) override;
    void DoSolidRect(const CRect& rect, COLORREF color) override;
    void DoBitmap(HBITMAP bitmap, const CRect& dest, CPoint source, bool perPixelAlpha) override;
    HDC BeginBorrow(const CRect& area) override;
    void EndBorrow(HDC dc, const CRect& area) override;

    ITLXRenderDC* m_surface;
    ITLXRes* m_resources;
    ITLXHostWindow* m_window;
};

}  // namespace quill
