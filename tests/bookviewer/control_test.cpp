#include <gtest/gtest.h>

#include <chrono>
#include <memory>
#include <string>
#include <vector>

#include "QuillAll.h"
#include "host.h"
#include "module/com/boundary.h"
#include "testing/recording_surface.h"

namespace {

using quill::com::Bstr;
using quill::host::Host;
using quill::host::HostWindow;
using quill::host::PaintPath;
using quill::host::Placed;

constexpr UINT kTurnPage = 9216;
constexpr RECT kBookRect{60, 40, 660, 440};

std::wstring Paragraphs(int count, int words) {
    std::wstring text;
    for (int p = 0; p < count; ++p) {
        text += L"<p>Paragraph " + std::to_wstring(p) + L":";
        for (int w = 0; w < words; ++w) {
            text += (w % 3 == 2) ? L" \u5b57\u4e32" : L" words";
        }
        text += L"</p>";
    }
    return text;
}

// The book in the stand-in host, away from the window's origin, driven through its
// interfaces as an application would.
class BookControlTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { host = new Host(); }
    static void TearDownTestSuite() {
        delete host;
        host = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(host->Status(), S_OK);
        window = host->NewWindow(760, 520);
        window->SetPaintPath(PaintPath::RenderSurface);
        book = window->Place(CLSID_TLXBookViewer, kBookRect);
        ASSERT_TRUE(book);
        viewer = book.As<ITLXBookViewer>();
        ASSERT_TRUE(viewer);
    }
    void TearDown() override {
        viewer.Reset();
        if (book) {
            window->Remove(book);
        }
        book = Placed();
        window.reset();
    }

    VARIANT_BOOL SetContent(const std::wstring& text, HRESULT* hr = nullptr) {
        const Bstr content(text);
        VARIANT_BOOL result = VARIANT_FALSE;
        const HRESULT code = viewer->SetContent(content.get(), &result);
        if (hr != nullptr) {
            *hr = code;
        }
        return result;
    }
    long TotalPages() {
        long total = -1;
        viewer->GetTotalPage(&total);
        return total;
    }
    long CurrentPage() {
        long current = -1;
        viewer->GetCurPage(&current);
        return current;
    }
    // Dark pixels of text within a rectangle of the last painted picture.
    int TextPixels(const RECT& area) {
        int dark = 0;
        for (int y = area.top; y < area.bottom; y += 2) {
            for (int x = area.left; x < area.right; x += 2) {
                const COLORREF c = window->Pixel(x, y);
                dark += GetRValue(c) + GetGValue(c) + GetBValue(c) < 200 ? 1 : 0;
            }
        }
        return dark;
    }
    // Paints until the book shows text (its layout has finished) or a long time passed.
    bool WaitForText(const RECT& area = kBookRect) {
        const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
        while (std::chrono::steady_clock::now() < deadline) {
            window->RunFor(20);
            window->Paint();
            if (TextPixels(area) > 50) {
                return true;
            }
        }
        return false;
    }
    VARIANT_BOOL Notify(TLXMsgID message, hyper lParam1 = 0) {
        TLXNotify notify{};
        notify.eTlxMsgId = message;
        notify.lParam1 = lParam1;
        VARIANT_BOOL handled = VARIANT_FALSE;
        EXPECT_EQ(book.Control()->EventNotify(&notify, &handled), S_OK);
        return handled;
    }

    static Host* host;
    std::unique_ptr<HostWindow> window;
    Placed book;
    Microsoft::WRL::ComPtr<ITLXBookViewer> viewer;
};

Host* BookControlTest::host = nullptr;

TEST_F(BookControlTest, ReadsAndTurnsSpreads) {
    HRESULT hr = S_OK;
    VARIANT_BOOL result = VARIANT_TRUE;
    EXPECT_EQ(viewer->SetContent(nullptr, &result), S_FALSE);
    EXPECT_EQ(result, VARIANT_FALSE);
    EXPECT_EQ(SetContent(Paragraphs(40, 30), &hr), VARIANT_TRUE);
    EXPECT_EQ(hr, S_OK);
    ASSERT_TRUE(WaitForText());
    EXPECT_GT(TotalPages(), 2);
    EXPECT_EQ(CurrentPage(), 0);
    // Nothing is drawn beside the control.
    EXPECT_EQ(TextPixels({0, 0, kBookRect.left, 520}), 0);

    result = VARIANT_FALSE;
    EXPECT_EQ(viewer->SetCurPage(1, &result), S_OK);
    EXPECT_EQ(result, VARIANT_TRUE);
    EXPECT_EQ(CurrentPage(), 1);
    // The flip runs over successive paints; while it runs no other flip starts.
    window->Paint();
    EXPECT_EQ(viewer->SetCurPage(2, &result), S_OK);
    EXPECT_EQ(result, VARIANT_FALSE);
    for (int i = 0; i < 20; ++i) {
        window->Paint();
    }
    EXPECT_EQ(viewer->SetCurPage(2, &result), S_OK);
    EXPECT_EQ(result, VARIANT_TRUE);
    for (int i = 0; i < 20; ++i) {
        window->Paint();
    }
    EXPECT_EQ(viewer->SetCurPage(1000, &result), S_OK);
    EXPECT_EQ(result, VARIANT_TRUE);
    EXPECT_EQ(CurrentPage(), TotalPages() - 1);
}

