// The bar's background through the DLL, on both paths, from skin objects whose bitmaps carry
// no alpha (GDI leaves it 0), real premultiplied alpha, or alpha that is not alpha at all.
#include "control_fixture.h"

#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "com/gdi.h"
#include "com/object.h"
#include "skin/fill_color.h"
#include "skin/shared.h"
#include "skin/surface.h"

namespace quill::outbar::testing {
namespace {

using quill::host::PaintPath;

// The host window is white under the controls: an additive blend would turn every channel
// of these colours to 255, and a half-covering one shows through each channel.
constexpr COLORREF kFill = RGB(200, 100, 0);
constexpr COLORREF kKey = RGB(0, 160, 220);

::testing::AssertionResult Near(COLORREF actual, COLORREF expected) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 2) {
            char text[64];
            std::snprintf(text, sizeof(text), "0x%06lX is not 0x%06lX", actual, expected);
            return ::testing::AssertionFailure() << text;
        }
    }
    return ::testing::AssertionSuccess();
}

// A 32-bit top-down DIB whose pixels a function gives as BGRA bytes.
template <class Pixel>
HBITMAP MakeDib(int width, int height, Pixel pixel) {
    quill::host::Dib dib = quill::host::CreateDib(width, height);
    auto* bytes = static_cast<std::uint8_t*>(dib.bits);
    for (int y = 0; y < height && bytes != nullptr; ++y) {
        for (int x = 0; x < width; ++x, bytes += 4) {
            const std::uint32_t bgra = pixel(x, y);
            for (int i = 0; i < 4; ++i) {
                bytes[i] = static_cast<std::uint8_t>(bgra >> (8 * i));
            }
        }
    }
    return dib.bitmap.release();
}

std::uint32_t Bgra(COLORREF color, std::uint8_t alpha) {
    return GetBValue(color) | (GetGValue(color) << 8) | (GetRValue(color) << 16) | (std::uint32_t{alpha} << 24);
}

// A fill that covers half of what lies beneath: its bitmap holds kFill premultiplied by an
// alpha of 128, as a skin with per-pixel alpha would make it. Drawn directly, it blends too.
class HalfFill final : public quill::host::SharedObject<NotImpl_IFillColor<>, IFillColor> {
public:
    STDMETHODIMP GetBitmap(SkinRect rect, hyper* bitmap) override {
        const COLORREF premultiplied = RGB(GetRValue(kFill) / 2, GetGValue(kFill) / 2, GetBValue(kFill) / 2);
        *bitmap = reinterpret_cast<hyper>(MakeDib(rect.right - rect.left, rect.bottom - rect.top,
                                                  [&](int, int) { return Bgra(premultiplied, 128); }));
        return S_OK;
    }
    STDMETHODIMP Draw(hyper dc, SkinRect rect, VARIANT_BOOL* result) override {
        Blend(reinterpret_cast<HDC>(dc), rect);
        *result = VARIANT_TRUE;
        return S_OK;
    }
    STDMETHODIMP RenderDraw(ITLXRenderDC* surface, SkinRect rect, VARIANT_BOOL* result) override {
        Blend(quill::host::SurfaceDc(surface), rect);
        *result = VARIANT_TRUE;
        return S_OK;
    }

protected:
    TLXObjType Kind() const override { return TLXOBJTYPE_GRADIENTCLR; }

private:
    void Blend(HDC dc, const SkinRect& rect) {
        hyper handle = 0;
        GetBitmap(SkinRect{0, 0, rect.right - rect.left, rect.bottom - rect.top}, &handle);
        const auto bitmap = reinterpret_cast<HBITMAP>(handle);
        HDC memory = ::CreateCompatibleDC(dc);
        const HGDIOBJ old = ::SelectObject(memory, bitmap);
        const BLENDFUNCTION blend{AC_SRC_OVER, 0, 255, AC_SRC_ALPHA};
        const int w = rect.right - rect.left, h = rect.bottom - rect.top;
        ::AlphaBlend(dc, rect.left, rect.top, w, h, memory, 0, 0, w, h, blend);
        ::SelectObject(memory, old);
        ::DeleteDC(memory);
        ::DeleteObject(bitmap);
    }
};

// An image section that records what the bar asks of it. Its bitmap is its left half opaque
// kFill, its right half the transparent colour it was asked for with an alpha of 0: what a
// host gives when it fills the bitmap with that colour and draws a picture with a transparent
// right half over it. On the render path it draws kFill over the whole rectangle.
class RecordingImage final : public quill::host::SharedObject<NotImpl_ITLXImageBase<>, ITLXImageBase> {
public:
    explicit RecordingImage(HRESULT keyAnswer) : m_keyAnswer(keyAnswer) {}
    std::vector<std::wstring> calls;
    OLE_COLOR asked = 0;

