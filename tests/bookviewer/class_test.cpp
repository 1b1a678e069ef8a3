#include <gtest/gtest.h>

#include <string>

#include "QuillAll.h"
#include "bookviewer/com/book_viewer.h"
#include "host.h"
#include "module/com/boundary.h"
#include "module/com/object.h"
#include "testing/recording_surface.h"

namespace {

using quill::bookviewer::CTLXBookViewer;
using quill::com::Bstr;
using quill::host::Host;
using quill::host::Placed;

// The class's own methods, outside every interface: the object is made here, then placed.
class BookClassTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { host = new Host(); }
    static void TearDownTestSuite() {
        delete host;
        host = nullptr;
    }
    void SetUp() override {
        ASSERT_EQ(host->Status(), S_OK);
        window = host->NewWindow(700, 500);
        window->SetPaintPath(quill::host::PaintPath::RenderSurface);
        ASSERT_EQ(quill::com::Creator<CTLXBookViewer>::New(&main), S_OK);
        book = static_cast<CTLXBookViewer*>(main.Get());
        placed = window->Adopt(Microsoft::WRL::ComPtr<ITLXControlBase>(main.Get()), {50, 40, 650, 440});
        ASSERT_TRUE(placed);
    }
    void TearDown() override {
        window->Remove(placed);
        placed = Placed();
        book = nullptr;
        main.Reset();
        window.reset();
    }
    int Mode() {
        int mode = -1;
        EXPECT_EQ(book->GetViewMode(&mode), S_OK);
        return mode;
    }

    static Host* host;
    std::unique_ptr<quill::host::HostWindow> window;
    Microsoft::WRL::ComPtr<ITLXBookViewer> main;
    CTLXBookViewer* book = nullptr;
    Placed placed;
};

Host* BookClassTest::host = nullptr;

// The class numbers the modes 0 Real Book, 1 Image Page, 2 Single Page; the designer's combo
// 0 Real Book, 1 Single Page, 2 Image Page.
TEST_F(BookClassTest, ViewModeNumberings) {
    EXPECT_EQ(Mode(), 0);
    EXPECT_EQ(book->SetViewMode(1), S_OK);
    EXPECT_EQ(Mode(), 1);
    EXPECT_EQ(window->Property(placed, L"ReadStyleTextStyle"), L"2");
    EXPECT_EQ(book->SetViewMode(2), S_OK);
    EXPECT_EQ(Mode(), 2);
    EXPECT_EQ(window->Property(placed, L"ReadStyleTextStyle"), L"1");
    // A number that names no mode leaves the mode and the combo as they were (a mend: it
    // used to switch to Real Book).
    for (const int other : {3, -1, 0x7FFFFFFF}) {
        EXPECT_EQ(book->SetViewMode(other), S_OK);
        EXPECT_EQ(Mode(), 2) << other;
        EXPECT_EQ(window->Property(placed, L"ReadStyleTextStyle"), L"1") << other;
    }
    EXPECT_EQ(book->SetViewMode(0), S_OK);
    EXPECT_EQ(Mode(), 0);
}

TEST_F(BookClassTest, ColoursCaptionAndFlip) {
    EXPECT_EQ(book->SetPaperColor(255, 255, 255), S_FALSE);  // already the paper colour
    EXPECT_EQ(book->SetPaperColor(0x1F0, 250, 240), S_OK);   // low bytes count
    EXPECT_EQ(book->Engine()->GetPaperColor(), RGB(0xF0, 250, 240));
    EXPECT_EQ(book->SetColorB(0, 0, 0), S_FALSE);
    Bstr caption(L"Caption");
    EXPECT_EQ(book->SetCaption(caption.get()), S_OK);
    EXPECT_EQ(book->Engine()->GetCaption(), L"Caption");
    EXPECT_EQ(book->StartFlip(FALSE), S_OK);
    EXPECT_TRUE(book->Engine()->IsFlipping());
    EXPECT_EQ(book->Engine()->GetFlipDirection(), 1);
    BOOL busy = FALSE;
    EXPECT_EQ(book->IsBusy(&busy), S_OK);
    EXPECT_TRUE(busy);
    // Without a resource manager's object of that name nothing changes, but the call is taken.
    Bstr unknown(L"NoSuchImage");
    EXPECT_EQ(book->SetLeftPageBackImage(unknown.get()), S_OK);
    EXPECT_EQ(book->SetTextStyle(nullptr), S_FALSE);
}

