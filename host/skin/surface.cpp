/*
 * Draws on a device context that the render surface borrows, and lends out memory contexts whose
 * pixels are later merged into it. GetHDC fills a new bitmap with the empty marker and records it
 * in m_scratch; FlushHDC and DrawHDC pass it to Copy, which runs Composite on each pixel. A lent
 * context lives until a flush with autoDelete or the surface's end. The other two classes paint a
 * bitmap on a given or preset context, and keep a snapshot of part of a picture.
 */
#include "skin/surface.h"

#include <algorithm>
#include <cstdint>

#include "skin/drawing.h"

namespace quill::host {

namespace {
// Not a COM interface: asking a surface for it yields the C++ object (see SurfaceDc).
constexpr GUID kHostSurface = {0x6f1d2a43, 0x8c3b, 0x4e52, {0x9a, 0x11, 0x2d, 0x57, 0x60, 0x4b, 0x7e, 0x19}};

// A context that GetHDC lends starts empty: every pixel holds a value that no drawing leaves
// behind (alpha 1). At the flush, an empty pixel shows the surface as it is, a pixel that GDI
// drew (GDI writes alpha 0) covers it, an empty pixel that was inverted (R2_NOT, with or
// without its alpha) inverts the surface, and any other pixel is premultiplied ARGB blended
// over it, as GDI+ and AlphaBlend leave them.
constexpr std::uint32_t kEmpty = 0x01000000u;

std::uint32_t Composite(std::uint32_t drawn, std::uint32_t under) {
    if (drawn == kEmpty) {
        return under;
    }
    // The two inverted forms of the marker are 0xFEFFFFFF and 0x01FFFFFF.
    if (drawn == ~kEmpty || drawn == (kEmpty ^ 0x00FFFFFFu)) {
        return ~under & 0x00FFFFFFu;
    }
    const std::uint32_t alpha = drawn >> 24;
    // Alpha 0 counts as opaque here, so black drawn by GDI (0x00000000) covers the surface.
    if (alpha == 0 || alpha == 255) {
        return drawn & 0x00FFFFFFu;
    }
    std::uint32_t result = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        // The drawn channel is already multiplied by its alpha, so only the lower one is scaled.
        // With alpha 128, 64 over 200 gives 64 + 200 * 127 / 255 = 163. The cap below keeps a sum
        // above 255 from spilling into the next channel.
        const std::uint32_t channel = ((drawn >> shift) & 0xFF) + ((under >> shift) & 0xFF) * (255 - alpha) / 255;
        result |= (channel > 255 ? 255 : channel) << shift;
    }
    return result;
}
}  // namespace

HDC SurfaceDc(ITLXRenderDC* surface) {
    void* object = nullptr;
    if (surface == nullptr || FAILED(surface->QueryInterface(kHostSurface, &object))) {
        return nullptr;
    }
    auto* self = static_cast<RenderSurface*>(object);
    const HDC dc = self->Dc();
    self->Release();  // the caller's own reference keeps the surface alive
    return dc;
}

// The pointer stored must be a RenderSurface*, because SurfaceDc casts the void* straight back to
// that type.
bool RenderSurface::QueryOther(REFIID iid, void** ppv) {
    if (iid != kHostSurface) {
        return false;
    }
    *ppv = this;
    return true;
}

// Gives back the contexts that were never flushed with autoDelete. Free erases the entry it is
// given, so the loop ends.
RenderSurface::~RenderSurface() {
    while (!m_scratch.empty()) {
        Free(m_scratch.begin()->first);
    }
}

HRESULT RenderSurface::FillSolidColor(SkinRect rect, OLE_COLOR color) {
    FillGradient(m_dc, ToRect(rect), color, color, 0);
    return S_OK;
}

HRESULT RenderSurface::DrawLine(LONG x1, LONG y1, LONG x2, LONG y2, OLE_COLOR color, LONG width) {
    UniquePen pen(::CreatePen(PS_SOLID, int(width), ToColorRef(color)));
    // Declared after the pen and so destroyed before it; GDI objects should not be deleted while a
    // context has them selected.
    Selection select(m_dc, pen.get());
    ::MoveToEx(m_dc, x1, y1, nullptr);
    ::LineTo(m_dc, x2, y2);
    return S_OK;
}

HRESULT RenderSurface::GetHDC(LONG width, LONG height, hyper* dc) {
    if (dc == nullptr) {
        return E_POINTER;
    }
    *dc = 0;
    Scratch scratch;
    scratch.dib = CreateDib(width, height);
    scratch.dc.reset(::CreateCompatibleDC(m_dc));
    if (!scratch.dib.bitmap || !scratch.dc) {
        return E_OUTOFMEMORY;
    }
    // Pixels of 32 bits leave no padding between rows, so width * height values cover the whole
    // bitmap.
    std::fill_n(static_cast<std::uint32_t*>(scratch.dib.bits), static_cast<size_t>(width) * height, kEmpty);
    scratch.old = ::SelectObject(scratch.dc.get(), scratch.dib.bitmap.get());
    // Read before the move empties scratch; the handle itself stays valid because the map entry
    // now owns it.
    const HDC handle = scratch.dc.get();
    m_scratch.emplace(handle, std::move(scratch));
    *dc = reinterpret_cast<hyper>(handle);
    return S_OK;
}

