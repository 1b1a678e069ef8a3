#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "engine_fixture.h"

namespace quill::bookviewer {
namespace {

using testing::FakeOwner;

constexpr COLORREF kOutside = RGB(0, 200, 0);

// A book of three spreads, 684 pixels wide, placed at (50, 30) on a larger surface.
class FlipTest : public ::testing::Test {
protected:
    void SetUp() override { engine = MakeBook(owner, CRect(50, 30, 50 + 684, 30 + 400)); }
    static std::unique_ptr<CBookViewerCtrl> MakeBook(FakeOwner& owner, const CRect& client) {
        auto book = std::make_unique<CBookViewerCtrl>(owner);
        book->SetViewMode(BOOK_REALBOOK);
        std::wstring text;
        for (int i = 0; i < 120; ++i) {
            text += L"<p>Line " + std::to_wstring(i) + L"</p>";
        }
        EXPECT_TRUE(book->SetText(text));
        book->Relayout(client);
        EXPECT_TRUE(testing::WaitForLayout(*book));
        return book;
    }
    void Settle() {
        testing::Draw(*engine, surface);  // clears frame-pending
        testing::Draw(*engine, surface);  // builds the book frame
        ASSERT_TRUE(engine->HasBookFrame());
    }
    std::vector<int> Run() {
        std::vector<int> offsets;
        for (int frame = 0; engine->IsFlipping() && frame < 50; ++frame) {
            testing::Draw(*engine, surface);
            if (engine->IsFlipping()) {
                offsets.push_back(engine->GetFlipOffset());
            }
        }
        return offsets;
    }

