#include <gtest/gtest.h>

#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace quill::bookviewer {
namespace {

using testing::FakeOwner;

TEST(PageRects, BordersAtTheOuterEdgesAndTheSpine) {
    FakeOwner owner;
    owner.border = CRect(10, 20, 30, 40);
    owner.pageBorder = CRect(1, 2, 3, 4);
    CBookViewerCtrl engine(owner);
    engine.SetViewMode(BOOK_REALBOOK);
    engine.Relayout({0, 0, 801, 600});
    EXPECT_EQ(engine.LeftPage().GetPageRect(), CRect(10, 20, 371, 560));
    EXPECT_EQ(engine.RightPage().GetPageRect(), CRect(430, 20, 791, 560));
    EXPECT_EQ(engine.LeftPage().GetTextRect(), CRect(11, 22, 368, 556));
    ASSERT_TRUE(testing::WaitForLayout(engine));
    engine.SetViewMode(BOOK_SINGLEPAGE);
    engine.Relayout({100, 50, 901, 650});
    EXPECT_EQ(engine.LeftPage().GetPageRect(), CRect(110, 70, 871, 610));
}

// Margins below zero stretch the text rectangles beyond the control. Inside the control each
// page shows exactly what its whole text rectangle rendered would put there: the paper and
// every line from the rectangle's top. Far beyond the control the cached text is only the part
// that shows. (A mend: the page's bitmaps had the whole text rectangle's size, 135 MB each at
// margins of -32768, several times a draw.)
TEST(PageRects, AnyPartOfAPageBeyondTheControlCostsNothingAndTheRestShowsAsAWholePage) {
    const CRect client(40, 30, 740, 230);
    for (const LONG margin : {-300L, -32768L}) {
        SCOPED_TRACE(margin);
        FakeOwner owner;
        owner.border = CRect(0, margin, 0, margin);
        owner.pageBorder = CRect(6, margin, 6, 8);
        CBookViewerCtrl engine(owner);
        engine.SetViewMode(BOOK_REALBOOK);
        ASSERT_TRUE(engine.SetText(testing::SampleText(margin == -300 ? 60 : 2)));
        engine.Relayout(client);
        ASSERT_TRUE(testing::WaitForLayout(engine));
        testing::Surface surface(800, 600);
        testing::Draw(engine, surface);
        for (CBookPage* page : {&engine.LeftPage(), &engine.RightPage()}) {
            const CRect text = page->GetTextRect();
            ASSERT_LT(text.top, client.top - 300);
            const CRect shown = text.Intersect(client);
            EXPECT_EQ(page->GetShownRect(), shown);
            BITMAP cached{};
            ASSERT_NE(::GetObjectW(page->CachedText(), sizeof cached, &cached), 0);
            EXPECT_EQ(cached.bmWidth, shown.Width());
            EXPECT_EQ(std::abs(cached.bmHeight), shown.Height());
            if (margin != -300) {
                continue;
            }
            // The whole text rectangle rendered: paper, then the lines from its top.
            ASSERT_GT(page->GetLineCount(), 28) << "lines above the control and in it";
            testing::Surface whole(text.Width(), text.Height());
            const UniqueBrush paper(::CreateSolidBrush(engine.GetPaperColor()));
            const RECT all{0, 0, text.Width(), text.Height()};
            ::FillRect(whole.dc(), &all, paper.get());
            ::SetBkColor(whole.dc(), engine.GetPaperColor());
            const UniqueFont font(::CreateFontIndirectW(&owner.font));
            const SelectScope select(whole.dc(), font.get());
            int y = 0;
            for (int i = 0; i < page->GetLineCount(); ++i) {
                page->GetLineAt(i)->Draw(whole.dc(), 0, y, text.Size());
                y += page->GetLineAt(i)->Height();
            }
            int differ = 0;
            int ink = 0;
            for (LONG py = shown.top; py < shown.bottom; ++py) {
                for (LONG px = shown.left; px < shown.right; ++px) {
                    const COLORREF expected = whole.Pixel(px - text.left, py - text.top);
                    differ += surface.Pixel(px, py) != expected ? 1 : 0;
                    ink += expected != engine.GetPaperColor() ? 1 : 0;
                }
            }
            EXPECT_EQ(differ, 0);
            EXPECT_GT(ink, 1000) << "text shows inside the control";
        }
    }
}

// A laid-out and drawn book away from the origin, with helpers that point at characters.
class SelectionTest : public ::testing::Test {
protected:
    void SetUp() override {
        owner.pageBorder = CRect(6, 8, 6, 8);
        engine = std::make_unique<CBookViewerCtrl>(owner);
        engine->SetViewMode(BOOK_REALBOOK);
        const int h = testing::LineHeight(owner.font);
        std::wstring text = L"<p>";
        for (int i = 0; i < 40; ++i) {
            text += L"Line" + std::to_wstring(i) + L" of words \U0001F600\u4e2d\u6587 that wrap around; ";
        }
        text += L"</p>";
        ASSERT_TRUE(engine->SetText(text));
        engine->Relayout({40, 30, 40 + 700, 30 + 16 + 8 * h});
        ASSERT_TRUE(testing::WaitForLayout(*engine));
        testing::Draw(*engine, surface);
    }
    const CTextLine& Line(CBookPage& page, int i) { return *page.GetLineAt(i); }
    // The middle of character i of line l on page, in control coordinates.
    POINT At(CBookPage& page, int l, int i) {
        const CTextLine& line = Line(page, l);
        const CRect& c = line.CharRects().at(i);
        return {page.GetTextRect().left + (c.left + c.right) / 2, page.GetTextRect().top + line.Rect().top + 3};
    }
    void Drag(POINT from, POINT to) {
        engine->OnLButtonDown(MK_LBUTTON, from);
        engine->OnMouseMove(MK_LBUTTON, to);
    }

