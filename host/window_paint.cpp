#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <cstring>

#include <gdiplus.h>

#include "com/gdi.h"
#include "core/real_control.h"
#include "core/window_object.h"
#include "host.h"
#include "skin/drawing.h"
#include "skin/surface.h"

namespace quill::host {

// A back buffer as large as the client area: a 32-bit DIB, which both paths draw into.
void HostWindow::EnsureBuffer() {
    RECT client{};
    ::GetClientRect(m_hwnd, &client);
    const int width = std::max<int>(1, client.right);
    const int height = std::max<int>(1, client.bottom);
    if (m_buffer != nullptr && width == m_width && height == m_height) {
        return;
    }
    if (m_buffer != nullptr) {
        ::SelectObject(m_buffer, m_oldBitmap);
        ::DeleteObject(m_bitmap);
    } else {
        m_buffer = ::CreateCompatibleDC(nullptr);
    }
    Dib dib = CreateDib(width, height);
    m_bits = dib.bits;
    m_bitmap = dib.bitmap.release();
    m_oldBitmap = ::SelectObject(m_buffer, m_bitmap);
    m_width = width;
    m_height = height;
    m_object->SetPicture(m_buffer);
}

void HostWindow::PaintInto(HDC dc) {
    EnsureBuffer();
    const RECT all{0, 0, m_width, m_height};
    FillGradient(m_buffer, all, 0x00FFFFFF, 0x00FFFFFF, 0);
    m_draw->SetTarget(m_buffer);
    auto surface = Make<RenderSurface>(m_buffer);
    const ComPtr<ITLXObjectDraw> failingDraw = FailingObjectDraw();
    const ComPtr<ITLXRenderDC> failingSurface = FailingRenderDC();
    for (RealControl* node : ZOrder()) {
        ComPtr<ITLXControlBase> control(node->Main());
        if (!control) {
            continue;
        }
        const SkinRect rect = ToSkinRect(node->Rect());
        VARIANT_BOOL drawn = VARIANT_FALSE;
        // Like the engine, the host keeps each control's painting inside its rectangle.
        const int saved = ::SaveDC(m_buffer);
        ::IntersectClipRect(m_buffer, rect.left, rect.top, rect.right, rect.bottom);
        const bool failing = node->Faults().failingPainting;
        if (m_path == PaintPath::DeviceContext) {
            control->DrawObject(failing ? failingDraw.Get() : m_draw.Get(), rect, &drawn);
        } else {
            control->RenderDrawObject(failing ? failingSurface.Get() : surface.Get(), rect, &drawn);
        }
        ::RestoreDC(m_buffer, saved);
    }
    m_draw->SetTarget(nullptr);
    ::GdiFlush();
    if (dc != nullptr) {
        ::BitBlt(dc, 0, 0, m_width, m_height, m_buffer, 0, 0, SRCCOPY);
    }
}

void HostWindow::Paint() {
    HDC dc = ::GetDC(m_hwnd);
    PaintInto(dc);
    ::ReleaseDC(m_hwnd, dc);
    ::ValidateRect(m_hwnd, nullptr);
}

COLORREF HostWindow::Pixel(int x, int y) const {
    if (m_bits == nullptr || x < 0 || y < 0 || x >= m_width || y >= m_height) {
        return CLR_INVALID;
    }
    const auto* pixel = static_cast<const BYTE*>(m_bits) + (size_t(y) * m_width + x) * 4;
    return RGB(pixel[2], pixel[1], pixel[0]);
}

HBITMAP HostWindow::Capture() const {
    Dib copy = CreateDib(m_width, m_height);
    if (copy.bitmap && m_bits != nullptr) {
        std::memcpy(copy.bits, m_bits, size_t(m_width) * m_height * 4);
    }
    return copy.bitmap.release();
}

bool HostWindow::SavePng(const std::wstring& path) const {
    // The PNG encoder's identifier.
    static const CLSID png = {0x557cf406, 0x1a04, 0x11d3, {0x9a, 0x73, 0x00, 0x00, 0xf8, 0x1e, 0xf3, 0x2e}};
    UniqueBitmap bitmap(Capture());
    if (!bitmap) {
        return false;
    }
    Gdiplus::Bitmap image(bitmap.get(), nullptr);
    return image.Save(path.c_str(), &png, nullptr) == Gdiplus::Ok;
}

}  // namespace quill::host
