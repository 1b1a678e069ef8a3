// What the control paints, through the DLL, on both paths, with the default skin.
#include "control_fixture.h"

namespace quill::outbar::testing {
namespace {

constexpr COLORREF kBack = 0x00F8EFD3;    // OutBarBack
constexpr COLORREF kBorder = 0x00464646;  // OutBarBorderClr
constexpr COLORREF kHeader = 0x00808080;  // OutBarBackClr
constexpr COLORREF kWindow = 0x00FFFFFF;

class ControlPaint : public BarsInAWindow, public ::testing::WithParamInterface<quill::host::PaintPath> {};

TEST_P(ControlPaint, BothBarsPaintAtTheirOwnPlace) {
    window->SetPaintPath(GetParam());
    const hyper folder = AddFolder(left.Get(), L"Left");
    AddRows(left.Get(), folder, 3);
    window->Paint();
    const bool dc = GetParam() == quill::host::PaintPath::DeviceContext;
    window->SavePng(dc ? L"outbar_paint_dc.png" : L"outbar_paint_render.png");
    // Left: a header at the top, the background below it.
    EXPECT_EQ(window->Pixel(kLeft.left - 1, kLeft.top + 1), kWindow);
    EXPECT_EQ(window->Pixel(kLeft.left, kLeft.top), kBorder);
    EXPECT_EQ(window->Pixel(kLeft.left + 4, kLeft.top + 4), kHeader);
    EXPECT_EQ(window->Pixel(kLeft.left + 3, kLeft.bottom - 3), kBack);
    // Right: no folders, only the background over the whole control.
    EXPECT_EQ(window->Pixel(kRight.left, kRight.top), kBack);
    EXPECT_EQ(window->Pixel(kRight.right - 1, kRight.bottom - 1), kBack);
    EXPECT_EQ(window->Pixel(kRight.right, kRight.bottom), kWindow);
}

TEST_P(ControlPaint, ASecondFolderStacksItsHeaderAtTheBottom) {
    window->SetPaintPath(GetParam());
    AddFolder(right.Get(), L"First");
    AddFolder(right.Get(), L"Second");
    window->Paint();
    EXPECT_EQ(window->Pixel(kRight.left + 4, kRight.bottom - 22 + 4), kHeader);
    EXPECT_EQ(window->Pixel(kRight.left, kRight.bottom - 1), kBorder);
    EXPECT_EQ(window->Pixel(kRight.left + 4, kRight.bottom - 40), kBack);
}

INSTANTIATE_TEST_SUITE_P(Paths, ControlPaint,
                         ::testing::Values(quill::host::PaintPath::DeviceContext,
                                           quill::host::PaintPath::RenderSurface),
                         [](const auto& info) {
                             return info.param == quill::host::PaintPath::DeviceContext ? "dc" : "render";
                         });

}  // namespace
}  // namespace quill::outbar::testing