    FakeOwner owner;
    std::unique_ptr<CBookViewerCtrl> engine;
    testing::Surface surface{800, 600};
};

TEST_F(SelectionTest, WithinOneLineRightToLeft) {
    CBookPage& left = engine->LeftPage();
    Drag(At(left, 0, 10), At(left, 0, 3));
    EXPECT_EQ(engine->GetSelectedText(), Line(left, 0).Text().substr(3, 8));
    const CTextLine& line = Line(left, 0);
    EXPECT_EQ(line.SelectionRect().left, line.CharRects()[3].left);
    EXPECT_EQ(line.SelectionRect().right, line.CharRects()[10].right);
    // One character: start equals end, and the character that shows inverted is the text.
    Drag(At(left, 0, 4), At(left, 0, 4));
    EXPECT_EQ(line.SelectionStart(), line.SelectionEnd());
    EXPECT_EQ(line.SelectionRect().left, line.CharRects()[4].left);
    EXPECT_EQ(line.SelectionRect().right, line.CharRects()[4].right);
    EXPECT_EQ(engine->GetSelectedText(), line.Text().substr(4, 1));
}

TEST_F(SelectionTest, OverLinesAndOverThePageBreak) {
    CBookPage& left = engine->LeftPage();
    Drag(At(left, 0, 5), At(left, 2, 4));
    EXPECT_EQ(engine->GetSelectedText(),
              Line(left, 0).Text().substr(5) + Line(left, 1).Text() + Line(left, 2).Text().substr(0, 5));

    CBookPage& right = engine->RightPage();
    const int last = left.GetLineCount() - 1;
    Drag(At(left, last, 2), At(right, 1, 3));
    EXPECT_EQ(engine->GetSelectedText(),
              Line(left, last).Text().substr(2) + Line(right, 0).Text() + Line(right, 1).Text().substr(0, 4));
}

// Beside a line's text the nearest character counts; a pair is never cut.
TEST_F(SelectionTest, BesideTheTextAndSurrogatePairs) {
    CBookPage& left = engine->LeftPage();
    int l = 0;
    while (l + 1 < left.GetLineCount() && Line(left, l).CharRects().back().right + 3 >= Line(left, l).Rect().right) {
        ++l;
    }
    const CTextLine& wrapped = Line(left, l);
    const POINT beyond{left.GetTextRect().left + wrapped.Rect().right - 1, At(left, l, 0).y};
    ASSERT_GT(wrapped.Rect().right - 1, wrapped.CharRects().back().right);
    Drag(beyond, At(left, l, 2));
    EXPECT_EQ(engine->GetSelectedText(), wrapped.Text().substr(2));

    const CTextLine& line = Line(left, 0);

    const size_t pair = line.Text().find(L'\xD83D');
    ASSERT_NE(pair, std::wstring::npos);
    Drag(At(left, 0, static_cast<int>(pair) + 1), At(left, 0, static_cast<int>(pair) + 3));
    const std::wstring selected = engine->GetSelectedText();
    ASSERT_FALSE(selected.empty());
    EXPECT_EQ(selected.front(), L'\xD83D');
    Drag(At(left, 0, 1), At(left, 0, static_cast<int>(pair)));
    EXPECT_EQ(engine->GetSelectedText().back(), L'\xDE00');
}

// The cached page never holds a selection: after it is cleared the page looks as before,
// also when the cache was rebuilt while it was shown.
TEST_F(SelectionTest, NeverBakedIntoThePage) {
    CBookPage& left = engine->LeftPage();
    const POINT probe = At(left, 1, 4);
    const COLORREF before = surface.Pixel(probe.x, probe.y + 6);
    Drag(At(left, 0, 1), At(left, 2, 6));
    engine->SetPaperColor(RGB(255, 255, 254));
    testing::Draw(*engine, surface);
    EXPECT_NE(surface.Pixel(probe.x, probe.y + 6), before);
    engine->SetPaperColor(RGB(255, 255, 255));
    testing::Draw(*engine, surface);
    engine->OnLButtonDown(0, {1, 1});
    testing::Draw(*engine, surface);
    EXPECT_EQ(surface.Pixel(probe.x, probe.y + 6), before);
    EXPECT_EQ(engine->GetSelectedText(), L"");
}

TEST_F(SelectionTest, ImagePageIgnoresTheMouse) {
    engine->SetViewMode(BOOK_IMAGEPAGE);
    EXPECT_FALSE(engine->OnMouseMove(MK_LBUTTON, At(engine->LeftPage(), 0, 2)));
}

std::vector<int> g_turns;

LRESULT CALLBACK TurnPageWindow(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == TLXBOOK_TURNPAGE) {
        g_turns.push_back(static_cast<int>(wParam));
        return 0;
    }
    return ::DefWindowProcW(hwnd, message, wParam, lParam);
}