    FakeOwner owner;
    std::unique_ptr<CBookViewerCtrl> engine;
    testing::Surface surface{900, 500};
};

TEST_F(FlipTest, ForwardMovesAFixedStep) {
    Settle();
    ASSERT_TRUE(engine->GoToPage(1, true));
    EXPECT_TRUE(engine->IsFlipping());
    EXPECT_EQ(engine->GetFlipDirection(), 0);
    EXPECT_EQ(Run(), (std::vector<int>{100, 200, 300, 400, 500, 600}));
    EXPECT_FALSE(engine->HasBookFrame());
    EXPECT_EQ(engine->GetFlipOffset(), 0);
}

// Backwards a third of the remaining way, at least 30; nothing is drawn beside the control.
TEST_F(FlipTest, BackMovesAThirdOfTheWayInsideTheControl) {
    ASSERT_TRUE(engine->GoToPage(1, false));
    Settle();
    const CRect beside(50 + 684, 0, 900, 500);
    {
        DcCanvas canvas(surface.dc());
        canvas.SolidRect(beside, kOutside);
    }
    ASSERT_TRUE(engine->GoToPage(0, true));
    EXPECT_EQ(engine->GetFlipDirection(), 1);
    EXPECT_EQ(Run(), (std::vector<int>{100, 166, 210, 240, 270, 300}));
    for (int y = 0; y < 500; y += 7) {
        for (int x = beside.left; x < beside.right; x += 7) {
            ASSERT_EQ(surface.Pixel(x, y), kOutside) << x << "," << y;
        }
    }
}

// A flip that is switched off leaves nothing for the next; during a flip no frame is built.
TEST_F(FlipTest, SwitchedOffAndWithoutFrame) {
    testing::Draw(*engine, surface);
    ASSERT_TRUE(engine->GoToPage(1, true));
    testing::Draw(*engine, surface);
    testing::Draw(*engine, surface);
    EXPECT_EQ(engine->GetFlipOffset(), 200);
    EXPECT_FALSE(engine->HasBookFrame());
    engine->SetFlip(false);
    EXPECT_EQ(engine->GetFlipOffset(), 0);
    ASSERT_TRUE(engine->GoToPage(2, true));
    testing::Draw(*engine, surface);
    EXPECT_EQ(engine->GetFlipOffset(), 100);
    // A relayout ends a running flip and shows the spread whole.
    engine->Relayout(CRect(50, 30, 50 + 684, 30 + 400));
    ASSERT_TRUE(testing::WaitForLayout(*engine));
    EXPECT_FALSE(engine->IsFlipping());
    EXPECT_EQ(engine->GetCurrentEntry(), 2);
    EXPECT_GT(engine->LeftPage().GetLineCount(), 0);
}

// A flip asked for before its first step, as new content on the second spread asks for one,
// outlives the relayout and then turns over the new pages.
TEST_F(FlipTest, AFlipNotYetStartedOutlivesARelayout) {
    Settle();
    ASSERT_TRUE(engine->GoToPage(1, true));
    engine->Relayout(CRect(50, 30, 50 + 684, 30 + 400));
    ASSERT_TRUE(testing::WaitForLayout(*engine));
    EXPECT_TRUE(engine->IsFlipping());
    EXPECT_EQ(Run(), (std::vector<int>{100, 200, 300, 400, 500, 600}));
}

// The turning sheet is paper with the page's text 42 pixels in from its left edge and 53
// down from its top; the forward flip shows the sheet's first offset / 2 columns.
TEST_F(FlipTest, TheSheetShowsTheTextAtItsPlace) {
    Settle();
    ASSERT_TRUE(engine->GoToPage(1, true));
    testing::Draw(*engine, surface);  // builds the sheet; nothing of it shows yet
    testing::Draw(*engine, surface);  // offset 100: the sheet's first 50 columns
    const int edge = 50 + 684 - 42 - 100;
    const int top = 30 + 17;
    const int bottom = 30 + 400 - 17;
    int dark = 0;
    for (int y = top; y < bottom; ++y) {
        for (int x = edge; x < edge + 50; ++x) {
            const COLORREF c = surface.Pixel(x, y);
            if (x < edge + 42 || y < top + 53) {
                ASSERT_EQ(c, RGB(255, 255, 255)) << x - edge << "," << y - top;
            } else {
                dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 300 ? 1 : 0;
            }
        }
    }
    EXPECT_GT(dark, 0) << "the text begins in the sheet's last columns shown";
}

// Single Page shows no page flip: neither one asked for in that mode nor one that had not
// begun when the mode changed to it (a mend: the single page was turned like a spread).
TEST(SinglePageFlip, DrawsNoFlipFrame) {
    const CRect client(50, 30, 50 + 684, 30 + 400);
    for (const bool askedInRealBook : {false, true}) {
        SCOPED_TRACE(askedInRealBook ? "asked in Real Book" : "asked in Single Page");
        FakeOwner owner;
        CBookViewerCtrl engine(owner);
        engine.SetViewMode(askedInRealBook ? BOOK_REALBOOK : BOOK_SINGLEPAGE);
        ASSERT_TRUE(engine.SetText(testing::SampleText(40)));
        engine.Relayout(client);
        ASSERT_TRUE(testing::WaitForLayout(engine));
        if (askedInRealBook) {
            ASSERT_TRUE(engine.GoToPage(1, true));
            engine.SetViewMode(BOOK_SINGLEPAGE);
            engine.Relayout(client);
            ASSERT_TRUE(testing::WaitForLayout(engine));
        } else {
            engine.SetFlipDirection(0);
            engine.SetFlip(true);
        }
        ASSERT_TRUE(engine.IsFlipping());
        const int redraws = owner.redraws;
        testing::Surface surface(900, 500);
        testing::Draw(engine, surface);
        testing::Draw(engine, surface);
        EXPECT_TRUE(owner.shadows.empty());
        EXPECT_EQ(owner.redraws, redraws);
        EXPECT_EQ(engine.GetFlipOffset(), 0);
        EXPECT_GT(engine.LeftPage().GetLineCount(), 0);
    }
}

TEST_F(FlipTest, NarrowBookEndsAtOnce) {
    FakeOwner narrowOwner;
    auto narrow = MakeBook(narrowOwner, CRect(0, 0, 84, 300));
    ASSERT_TRUE(narrow->GoToPage(1, true));
    testing::Draw(*narrow, surface);
    EXPECT_FALSE(narrow->IsFlipping());
}

TEST_F(FlipTest, TwoBooksFlipIndependently) {
    FakeOwner otherOwner;
    auto other = MakeBook(otherOwner, CRect(0, 0, 484, 300));
    Settle();
    ASSERT_TRUE(engine->GoToPage(1, true));
    testing::Draw(*engine, surface);
    ASSERT_TRUE(other->GoToPage(1, true));
    testing::Draw(*engine, surface);
    testing::Draw(*other, surface);
    EXPECT_EQ(engine->GetFlipOffset(), 200);
    EXPECT_EQ(other->GetFlipOffset(), 66);   // (484 - 84) / 6
    EXPECT_FALSE(other->GoToPage(2, true));  // refused while it flips
}

}  // namespace
}  // namespace quill::bookviewer
