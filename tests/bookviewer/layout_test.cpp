#include <gtest/gtest.h>

#include <climits>
#include <memory>
#include <string>

#include "engine_fixture.h"

namespace quill::bookviewer {
namespace {

using testing::FakeOwner;
using testing::WaitForLayout;

// A book whose pages hold exactly linesPerPage lines, laid out away from the origin.
class LayoutTest : public ::testing::Test {
protected:
    void SetUp() override {
        h = testing::LineHeight(owner.font);
        engine = std::make_unique<CBookViewerCtrl>(owner);
        engine->SetViewMode(BOOK_REALBOOK);
    }
    CRect Client(int linesPerPage, int width = 800) const { return {30, 40, 30 + width, 40 + linesPerPage * h}; }
    // Paragraphs of one short line each.
    static std::wstring Lines(int count) {
        std::wstring text;
        for (int i = 0; i < count; ++i) {
            text += L"<p>L" + std::to_wstring(i) + L"</p>";
        }
        return text;
    }
    void Lay(const std::wstring& text, const CRect& client) {
        ASSERT_TRUE(engine->SetText(text));
        engine->Relayout(client);
        ASSERT_TRUE(WaitForLayout(*engine));
    }
    std::wstring FirstShown() const {
        const CTextLine* line = engine->LeftPage().GetLineAt(0);
        return line ? line->Text() : L"";
    }