// A click on a page is reported to the host window; a release elsewhere than the press is not.
TEST_F(SelectionTest, PageClicksReachTheHostWindow) {
    WNDCLASSW cls{};
    cls.lpfnWndProc = &TurnPageWindow;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = L"BookTestHost";
    ::RegisterClassW(&cls);
    const HWND window = ::CreateWindowW(L"BookTestHost", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    engine->SetHwnd(window);
    const POINT onLeft = At(engine->LeftPage(), 1, 1);
    const POINT onRight = At(engine->RightPage(), 1, 1);
    engine->OnLButtonDown(0, onLeft);
    engine->OnLButtonUp(0, onLeft);
    engine->OnLButtonDown(0, onRight);
    engine->OnLButtonUp(0, onRight);
    engine->OnLButtonDown(0, onRight);
    engine->OnLButtonUp(0, {onRight.x + 5, onRight.y});
    EXPECT_EQ(g_turns, (std::vector<int>{1, 0}));
    ::DestroyWindow(window);
}

// Image Page shows the application's two pictures stretched over the text rectangles, and
// reports a release on a page without comparing it with the press.
TEST(ImagePage, ShowsThePicturesAndReportsReleases) {
    FakeOwner owner;
    owner.pageBorder = CRect(5, 5, 5, 5);
    // Pictures as an application has them: bitmaps selected into no context.
    auto picture = [](COLORREF color) {
        UniqueBitmap bitmap(CreateDib32(4, 4));
        const UniqueDC dc(::CreateCompatibleDC(nullptr));
        const SelectScope select(dc.get(), bitmap.get());
        DcCanvas(dc.get()).SolidRect(CRect(0, 0, 4, 4), color);
        return bitmap;
    };
    const UniqueBitmap red = picture(RGB(255, 0, 0));
    const UniqueBitmap blue = picture(RGB(0, 0, 255));
    owner.images[0] = red.get();
    owner.images[1] = blue.get();
    CBookViewerCtrl engine(owner);
    engine.SetViewMode(BOOK_IMAGEPAGE);
    engine.Relayout({20, 10, 420, 210});
    EXPECT_FALSE(engine.IsBusy());
    testing::Surface surface(500, 300);
    testing::Draw(engine, surface);
    EXPECT_EQ(surface.Pixel(120, 100), RGB(255, 0, 0));
    EXPECT_EQ(surface.Pixel(320, 100), RGB(0, 0, 255));
    EXPECT_EQ(surface.Pixel(22, 12), FakeOwner::kPageBack);  // the page border
    EXPECT_EQ(owner.captions.count(Caption::NumberLeft), 0u);
    EXPECT_EQ(owner.captions.count(Caption::BookLeft), 1u);

    g_turns.clear();
    WNDCLASSW cls{};
    cls.lpfnWndProc = &TurnPageWindow;
    cls.hInstance = ::GetModuleHandleW(nullptr);
    cls.lpszClassName = L"BookImageHost";
    ::RegisterClassW(&cls);
    const HWND window =
        ::CreateWindowW(L"BookImageHost", L"", 0, 0, 0, 10, 10, HWND_MESSAGE, nullptr, nullptr, nullptr);
    engine.SetHwnd(window);
    engine.OnLButtonDown(0, {100, 100});
    engine.OnLButtonUp(0, {300, 100});
    engine.OnLButtonUp(0, {110, 90});
    EXPECT_EQ(g_turns, (std::vector<int>{0, 1}));
    ::DestroyWindow(window);
}

}  // namespace
}  // namespace quill::bookviewer
