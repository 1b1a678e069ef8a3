#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "bookviewer/engine/content.h"
#include "bookviewer/engine/line_breaker.h"
#include "engine_fixture.h"

namespace quill::bookviewer {
namespace {

LOGFONTW Font(const wchar_t* face, int height) {
    LOGFONTW font{};
    font.lfHeight = height;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(font.lfFaceName, face);
    return font;
}

std::vector<std::wstring> Lines(std::wstring_view text, const Breaks& breaks) {
    std::vector<std::wstring> lines;
    for (const LineSpan& span : breaks.lines) {
        lines.emplace_back(text.substr(span.start, span.length));
    }
    return lines;
}

struct BreakCase {
    const char* name;
    std::wstring text;
};
void PrintTo(const BreakCase& c, std::ostream* os) { *os << c.name; }

std::wstring Repeat(std::wstring_view piece, int times) {
    std::wstring text;
    for (int i = 0; i < times; ++i) {
        text += piece;
    }
    return text;
}

// Random words of letters, spaces, tabs, line breaks, Chinese, pairs, zero-width and
// no-break spaces and a combining accent.
std::wstring Mixed(unsigned seed, int length) {
    static constexpr std::wstring_view kPieces[] = {
        L"a",      L"word",         L"extraordinarily", L" ",      L"   ",        L"\t",    L"\r\n", L"\n",
        L"\u4e2d", L"\u6587\u5b57", L"\u3002",          L"&",      L"\U0001F600", L"W",     L"i",    L"-",
        L"AT&T",   L"\r",           L"\u200b",          L"\u00a0", L"\uff0c",     L"\u0301"};
    std::mt19937 random(seed);
    std::wstring text;
    while (static_cast<int>(text.size()) < length) {
        text += kPieces[random() % std::size(kPieces)];
    }
    return text;
}

class BreakTest : public ::testing::TestWithParam<BreakCase> {};

// The fast breaker gives exactly the lines and the last right edge of the rule that measures
// every character, for two fonts and widths from one character upwards.
TEST_P(BreakTest, FastEqualsCharacterByCharacter) {
    const std::wstring& text = GetParam().text;
    for (const LOGFONTW& font : {Font(L"Arial", -13), Font(L"WenQuanYi Micro Hei", -18)}) {
        const MeasureDC dc(&font);
        for (int width : {7, 31, 120, 333, 800}) {
            SCOPED_TRACE(::testing::Message()
                         << "face " << (font.lfFaceName[0] == L'A' ? "Arial" : "WenQuanYi") << " width " << width);
            const TextMeasurer measurer(dc.get(), width);
            const Breaks slow = BreakByCharacters(measurer, text);
            FastBreaker fast(measurer);
            const Breaks quick = fast.Break(text);
            EXPECT_EQ(Lines(text, quick), Lines(text, slow));
            EXPECT_EQ(quick.lastRight, slow.lastRight);
        }
    }
}

INSTANTIATE_TEST_SUITE_P(
    Texts, BreakTest,
    ::testing::Values(
        BreakCase{"latin", Repeat(L"The quick brown fox jumps over the lazy dog. ", 8)},
        BreakCase{"chinese",
                  Repeat(L"\u5feb\u901f\u7684\u68d5\u8272\u72d0\u72f8\u8df3\u8fc7\u4e86\u61d2\u72d7\u3002", 12)},
        BreakCase{"long_words",
                  Repeat(L"Pneumonoultramicroscopicsilicovolcanoconiosis", 4) + L" short " + Repeat(L"x", 300)},
        BreakCase{"runs_of_spaces", L"begin" + Repeat(L" ", 200) + L"middle" + Repeat(L" ", 57) + L"end   "},
        BreakCase{"tabs", Repeat(L"col\tcol\t\tcol\t", 20)},
        BreakCase{"line_breaks", L"one\ntwo\r\nthree\n\n\nfour\r\n" + Repeat(L"long line ", 30) + L"\n"},
        BreakCase{"surrogate_pairs", Repeat(L"\U0001F600\U0001F4D6 book ", 25)},
        BreakCase{"ampersands", Repeat(L"AT&T && &x ", 30)}, BreakCase{"one_char", L"x"}, BreakCase{"two_chars", L"xy"},
        BreakCase{"mixed_1", Mixed(1, 700)}, BreakCase{"mixed_2", Mixed(2, 700)}, BreakCase{"mixed_3", Mixed(3, 700)}),
    [](const auto& info) { return std::string(info.param.name); });

// Lines of letters and plain spaces that break between two letters are found by their
// advance alone: at every width, in Latin, accented, Greek, Cyrillic and Chinese words with
// punctuation, they are still the rule's lines.
TEST(LineBreak, LettersAndSpacesAtEveryWidth) {
    const std::wstring text = Repeat(
        L"Keeper climbed \u00e9t\u00e9 na\u00efve \u03bb\u03cc\u03b3\u03bf\u03c2 "
        L"\u043c\u0430\u044f\u043a \u5b88\u5854\u4eba\u767b\u4e0a\u53f0\u9636\uff0c\u706f\u5149"
        L"\u3002 (AT&T) 42.5% \u30ab\u30ca ",
        6);
    for (const LOGFONTW& font : {Font(L"Arial", -15), Font(L"WenQuanYi Micro Hei", -16)}) {
        const MeasureDC dc(&font);
        for (int width = 40; width <= 600; width += 37) {
            SCOPED_TRACE(::testing::Message() << "width " << width);
            const TextMeasurer measurer(dc.get(), width);
            FastBreaker fast(measurer);
            EXPECT_EQ(Lines(text, fast.Break(text)), Lines(text, BreakByCharacters(measurer, text)));
        }
    }
}

// A pair is one character: no line ends between its halves, also when only one character
// fits.
TEST(LineBreak, NeverSplitsASurrogatePair) {
    const LOGFONTW font = Font(L"WenQuanYi Micro Hei", -18);
    const MeasureDC dc(&font);
    const std::wstring text = Repeat(L"\U0001F600a\U0001F4D6", 20);
    for (int width : {1, 12, 40}) {
        const TextMeasurer measurer(dc.get(), width);
        FastBreaker fast(measurer);
        for (const std::wstring& line : Lines(text, fast.Break(text))) {
            ASSERT_FALSE(line.empty());
            EXPECT_FALSE(line.front() >= 0xDC00 && line.front() <= 0xDFFF) << "width " << width;
            EXPECT_FALSE(line.back() >= 0xD800 && line.back() <= 0xDBFF) << "width " << width;
        }
    }
}

// "&" is a character like any other, in measuring and in drawing.
TEST(LineBreak, MeasuresAmpersands) {
    const LOGFONTW font = Font(L"Arial", -20);
    const MeasureDC dc(&font);
    const TextMeasurer measurer(dc.get(), 500);
    EXPECT_GT(measurer.Measure(L"AT&T", 4).right, measurer.Measure(L"ATT", 3).right);
}

// Lines stack from y with the sample's height plus 10; all but the last are as wide as the
// page; a one-character paragraph keeps the page width, a longer last line its own.
TEST(LineBreak, LineRectangles) {
    const LOGFONTW font = Font(L"Arial", -16);
    const MeasureDC dc(&font);
    const TextMeasurer measurer(dc.get(), 150);
    FastBreaker breaker(measurer);
    const int h = measurer.LineHeight();
    EXPECT_EQ(h, measurer.Height(L"\u8BA1\u7B97CaLc", 6) + 10);

    CTextContent paragraph(Repeat(L"words in a row ", 6) + L"end");
    const int height = paragraph.Measure(breaker, h, 100, nullptr);
    ASSERT_GE(paragraph.GetLineCount(), 3);
    EXPECT_EQ(height, h * paragraph.GetLineCount());
    EXPECT_EQ(paragraph.GetLineAt(2)->Rect(), CRect(0, 100 + 2 * h, 150, 100 + 3 * h));
    const CTextLine* last = paragraph.GetLineAt(paragraph.GetLineCount() - 1);
    EXPECT_EQ(last->Rect().right, measurer.Measure(last->Text().c_str(), static_cast<int>(last->Text().size())).right);
    EXPECT_EQ(paragraph.GetLineAt(paragraph.GetLineCount()), nullptr);
    EXPECT_EQ(paragraph.GetLineAt(-1), nullptr);

    CTextContent one(L"x");
    one.Measure(breaker, h, 0, nullptr);
    ASSERT_EQ(one.GetLineCount(), 1);
    EXPECT_EQ(one.GetLineAt(0)->Rect(), CRect(0, 0, 150, h));

    CTextContent empty(L"");
    EXPECT_EQ(empty.Measure(breaker, h, 0, nullptr), 0);
    EXPECT_EQ(empty.GetLineCount(), 0);
}

}  // namespace
}  // namespace quill::bookviewer
