// The scroll-bar helpers that the controls share, on the stand-in host's own bar: a bar that
// comes and goes with the content, and the values read without a bar.
#include <windows.h>

#include <gtest/gtest.h>

#include "QuillAll.h"
#include "host.h"
#include "module/frame/scroll_bar_link.h"

namespace quill::frame {
namespace {

class ScrollBarHelpers : public ::testing::Test {
protected:
    void SetUp() override {
        ASSERT_EQ(m_host.Status(), S_OK);
        m_window = m_host.NewWindow(400, 300);
        m_form = m_window->AddForm(L"Form1", RECT{40, 30, 240, 230});
        ASSERT_TRUE(m_form);
        m_placed = m_window->AddScrollBar(m_form);
        m_bar = m_placed.As<ITLXScrollBar>();
        ASSERT_TRUE(m_bar);
    }

    SCROLLINFO Info() const {
        SCROLLINFO info{};
        info.cbSize = sizeof(info);
        info.fMask = SIF_ALL;
        VARIANT_BOOL done = VARIANT_FALSE;
        m_bar->GetScrollInfo(&info, SIF_ALL, &done);
        return info;
    }
    void SetShown(bool shown) const {
        m_bar->SetVisible(shown ? VARIANT_TRUE : VARIANT_FALSE, VARIANT_FALSE, VARIANT_FALSE);
    }
    void MoveTo(int pos) const {
        int previous = 0;
        m_bar->SetPos(pos, VARIANT_FALSE, &previous);
    }

    // Members are destroyed in reverse order: the bar's reference goes first, then the placements,
    // then the window, and the host last. Keep the order when adding members.
    host::Host m_host;
    std::unique_ptr<host::HostWindow> m_window;
    host::Placed m_form;
    host::Placed m_placed;
    ComPtr<ITLXScrollBar> m_bar;
};

TEST_F(ScrollBarHelpers, ABarShownAnewStartsAtTheTop) {
    // Hiding the bar first makes the next call count as showing it anew, whatever state the host
    // created it in.
    SetShown(false);
    ShowScrollRange(m_bar.Get(), 500, 100);
    MoveTo(120);
    SetShown(false);
    ShowScrollRange(m_bar.Get(), 400, 90);
    EXPECT_TRUE(IsScrollBarShown(m_bar.Get()));
    const SCROLLINFO info = Info();
    EXPECT_EQ(info.nMin, 0);
    EXPECT_EQ(info.nMax, 400);
    EXPECT_EQ(info.nPage, 90u);
    // The position of 120 from the first showing would still fit the new range, so a 0 here comes
    // from a reset and not from clamping.
    EXPECT_EQ(ScrollPos(m_bar.Get()), 0);
}

TEST_F(ScrollBarHelpers, ABarAlreadyShownKeepsItsPlace) {
    SetShown(false);
    ShowScrollRange(m_bar.Get(), 500, 100);
    MoveTo(120);
    ShowScrollRange(m_bar.Get(), 600, 100);
    EXPECT_TRUE(IsScrollBarShown(m_bar.Get()));
    EXPECT_EQ(ScrollPos(m_bar.Get()), 120);
    EXPECT_EQ(Info().nMax, 600);
    // The range includes its last value, so the furthest position is 501: a page of 100 starting
    // there covers 501 to 600.
    EXPECT_EQ(ScrollLimit(m_bar.Get()), 600 - 100 + 1);
}

TEST_F(ScrollBarHelpers, ContentThatFitsHidesTheBarAtTheTop) {
    ShowScrollRange(m_bar.Get(), 500, 100);
    MoveTo(120);
    // The page holds everything: equal sizes still need the bar, a larger page does not.
    ShowScrollRange(m_bar.Get(), 100, 100);
    // The range 0 to 100 holds 101 positions, one more than the page, so there is still a step to
    // scroll. With 99 there are exactly 100 and the page covers them.
    EXPECT_TRUE(IsScrollBarShown(m_bar.Get()));
    ShowScrollRange(m_bar.Get(), 99, 100);
    EXPECT_FALSE(IsScrollBarShown(m_bar.Get()));
    EXPECT_EQ(ScrollPos(m_bar.Get()), 0);
}

TEST(ScrollBarHelpersWithoutABar, AnswerNothingAndCallNothing) {
    EXPECT_EQ(ScrollPos(nullptr), 0);
    EXPECT_EQ(ScrollLimit(nullptr), 0);
    EXPECT_FALSE(IsScrollBarShown(nullptr));
    // Neither call returns anything to check; the test passes if both come back without touching
    // the null pointer.
    SetScrollRange(nullptr, 10, 5);
    ShowScrollRange(nullptr, 10, 5);
}

}  // namespace
}  // namespace quill::frame