// In the middle of a forward flip the old spread still covers the left of the book, and
// nothing of the new one shows through it.
TEST_F(BookControlTest, FlipShowsTheOldSpreadOverTheNew) {
    SetContent(Paragraphs(40, 30));
    ASSERT_TRUE(WaitForText());
    for (int i = 0; i < 3; ++i) {
        window->Paint();  // the book frame is built on the draw after the first
    }
    const RECT leftPage{kBookRect.left, kBookRect.top, (kBookRect.left + kBookRect.right) / 2, kBookRect.bottom};
    std::vector<COLORREF> before;
    for (int y = leftPage.top; y < leftPage.bottom; y += 3) {
        for (int x = leftPage.left; x < leftPage.right; x += 3) {
            before.push_back(window->Pixel(x, y));
        }
    }
    VARIANT_BOOL result = VARIANT_FALSE;
    ASSERT_EQ(viewer->SetCurPage(1, &result), S_OK);
    window->Paint();
    window->Paint();
    size_t i = 0;
    int differing = 0;
    for (int y = leftPage.top; y < leftPage.bottom; y += 3) {
        for (int x = leftPage.left; x < leftPage.right; x += 3) {
            differing += window->Pixel(x, y) != before[i++] ? 1 : 0;
        }
    }
    EXPECT_EQ(differing, 0);
}

// New content given on the second spread turns back to the first with a flip (a mend: the
// flip used to be switched off and no more), which runs over the new text's first spread
// once it is laid out; given on the first spread, the new text shows still.
TEST_F(BookControlTest, NewContentOnTheSecondSpreadFlipsBack) {
    const RECT leftPage{kBookRect.left, kBookRect.top, (kBookRect.left + kBookRect.right) / 2, kBookRect.bottom};
    auto picture = [&] {
        std::vector<COLORREF> pixels;
        for (int y = leftPage.top; y < leftPage.bottom; y += 3) {
            for (int x = leftPage.left; x < leftPage.right; x += 3) {
                pixels.push_back(window->Pixel(x, y));
            }
        }
        return pixels;
    };
    // The left page over the paints after the new text is shown, against its still picture.
    auto changesWhileShown = [&](long spread) {
        SetContent(Paragraphs(40, 30));
        EXPECT_TRUE(WaitForText());
        VARIANT_BOOL turned = VARIANT_FALSE;
        viewer->SetCurPage(spread, &turned);
        for (int i = 0; i < 20; ++i) {
            window->Paint();
        }
        EXPECT_EQ(CurrentPage(), spread);
        EXPECT_EQ(SetContent(Paragraphs(30, 25)), VARIANT_TRUE);
        EXPECT_EQ(CurrentPage(), 0);
        EXPECT_TRUE(WaitForText());
        std::vector<std::vector<COLORREF>> shown;
        for (int i = 0; i < 4; ++i) {
            window->Paint();
            shown.push_back(picture());
        }
        for (int i = 0; i < 20; ++i) {
            window->Paint();
        }
        const std::vector<COLORREF> still = picture();
        int changed = 0;
        for (const auto& frame : shown) {
            changed += frame != still ? 1 : 0;
        }
        return changed;
    };
    EXPECT_GE(changesWhileShown(1), 2) << "a flip back runs over the new first spread";
    EXPECT_EQ(changesWhileShown(0), 0) << "from the first spread the new text shows still";
}