TEST_F(BookClassTest, LinesShownAndSelectedText) {
    Bstr text(L"<p>one two three four five six seven eight nine ten</p><p>second paragraph</p>");
    VARIANT_BOOL taken = VARIANT_FALSE;
    ASSERT_EQ(main->SetContent(text.get(), &taken), S_OK);
    for (int i = 0; i < 500 && book->Engine()->IsBusy(); ++i) {
        window->RunFor(10);
    }
    ASSERT_FALSE(book->Engine()->IsBusy());
    int first = -1;
    EXPECT_EQ(book->GetFirstLine(&first), S_OK);
    EXPECT_EQ(first, 0);
    int last = -2;
    EXPECT_EQ(book->FindLastLine(&last), S_OK);
    EXPECT_EQ(last, book->Engine()->GetTotalLines() - 1);
    EXPECT_EQ(book->FindLastLine(nullptr), S_OK);
    BSTR selected = nullptr;
    EXPECT_EQ(book->GetSelectedText(&selected), S_OK);
    EXPECT_EQ(std::wstring(selected ? selected : L"x"), L"");
    ::SysFreeString(selected);
}

// The second colour, as set, is what a page's text rectangle shows before its text.
TEST_F(BookClassTest, SecondColourFillsTheTextRectangleFirst) {
    EXPECT_EQ(book->SetColorB(0, 160, 80), S_OK);
    Bstr text(L"<p>one two three four five six seven eight nine ten</p>");
    VARIANT_BOOL taken = VARIANT_FALSE;
    ASSERT_EQ(main->SetContent(text.get(), &taken), S_OK);
    for (int i = 0; i < 500 && book->Engine()->IsBusy(); ++i) {
        window->RunFor(10);
    }
    ASSERT_FALSE(book->Engine()->IsBusy());
    auto surface = quill::host::Make<quill::testing::RecordingSurface>();
    VARIANT_BOOL drawn = VARIANT_FALSE;
    ASSERT_EQ(main->RenderDrawObject(surface.Get(), SkinRect{50, 40, 650, 440}, &drawn), S_OK);
    const auto handed = surface->HandedBack();
    ASSERT_FALSE(handed.empty());
    EXPECT_EQ(handed[0].x, 50);
    EXPECT_TRUE(handed[0].All(0xFF00A050u));
}

// A layout that ends after TLXSM_DESTROYING calls no host object: the Single Page scroll bar
// keeps the range and position it had (a mend: the bar was given the new text's).
TEST_F(BookClassTest, ALayoutEndingAfterDestroyingLeavesTheScrollBarAlone) {
    quill::host::PlaceOptions options;
    options.name = L"BookBar";
    options.importSkin = false;
    Placed bar = window->Place(quill::host::kScrollBarClass, {650, 40, 666, 440}, options);
    ASSERT_TRUE(bar);
    const auto scroll = bar.As<ITLXScrollBar>();
    ASSERT_TRUE(scroll);
    const auto info = [&] {
        SCROLLINFO si{};
        si.cbSize = sizeof(si);
        si.fMask = SIF_ALL;
        VARIANT_BOOL done = VARIANT_FALSE;
        scroll->GetScrollInfo(&si, SIF_ALL, &done);
        return si;
    };
    const auto waitForLayout = [&] {
        for (int i = 0; i < 2000 && book->Engine()->IsBusy(); ++i) {
            window->RunFor(10);
        }
        return !book->Engine()->IsBusy();
    };
    ASSERT_TRUE(window->SetProperty(placed, L"ScrollBarScrollBarName", L"BookBar"));
    ASSERT_EQ(book->SetViewMode(2), S_OK);
    std::wstring lines;
    for (int i = 0; i < 60; ++i) {
        lines += L"<p>line " + std::to_wstring(i) + L"</p>";
    }
    VARIANT_BOOL taken = VARIANT_FALSE;
    ASSERT_EQ(main->SetContent(Bstr(lines).get(), &taken), S_OK);
    ASSERT_TRUE(waitForLayout());
    const SCROLLINFO before = info();
    ASSERT_EQ(before.nMax, 60);

    std::wstring big = L"<p>";
    for (int i = 0; i < 4000; ++i) {
        big += L"a long text of many words that takes a while ";
    }
    big += L"</p>";
    ASSERT_EQ(main->SetContent(Bstr(big).get(), &taken), S_OK);
    ASSERT_TRUE(book->Engine()->IsBusy());
    window->Remove(placed);  // TLXSM_DESTROYING; the test's reference keeps the control
    ASSERT_TRUE(waitForLayout());
    EXPECT_GT(book->Engine()->GetTotalLines(), 60);
    const SCROLLINFO after = info();
    EXPECT_EQ(after.nMax, before.nMax);
    EXPECT_EQ(after.nPage, before.nPage);
    EXPECT_EQ(after.nPos, before.nPos);
    window->Remove(bar);
}

}  // namespace