    STDMETHODIMP get_clrTrans(OLE_COLOR* out) override {
        calls.push_back(L"clrTrans");
        if (SUCCEEDED(m_keyAnswer)) {
            *out = kKey;
        }
        return m_keyAnswer;
    }
    STDMETHODIMP GetHBitmap(SkinRect rect, OLE_COLOR transparent, hyper* bitmap) override {
        calls.push_back(L"GetHBitmap");
        asked = transparent;
        const int width = rect.right - rect.left;
        const COLORREF key = transparent == CLR_INVALID ? RGB(0, 0, 0) : static_cast<COLORREF>(transparent);
        *bitmap = reinterpret_cast<hyper>(MakeDib(width, rect.bottom - rect.top, [&](int x, int) {
            return x < width / 2 ? Bgra(kFill, 255) : Bgra(key, 0);
        }));
        return S_OK;
    }
    STDMETHODIMP RenderDraw(ITLXRenderDC* surface, SkinRect rect, short, VARIANT_BOOL* result) override {
        const RECT area{rect.left, rect.top, rect.right, rect.bottom};
        HBRUSH brush = ::CreateSolidBrush(kFill);
        ::FillRect(quill::host::SurfaceDc(surface), &area, brush);
        ::DeleteObject(brush);
        *result = VARIANT_TRUE;
        return S_OK;
    }

protected:
    TLXObjType Kind() const override { return TLXOBJTYPE_IMAGEBASE; }

private:
    HRESULT m_keyAnswer;
};

class Background : public BarsInAWindow, public ::testing::WithParamInterface<PaintPath> {
protected:
    // The right bar has no folders: its background covers the whole control.
    COLORREF At(int dx, int dy) const { return window->Pixel(kRight.left + dx, kRight.top + dy); }
    bool Dc() const { return GetParam() == PaintPath::DeviceContext; }
};

// Mended: the device-context path blended a GDI-made fill by its alpha of 0, which added the
// fill onto the window beneath. A fill without alpha covers; one with real alpha blends.
TEST_P(Background, AFillWithoutAlphaCoversAndAFillWithAlphaBlends) {
    window->SetPaintPath(GetParam());
    struct Case {
        const char* name;
        ComPtr<IFillColor> fill;
        COLORREF shown;
    };
    ComPtr<IFillColor> solid, gradient, half;
    quill::host::Make<quill::host::FillColor>(kFill, kFill, 0).As(&solid);
    quill::host::Make<quill::host::FillColor>(kFill, RGB(0, 100, 200), 0).As(&gradient);
    quill::host::Make<HalfFill>().As(&half);
    const Case cases[] = {
        {"a solid fill", solid, kFill},
        {"a gradient's first column", gradient, kFill},
        {"half of a fill over the white window", half, RGB(227, 177, 127)},
    };
    for (const Case& c : cases) {
        VARIANT_BOOL done = VARIANT_FALSE;
        ASSERT_EQ(right->SetBackColor(c.fill.Get(), VARIANT_TRUE, &done), S_OK);
        window->Paint();
        EXPECT_TRUE(Near(At(0, 50), c.shown)) << c.name;
        EXPECT_TRUE(Near(window->Pixel(kRight.left - 1, kRight.top + 50), RGB(255, 255, 255))) << c.name;
    }
}

// The image's transparent colour is read first and goes with the request for its bitmap; a
// section that gives none is asked with -1. A picture over a GDI fill of that colour has
// alpha that cannot be premultiplied alpha, so the whole bitmap is copied and the colour
// shows where the picture is transparent; over nothing (black, alpha 0) the picture's
// transparent half shows the window beneath.
TEST_P(Background, TheImageIsAskedWithItsTransparentColourAndShownOpaque) {
    window->SetPaintPath(GetParam());
    struct Case {
        const char* name;
        HRESULT keyAnswer;
        OLE_COLOR asked;
        COLORREF right;
    };
    const Case cases[] = {
        {"a section with a transparent colour", S_OK, kKey, kKey},
        {"a section that gives none", E_NOTIMPL, CLR_INVALID, RGB(255, 255, 255)},
    };
    for (const Case& c : cases) {
        auto image = quill::host::Make<RecordingImage>(c.keyAnswer);
        ComPtr<ITLXImageBase> section;
        image.As(&section);
        VARIANT_BOOL done = VARIANT_FALSE;
        right->SetDrawBackColor(VARIANT_FALSE, VARIANT_FALSE, &done);
        right->SetBackImage(section.Get(), VARIANT_TRUE, &done);
        window->Paint();
        const int width = kRight.right - kRight.left;
        EXPECT_TRUE(Near(At(2, 50), kFill)) << c.name;
        if (Dc()) {
            EXPECT_EQ(image->calls, (std::vector<std::wstring>{L"clrTrans", L"GetHBitmap"})) << c.name;
            EXPECT_EQ(image->asked, c.asked) << c.name;
            EXPECT_TRUE(Near(At(width - 3, 50), c.right)) << c.name;
        } else {
            EXPECT_TRUE(image->calls.empty()) << c.name;
            EXPECT_TRUE(Near(At(width - 3, 50), kFill)) << c.name;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, Background, ::testing::Values(PaintPath::DeviceContext, PaintPath::RenderSurface),
                         [](const auto& info) { return info.param == PaintPath::DeviceContext ? "dc" : "render"; });

}  // namespace
}  // namespace quill::outbar::testing
