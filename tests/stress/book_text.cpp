/*
 * Makes random book markup, some of it broken, and finds the paragraphs that any such markup
 * holds. The generator keeps no record of what it meant: the expected paragraphs are searched for
 * in the finished text, so neighbouring pieces may run into each other. All choices come from the
 * caller's Rng.
 */
#include "stress/book_text.h"

namespace quill::stress {
namespace {

const wchar_t* const kWords[] = {
    L"the",     L"reader", L"turns", L"a",    L"page", L"\x4E66\x9875", L"\x7B2C\x4E00\x7AE0",
    L"quietly", L"and",    L"\t",    L"\r\n", L"-",    L"\x00A0",       L"antidisestablishmentarianism",
    L"\x3002",  L"&amp;",  L"<b>"};

// No words gives a blank paragraph. A separator is sometimes left out, so that neighbouring words
// join into one.
std::wstring Paragraph(Rng& rng) {
    std::wstring text;
    const int words = rng.Chance(10) ? 0 : rng.Between(1, 40);
    for (int i = 0; i < words; ++i) {
        if (rng.Chance(2)) {
            text += std::wstring(static_cast<std::size_t>(rng.Between(40, 400)), L'm');  // wider than a page
        } else {
            text += rng.Pick(kWords);
        }
        text += rng.Chance(85) ? L" " : L"";
    }
    return text;
}

}  // namespace

std::wstring RandomBook(Rng& rng) {
    std::wstring text;
    const int paragraphs = rng.Chance(5) ? 0 : rng.Between(1, 16);
    for (int i = 0; i < paragraphs; ++i) {
        switch (rng.Below(30)) {
            case 0:
                // The paragraph runs on to the next closing tag: "<p>a" before "<p>b</p>" is one
                // paragraph, "a<p>b".
                text += L"<p>" + Paragraph(rng);  // never closed
                break;
            case 1:
                text += L"</p>stray";
                break;
            case 2:
                text += L"<p><p>" + Paragraph(rng) + L"</p>";
                break;
            case 3:
                // Neither half is a paragraph, as the search for tags is case-sensitive and needs
                // the whole "<p>".
                text += L"<P>upper</P><p";
                break;
            default:
                text += L"<p>" + Paragraph(rng) + L"</p>";
                break;
        }
        if (rng.Chance(20)) {
            text += L"\n";
        }
    }
    return text;
}

std::vector<std::wstring> BookParagraphs(const std::wstring& text) {
    const std::wstring open = L"<p>";
    const std::wstring close = L"</p>";
    // Only the text before the first null character counts. Without one, find gives npos and
    // substr takes everything.
    const std::wstring content = text.substr(0, text.find(L'\0'));
    std::vector<std::wstring> paragraphs;
    std::size_t at = content.find(open);
    while (at != std::wstring::npos) {
        const std::size_t start = at + open.size();
        const std::size_t end = content.find(close, start);
        // An opening tag that is never closed adds no paragraph, and none can follow it.
        if (end == std::wstring::npos) {
            break;
        }
        paragraphs.push_back(content.substr(start, end - start));
        // The search goes on behind the closing tag, so an opening tag inside a paragraph stays
        // part of its text.
        at = content.find(open, end + close.size());
    }
    return paragraphs;
}

}  // namespace quill::stress
