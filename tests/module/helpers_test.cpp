// The small helpers that every engine shares: rectangle tests, the memory device context
// that lands back on its rectangle, the measuring context, formatting into a bounded buffer,
// the host's font record, and the deferred freeing of the engines.
#include <windows.h>

#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>
#include <vector>

#include "module/com/boundary.h"
#include "module/deferred_free.h"
#include "module/frame/property.h"
#include "module/gfx/gdi.h"
#include "module/gfx/geometry.h"

namespace quill {
namespace {

TEST(RectHelpers, APointOnTheRightOrBottomEdgeIsOutside) {
    const RECT rect{10, 20, 30, 40};
    struct Case {
        POINT point;
        bool inside;
    };
    const Case cases[] = {
        {{10, 20}, true},  {{29, 39}, true}, {{20, 30}, true},  {{30, 30}, false},
        {{20, 40}, false}, {{9, 30}, false}, {{20, 19}, false}, {{30, 40}, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsPointInRect(rect, c.point), c.inside) << c.point.x << "," << c.point.y;
        EXPECT_EQ(CRect(rect).PtInRect(c.point), c.inside) << c.point.x << "," << c.point.y;
    }
}

// Hosts and skins may give any 32-bit value: the arithmetic saturates instead of overflowing
// (which the checked build traps).
TEST(RectHelpers, ExtremeRectanglesSaturate) {
    const CRect wide(LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX);
    EXPECT_EQ(wide.Width(), LONG_MAX);
    EXPECT_EQ(wide.Height(), LONG_MAX);
    EXPECT_EQ(CRect(LONG_MAX, 0, LONG_MIN, 10).Width(), LONG_MIN);
    CRect moved(0, 0, 10, 10);
    moved.OffsetRect(LONG_MAX, LONG_MIN);
    EXPECT_EQ(moved, CRect(LONG_MAX - 0, LONG_MIN, LONG_MAX, LONG_MIN + 10));
    CRect grown(-10, -10, 10, 10);
    grown.InflateRect(LONG_MAX, LONG_MAX);
    EXPECT_EQ(grown, CRect(LONG_MIN, LONG_MIN, LONG_MAX, LONG_MAX));
    grown.DeflateRect(LONG_MAX, LONG_MAX);
    EXPECT_EQ(grown, CRect(-1, -1, 0, 0));
    CRect placed(5, 5, 15, 25);
    placed.MoveToXY(LONG_MAX - 4, -3);
    EXPECT_EQ(placed, CRect(LONG_MAX - 4, -3, LONG_MAX, 17));
    EXPECT_EQ(CPoint(LONG_MAX, LONG_MIN) + CPoint(1, -1), CPoint(LONG_MAX, LONG_MIN));
}

TEST(RectHelpers, ConvertAndCompare) {
    SkinRect skin{};
    EXPECT_EQ(&CopyToSkinRect(RECT{-5, 6, 70, 80}, skin), &skin);
    EXPECT_EQ(skin.left, -5);
    EXPECT_EQ(skin.top, 6);
    EXPECT_EQ(skin.right, 70);
    EXPECT_EQ(skin.bottom, 80);

    RECT rect{1, 2, 3, 4};
    EXPECT_TRUE(IsRectEqual(InitEmptyRect(rect), RECT{0, 0, 0, 0}));
    EXPECT_FALSE(IsRectEqual(RECT{1, 2, 3, 4}, RECT{1, 2, 3, 5}));
}

// A white 100 by 80 bitmap to draw on.
class Target {
public:
    Target() : m_dc(::CreateCompatibleDC(nullptr)), m_bitmap(CreateDib32(100, 80, &m_bits)) {
        m_old = ::SelectObject(m_dc, m_bitmap);
        const RECT all{0, 0, 100, 80};
        ::FillRect(m_dc, &all, static_cast<HBRUSH>(::GetStockObject(WHITE_BRUSH)));
    }
    ~Target() {
        ::SelectObject(m_dc, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_dc);
    }
    HDC Dc() const { return m_dc; }
    COLORREF At(int x, int y) const {
        ::GdiFlush();
        const DWORD pixel = static_cast<const DWORD*>(m_bits)[y * 100 + x];
        return RGB((pixel >> 16) & 0xFF, (pixel >> 8) & 0xFF, pixel & 0xFF);
    }

private:
    HDC m_dc;
    void* m_bits = nullptr;
    HBITMAP m_bitmap;
    HGDIOBJ m_old = nullptr;
};

TEST(MemoryDc, LandsExactlyOnItsRectangle) {
    Target target;
    const RECT rect{30, 20, 70, 50};
    {
        CMemDCHelper memory(target.Dc(), rect);
        ASSERT_NE(memory.GetMemDC(), nullptr);
        // The memory context's origin is the rectangle's corner: a pixel at (0, 0) there
        // must come out at (30, 20).
        const RECT whole{0, 0, 40, 30};
        const UniqueBrush red(::CreateSolidBrush(RGB(255, 0, 0)));
        ::FillRect(memory.GetMemDC(), &whole, red.get());
        ::SetPixel(memory.GetMemDC(), 0, 0, RGB(0, 0, 255));
        // Nothing reaches the target before the end of the scope.
        EXPECT_EQ(target.At(40, 30), RGB(255, 255, 255));
    }
    EXPECT_EQ(target.At(30, 20), RGB(0, 0, 255));
    EXPECT_EQ(target.At(69, 49), RGB(255, 0, 0));
    EXPECT_EQ(target.At(31, 20), RGB(255, 0, 0));
    for (const POINT outside : {POINT{29, 20}, POINT{30, 19}, POINT{70, 49}, POINT{69, 50}}) {
        EXPECT_EQ(target.At(outside.x, outside.y), RGB(255, 255, 255)) << outside.x << "," << outside.y;
    }
}

TEST(MeasureDc, SelectsItsFontOrTheFallbackAndFreesTheFont) {
    LOGFONTW font{};
    font.lfHeight = -30;
    ::lstrcpyW(font.lfFaceName, L"Liberation Serif");
    HGDIOBJ made = nullptr;
    {
        const MeasureDC dc(&font, ::GetStockObject(DEFAULT_GUI_FONT));
        ASSERT_NE(dc.get(), nullptr);
        made = ::GetCurrentObject(dc.get(), OBJ_FONT);
        TEXTMETRICW metrics{};
        ASSERT_TRUE(::GetTextMetricsW(dc.get(), &metrics));
        EXPECT_EQ(metrics.tmHeight - metrics.tmInternalLeading, 30);
    }
    EXPECT_EQ(::GetObjectType(made), 0u);

    const MeasureDC fallback(nullptr, ::GetStockObject(DEFAULT_GUI_FONT));
    EXPECT_EQ(::GetCurrentObject(fallback.get(), OBJ_FONT), ::GetStockObject(DEFAULT_GUI_FONT));
    const MeasureDC plain(nullptr);
    EXPECT_EQ(::GetCurrentObject(plain.get(), OBJ_FONT), ::GetStockObject(SYSTEM_FONT));
}

TEST(WindowDc, OneThatCannotBeHadStaysNull) {
    const HWND gone = reinterpret_cast<HWND>(static_cast<INT_PTR>(0x7FFF0001));
    CDCHelper dc(gone, FALSE);
    EXPECT_EQ(dc.Get(), nullptr);
    EXPECT_EQ(*dc.GetHDCPtr(), nullptr);
}

TEST(Format, FillsTheStringAndKeepsToItsBuffer) {
    std::wstring text = L"old";
    EXPECT_EQ(FormatString(text, L"0x%08X", 0xBEEFu), L"0x0000BEEF");
    EXPECT_EQ(FormatString(text, L"%ls-%d", L"row", 7), L"row-7");
    // Output beyond the buffer is cut at its end, and nothing past the buffer is read.
    FormatString(text, L"%ls", std::wstring(400, L'x').c_str());
    EXPECT_LE(text.size(), 254u);
    EXPECT_EQ(text, std::wstring(text.size(), L'x'));
}

// The host's font record: sizes copied, the 16-bit fields cut to their low byte, the face
// name cut to 31 characters.
TEST(HostFont, BecomesAWindowsFont) {
    const com::Bstr face(std::wstring(40, L'F'));
    TLXLOGFONT record{};
    record.lfHeight = -19;
    record.lfWidth = 3;
    record.lfEscapement = 900;
    record.lfOrientation = 450;
    record.lfWeight = 700;
    record.lfItalic = 0x0101;
    record.lfUnderline = 0x0200;
    record.lfCharSet = 0x0386;
    record.lfQuality = 0x0105;
    record.lfPitchAndFamily = 0x0122;
    record.lfFaceName = face.get();
    const LOGFONTW font = frame::TLXLogFontToLogFont(record);
    EXPECT_EQ(font.lfHeight, -19);
    EXPECT_EQ(font.lfWidth, 3);
    EXPECT_EQ(font.lfEscapement, 900);
    EXPECT_EQ(font.lfOrientation, 450);
    EXPECT_EQ(font.lfWeight, 700);
    EXPECT_EQ(font.lfItalic, 1);
    EXPECT_EQ(font.lfUnderline, 0);
    EXPECT_EQ(font.lfCharSet, 0x86);
    EXPECT_EQ(font.lfQuality, 5);
    EXPECT_EQ(font.lfPitchAndFamily, 0x22);
    EXPECT_EQ(std::wstring(font.lfFaceName), std::wstring(31, L'F'));

    record.lfFaceName = nullptr;
    EXPECT_EQ(std::wstring(frame::TLXLogFontToLogFont(record).lfFaceName), L"");

    // A text-style property that the host did not create has no font.
    EXPECT_FALSE(frame::TextProperty().LogFont().has_value());
}

// Objects that write into a log when they are freed.
struct Logged {
    Logged(std::vector<std::string>& log, std::string name) : log(log), name(std::move(name)) {}
    ~Logged() { log.push_back(name); }
    std::vector<std::string>& log;
    std::string name;
};
struct OtherLogged : Logged {
    using Logged::Logged;
};

TEST(DeferredFree, KeepsWhatLeavesDuringACallUntilTheOutermostEnds) {
    std::vector<std::string> log;
    DeferredFree<Logged, OtherLogged> kept;
    kept.Free(std::make_unique<Logged>(log, "idle"));
    EXPECT_EQ(log, std::vector<std::string>{"idle"});
    {
        const DeferredFree<Logged, OtherLogged>::Call outer(kept);
        kept.Free(std::make_unique<OtherLogged>(log, "other"));
        {
            const DeferredFree<Logged, OtherLogged>::Call inner(kept);
            kept.Free(std::make_unique<Logged>(log, "inner"));
        }
        EXPECT_TRUE(kept.InCall());
        EXPECT_EQ(log.size(), 1u) << "freed before the outermost call ended";
    }
    EXPECT_FALSE(kept.InCall());
    // By kind, in the order the kinds are named.
    EXPECT_EQ(log, (std::vector<std::string>{"idle", "inner", "other"}));

    {
        const DeferredFree<Logged, OtherLogged>::Call call(kept);
        kept.Free(std::make_unique<Logged>(log, "left"));
    }
    kept.Free(std::unique_ptr<Logged>());
    EXPECT_EQ(log.back(), "left");
}

}  // namespace
}  // namespace quill
