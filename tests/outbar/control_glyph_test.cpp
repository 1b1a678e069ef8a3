// Where a header's glyph goes, through the DLL on both paths.
#include "control_fixture.h"

#include <climits>

namespace quill::outbar::testing {
namespace {

constexpr COLORREF kPlain = RGB(250, 0, 0);  // Normal Graphics
constexpr COLORREF kOpen = RGB(0, 220, 0);   // Press Graphics
constexpr int kGlyph = 8;

class ControlGlyph : public BarsInAWindow, public ::testing::WithParamInterface<quill::host::PaintPath> {
protected:
    void SetUp() override {
        window->SetPaintPath(GetParam());
        // Empty captions, so that no text lies over the glyphs. The open folder's header is
        // at the top of the bar, the closed one at its bottom.
        AddFolder(left.Get(), L"");
        AddFolder(left.Get(), L"");
        VARIANT_BOOL done = VARIANT_FALSE;
        left->SetFolderGraphics(TLXOUTLOOKBAR_STATE_NORMAL, SquareImage(kGlyph, kPlain).Get(), VARIANT_FALSE, &done);
        left->SetFolderGraphics(TLXOUTLOOKBAR_STATE_SELECTED, SquareImage(kGlyph, kOpen).Get(), VARIANT_FALSE, &done);
    }

    // The glyph fills kGlyph by kGlyph pixels from corner, and no more.
    ::testing::AssertionResult GlyphAt(POINT corner, COLORREF color) const {
        const int last = kGlyph - 1;
        for (const POINT p : {corner, POINT{corner.x + last, corner.y + last}}) {
            if (window->Pixel(p.x, p.y) != color) {
                return ::testing::AssertionFailure()
                       << "no glyph at " << p.x << "," << p.y << ": 0x" << std::hex << window->Pixel(p.x, p.y);
            }
        }
        for (const POINT p : {POINT{corner.x - 1, corner.y}, POINT{corner.x + kGlyph, corner.y + last},
                              POINT{corner.x, corner.y - 1}, POINT{corner.x + last, corner.y + kGlyph}}) {
            if (window->Pixel(p.x, p.y) == color) {
                return ::testing::AssertionFailure() << "the glyph reaches " << p.x << "," << p.y;
            }
        }
        return ::testing::AssertionSuccess();
    }
};

struct Placement {
    const char* name;
    VARIANT_BOOL upDown;
    const wchar_t* rightMode;
    short x, y;
    POINT corner;  // relative to the header's top-left corner; headers are 200 by 22
};

TEST_P(ControlGlyph, TheModesAndTheOffsetPlaceTheGlyph) {
    const Placement cases[] = {
        {"along the top, at the right", VARIANT_TRUE, L"1", 0, 0, {200 - kGlyph, 0}},
        {"along the top, centred", VARIANT_TRUE, L"0", 0, 0, {(200 - kGlyph) / 2, 0}},
        {"at the left, at the bottom", VARIANT_FALSE, L"1", 0, 0, {0, 22 - kGlyph}},
        {"at the left, centred", VARIANT_FALSE, L"0", 0, 0, {0, (22 - kGlyph) / 2}},
        {"moved by the offset", VARIANT_FALSE, L"0", 5, -3, {5, (22 - kGlyph) / 2 - 3}},
        // Mended: only 0xFFFF counts as true; an UpDownMode of 1 places the glyph as 0 does.
        {"an UpDownMode of 1, at the bottom", VARIANT_BOOL(1), L"1", 0, 0, {0, 22 - kGlyph}},
    };
    const POINT closed{kLeft.left, kLeft.bottom - 22};
    for (const Placement& c : cases) {
        VARIANT_BOOL done = VARIANT_FALSE;
        left->SetUpDownMode(c.upDown, VARIANT_FALSE, &done);
        ASSERT_TRUE(window->SetProperty(leftPlaced, L"GraphicsRightMode", c.rightMode));
        left->SetGraphicOffset(c.x, c.y, VARIANT_FALSE, &done);
        window->Paint();
        EXPECT_TRUE(GlyphAt(POINT{closed.x + c.corner.x, closed.y + c.corner.y}, kPlain)) << c.name;
    }
}

// The open folder's header asks for its expanded glyph; a skin that gives none shows none,
// though the plain glyph of the same state is there.
TEST_P(ControlGlyph, TheOpenHeaderShowsOnlyAnExpandedGlyph) {
    window->Paint();
    const POINT open{kLeft.left, kLeft.top + (22 - kGlyph) / 2};
    EXPECT_FALSE(GlyphAt(open, kOpen));
    EXPECT_NE(window->Pixel(open.x + 3, open.y + 3), kOpen);
    EXPECT_TRUE(GlyphAt(POINT{kLeft.left, kLeft.bottom - 22 + (22 - kGlyph) / 2}, kPlain));
}

// A skin's section rectangle may hold any 32-bit sides. Inverted to the far end it gives the
// glyph a width and height of LONG_MIN, and every placement saturates (the checked build
// traps an overflow): the bar paints in each mode, with the closed header at the bottom and
// then at the top, and takes the click that switches folders.
TEST_P(ControlGlyph, ASectionRectangleAtTheEndOfTheRangeIsPlacedWithoutOverflow) {
    const auto glyph = SquareImage(kGlyph, kPlain);
    ASSERT_EQ(glyph->put_rect(SkinRect{0, 0, LONG_MIN, LONG_MIN}), S_OK);
    VARIANT_BOOL done = VARIANT_FALSE;
    left->SetFolderGraphics(TLXOUTLOOKBAR_STATE_NORMAL, glyph.Get(), VARIANT_FALSE, &done);
    const auto paintEveryMode = [&] {
        for (const bool upDown : {true, false}) {
            for (const wchar_t* rightMode : {L"1", L"0"}) {
                left->SetUpDownMode(upDown ? VARIANT_TRUE : VARIANT_FALSE, VARIANT_FALSE, &done);
                ASSERT_TRUE(window->SetProperty(leftPlaced, L"GraphicsRightMode", rightMode));
                window->Paint();
            }
        }
    };
    paintEveryMode();
    TakeNotes();
    window->Click(kLeft.left + 50, kLeft.bottom - 10);
    EXPECT_EQ(TakeNotes(), (std::vector<quill::host::WindowMessage>{{TLXOUTBAR_FOLDERCHANGE, 0, 1}}));
    paintEveryMode();
}

INSTANTIATE_TEST_SUITE_P(Paths, ControlGlyph,
                         ::testing::Values(quill::host::PaintPath::DeviceContext,
                                           quill::host::PaintPath::RenderSurface),
                         [](const auto& info) {
                             return info.param == quill::host::PaintPath::DeviceContext ? "dc" : "render";
                         });

}  // namespace
}  // namespace quill::outbar::testing