// Each page's text rectangle reaches the render surface in the second colour, opaque, before
// its text is rendered (a mend: it used to come with its text only), and then with the text;
// once rendered, the cached text comes first and then the finished picture.
TEST_F(BookControlTest, TextRectanglesShowTheSecondColourBeforeTheirText) {
    using quill::testing::RecordingSurface;
    SetContent(Paragraphs(40, 30));
    ASSERT_TRUE(WaitForText());
    VARIANT_BOOL turned = VARIANT_FALSE;
    ASSERT_EQ(viewer->SetCurPage(2, &turned), S_OK);  // new pages: their text is still to be rendered
    ASSERT_EQ(turned, VARIANT_TRUE);
    const LONG middle = (kBookRect.left + kBookRect.right) / 2;
    const RECT whole{0, 0, middle - kBookRect.left, kBookRect.bottom - kBookRect.top};
    auto draw = [&] {
        auto surface = quill::host::Make<RecordingSurface>();
        VARIANT_BOOL drawn = VARIANT_FALSE;
        EXPECT_EQ(book.Control()->RenderDrawObject(surface.Get(), SkinRect{60, 40, 660, 440}, &drawn), S_OK);
        return surface->HandedBack();
    };
    auto at = [](const RecordingSurface::Call& call) { return std::make_pair(call.x, call.y); };
    const auto left = std::make_pair(kBookRect.left, kBookRect.top);
    const auto right = std::make_pair(middle, kBookRect.top);

    const auto first = draw();
    ASSERT_EQ(first.size(), 4u);
    for (const auto& call : first) {
        EXPECT_EQ(call.kind, RecordingSurface::Kind::FlushHDC);
    }
    EXPECT_EQ(std::vector({at(first[0]), at(first[1]), at(first[2]), at(first[3])}),
              std::vector({left, left, right, right}));
    for (const auto& call : first) {
        EXPECT_TRUE(::EqualRect(&call.source, &whole));
    }
    EXPECT_FALSE(first[0].autoDelete);
    EXPECT_TRUE(first[0].All(0xFF000000u)) << "the second colour, black, opaque";
    EXPECT_TRUE(first[1].autoDelete);
    EXPECT_FALSE(first[1].All(0xFF000000u));
    EXPECT_FALSE(first[2].autoDelete);
    EXPECT_TRUE(first[2].All(0xFF000000u));
    EXPECT_TRUE(first[3].autoDelete);

    const auto again = draw();
    ASSERT_EQ(again.size(), 4u);
    EXPECT_FALSE(again[0].autoDelete);
    EXPECT_EQ(again[0].pixels, first[1].pixels) << "the cached text";
    EXPECT_TRUE(again[1].autoDelete);
    EXPECT_EQ(again[1].pixels, first[1].pixels);
}

// A click on a page tells the host window which page it was.
TEST_F(BookControlTest, PageClicksAreReported) {
    SetContent(Paragraphs(20, 30));
    ASSERT_TRUE(WaitForText());
    window->ClearMessages();
    window->Click(kBookRect.left + 40, kBookRect.top + 60);
    window->Click(kBookRect.right - 40, kBookRect.top + 60);
    std::vector<WPARAM> pages;
    for (const auto& message : window->SentMessages()) {
        if (message.message == kTurnPage) {
            pages.push_back(message.wParam);
        }
    }
    EXPECT_EQ(pages, (std::vector<WPARAM>{1, 0}));
}

// The book paints through the render surface only.
// A disabled book lays new content out later: once it is enabled again and painted, or at a
// size message, also one of the same size.
TEST_F(BookControlTest, ContentGivenWhileDisabledIsLaidOutWhenEnabledOrSized) {
    for (const bool bySize : {false, true}) {
        VARIANT_BOOL done = VARIANT_FALSE;
        ASSERT_EQ(book.Control()->EnableObject(VARIANT_FALSE, VARIANT_FALSE, &done), S_OK);
        EXPECT_EQ(SetContent(Paragraphs(30, 40)), VARIANT_TRUE);
        window->RunFor(100);
        window->Paint();
        EXPECT_EQ(TotalPages(), 0) << "nothing is laid out while disabled";
        if (bySize) {
            window->Move(book, kBookRect);
        } else {
            book.Control()->EnableObject(VARIANT_TRUE, VARIANT_TRUE, &done);
        }
        EXPECT_TRUE(WaitForText()) << (bySize ? "sized" : "enabled");
        EXPECT_GT(TotalPages(), 1);
        book.Control()->EnableObject(VARIANT_TRUE, VARIANT_FALSE, &done);
    }
}

