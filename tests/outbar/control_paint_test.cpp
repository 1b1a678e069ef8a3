// What the control paints, through the DLL, on both paths, with the default skin.
#include "control_fixture.h"

#include <cstdlib>

#include "com/object.h"
#include "skin/fill_color.h"

namespace quill::outbar::testing {
namespace {

constexpr COLORREF kBack = 0x00F8EFD3;    // OutBarBack
constexpr COLORREF kBorder = 0x00464646;  // OutBarBorderClr
constexpr COLORREF kHeader = 0x00808080;  // OutBarBackClr
constexpr COLORREF kWindow = 0x00FFFFFF;

// The device-context path blends a cached background, which may round a channel by one.
::testing::AssertionResult Near(COLORREF actual, COLORREF expected) {
    for (int shift : {0, 8, 16}) {
        if (std::abs(static_cast<int>((actual >> shift) & 0xFF) - static_cast<int>((expected >> shift) & 0xFF)) > 1) {
            return ::testing::AssertionFailure() << std::hex << "0x" << actual << " is not 0x" << expected;
        }
    }
    return ::testing::AssertionSuccess();
}

class ControlPaint : public BarsInAWindow, public ::testing::WithParamInterface<quill::host::PaintPath> {};

TEST_P(ControlPaint, BothBarsPaintAtTheirOwnPlace) {
    window->SetPaintPath(GetParam());
    const hyper folder = AddFolder(left.Get(), L"Left");
    AddRows(left.Get(), folder, 3);
    window->Paint();
    const bool dc = GetParam() == quill::host::PaintPath::DeviceContext;
    window->SavePng(dc ? L"outbar_paint_dc.png" : L"outbar_paint_render.png");
    // Left: a header at the top, the background below it.
    EXPECT_TRUE(Near(window->Pixel(kLeft.left - 1, kLeft.top + 1), kWindow));
    EXPECT_TRUE(Near(window->Pixel(kLeft.left, kLeft.top), kBorder));
    EXPECT_TRUE(Near(window->Pixel(kLeft.left + 4, kLeft.top + 4), kHeader));
    EXPECT_TRUE(Near(window->Pixel(kLeft.left + 3, kLeft.bottom - 3), kBack));
    // Right: no folders, only the background over the whole control.
    EXPECT_TRUE(Near(window->Pixel(kRight.left, kRight.top), kBack));
    EXPECT_TRUE(Near(window->Pixel(kRight.right - 1, kRight.bottom - 1), kBack));
    EXPECT_TRUE(Near(window->Pixel(kRight.right, kRight.bottom), kWindow));
}

TEST_P(ControlPaint, ASecondFolderStacksItsHeaderAtTheBottom) {
    window->SetPaintPath(GetParam());
    AddFolder(right.Get(), L"First");
    AddFolder(right.Get(), L"Second");
    window->Paint();
    EXPECT_TRUE(Near(window->Pixel(kRight.left + 4, kRight.bottom - 22 + 4), kHeader));
    EXPECT_TRUE(Near(window->Pixel(kRight.left, kRight.bottom - 1), kBorder));
    EXPECT_TRUE(Near(window->Pixel(kRight.left + 4, kRight.bottom - 40), kBack));
}

TEST_F(BarsInAWindow, AFullySkinnedBarLooksTheSameOnBothPaths) {
    const hyper folder = AddFolder(left.Get(), L"Icons");
    const std::wstring strip = WriteStrip();
    std::vector<hyper> rows;
    for (int i = 0; i < 40; ++i) {
        hyper row = 0;
        left->AddItem(folder, Text((L"Row " + std::to_wstring(i)).c_str()), Text(strip.c_str()), 3, VARIANT_TRUE, 0,
                      &row);
        rows.push_back(row);
    }
    SkinRows(left.Get(), {0x00E0E0E0, 0x0000C0FF, 0x00FF8000});
    GiveArrows(left.Get(), 12);
    left->SetSelectedItem(rows[5]);
    window->Paint();
    // Two clicks on the down arrow scroll two rows; then the mouse rests on row 3.
    window->Click(232, 462);
    window->Click(232, 462);
    window->MouseMove(200, 90);

    struct Sample {
        int x, y;
        COLORREF color;
    };
    const Sample samples[] = {
        {200, 70, 0x00E0E0E0},       // row 2, normal
        {200, 90, 0x0000C0FF},       // row 3, hot
        {200, 130, 0x00FF8000},      // row 5, selected
        {50, 75, RGB(255, 0, 0)},    // row 2's icon: the first frame
        {50, 135, RGB(0, 0, 255)},   // row 5's icon: the third frame
        {232, 59, RGB(200, 0, 0)},   // the up arrow
        {232, 462, RGB(0, 200, 0)},  // the down arrow, Normal again
    };
    for (auto path : {quill::host::PaintPath::DeviceContext, quill::host::PaintPath::RenderSurface}) {
        const bool dc = path == quill::host::PaintPath::DeviceContext;
        window->SetPaintPath(path);
        window->Paint();
        window->SavePng(dc ? L"outbar_full_dc.png" : L"outbar_full_render.png");
        for (const Sample& s : samples) {
            EXPECT_TRUE(Near(window->Pixel(s.x, s.y), s.color)) << (dc ? "dc " : "render ") << s.x << "," << s.y;
        }
    }
}

// The device-context path keeps its background as a bitmap: a new fill shows once the bitmap
// is dropped, by a setter asked to redraw or by any size message, also of the same size. The
// render surface draws the fill itself every time.
TEST_P(ControlPaint, ANewBackgroundShowsWhenTheCachedOneIsDropped) {
    window->SetPaintPath(GetParam());
    const bool dc = GetParam() == quill::host::PaintPath::DeviceContext;
    const POINT probe{kRight.left + 50, kRight.top + 50};
    auto fill = [](COLORREF color) {
        ComPtr<IFillColor> result;
        quill::host::Make<quill::host::FillColor>(color, color, 0).As(&result);
        return result;
    };
    // Each with a channel of 0, which a fill added onto the white window would not keep.
    constexpr COLORREF kFirst = RGB(10, 120, 0);
    constexpr COLORREF kSecond = RGB(200, 0, 90);
    constexpr COLORREF kThird = RGB(0, 200, 60);
    VARIANT_BOOL done = VARIANT_FALSE;
    right->SetBackColor(fill(kFirst).Get(), VARIANT_TRUE, &done);
    window->Paint();
    EXPECT_TRUE(Near(window->Pixel(probe.x, probe.y), kFirst));

    right->SetBackColor(fill(kSecond).Get(), VARIANT_FALSE, &done);
    window->Paint();
    EXPECT_TRUE(Near(window->Pixel(probe.x, probe.y), dc ? kFirst : kSecond)) << "without the redraw flag";
    window->Move(rightPlaced, kRight);
    window->Paint();
    EXPECT_TRUE(Near(window->Pixel(probe.x, probe.y), kSecond)) << "after a size message of the same size";

    right->SetBackColor(fill(kThird).Get(), VARIANT_TRUE, &done);
    window->Paint();
    EXPECT_TRUE(Near(window->Pixel(probe.x, probe.y), kThird)) << "with the redraw flag";
}

// Mended: any stored value but 0 chose the fill. A BOOL counts as true only when it reads
// 0xFFFF: each DrawColor set to 1, 0x7FFF or -2 paints its element from the skin's image, as
// 0 does; 0xFFFF from the fill. Every colour has a channel of 0, and each element's fill and
// image differ from each other, from the window and from what lies beneath.
TEST_P(ControlPaint, ADrawColorPaintsTheFillOnlyWhenItIs0xFFFF) {
    window->SetPaintPath(GetParam());
    using Setter = HRESULT (STDMETHODCALLTYPE ITLXOutLookBar::*)(VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL*);
    struct Element {
        const char* name;
        Setter setDrawColor;
        POINT probe;
        COLORREF fill, image;
    };
    const hyper folder = AddFolder(left.Get(), L"");
    hyper row = 0;
    left->AddItemByText(folder, Text(L""), &row);
    const int rowTop = kLeft.top + 22 - 1 + 2;
    const Element elements[] = {
        {"Back/DrawColor",
         &ITLXOutLookBar::SetDrawBackColor,
         {kLeft.left + 100, kLeft.bottom - 20},
         RGB(200, 100, 0),
         RGB(0, 160, 220)},
        {"FolderBar/DrawColor",
         &ITLXOutLookBar::SetDrawFolderColor,
         {kLeft.left + 100, kLeft.top + 11},
         RGB(250, 0, 120),
         RGB(0, 90, 40)},
        {"Item/DrawColor",
         &ITLXOutLookBar::SetDrawItemColor,
         {kLeft.left + 100, rowTop + 10},
         RGB(120, 0, 250),
         RGB(60, 200, 0)},
    };
    const auto solid = [](COLORREF color) {
        ComPtr<IFillColor> result;
        quill::host::Make<quill::host::FillColor>(color, color, 0).As(&result);
        return result;
    };
    const auto open = TLXOUTLOOKBAR_STATE_SELECTED;  // the one folder is the open one
    const auto normal = TLXOUTLOOKBAR_STATE_NORMAL;  // its row is not selected
    VARIANT_BOOL done = VARIANT_FALSE;
    left->SetBackColor(solid(elements[0].fill).Get(), VARIANT_FALSE, &done);
    left->SetBackImage(SquareImage(8, elements[0].image).Get(), VARIANT_FALSE, &done);
    left->SetFolderBorderColor(open, solid(elements[1].fill).Get(), VARIANT_FALSE, &done);
    left->SetFolderBackColor(open, solid(elements[1].fill).Get(), VARIANT_FALSE, &done);
    left->SetFolderImage(open, SquareImage(8, elements[1].image).Get(), VARIANT_FALSE, &done);
    left->SetItemBackColor(normal, solid(elements[2].fill).Get(), VARIANT_FALSE, &done);
    left->SetItemBackImage(normal, SquareImage(8, elements[2].image).Get(), VARIANT_FALSE, &done);
    for (const Element& e : elements) {
        for (const VARIANT_BOOL value :
             {VARIANT_BOOL(1), VARIANT_BOOL(0x7FFF), VARIANT_BOOL(-2), VARIANT_TRUE, VARIANT_FALSE}) {
            ASSERT_EQ((left.Get()->*e.setDrawColor)(value, VARIANT_TRUE, &done), S_OK);
            window->Paint();
            EXPECT_TRUE(Near(window->Pixel(e.probe.x, e.probe.y), value == VARIANT_TRUE ? e.fill : e.image))
                << e.name << " = " << value;
        }
    }
}

INSTANTIATE_TEST_SUITE_P(Paths, ControlPaint,
                         ::testing::Values(quill::host::PaintPath::DeviceContext,
                                           quill::host::PaintPath::RenderSurface),
                         [](const auto& info) {
                             return info.param == quill::host::PaintPath::DeviceContext ? "dc" : "render";
                         });

}  // namespace
}  // namespace quill::outbar::testing
