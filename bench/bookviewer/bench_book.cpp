// The book's figures, each a ratio of medians measured in this run:
//   book.layout_speedup  the rule that measures every character, over our layout, on one text
//   book.layout_growth   laying out ten times the text, the worse of many paragraphs and one
//   book.turn_growth     going to a middle spread and painting it, large book over small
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

double Median(int runs, const std::function<void()>& body) {
    std::vector<double> times;
    for (int i = 0; i < runs; ++i) {
        times.push_back(Seconds(body));
    }
    std::sort(times.begin(), times.end());
    return times[times.size() / 2];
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

// The rule that measures the line and one more character at every character.
void ReferenceLoop(const std::wstring& text) {
    Owner owner;
    CBookViewerCtrl probe(owner);
    probe.SetViewMode(BOOK_REALBOOK);
    probe.Relayout(kClient);
    WaitForLayout(probe);
    const LOGFONTW font = Font();
    const MeasureDC dc(&font);
    const TextMeasurer measurer(dc.get(), probe.LeftPage().GetTextRect().Width());
    for (const auto& paragraph : ParseParagraphs(text)) {
        BreakByCharacters(measurer, paragraph->GetText());
    }
}

double LayoutSpeedup(size_t chars, int runs) {
    const std::wstring text = Text(chars, 400);
    const double reference = Median(runs, [&] { ReferenceLoop(text); });
    Owner owner;
    CBookViewerCtrl engine(owner);
    engine.SetViewMode(BOOK_REALBOOK);
    const double ours = Median(runs, [&] { LayOut(engine, text); });
    return reference / ours;
}

double LayoutTime(const std::wstring& text, int runs) {
    Owner owner;
    CBookViewerCtrl engine(owner);
    engine.SetViewMode(BOOK_REALBOOK);
    return Median(runs, [&] { LayOut(engine, text); });
}

double LayoutGrowth(size_t small, int runs) {
    const double many = LayoutTime(Text(10 * small, 400), runs) / LayoutTime(Text(small, 400), runs);
    const double one = LayoutTime(Text(10 * small, 10 * small), runs) / LayoutTime(Text(small, small), runs);
    return std::max(many, one);
}

// Going to the middle spread and painting it.
double TurnTime(size_t chars, int runs) {
    Owner owner;
    CBookViewerCtrl engine(owner);
    engine.SetViewMode(BOOK_REALBOOK);
    LayOut(engine, Text(chars, 400));
    const int middle = engine.GetPageEntryCount() / 2;
    HDC screen = ::GetDC(nullptr);
    HDC memory = ::CreateCompatibleDC(screen);
    HBITMAP bitmap = ::CreateCompatibleBitmap(screen, kClient.right, kClient.bottom);
    HGDIOBJ old = ::SelectObject(memory, bitmap);
    int step = 0;
    const double time = Median(runs, [&] {
        engine.GoToPage(middle + (step++ % 2), false);
        DcCanvas canvas(memory);
        engine.Draw(canvas);
    });
    ::SelectObject(memory, old);
    ::DeleteObject(bitmap);
    ::DeleteDC(memory);
    ::ReleaseDC(nullptr, screen);
    return time;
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
    std::printf("book.layout_speedup %.2f\n", LayoutSpeedup(speedChars, runs));
    std::printf("book.layout_growth %.2f\n", LayoutGrowth(small, runs));
    std::printf("book.turn_growth %.2f\n", TurnTime(10 * small, quick ? 3 : 41) / TurnTime(small, quick ? 3 : 41));
    ::OleUninitialize();
    return 0;
}