// The margins come from the designer's "BorderSize" (outer edges and spine) and
// "PageBorderSize" (text within a page): text shows only in the two text rectangles.
TEST_F(BookControlTest, TextStaysInsideThePageMargins) {
    const std::pair<const wchar_t*, const wchar_t*> values[] = {
        {L"BorderSizeLeftBorder", L"10"},         {L"BorderSizeTopBorder", L"20"},
        {L"BorderSizeRightBorder", L"30"},        {L"BorderSizeBottomBorder", L"40"},
        {L"PageBorderSizePageLeftBorder", L"6"},  {L"PageBorderSizePageTopBorder", L"8"},
        {L"PageBorderSizePageRightBorder", L"6"}, {L"PageBorderSizePageBottomBorder", L"8"},
    };
    for (const auto& [key, value] : values) {
        ASSERT_TRUE(window->SetProperty(book, key, value)) << key;
    }
    EXPECT_EQ(SetContent(Paragraphs(40, 40)), VARIANT_TRUE);
    // The book is 600 wide: the left page ends 300 + 30 before its right edge, the right one
    // starts 300 + 30 after its left edge, both 20 below its top and 40 above its bottom.
    const RECT leftText{kBookRect.left + 10 + 6, kBookRect.top + 20 + 8, kBookRect.right - 330 - 6,
                        kBookRect.bottom - 40 - 8};
    const RECT rightText{kBookRect.left + 330 + 6, kBookRect.top + 20 + 8, kBookRect.right - 10 - 6,
                         kBookRect.bottom - 40 - 8};
    ASSERT_TRUE(WaitForText(leftText));
    EXPECT_GT(TextPixels(rightText), 50);
    const RECT margins[] = {
        {kBookRect.left, kBookRect.top, kBookRect.right, leftText.top},        // above
        {kBookRect.left, leftText.bottom, kBookRect.right, kBookRect.bottom},  // below
        {kBookRect.left, kBookRect.top, leftText.left, kBookRect.bottom},      // outside the left page
        {leftText.right, kBookRect.top, rightText.left, kBookRect.bottom},     // at the spine
        {rightText.right, kBookRect.top, kBookRect.right, kBookRect.bottom},   // outside the right page
    };
    for (const RECT& margin : margins) {
        EXPECT_EQ(TextPixels(margin), 0) << margin.left << "," << margin.top << "," << margin.right << ","
                                         << margin.bottom;
    }
}

// Margins at the end of their range stretch the pages 32768 pixels beyond the book's top and
// bottom: the text that falls inside the book shows, and no context that the book borrows from
// the surface is larger than the book. (A mend: each page borrowed, filled and cached bitmaps
// of its whole text rectangle, 77 MB each here, several times a paint.)
TEST_F(BookControlTest, MarginsFarBelowZeroBorrowNoMoreThanTheBook) {
    ASSERT_TRUE(window->SetProperty(book, L"BorderSizeTopBorder", L"-32768"));
    ASSERT_TRUE(window->SetProperty(book, L"BorderSizeBottomBorder", L"-32768"));
    EXPECT_EQ(SetContent(Paragraphs(800, 40)), VARIANT_TRUE);
    const RECT leftPage{kBookRect.left, kBookRect.top, (kBookRect.left + kBookRect.right) / 2, kBookRect.bottom};
    ASSERT_TRUE(WaitForText(leftPage)) << "the lines 32768 pixels below the left page's top";
    auto surface = quill::host::Make<quill::testing::RecordingSurface>();
    VARIANT_BOOL drawn = VARIANT_FALSE;
    ASSERT_EQ(book.Control()->RenderDrawObject(surface.Get(), SkinRect{60, 40, 660, 440}, &drawn), S_OK);
    int borrowed = 0;
    for (const auto& call : surface->calls) {
        if (call.kind == quill::testing::RecordingSurface::Kind::GetHDC) {
            ++borrowed;
            EXPECT_LE(call.x, kBookRect.right - kBookRect.left);
            EXPECT_LE(call.y, kBookRect.bottom - kBookRect.top);
        }
    }
    EXPECT_EQ(borrowed, 2) << "one context for each page's text";
}

TEST_F(BookControlTest, DrawsNothingOnTheDeviceContextPath) {
    SetContent(Paragraphs(10, 30));
    ASSERT_TRUE(WaitForText());
    window->SetPaintPath(PaintPath::DeviceContext);
    window->Paint();
    EXPECT_EQ(TextPixels(kBookRect), 0);
}

