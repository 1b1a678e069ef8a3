// The book's figures, each the median of the ratios of samples taken side by side in this
// run, the two sides in turn:
//   book.layout_speedup  the rule that measures every character, over our layout, on one text;
//                        the run fails when any line of the two breaks elsewhere
//   book.layout_growth   laying out ten times the text, the worse of many paragraphs and one
//   book.turn_growth     going to the spreads around the middle and painting each, large book
//                        over small
#include <windows.h>
#include <ole2.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <functional>
#include <string>
#include <vector>

#include "bookviewer/engine/book_engine.h"
#include "bookviewer/engine/line_breaker.h"

namespace quill::bookviewer {
namespace {

// A page of a 920-pixel book: a text column of 400 pixels.
constexpr int kWidth = 460;
constexpr int kHeight = 520;

LOGFONTW Font() {
    LOGFONTW font{};
    font.lfHeight = -16;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(font.lfFaceName, L"WenQuanYi Micro Hei");
    return font;
}

class Owner final : public BookOwner {
public:
    CRect GetBorderRect() const override { return {10, 10, 10, 10}; }
    CRect GetPageBorderRect() const override { return {20, 20, 20, 20}; }
    bool GetTextFont(LOGFONTW& font) const override {
        font = Font();
        return true;
    }
    HBITMAP GetPageImage(bool) const override { return nullptr; }
    void Redraw() override {}
    void OnLayoutDone(BookViewMode) override {}
    void DrawBackground(Canvas& canvas, const CRect& rect) override { canvas.SolidRect(rect, RGB(60, 60, 60)); }
    void DrawPageBack(Canvas& canvas, BookPageKind, const CRect& rect) override {
        canvas.SolidRect(rect, RGB(250, 245, 230));
    }
    void DrawCaption(Canvas&, Caption, const CRect&, std::wstring_view) override {}
    void DrawFlipShadow(Canvas&, const CRect&, bool, bool) override {}
    void DrawWaitingImage(Canvas&, const CRect&) override {}
};

// Paragraphs of English and Chinese of about paragraphLength characters, count characters in all.
std::wstring Text(size_t count, size_t paragraphLength) {
    static constexpr std::wstring_view kWords[] = {L"the ",         L"keeper ",
                                                   L"climbed ",     L"steps ",
                                                   L"and ",         L"watched ",
                                                   L"light ",       L"over ",
                                                   L"water, ",      L"\u5b88\u5854\u4eba",
                                                   L"\u767b\u4e0a", L"\u53f0\u9636\uff0c",
                                                   L"\u706f\u5149", L"\u65cb\u8f6c\u3002"};
    std::wstring body;
    size_t word = 0;
    std::wstring text;
    text.reserve(count + count / paragraphLength * 8 + 16);
    size_t chars = 0;
    while (chars < count) {
        const size_t length = std::min(paragraphLength, count - chars);
        text += L"<p>";
        size_t written = 0;
        while (written < length) {
            const std::wstring_view w = kWords[word++ % std::size(kWords)];
            const size_t take = std::min(w.size(), length - written);
            text.append(w.substr(0, take));
            written += take;
        }
        text += L"</p>";
        chars += length;
    }
    return text;
}

double Seconds(const std::function<void()>& body) {
    LARGE_INTEGER frequency, start, end;
    ::QueryPerformanceFrequency(&frequency);
    ::QueryPerformanceCounter(&start);
    body();
    ::QueryPerformanceCounter(&end);
    return static_cast<double>(end.QuadPart - start.QuadPart) / static_cast<double>(frequency.QuadPart);
}

void WaitForLayout(CBookViewerCtrl& engine) {
    while (engine.IsBusy()) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
}

const CRect kClient(40, 30, 40 + 2 * kWidth, 30 + kHeight);

// From new content to a finished layout, as the control does it.
void LayOut(CBookViewerCtrl& engine, const std::wstring& text) {
    engine.SetText(text);
    engine.Relayout(kClient);
    WaitForLayout(engine);
}

// The large case over the small one: the two are sampled side by side (the order alternating),
// and the median of the pairs' ratios is taken, so that the machine's drift and a burst of
// load fall on both sides of a ratio alike.
double InterleavedRatio(int samples, const std::function<double()>& small, const std::function<double()>& large) {
    std::vector<double> ratios;
    for (int s = 0; s < samples; ++s) {
        double first = 0;
        double second = 0;
        if (s % 2 == 0) {
            first = small();
            second = large();
            ratios.push_back(second / first);
        } else {
            first = large();
            second = small();
            ratios.push_back(first / second);
        }
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

// The rule that measures the line and one more character at every character, on the font
// and the text width of the engine's pages.
std::vector<Breaks> ReferenceLoop(const std::wstring& text) {
    Owner owner;
    CBookViewerCtrl probe(owner);
    probe.SetViewMode(BOOK_REALBOOK);
    probe.Relayout(kClient);
    WaitForLayout(probe);
    const LOGFONTW font = Font();
    const MeasureDC dc(&font);
    const TextMeasurer measurer(dc.get(), probe.LeftPage().GetTextRect().Width());
    std::vector<Breaks> breaks;
    for (const auto& paragraph : ParseParagraphs(text)) {
        breaks.push_back(BreakByCharacters(measurer, paragraph->GetText()));
    }
    return breaks;
}

// Every line of the engine's layout against the rule's: the same start and the same length.
bool SameBreaks(const CBookViewerCtrl& engine, const std::vector<Breaks>& reference) {
    bool same = engine.GetParagraphCount() == static_cast<int>(reference.size());
    for (int p = 0; same && p < engine.GetParagraphCount(); ++p) {
        const CContent& paragraph = *engine.GetParagraph(p);
        const std::vector<LineSpan>& lines = reference[p].lines;
        same = paragraph.GetLineCount() == static_cast<int>(lines.size());
        for (int i = 0; same && i < paragraph.GetLineCount(); ++i) {
            same = paragraph.GetLineStart(i) == lines[i].start &&
                   static_cast<int>(paragraph.GetLineAt(i)->Text().size()) == lines[i].length;
            if (!same) {
                std::fprintf(stderr, "book: paragraph %d line %d breaks at %d+%zu, the rule at %d+%d\n", p, i,
                             paragraph.GetLineStart(i), paragraph.GetLineAt(i)->Text().size(), lines[i].start,
                             lines[i].length);
            }
        }
    }
    return same;
}

// The speed-up, or a negative number when the two layouts break a line differently. The
// rule and our layout are sampled in turn, so that the machine's drift falls on both.
double LayoutSpeedup(size_t chars, int runs) {
    const std::wstring text = Text(chars, 400);
    std::vector<Breaks> reference;
    Owner owner;
    CBookViewerCtrl engine(owner);
    engine.SetViewMode(BOOK_REALBOOK);
    const double speedup = InterleavedRatio(
        runs, [&] { return Seconds([&] { LayOut(engine, text); }); },
        [&] { return Seconds([&] { reference = ReferenceLoop(text); }); });
    return SameBreaks(engine, reference) ? speedup : -1;
}

double LayoutGrowth(size_t small, int runs) {
    Owner owner;
    CBookViewerCtrl engine(owner);
    engine.SetViewMode(BOOK_REALBOOK);
    auto growth = [&](size_t smallParagraph, size_t largeParagraph) {
        const std::wstring little = Text(small, smallParagraph);
        const std::wstring large = Text(10 * small, largeParagraph);
        return InterleavedRatio(
            runs, [&] { return Seconds([&] { LayOut(engine, little); }); },
            [&] { return Seconds([&] { LayOut(engine, large); }); });
    };
    return std::max(growth(400, 400), growth(small, 10 * small));
}

// A laid-out book that goes to its spreads around the middle, painting each.
class Turner {
public:
    explicit Turner(size_t chars) : m_engine(m_owner) {
        m_engine.SetViewMode(BOOK_REALBOOK);
        LayOut(m_engine, Text(chars, 400));
        m_middle = m_engine.GetPageEntryCount() / 2;
        m_screen = ::GetDC(nullptr);
        m_memory = ::CreateCompatibleDC(m_screen);
        m_bitmap = ::CreateCompatibleBitmap(m_screen, kClient.right, kClient.bottom);
        m_old = ::SelectObject(m_memory, m_bitmap);
    }
    ~Turner() {
        ::SelectObject(m_memory, m_old);
        ::DeleteObject(m_bitmap);
        ::DeleteDC(m_memory);
        ::ReleaseDC(nullptr, m_screen);
    }
    Turner(const Turner&) = delete;
    Turner& operator=(const Turner&) = delete;

    // The spreads around the middle, one after the other: a batch of a multiple of kCycle
    // turns paints the same text in any book large enough, whatever its words there.
    static constexpr int kCycle = 8;
    void Turn() {
        m_engine.GoToPage(m_middle - kCycle / 2 + (m_step++ % kCycle), false);
        DcCanvas canvas(m_memory);
        m_engine.Draw(canvas);
    }

private:
    Owner m_owner;
    CBookViewerCtrl m_engine;
    int m_middle = 0;
    int m_step = 0;
    HDC m_screen = nullptr;
    HDC m_memory = nullptr;
    HBITMAP m_bitmap = nullptr;
    HGDIOBJ m_old = nullptr;
};

// The large book's turn over the small one's, sampled in turn; each sample repeats the turn
// until it lasts long enough to be stable.
double TurnGrowth(size_t small, int samples) {
    Turner little(small);
    Turner large(10 * small);
    int repeat = Turner::kCycle;
    auto batch = [&](Turner& turner) {
        return Seconds([&] {
            for (int i = 0; i < repeat; ++i) {
                turner.Turn();
            }
        });
    };
    while (batch(little) < 0.08) {
        repeat *= 2;
    }
    return InterleavedRatio(
        samples, [&] { return batch(little); }, [&] { return batch(large); });
}

}  // namespace
}  // namespace quill::bookviewer

int main(int argc, char** argv) {
    using namespace quill::bookviewer;
    const bool quick = argc > 1 && std::strcmp(argv[1], "--quick") == 0;
    if (FAILED(::OleInitialize(nullptr))) {
        return 2;
    }
    const size_t speedChars = quick ? 20000 : 1000000;
    const size_t small = quick ? 10000 : 500000;
    const int runs = quick ? 1 : 5;
    const double speedup = LayoutSpeedup(speedChars, quick ? 1 : 7);
    if (speedup < 0) {
        std::printf("book.layout_speedup failed: the layout breaks lines differently from the rule\n");
        ::OleUninitialize();
        return 1;
    }
    std::printf("book.layout_speedup %.2f\n", speedup);
    std::printf("book.layout_growth %.2f\n", LayoutGrowth(small, runs));
    std::printf("book.turn_growth %.2f\n", TurnGrowth(small, quick ? 3 : 41));
    ::OleUninitialize();
    return 0;
}