    FakeOwner owner;
    int h = 0;
    std::unique_ptr<CBookViewerCtrl> engine;
};

TEST_F(LayoutTest, SpreadsHoldTwoPagesOfLines) {
    Lay(Lines(45), Client(10));
    EXPECT_EQ(engine->GetTotalLines(), 45);
    ASSERT_EQ(engine->GetPageEntryCount(), 3);
    EXPECT_EQ(engine->GetTotalPages(), 6);
    EXPECT_EQ(engine->GetPageEntries()[1].first, 20);
    EXPECT_EQ(engine->GetPageEntries()[1].paragraph, 20u);
    EXPECT_EQ(engine->GetPageEntries()[2].lineCount, 5u);
    EXPECT_EQ(engine->LeftPage().GetLineCount(), 10);
    EXPECT_EQ(engine->RightPage().GetLineCount(), 10);
    EXPECT_EQ(owner.layoutsDone, 1);

    ASSERT_TRUE(engine->GoToPage(1, false));
    EXPECT_EQ(FirstShown(), L"L20");
    EXPECT_EQ(engine->RightPage().GetLineAt(9)->Text(), L"L39");
    EXPECT_EQ(engine->GetLeftCaption(),
              L"\u7B2C3\u9875(\u5171"
              L"6\u9875)");
    EXPECT_EQ(engine->GetRightCaption(),
              L"\u7B2C4\u9875(\u5171"
              L"6\u9875)");
    // The last spread's right page is empty, and so is its caption.
    ASSERT_TRUE(engine->GoToPage(99, false));
    EXPECT_EQ(engine->GetCurrentEntry(), 2);
    EXPECT_EQ(engine->GetRightCaption(), L"");
    EXPECT_TRUE(engine->GoToPage(-5, false));
    EXPECT_EQ(engine->GetCurrentEntry(), 0);
}

// A line that would cross the left page's bottom starts the right page; a page lower than
// a line still takes one, so no spread is empty.
TEST_F(LayoutTest, PlacementRule) {
    CRect client = Client(10);
    client.bottom -= h / 2;
    Lay(Lines(30), client);
    EXPECT_EQ(engine->LeftPage().GetLineCount(), 9);
    EXPECT_EQ(engine->RightPage().GetLineAt(0)->Text(), L"L9");
    EXPECT_EQ(engine->RightPage().GetLineAt(0)->Rect().top, 0);

    CRect tiny = Client(1);
    tiny.bottom = tiny.top + h / 2;
    Lay(Lines(5), tiny);
    ASSERT_EQ(engine->GetPageEntryCount(), 3);
    EXPECT_EQ(engine->GetPageEntries()[0].lineCount, 2u);
    EXPECT_EQ(FirstShown(), L"L0");
}

TEST_F(LayoutTest, EmptyParagraphsAndNoParagraphs) {
    Lay(L"<p>a</p><p></p><p>b</p>", Client(10));
    EXPECT_EQ(engine->GetTotalLines(), 2);
    EXPECT_EQ(engine->GetPageEntryCount(), 1);
    Lay(L"no markup", Client(10));
    EXPECT_EQ(engine->GetPageEntryCount(), 0);
    EXPECT_EQ(engine->GetTotalPages(), 0);
    EXPECT_FALSE(engine->GoToPage(0, false));
    Lay(std::wstring(L"<p>kept</p><p>cut", 17) + L'\0' + L"</p>", Client(10));
    EXPECT_EQ(engine->GetTotalLines(), 1);
}

// New content takes the old pages and spreads with it, also when no layout follows.
TEST_F(LayoutTest, NewContentWithoutLayoutShowsNothingOld) {
    Lay(Lines(45), Client(10));
    ASSERT_TRUE(engine->GoToPage(2, false));
    ASSERT_TRUE(engine->SetText(Lines(3)));
    EXPECT_EQ(engine->LeftPage().GetLineCount(), 0);
    EXPECT_EQ(engine->GetPageEntryCount(), 0);
    EXPECT_FALSE(engine->GoToPage(1, false));
    testing::Surface surface(900, 500);
    testing::Draw(*engine, surface);
    const CRect text = engine->LeftPage().GetTextRect();
    for (int y = text.top; y < text.bottom; y += 3) {
        for (int x = text.left; x < text.right; x += 3) {
            ASSERT_EQ(surface.Pixel(x, y), RGB(255, 255, 255)) << x << "," << y;
        }
    }
}

// The restore line turns to the first spread whose lines add up past it, with a flip from
// the spread the layout showed. That turn is part of the layout, whose end asks for one
// redraw (a mend: the turn asked for a second).
TEST_F(LayoutTest, RestoreLineShowsItsSpread) {
    engine->SetRestoreLine(25);
    Lay(Lines(60), Client(10));
    EXPECT_EQ(engine->GetCurrentEntry(), 1);
    EXPECT_TRUE(engine->IsFlipping());
    EXPECT_EQ(engine->GetRestoreLine(), 25);
    EXPECT_EQ(owner.redraws, 1);

    // Once the flip is over, again at a new size: 24 lines a spread.
    engine->SetFlip(false);
    const int redraws = owner.redraws;
    engine->Relayout(Client(12));
    ASSERT_TRUE(WaitForLayout(*engine));
    EXPECT_EQ(engine->GetCurrentEntry(), 1);
    EXPECT_EQ(engine->GetFirstLineIndex(), 24);
    EXPECT_TRUE(engine->IsFlipping());
    EXPECT_EQ(owner.redraws, redraws + 1);
}

// After a relayout the spread that holds the first character shown before is shown, with
// its own numbers.
TEST_F(LayoutTest, RelayoutKeepsTheReadersPlace) {
    std::wstring text;
    for (int p = 0; p < 40; ++p) {
        text += L"<p>P" + std::to_wstring(p) + L" " + std::wstring(60, L'w') + L" words words words</p>";
    }
    Lay(text, Client(8));
    ASSERT_TRUE(engine->GoToPage(4, false));
    const int firstBefore = engine->GetFirstLineIndex();
    const std::wstring shown = FirstShown();
    engine->Relayout(Client(8, 500));
    ASSERT_TRUE(WaitForLayout(*engine));
    const PageEntry& entry = engine->GetPageEntries()[engine->GetCurrentEntry()];
    EXPECT_EQ(engine->GetFirstLineIndex(), entry.first);
    EXPECT_GT(engine->GetCurrentEntry(), 0);
    EXPECT_GT(engine->GetFirstLineIndex(), firstBefore);  // narrower: more lines before
    // The place is inside the spread now shown.
    std::wstring spread;
    for (CBookPage* page : {&engine->LeftPage(), &engine->RightPage()}) {
        for (int i = 0; i < page->GetLineCount(); ++i) {
            spread += page->GetLineAt(i)->Text() + L"|";
        }
    }
    EXPECT_NE(spread.find(shown.substr(0, 3)), std::wstring::npos) << "first shown was " << shown.substr(0, 8);
}

// A layout that ends while a newer size waits hands over fewer spreads; the current one is
// one of them meanwhile, not a spread that is gone.
TEST_F(LayoutTest, FewerSpreadsWhileTheNextLayoutRuns) {
    Lay(Lines(45), Client(10));
    ASSERT_TRUE(engine->GoToPage(2, false));
    engine->Relayout(Client(30));
    engine->Relayout(Client(31));
    const ULONGLONG deadline = ::GetTickCount64() + 60000;
    while (engine->GetPageEntryCount() == 3 && engine->IsBusy() && ::GetTickCount64() < deadline) {
        MSG msg;
        while (engine->GetPageEntryCount() == 3 && ::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    ASSERT_EQ(engine->GetPageEntryCount(), 1);
    EXPECT_EQ(engine->GetCurrentEntry(), 0);
    ASSERT_TRUE(WaitForLayout(*engine));
    EXPECT_EQ(engine->GetCurrentEntry(), 0);
}

// Single Page counts lines from the start of the text: entering it from a later spread
// keeps the place and still reaches the first line; positions are clamped to the text.
TEST_F(LayoutTest, SinglePageScrollsOverTheWholeText) {
    Lay(Lines(100), Client(10));
    ASSERT_TRUE(engine->GoToPage(2, false));
    engine->SetViewMode(BOOK_SINGLEPAGE);
    engine->Relayout(Client(10));
    ASSERT_TRUE(WaitForLayout(*engine));
    EXPECT_EQ(engine->GetFirstLineIndex(), 40);
    EXPECT_EQ(FirstShown(), L"L40");
    EXPECT_EQ(engine->GetPageCapacity(), 10);
    engine->ScrollToLine(0);
    EXPECT_EQ(FirstShown(), L"L0");
    engine->ScrollToLine(500);
    EXPECT_EQ(engine->GetFirstLineIndex(), 99);
    engine->ScrollToLine(-3);
    EXPECT_EQ(engine->GetFirstLineIndex(), 0);
    EXPECT_EQ(engine->FindLastLine(), 9);
    // The spreads of the last Real Book layout stay.
    EXPECT_EQ(engine->GetPageEntryCount(), 5);
}

// While a layout runs content is refused, navigation answers false, the spreads of the last
// layout are reported, and a size change is laid out when the first layout ends.
TEST_F(LayoutTest, WhileBusy) {
    Lay(Lines(45), Client(10));
    std::wstring big = L"<p>";
    for (int i = 0; i < 4000; ++i) {
        big += L"a long text of many words that takes a while ";
    }
    big += L"</p>";
    ASSERT_TRUE(engine->SetText(big));
    engine->Relayout(Client(10));
    ASSERT_TRUE(engine->IsBusy());
    EXPECT_FALSE(engine->SetText(Lines(2)));
    EXPECT_FALSE(engine->GoToPage(0, false));
    engine->Relayout(Client(12));
    EXPECT_EQ(engine->GetClientRect(), Client(12));
    testing::Surface surface(900, 700);
    testing::Draw(*engine, surface);
    EXPECT_EQ(owner.waitingImages, 1);
    EXPECT_EQ(owner.captions.count(Caption::NumberLeft), 0u);
    ASSERT_TRUE(WaitForLayout(*engine));
    EXPECT_EQ(engine->LeftPage().GetLineCount(), 12);
    EXPECT_GT(engine->GetTotalLines(), 100);
}

// A relayout asked for while a layout runs, also one of the same rectangle (a new text
// style), is made when that layout ends, so that the lines follow the font they are drawn in.
TEST_F(LayoutTest, ARelayoutAskedForWhileBusyIsMadeWhenTheLayoutEnds) {
    std::wstring big = L"<p>";
    for (int i = 0; i < 4000; ++i) {
        big += L"a long text of many words that takes a while ";
    }
    big += L"</p>";
    ASSERT_TRUE(engine->SetText(big));
    engine->Relayout(Client(10));
    ASSERT_TRUE(engine->IsBusy());
    owner.font.lfHeight *= 2;
    engine->Relayout(Client(10));
    ASSERT_TRUE(WaitForLayout(*engine));
    const int taller = testing::LineHeight(owner.font);
    ASSERT_GT(taller, h);
    ASSERT_GT(engine->LeftPage().GetLineCount(), 0);
    EXPECT_EQ(engine->LeftPage().GetLineAt(0)->Height(), taller);
    EXPECT_EQ(owner.layoutsDone, 1) << "the first layout is not handed out";
}

// Releasing the engine during a very long paragraph stops the worker; nothing arrives later.
TEST(LayoutRelease, StopsInsideALongParagraph) {
    FakeOwner owner;
    std::wstring big = L"<p>";
    big.append(3000000, L'x');
    big += L"</p>";
    {
        CBookViewerCtrl engine(owner);
        engine.SetViewMode(BOOK_REALBOOK);
        ASSERT_TRUE(engine.SetText(big));
        engine.Relayout({0, 0, 600, 400});
        ASSERT_TRUE(engine.IsBusy());
        ::Sleep(50);
    }
    MSG msg;
    while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
        ::DispatchMessageW(&msg);
    }
    EXPECT_EQ(owner.layoutsDone, 0);
}

// A paragraph wider in all, and stacked higher, than 32 bits of pixels: 1,200,000 "W" in a
// 2000-pixel font on pages one "W" wide still breaks by the rule, a "W" to a line, each line
// one row high (a mend: the paragraph's sums overflowed, and the checked build trapped on
// the worker).
TEST(LayoutExtremes, AParagraphBeyondThirtyTwoBitsOfPixels) {
    constexpr int kCount = 1'200'000;
    FakeOwner owner;
    owner.font.lfHeight = -2000;
    wcscpy_s(owner.font.lfFaceName, L"Arial");
    const MeasureDC dc(&owner.font);
    SIZE glyph{};
    ASSERT_TRUE(::GetTextExtentPoint32W(dc.get(), L"W", 1, &glyph));
    // A "W" measures one row at the page's width, and a second "W" makes it two.
    const int width = glyph.cx * 3 / 2;
    const TextMeasurer measurer(dc.get(), width);
    ASSERT_LT(measurer.Height(L"W", 1), measurer.Height(L"WW", 2));
    const int h = measurer.LineHeight();
    ASSERT_GT(static_cast<long long>(glyph.cx) * kCount, INT_MAX);
    ASSERT_GT(static_cast<long long>(h) * kCount, INT_MAX);

    CBookViewerCtrl engine(owner);
    engine.SetViewMode(BOOK_REALBOOK);
    ASSERT_TRUE(engine.SetText(L"<p>" + std::wstring(kCount, L'W') + L"</p>"));
    engine.Relayout({30, 40, 30 + 2 * width, 40 + 3 * h});
    ASSERT_TRUE(WaitForLayout(engine));
    ASSERT_EQ(engine.GetTotalLines(), kCount);
    const CContent* paragraph = engine.GetParagraph(0);
    for (int i = 0; i < kCount; ++i) {
        const CTextLine* line = paragraph->GetLineAt(i);
        ASSERT_EQ(line->Text(), L"W") << "line " << i;
        ASSERT_EQ(line->Height(), h) << "line " << i;
    }
    // Three lines a page, and the laid-out height held at the largest that an int holds.
    EXPECT_EQ(engine.GetPageEntryCount(), kCount / 6);
    EXPECT_EQ(engine.LeftPage().GetLineCount(), 3);
    EXPECT_EQ(paragraph->GetHeight(), INT_MAX);
}

// Once its owner is detached, as the control does when its host destroys it, the end of a
// running layout stays with the engine: no new layout at the size asked for meanwhile, and
// no word to the owner. The layout itself is kept.
TEST_F(LayoutTest, ADetachedOwnerHearsNothingOfALayoutsEnd) {
    std::wstring big = L"<p>";
    for (int i = 0; i < 4000; ++i) {
        big += L"a long text of many words that takes a while ";
    }
    big += L"</p>";
    ASSERT_TRUE(engine->SetText(big));
    engine->Relayout(Client(10));
    ASSERT_TRUE(engine->IsBusy());
    engine->Relayout(Client(12));
    engine->DetachOwner();
    const int read = owner.settingsRead;
    ASSERT_TRUE(WaitForLayout(*engine));
    engine->Relayout(Client(14));
    EXPECT_FALSE(engine->IsBusy());
    EXPECT_EQ(owner.settingsRead, read);
    EXPECT_EQ(owner.layoutsDone, 0);
    EXPECT_EQ(owner.redraws, 0);
    EXPECT_GT(engine->GetTotalLines(), 100);
    EXPECT_EQ(engine->LeftPage().GetLineCount(), 10);
}

// Without a worker the engine stays idle and usable.
TEST_F(LayoutTest, NoWorkerLeavesItIdle) {
    ASSERT_TRUE(engine->SetText(Lines(5)));
    engine->FailNextLayoutStart();
    engine->Relayout(Client(10));
    EXPECT_FALSE(engine->IsBusy());
    EXPECT_EQ(engine->GetTotalLines(), 0);
    engine->Relayout(Client(11));
    ASSERT_TRUE(WaitForLayout(*engine));
    EXPECT_EQ(engine->GetTotalLines(), 5);
}

}  // namespace
}  // namespace quill::bookviewer