// A resize during a layout is laid out when it ends; content is refused meanwhile; releasing
// the control during a long layout stops it without harm.
TEST_F(BookControlTest, ResizeAndReleaseDuringALayout) {
    const std::wstring big = Paragraphs(1, 30000);
    ASSERT_EQ(SetContent(big), VARIANT_TRUE);
    HRESULT hr = S_OK;
    EXPECT_EQ(SetContent(L"<p>later</p>", &hr), VARIANT_FALSE);
    EXPECT_EQ(hr, S_FALSE);
    const RECT smaller{kBookRect.left, kBookRect.top, kBookRect.right, kBookRect.top + 200};
    window->Move(book, smaller);
    ASSERT_TRUE(WaitForText(smaller));
    // The pages follow the new height: below it nothing of the book is drawn.
    window->Paint();
    EXPECT_EQ(TextPixels({kBookRect.left, smaller.bottom + 2, kBookRect.right, kBookRect.bottom}), 0);

    ASSERT_EQ(SetContent(big), VARIANT_TRUE);
    window->Remove(book);
    viewer.Reset();
    book = Placed();
    window->RunFor(100);
    window->Paint();
}

// Margins at the ends of the 32-bit range lay out and paint like very wide ones.
TEST_F(BookControlTest, MarginsAtTheEndsOfTheRange) {
    for (const wchar_t* value : {L"2147483647", L"-2147483648"}) {
        for (const wchar_t* key : {L"BorderSizeLeftBorder", L"BorderSizeRightBorder", L"PageBorderSizePageTopBorder",
                                   L"PageBorderSizePageBottomBorder"}) {
            ASSERT_TRUE(window->SetProperty(book, key, value));
        }
        EXPECT_EQ(SetContent(Paragraphs(3, 20)), VARIANT_TRUE);
        window->Move(book, {kBookRect.left, kBookRect.top, kBookRect.right - 10, kBookRect.bottom});
        window->RunFor(50);
        window->Paint();
    }
}

// A read style that names no mode reads as Real Book, and the mouse still selects.
TEST_F(BookControlTest, AReadStyleOutsideTheComboIsRealBook) {
    SetContent(Paragraphs(30, 30));
    ASSERT_TRUE(WaitForText());
    const long spreads = TotalPages();
    for (const wchar_t* value : {L"2147483647", L"-2147483648", L"3", L"-100"}) {
        ASSERT_TRUE(window->SetProperty(book, L"ReadStyleTextStyle", value));
        Notify(TLXSM_PROPCHANGEDNOTIFY);
        window->MouseDown(kBookRect.left + 40, kBookRect.top + 40);
        window->MouseMove(kBookRect.left + 90, kBookRect.top + 60, MK_LBUTTON);
        window->MouseUp(kBookRect.left + 90, kBookRect.top + 60);
        ASSERT_TRUE(WaitForText());
        EXPECT_EQ(TotalPages(), spreads) << value;
    }
}

// The designer's combo switches to Single Page, which scrolls instead of turning spreads.
TEST_F(BookControlTest, SinglePageFromTheDesigner) {
    SetContent(Paragraphs(30, 30));
    ASSERT_TRUE(WaitForText());
    const long spreads = TotalPages();
    ASSERT_TRUE(window->SetProperty(book, L"ReadStyleTextStyle", L"1"));
    Notify(TLXSM_PROPCHANGEDNOTIFY);
    ASSERT_TRUE(WaitForText());
    VARIANT_BOOL result = VARIANT_TRUE;
    EXPECT_EQ(viewer->SetCurPage(1, &result), S_OK);
    EXPECT_EQ(result, VARIANT_FALSE);
    EXPECT_EQ(TotalPages(), spreads);
    // One page over the whole width: text right of the middle on the first lines.
    const LONG middle = (kBookRect.left + kBookRect.right) / 2;
    EXPECT_GT(TextPixels({middle - 30, kBookRect.top, middle + 30, kBookRect.top + 40}), 0);
}

