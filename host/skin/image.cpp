#include "skin/image.h"

#include <algorithm>
#include <cstring>

#include <gdiplus.h>

#include "skin/png_check.h"
#include "skin/surface.h"

namespace quill::host {

namespace {
ComPtr<IStream> StreamOver(const std::vector<std::uint8_t>& bytes) {
    ComPtr<IStream> stream;
    if (FAILED(::CreateStreamOnHGlobal(nullptr, TRUE, &stream))) {
        return nullptr;
    }
    ULONG written = 0;
    if (FAILED(stream->Write(bytes.data(), ULONG(bytes.size()), &written)) || written != bytes.size()) {
        return nullptr;
    }
    const LARGE_INTEGER start = {};
    stream->Seek(start, STREAM_SEEK_SET, nullptr);
    return stream;
}
}  // namespace

ComPtr<Picture> Picture::Decode(const std::vector<std::uint8_t>& bytes) {
    ComPtr<IStream> stream = StreamOver(bytes);
    if (!stream || bytes.empty() || (IsPng(bytes) && !PngChunksAreWhole(bytes))) {
        return nullptr;
    }
    // GDI+ must be running (the Host starts it); the bitmap is read out at once.
    Gdiplus::Bitmap bitmap(stream.Get());
    if (bitmap.GetLastStatus() != Gdiplus::Ok || bitmap.GetWidth() == 0 || bitmap.GetHeight() == 0) {
        return nullptr;
    }
    const int width = int(bitmap.GetWidth());
    const int height = int(bitmap.GetHeight());
    Gdiplus::BitmapData data = {};
    Gdiplus::Rect all(0, 0, width, height);
    if (bitmap.LockBits(&all, Gdiplus::ImageLockModeRead, PixelFormat32bppPARGB, &data) != Gdiplus::Ok) {
        return nullptr;
    }
    Dib dib = CreateDib(width, height);
    if (dib.bitmap) {
        for (int y = 0; y < height; ++y) {
            std::memcpy(static_cast<std::uint8_t*>(dib.bits) + size_t(y) * width * 4,
                        static_cast<const std::uint8_t*>(data.Scan0) + ptrdiff_t(y) * data.Stride, size_t(width) * 4);
        }
    }
    bitmap.UnlockBits(&data);
    return dib.bitmap ? FromDib(std::move(dib)) : nullptr;
}

namespace {
long g_livePictures = 0;  // the host runs on one thread
}  // namespace

long Picture::LiveCount() { return g_livePictures; }

ComPtr<Picture> Picture::FromDib(Dib dib) {
    auto picture = Make<Picture>();
    ++g_livePictures;
    picture->m_dib = std::move(dib);
    picture->m_dc.reset(::CreateCompatibleDC(nullptr));
    picture->m_old = ::SelectObject(picture->m_dc.get(), picture->m_dib.bitmap.get());
    return picture;
}

ComPtr<Picture> Picture::FromBitmap(HBITMAP bitmap) {
    BITMAP info = {};
    if (::GetObjectW(bitmap, sizeof(info), &info) == 0 || info.bmWidth <= 0 || info.bmHeight <= 0) {
        return nullptr;
    }
    Dib dib = CreateDib(info.bmWidth, info.bmHeight);
    if (!dib.bitmap) {
        return nullptr;
    }
    UniqueDc source(::CreateCompatibleDC(nullptr));
    UniqueDc target(::CreateCompatibleDC(nullptr));
    {
        Selection from(source.get(), bitmap);
        Selection to(target.get(), dib.bitmap.get());
        ::BitBlt(target.get(), 0, 0, info.bmWidth, info.bmHeight, source.get(), 0, 0, SRCCOPY);
    }
    ::GdiFlush();
    if (info.bmBitsPixel != 32) {
        auto* pixels = static_cast<std::uint32_t*>(dib.bits);
        for (size_t i = 0; i < size_t(info.bmWidth) * info.bmHeight; ++i) {
            pixels[i] |= 0xFF000000u;
        }
    }
    return FromDib(std::move(dib));
}

ComPtr<Picture> Picture::KeyedCopy(COLORREF key) const {
    Dib dib = CreateDib(m_dib.width, m_dib.height);
    if (!dib.bitmap) {
        return nullptr;
    }
    ::GdiFlush();
    const size_t count = size_t(m_dib.width) * m_dib.height;
    const auto* from = static_cast<const std::uint32_t*>(m_dib.bits);
    auto* to = static_cast<std::uint32_t*>(dib.bits);
    // Pixels are premultiplied BGRA; the key is an opaque colour.
    const std::uint32_t keyed = 0xFF000000u | (GetRValue(key) << 16) | (GetGValue(key) << 8) | GetBValue(key);
    for (size_t i = 0; i < count; ++i) {
        to[i] = from[i] == keyed ? 0 : from[i];
    }
    return FromDib(std::move(dib));
}

Picture::~Picture() {
    if (m_dib.bitmap) {
        --g_livePictures;
    }
    if (m_dc) {
        ::SelectObject(m_dc.get(), m_old);
    }
}

void ImageSection::SetLook(bool transparent, OLE_COLOR key, short opacity) {
    m_transparent = transparent;
    m_key = key;
    m_opacity = opacity;
}

const Picture* ImageSection::Shown() const {
    if (!m_transparent) {
        return m_picture.Get();
    }
    const COLORREF key = ToColorRef(m_key);
    if (!m_keyed || m_keyedFor != key) {
        m_keyed = m_picture->KeyedCopy(key);
        m_keyedFor = key;
    }
    return m_keyed ? m_keyed.Get() : m_picture.Get();
}

void ImageSection::Paint(HDC dc, const RECT& rect) const {
    if (!m_picture) {
        return;
    }
    BlitLook look;
    look.opacity = BYTE(std::clamp<int>(m_opacity, 0, 255));
    DrawNineGrid(dc, rect, Shown()->Dc(), m_grid, look);
}

HRESULT ImageSection::get_rect(SkinRect* out) { return SetOut(out, ToSkinRect(m_grid.source)); }
HRESULT ImageSection::get_rcBorder(SkinRect* out) { return SetOut(out, ToSkinRect(m_grid.border)); }
HRESULT ImageSection::get_bClientAreaStretch(VARIANT_BOOL* out) {
    return SetOut(out, ToVariantBool(m_grid.stretchClient));
}
HRESULT ImageSection::put_bClientAreaStretch(VARIANT_BOOL value) {
    m_grid.stretchClient = IsTrue(value);
    return S_OK;
}

HRESULT ImageSection::Draw(hyper dc, SkinRect rect, VARIANT_BOOL* result) {
    if (dc == 0 || !m_picture) {
        return SetOut(result, VARIANT_FALSE);
    }
    Paint(reinterpret_cast<HDC>(dc), ToRect(rect));
    return SetOut(result, VARIANT_TRUE);
}

// The index selects nothing: a section is one cell.
HRESULT ImageSection::RenderDraw(ITLXRenderDC* surface, SkinRect rect, short, VARIANT_BOOL* result) {
    const HDC dc = SurfaceDc(surface);
    if (dc == nullptr || !m_picture) {
        return SetOut(result, VARIANT_FALSE);
    }
    Paint(dc, ToRect(rect));
    return SetOut(result, VARIANT_TRUE);
}

// A new bitmap of the rectangle's size: the background colour (none for -1), the image over it.
HRESULT ImageSection::GetHBitmap(SkinRect rect, OLE_COLOR background, hyper* bitmap) {
    if (bitmap == nullptr) {
        return E_POINTER;
    }
    *bitmap = 0;
    const RECT r = ToRect(rect);
    Dib dib = CreateDib(Width(r), Height(r));
    UniqueDc dc(::CreateCompatibleDC(nullptr));
    if (!dib.bitmap || !dc) {
        return E_FAIL;
    }
    {
        Selection select(dc.get(), dib.bitmap.get());
        const RECT local{0, 0, Width(r), Height(r)};
        if (background != OLE_COLOR(-1)) {
            FillGradient(dc.get(), local, background, background, 0);
        }
        Paint(dc.get(), local);
    }
    *bitmap = reinterpret_cast<hyper>(dib.bitmap.release());
    return S_OK;
}

}  // namespace quill::host
