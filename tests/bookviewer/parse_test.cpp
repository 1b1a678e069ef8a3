/*
 * Feeds marked-up strings to ParseParagraphs and compares the texts it returns, in order, with the
 * list each table row expects.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "bookviewer/engine/content.h"

namespace quill::bookviewer {
namespace {

struct ParseCase {
    const char* name;
    std::wstring input;
    std::vector<std::wstring> paragraphs;
};

class ParseTest : public ::testing::TestWithParam<ParseCase> {};

TEST_P(ParseTest, GivesTheParagraphsInOrder) {
    const Paragraphs parsed = ParseParagraphs(GetParam().input);
    std::vector<std::wstring> texts;
    for (const auto& p : parsed) {
        texts.emplace_back(p->GetText());
    }
    EXPECT_EQ(texts, GetParam().paragraphs);
}

// The first close tag ends a paragraph, so an open tag inside one stays as text: nested_open_stays
// yields a, the open tag and b, and drops the c that follows. Row names become part of the test
// names, so they have to be unique and hold only letters, digits and underscores.
INSTANTIATE_TEST_SUITE_P(
    Markup, ParseTest,
    ::testing::Values(ParseCase{"two", L"<p>one</p><p>two</p>", {L"one", L"two"}},
                      ParseCase{"outside_ignored", L"a</p>b<p>one</p>between<p>two</p>after", {L"one", L"two"}},
                      ParseCase{"upper_case_is_text", L"<P>x</P><p>a<P>b</P></p>", {L"a<P>b</P>"}},
                      ParseCase{"nested_open_stays", L"<p>a<p>b</p>c</p>", {L"a<p>b"}},
                      ParseCase{"unclosed_gives_nothing", L"<p>one</p><p>two<p>three", {L"one"}},
                      ParseCase{"empty", L"<p></p>", {L""}},
                      ParseCase{"literal_markup", L"<p>&amp; <b>x</b>\r\nline</p>", {L"&amp; <b>x</b>\r\nline"}},
                      ParseCase{"none", L"no paragraphs at all", {}},
                      ParseCase{"tags_glued", L"<p></p></p><p>x</p>", {L"", L"x"}}),
    [](const auto& info) { return std::string(info.param.name); });

}  // namespace
}  // namespace quill::bookviewer
