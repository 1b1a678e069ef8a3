#include "module/gfx/canvas.h"

#include <string>

#include "module/com/boundary.h"
#include "module/gfx/gdi.h"

namespace quill {
namespace {

hyper AsHandle(const void* handle) noexcept { return static_cast<hyper>(reinterpret_cast<INT_PTR>(handle)); }

CSize BitmapSize(HBITMAP bitmap) noexcept {
    BITMAP info{};
    if (::GetObjectW(bitmap, sizeof(info), &info) == 0) {
        return {};
    }
    return {info.bmWidth, info.bmHeight};
}

}  // namespace

bool Canvas::Text(const frame::TextProperty& style, const CRect& rect, std::wstring_view text) {
    const com::Bstr string(text);
    return DoText(style, ToSurface(rect), string.get());
}

Canvas::Borrowed::Borrowed(Canvas& canvas, const CRect& area) : m_canvas(canvas), m_area(canvas.ToSurface(area)) {
    if (m_area.IsRectEmpty()) {
        return;
    }
    m_dc = m_canvas.BeginBorrow(m_area);
    if (m_dc == nullptr) {
        return;
    }
    // The borrower draws in painter coordinates.
    m_saved = ::SaveDC(m_dc);
    CPoint org;
    ::GetViewportOrgEx(m_dc, &org);
    ::SetViewportOrgEx(m_dc, org.x + canvas.Origin().x, org.y + canvas.Origin().y, nullptr);
}

Canvas::Borrowed::~Borrowed() {
    if (m_dc != nullptr) {
        ::RestoreDC(m_dc, m_saved);
        m_canvas.EndBorrow(m_dc, m_area);
    }
}

// --- device context ---

bool DcCanvas::DoFill(const frame::FillProperty& fill, const CRect& rect) { return fill.Draw(m_dc, rect); }

bool DcCanvas::DoImage(const frame::ImageProperty& image, const CRect& rect, short) { return image.Draw(m_dc, rect); }

bool DcCanvas::DoText(const frame::TextProperty& style, const CRect& rect, BSTR text) {
    return style.DrawText(m_dc, rect, text);
}

void DcCanvas::DoSolidRect(const CRect& rect, COLORREF color) {
    const COLORREF old = ::SetBkColor(m_dc, color);
    ::ExtTextOutW(m_dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(m_dc, old);
}

void DcCanvas::DoBitmap(HBITMAP bitmap, const CRect& dest, CPoint source, bool perPixelAlpha) {
    UniqueDC memory(::CreateCompatibleDC(m_dc));
    if (!memory) {
        return;
    }
    const SelectScope select(memory.get(), bitmap);
    if (perPixelAlpha) {
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        ::AlphaBlend(m_dc, dest.left, dest.top, dest.Width(), dest.Height(), memory.get(), source.x, source.y,
                     dest.Width(), dest.Height(), blend);
    } else {
        ::BitBlt(m_dc, dest.left, dest.top, dest.Width(), dest.Height(), memory.get(), source.x, source.y, SRCCOPY);
    }
}

HDC DcCanvas::BeginBorrow(const CRect& area) {
    // Clipped to the area, so that what the borrower draws stays inside it.
    const int saved = ::SaveDC(m_dc);
    ::IntersectClipRect(m_dc, area.left, area.top, area.right, area.bottom);
    m_borrowSaved = saved;
    return m_dc;
}

void DcCanvas::EndBorrow(HDC dc, const CRect&) { ::RestoreDC(dc, m_borrowSaved); }

// --- render surface ---

bool RenderCanvas::DoFill(const frame::FillProperty& fill, const CRect& rect) {
    return fill.RenderDraw(m_surface, rect);
}

bool RenderCanvas::DoImage(const frame::ImageProperty& image, const CRect& rect, short index) {
    return image.RenderDraw(m_surface, rect, index);
}

bool RenderCanvas::DoText(const frame::TextProperty& style, const CRect& rect, BSTR text) {
    return style.RenderDrawText(m_surface, rect, text);
}

// Through a context that the surface lends, as every plain GDI drawing on this path.
void RenderCanvas::DoSolidRect(const CRect& rect, COLORREF color) {
    if (rect.IsRectEmpty()) {
        return;
    }
    HDC dc = BeginBorrow(rect);
    if (dc == nullptr) {
        return;
    }
    const COLORREF old = ::SetBkColor(dc, color);
    ::ExtTextOutW(dc, 0, 0, ETO_OPAQUE, &rect, nullptr, 0, nullptr);
    ::SetBkColor(dc, old);
    EndBorrow(dc, rect);
}

namespace {
// An opaque copy of the part of bitmap that a draw shows: GDI leaves a 32-bit bitmap's alpha at
// 0, and a host image that keeps the alpha would show such a bitmap as nothing at all.
UniqueBitmap OpaqueCopy(HBITMAP bitmap, const CRect& part) {
    void* bits = nullptr;
    UniqueBitmap copy(CreateDib32(part.Width(), part.Height(), &bits));
    UniqueDC from(::CreateCompatibleDC(nullptr));
    UniqueDC to(::CreateCompatibleDC(nullptr));
    if (!copy || !from || !to) {
        return {};
    }
    {
        const SelectScope source(from.get(), bitmap);
        const SelectScope target(to.get(), copy.get());
        ::BitBlt(to.get(), 0, 0, part.Width(), part.Height(), from.get(), part.left, part.top, SRCCOPY);
    }
    ::GdiFlush();
    auto* pixel = static_cast<DWORD*>(bits);
    for (size_t i = 0, count = static_cast<size_t>(part.Width()) * part.Height(); i < count; ++i) {
        pixel[i] |= 0xFF000000u;
    }
    return copy;
}
}  // namespace

void RenderCanvas::DoBitmap(HBITMAP bitmap, const CRect& dest, CPoint source, bool perPixelAlpha) {
    // A host image needs the resource manager and the render device of the host window object.
    if (m_resources == nullptr || m_window == nullptr || bitmap == nullptr) {
        return;
    }
    const CSize size = BitmapSize(bitmap);
    CRect src(source.x, source.y, std::min(source.x + dest.Width(), size.cx),
              std::min(source.y + dest.Height(), size.cy));
    if (src.IsRectEmpty()) {
        return;
    }
    // A bitmap without alpha of its own is drawn opaque; one with it keeps it. No colour is
    // keyed out: the transparent colour 0 names none.
    UniqueBitmap opaque;
    if (!perPixelAlpha) {
        opaque = OpaqueCopy(bitmap, src);
        if (!opaque) {
            return;
        }
        bitmap = opaque.get();
        src = CRect(0, 0, src.Width(), src.Height());
    }
    std::wstring name;
    FormatString(name, L"0x%08X", static_cast<unsigned>(reinterpret_cast<UINT_PTR>(bitmap) & 0xFFFFFFFFu));
    const com::Bstr imageName(name);
    hyper device = 0;
    m_window->GetAuxPtr(&device);
    Microsoft::WRL::ComPtr<ITLXRenderImage> image;
    if (FAILED(m_resources->CreateImageByHandle(device, imageName.get(), AsHandle(bitmap), TLX_PT_BMP, &image)) ||
        image == nullptr) {
        return;
    }
    VARIANT_BOOL drawn = VARIANT_FALSE;
    image->Draw(m_surface, dest.ToSkin(), src.ToSkin(), VARIANT_FALSE, 0, &drawn);
    m_resources->DestroyImage(image.Get());
}

HDC RenderCanvas::BeginBorrow(const CRect& area) {
    hyper dc = 0;
    if (FAILED(m_surface->GetHDC(area.Width(), area.Height(), &dc)) || dc == 0) {
        return nullptr;
    }
    HDC memory = reinterpret_cast<HDC>(static_cast<INT_PTR>(dc));
    // The borrower draws in surface coordinates; the memory context starts at area's corner.
    ::SetViewportOrgEx(memory, -area.left, -area.top, nullptr);
    return memory;
}

void RenderCanvas::EndBorrow(HDC dc, const CRect& area) {
    ::SetViewportOrgEx(dc, 0, 0, nullptr);
    SkinRect source{0, 0, area.Width(), area.Height()};
    m_surface->FlushHDC(AsHandle(dc), area.left, area.top, &source, VARIANT_TRUE);
}

}  // namespace quill
