#include <windows.h>
#include <gdiplus.h>

#include <climits>
#include <string>

#include "engine_fixture.h"
#include "module/gfx/gdi.h"

namespace quill::outbar::testing {
namespace {

// What a painter asked the surface for, in order.
struct Call {
    char kind;  // 'F'ill, 'I'mage, 'T'ext, 'B'itmap
    const void* prop;
    CRect rect;
    std::wstring text;
};

class RecordingCanvas final : public Canvas {
public:
    explicit RecordingCanvas(PaintPath path) : m_path(path) {}
    std::vector<Call> calls;
    PaintPath Path() const noexcept override { return m_path; }

private:
    bool DoFill(const frame::FillProperty& fill, const CRect& rect) override {
        calls.push_back({'F', &fill, rect, {}});
        return true;
    }
    bool DoImage(const frame::ImageProperty& image, const CRect& rect, short) override {
        calls.push_back({'I', &image, rect, {}});
        return true;
    }
    bool DoText(const frame::TextProperty& style, const CRect& rect, BSTR text) override {
        calls.push_back({'T', &style, rect, text ? text : L""});
        return true;
    }
    void DoSolidRect(const CRect&, COLORREF) override {}
    void DoBitmap(HBITMAP, const CRect& dest, CPoint, bool) override { calls.push_back({'B', nullptr, dest, {}}); }
    HDC BeginBorrow(const CRect&) override { return nullptr; }
    void EndBorrow(HDC, const CRect&) override {}
    PaintPath m_path;
};

using PaintTest = BarTest;

std::vector<Call> Texts(const std::vector<Call>& calls) {
    std::vector<Call> out;
    std::copy_if(calls.begin(), calls.end(), std::back_inserter(out), [](const Call& c) { return c.kind == 'T'; });
    return out;
}

TEST_F(PaintTest, BackgroundHeadersArrowsAndRowsInOrderAndInTheirStates) {
    const OutBarSkin& skin = owner.skin;
    bar.AddFolder(L"A", 0);
    const Handle b = AddFolderWithRows(10, L"B");
    bar.AddFolder(L"C", 0);
    bar.SetSelFolder(1);
    SetItemAreaHeight(100);
    bar.SetSelectedItem(HandleOf(&bar.FolderAt(1)->Item(1)));
    (void)b;
    RecordingCanvas canvas(PaintPath::RenderSurface);
    bar.Paint(canvas);
    const auto& calls = canvas.calls;
    ASSERT_FALSE(calls.empty());
    // The background image over the inside rectangle comes first.
    EXPECT_EQ(calls[0].prop, &skin.back.image);
    EXPECT_EQ(calls[0].rect, bar.GetInsideRect());
    const auto texts = Texts(calls);
    ASSERT_EQ(texts.size(), 3u + 4u);
    EXPECT_EQ(texts[0].text, L"A");
    EXPECT_EQ(texts[0].prop, &skin.folder.states[0].textStyle);
    EXPECT_EQ(texts[1].prop, &skin.folder.states[2].textStyle);
    EXPECT_EQ(texts[2].text, L"C");
    EXPECT_EQ(texts[3].text, L"0");
    EXPECT_EQ(texts[4].prop, &skin.item.states[2].textStyle);
    EXPECT_EQ(texts[5].prop, &skin.item.states[0].textStyle);
    // The down arrow is painted before the rows, and no up arrow at the top.
    const auto down =
        std::find_if(calls.begin(), calls.end(), [&](const Call& c) { return c.prop == &skin.arrow.states[0].down; });
    ASSERT_NE(down, calls.end());
    EXPECT_LT(down - calls.begin(),
              std::find_if(calls.begin(), calls.end(), [](const Call& c) { return c.text == L"0"; }) - calls.begin());
    EXPECT_EQ(
        std::count_if(calls.begin(), calls.end(), [&](const Call& c) { return c.prop == &skin.arrow.states[0].up; }),
        0);
}

TEST_F(PaintTest, AHotRowTakesTheNormalSkinWhereHotHoldsNone) {
    AddFolderWithRows(3);
    bar.OnMouseMove(0, CPoint(150, bar.GetGeometry().Item(0, 2, bar.GetRowsLayout().rows).top + 1));
    ASSERT_EQ(bar.GetHotItem(), 2);
    RecordingCanvas canvas(PaintPath::RenderSurface);
    bar.Paint(canvas);
    const auto texts = Texts(canvas.calls);
    ASSERT_EQ(texts.size(), 4u);
    EXPECT_EQ(texts[3].prop, &owner.skin.item.states[0].textStyle);
}

TEST_F(PaintTest, AFolderWithAChildWindowPaintsNoRows) {
    HWND child = window.AddChild();
    const Handle folder = AddFolderWithRows(3);
    bar.SetFolderChild(folder, child);
    RecordingCanvas canvas(PaintPath::RenderSurface);
    bar.Paint(canvas);
    EXPECT_EQ(Texts(canvas.calls).size(), 1u);
}

// A strip of three 32 by 16 frames in red, green and blue.
std::wstring WriteStrip() {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"outbar_strip.png";
    Gdiplus::Bitmap strip(96, 16, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics g(&strip);
        const Gdiplus::Color colors[] = {Gdiplus::Color(255, 255, 0, 0), Gdiplus::Color(255, 0, 255, 0),
                                         Gdiplus::Color(255, 0, 0, 255)};
        for (int i = 0; i < 3; ++i) {
            Gdiplus::SolidBrush brush(colors[i]);
            g.FillRectangle(&brush, i * 32, 0, 32, 16);
        }
    }
    CLSID png{};
    CLSIDFromString(L"{557CF406-1A04-11D3-9A73-0000F81EF32E}", &png);
    strip.Save(path.c_str(), &png, nullptr);
    return path;
}

TEST_F(PaintTest, IconsShowTheirFrameOnBothPathsAndTheLabelStartsAfterThem) {
    const std::wstring path = WriteStrip();
    const Handle folder = bar.AddFolder(L"A", 0);
    bar.AddItem(0, L"plain", path, 3, true, 0);
    const Handle selected = bar.AddItem(0, L"chosen", path, 3, true, 0);
    bar.SetSelectedItem(selected);
    bar.SetItemIconOffset(4, false);
    (void)folder;
    const RowsLayout rows = bar.GetRowsLayout();
    const CRect row0 = bar.GetGeometry().Item(0, 0, rows.rows);
    const CRect row1 = bar.GetGeometry().Item(0, 1, rows.rows);

    RecordingCanvas record(PaintPath::RenderSurface);
    bar.Paint(record);
    const auto texts = Texts(record.calls);
    ASSERT_EQ(texts.size(), 3u);
    EXPECT_EQ(texts[1].rect.left, row0.left + 36);
    EXPECT_EQ(std::count_if(record.calls.begin(), record.calls.end(), [](const Call& c) { return c.kind == 'B'; }), 2);

    // On a device context: frame 0 for a plain row, frame 2 for the selected one.
    const HDC screen = ::GetDC(nullptr);
    UniqueDC dc(::CreateCompatibleDC(screen));
    UniqueBitmap target(::CreateCompatibleBitmap(screen, 500, 500));
    ::ReleaseDC(nullptr, screen);
    const SelectScope select(dc.get(), target.get());
    DcCanvas canvas(dc.get());
    bar.Paint(canvas);
    const int y0 = row0.top + row0.Height() / 2;
    const int y1 = row1.top + row1.Height() / 2;
    EXPECT_EQ(::GetPixel(dc.get(), row0.left + 10, y0), RGB(255, 0, 0));
    EXPECT_EQ(::GetPixel(dc.get(), row1.left + 10, y1), RGB(0, 0, 255));
    EXPECT_NE(::GetPixel(dc.get(), row1.left + 40, y1), RGB(0, 0, 255));
}

// The icon sits at the icon offset (up to 32767) from the row's edge and the label starts
// after it; at the far end of the 32-bit range both saturate instead of overflowing.
TEST_F(PaintTest, TheIconOffsetSaturatesAtTheEndOfTheRange) {
    bar.AddFolder(L"A", 0);
    bar.AddItem(0, L"row", L"", 1, true, 0);  // a strip without a file: frames of size 0
    bar.SetItemIconOffset(32767, false);
    bar.SetCtrlRect(CRect(LONG_MAX - 200, LONG_MAX - 400, LONG_MAX, LONG_MAX));
    const CRect row = bar.GetGeometry().Item(0, 0, bar.GetRowsLayout().rows);
    for (const bool small : {true, false}) {
        bar.SetSmallIconView(small);
        RecordingCanvas record(PaintPath::RenderSurface);
        bar.Paint(record);
        const auto texts = Texts(record.calls);
        ASSERT_EQ(texts.size(), 2u);
        const CRect label =
            small ? CRect(LONG_MAX, row.top, row.right, row.bottom) : CRect(row.left, LONG_MAX, row.right, row.bottom);
        EXPECT_EQ(texts[1].rect, label) << (small ? "small icons" : "large icons");
    }
}

TEST_F(PaintTest, APaintWalksOnlyTheRowsThatAreShown) {
    AddFolderWithRows(5000);
    bar.FolderAt(0)->m_nFirstVisible = 4000;
    RecordingCanvas canvas(PaintPath::RenderSurface);
    bar.Paint(canvas);
    const auto texts = Texts(canvas.calls);
    ASSERT_GT(texts.size(), 2u);
    EXPECT_EQ(texts[1].text, L"4000");
    EXPECT_LT(texts.size(), 30u);
}

}  // namespace
}  // namespace quill::outbar::testing