// In Single Page the named scroll bar counts lines from the start of the text: its page is
// what a page holds, its position the first line shown, also after a change of height alone.
TEST_F(BookControlTest, SinglePageScrollBarFollowsTheLines) {
    quill::host::PlaceOptions options;
    options.name = L"BookBar";
    options.importSkin = false;
    Placed bar = window->Place(quill::host::kScrollBarClass,
                               {kBookRect.right, kBookRect.top, kBookRect.right + 16, kBookRect.bottom}, options);
    ASSERT_TRUE(bar);
    auto scroll = bar.As<ITLXScrollBar>();
    ASSERT_TRUE(scroll);
    ASSERT_TRUE(window->SetProperty(book, L"ScrollBarScrollBarName", L"BookBar"));
    SetContent(Paragraphs(60, 30));
    ASSERT_TRUE(WaitForText());
    ASSERT_TRUE(window->SetProperty(book, L"ReadStyleTextStyle", L"1"));
    Notify(TLXSM_PROPCHANGEDNOTIFY);
    ASSERT_TRUE(WaitForText());
    auto info = [&] {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        VARIANT_BOOL done = VARIANT_FALSE;
        scroll->GetScrollInfo(&si, SIF_ALL, &done);
        return si;
    };
    const SCROLLINFO first = info();
    EXPECT_GT(first.nPage, 5u);
    EXPECT_GT(first.nMax, static_cast<int>(first.nPage));
    EXPECT_EQ(first.nPos, 0);

    window->Wheel(kBookRect.left + 100, kBookRect.top + 100, -WHEEL_DELTA);
    int pos = -1;
    scroll->GetPos(&pos);
    EXPECT_EQ(pos, 5);

    window->Move(book, {kBookRect.left, kBookRect.top, kBookRect.right, kBookRect.top + 200});
    ASSERT_TRUE(WaitForText());
    window->RunFor(50);
    const SCROLLINFO shorter = info();
    EXPECT_LT(shorter.nPage, first.nPage);
    EXPECT_EQ(shorter.nMax, first.nMax);
    EXPECT_EQ(shorter.nPos, 5);
    window->Remove(bar);
}

// A wheel record is handled as a wheel and then as the host message that it carries: one
// that ends the focus also ends the wheel subscription.
TEST_F(BookControlTest, AWheelRecordIsThenDispatchedOnItsHostMessage) {
    auto wheel = [&](TLXMsgID message) {
        TLXNotify notify{};
        notify.eWinMsgId = WM_MOUSEWHEEL;
        notify.eTlxMsgId = message;
        notify.lParam1 = static_cast<hyper>(MAKEWPARAM(0, static_cast<WORD>(-WHEEL_DELTA)));
        VARIANT_BOOL handled = VARIANT_FALSE;
        EXPECT_EQ(book.Control()->EventNotify(&notify, &handled), S_OK);
        return handled;
    };
    EXPECT_EQ(wheel(TLXSM_ONKILLFOCUS), VARIANT_TRUE);
    // No longer subscribed: the wheel does not act, but is answered as the table says.
    EXPECT_EQ(wheel(static_cast<TLXMsgID>(0)), VARIANT_TRUE);
    Notify(TLXSM_ONSETFOCUS);
    EXPECT_EQ(wheel(static_cast<TLXMsgID>(0)), VARIANT_TRUE);
}

// The designer's questions: its type name; no cursor, icon or skin archive of its own.
TEST_F(BookControlTest, DesignerAnswers) {
    const wchar_t* name = nullptr;
    EXPECT_EQ(Notify(TLXSM_GETCONTROLTYPENAME, reinterpret_cast<hyper>(&name)), VARIANT_TRUE);
    ASSERT_NE(name, nullptr);
    EXPECT_STREQ(name, L"BookViewer");
    HCURSOR cursor = reinterpret_cast<HCURSOR>(0x1234);
    EXPECT_EQ(Notify(TLXSM_GETDRAGCURSOR, reinterpret_cast<hyper>(&cursor)), VARIANT_TRUE);
    EXPECT_EQ(cursor, reinterpret_cast<HCURSOR>(0x1234));
    EXPECT_EQ(Notify(TLXSM_IMPORTCONFIG, reinterpret_cast<hyper>(host->Resources())), VARIANT_FALSE);
}

TEST_F(BookControlTest, DesignerShowsASample) {
    host->SetDesignMode(true);
    Placed sample = window->Place(CLSID_TLXBookViewer, {0, 450, 700, 520});
    host->SetDesignMode(false);
    ASSERT_TRUE(sample);
    EXPECT_TRUE(WaitForText({0, 450, 700, 520}));
    window->Remove(sample);
}

}  // namespace

namespace {

// Paragraphs without a line still make one spread: the book has one page entry, two pages.
TEST_F(BookControlTest, ParagraphsWithoutALineAreOneEmptySpread) {
    ASSERT_EQ(SetContent(L"<p></p><p></p>"), VARIANT_TRUE);
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(20);
    while (TotalPages() != 1 && std::chrono::steady_clock::now() < deadline) {
        window->RunFor(20);
        window->Paint();
    }
    EXPECT_EQ(TotalPages(), 1);
    EXPECT_EQ(CurrentPage(), 0);
}

}  // namespace