// Lays source, placed with its top-left corner at (x, y), on the surface. A null source means the
// whole of a lent context, but an empty rectangle for a context that GetHDC did not lend, so
// nothing is copied then. Such foreign contexts are copied plainly, as their pixels carry no empty
// marker.
void RenderSurface::Copy(HDC from, LONG x, LONG y, const SkinRect* source) {
    const auto found = m_scratch.find(from);
    RECT s{};
    if (source != nullptr) {
        s = ToRect(*source);
    } else if (found != m_scratch.end()) {
        s = RECT{0, 0, found->second.dib.width, found->second.dib.height};
    }
    if (found == m_scratch.end()) {
        ::BitBlt(m_dc, x, y, Width(s), Height(s), from, s.left, s.top, SRCCOPY);
        return;
    }
    // The lent context is laid over what the surface holds there.
    const Dib& drawn = found->second.dib;
    RECT clipped{};
    const RECT whole{0, 0, drawn.width, drawn.height};
    // Clipping to the lent bitmap keeps the pixel indexes below inside its memory.
    if (!::IntersectRect(&clipped, &s, &whole)) {
        return;
    }
    const int width = Width(clipped), height = Height(clipped);
    Dib under = CreateDib(width, height);
    UniqueDc underDc(::CreateCompatibleDC(m_dc));
    if (!under.bitmap || !underDc) {
        return;
    }
    Selection select(underDc.get(), under.bitmap.get());
    // Moves the target by as much as clipping cut off: with x = 10, s.left = -5 and clipped.left =
    // 0, left becomes 15.
    const LONG left = x + clipped.left - s.left, top = y + clipped.top - s.top;
    ::BitBlt(underDc.get(), 0, 0, width, height, m_dc, left, top, SRCCOPY);
    ::GdiFlush();
    // The bits may be touched only after the GdiFlush above, since GDI can still hold batched
    // drawing for either bitmap.
    auto* target = static_cast<std::uint32_t*>(under.bits);
    const auto* pixels = static_cast<const std::uint32_t*>(drawn.bits);
    for (int row = 0; row < height; ++row) {
        for (int column = 0; column < width; ++column) {
            std::uint32_t& pixel = target[static_cast<size_t>(row) * width + column];
            // The two bitmaps have different row lengths: target is as wide as the clipped part,
            // pixels as wide as the whole lent bitmap.
            pixel =
                Composite(pixels[static_cast<size_t>(clipped.top + row) * drawn.width + clipped.left + column], pixel);
        }
    }
    ::BitBlt(m_dc, left, top, width, height, underDc.get(), 0, 0, SRCCOPY);
}

// Selects the original bitmap back first, because erasing the entry destroys the DIB before its
// context. A handle not in the map is ignored.
void RenderSurface::Free(HDC dc) {
    auto found = m_scratch.find(dc);
    if (found == m_scratch.end()) {
        return;
    }
    ::SelectObject(dc, found->second.old);
    m_scratch.erase(found);
}

// With autoDelete a lent handle is dead afterwards. Without it the context keeps its pixels, so a
// later flush lays them down again.
HRESULT RenderSurface::FlushHDC(hyper dc, LONG x, LONG y, SkinRect* source, VARIANT_BOOL autoDelete) {
    const HDC from = reinterpret_cast<HDC>(dc);
    Copy(from, x, y, source);
    if (autoDelete) {
        Free(from);
    }
    return S_OK;
}

HRESULT RenderSurface::DrawHDC(hyper dc, LONG x, LONG y, SkinRect* source) {
    Copy(reinterpret_cast<HDC>(dc), x, y, source);
    return S_OK;
}

HRESULT ObjectDraw::GetDC(VARIANT_BOOL, hyper* dc) { return SetOut(dc, reinterpret_cast<hyper>(m_dc)); }

HRESULT ObjectDraw::PaintImagePart(hyper dc, hyper bitmap, SkinRect dest, SkinRect source, VARIANT_BOOL* result) {
    const HDC target = dc ? reinterpret_cast<HDC>(dc) : m_dc;
    const auto image = reinterpret_cast<HBITMAP>(bitmap);
    BITMAP info = {};
    // GetObjectW returns 0 when the handle is not a usable bitmap, and its size is needed below.
    if (target == nullptr || ::GetObjectW(image, sizeof(info), &info) == 0) {
        return SetOut(result, VARIANT_FALSE);
    }
    RECT s = ToRect(source);
    if (Width(s) <= 0 || Height(s) <= 0) {
        s = RECT{0, 0, info.bmWidth, info.bmHeight};
    }
    UniqueDc memory(::CreateCompatibleDC(target));
    Selection select(memory.get(), image);
    const RECT d = ToRect(dest);
    ::StretchBlt(target, d.left, d.top, Width(d), Height(d), memory.get(), s.left, s.top, Width(s), Height(s), SRCCOPY);
    return SetOut(result, VARIANT_TRUE);
}

LayerGraphics::LayerGraphics(HDC source, const RECT& rect) {
    m_dib = CreateDib(Width(rect), Height(rect));
    m_dc.reset(::CreateCompatibleDC(source));
    // m_old is set only when both the bitmap and the context exist, and Destroy relies on that.
    if (m_dib.bitmap && m_dc) {
        m_old = ::SelectObject(m_dc.get(), m_dib.bitmap.get());
        ::BitBlt(m_dc.get(), 0, 0, Width(rect), Height(rect), source, rect.left, rect.top, SRCCOPY);
    }
}

HRESULT LayerGraphics::GetDC(hyper* dc) { return SetOut(dc, reinterpret_cast<hyper>(m_dc.get())); }

// Takes the bitmap out of the context before either is deleted. The members are cleared, so the
// destructor's own call finds nothing left to do, and GetDC answers 0 from then on.
HRESULT LayerGraphics::Destroy() {
    if (m_dc && m_old) {
        ::SelectObject(m_dc.get(), m_old);
    }
    m_old = nullptr;
    m_dc.reset();
    m_dib = Dib{};
    return S_OK;
}

}  // namespace quill::host
