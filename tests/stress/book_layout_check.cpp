// No interface shows which lines a spread holds, so this check runs the book's engine in this
// process, with an owner of its own.
#include "stress/book_layout_check.h"

#include <windows.h>

#include <cstdio>
#include <set>

#include "bookviewer/engine/book_engine.h"
#include "stress/book_engine_owner.h"
#include "stress/book_text.h"

namespace quill::stress {
namespace {

// Strips every white-space character, and the no-break space by name so that it goes whatever
// iswspace answers for it. The check then does not depend on what a line keeps of the space at a
// break: "a \r\nb" and "a b" both become "ab".
std::wstring WithoutSpace(const std::wstring& text) {
    std::wstring result;
    for (const wchar_t c : text) {
        if (!::iswspace(c) && c != L'\x00A0') {
            result += c;
        }
    }
    return result;
}

// The format must hold int conversions only, two at most. A message over 159 characters is cut
// off, not overrun.
std::string Text(const char* what, int a, int b) {
    char buffer[160];
    std::snprintf(buffer, sizeof buffer, what, a, b);
    return buffer;
}

}  // namespace

std::string CheckBookLayout(const std::wstring& text, int width, int height) {
    LOGFONTW font{};
    font.lfHeight = -14;
    ::lstrcpyW(font.lfFaceName, L"Arial");
    EngineOwner owner(RECT{}, RECT{}, font);
    bookviewer::CBookViewerCtrl engine(owner);
    engine.SetViewMode(bookviewer::BOOK_REALBOOK);
    if (!engine.SetText(text)) {
        return "the idle engine refused a text";
    }
    engine.Relayout(CRect(0, 0, width, height));
    if (!WaitForLayout(engine)) {
        return "the layout did not finish in 20 s";
    }
    const auto& entries = engine.GetPageEntries();
    const int total = engine.GetTotalLines();
    // The line that the next spread has to start at. Spreads of 5, 5 and 2 lines must start at 0,
    // 5 and 10 and leave 12 here, the total.
    int next = 0;
    // Lines are told apart by address, because two of them may hold the same text. The set
    // outlives the spread, so a line that comes back on a later spread is caught too.
    std::set<const void*> seen;
    std::wstring shown;
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const auto& entry = entries[static_cast<std::size_t>(i)];
        // A spread holds at least one line, but for the one empty spread of a text whose
        // paragraphs hold none.
        const bool empty = total == 0 && entries.size() == 1;
        if (entry.first != next || (entry.lineCount == 0 && !empty)) {
            return Text("spread %d starts at line %d", i, entry.first);
        }
        next += static_cast<int>(entry.lineCount);
        // LeftPage and RightPage give the lines of the current spread, so the turn has to come
        // before they are read.
        engine.GoToPage(i, false);
        int lines = 0;
        for (auto* page : {&engine.LeftPage(), &engine.RightPage()}) {
            for (int j = 0; j < page->GetLineCount(); ++j) {
                const bookviewer::CTextLine* line = page->GetLineAt(j);
                if (line == nullptr || !seen.insert(line).second) {
                    return Text("spread %d shows line %d twice or not at all", i, j);
                }
                shown += line->Text();
                ++lines;
            }
        }
        if (lines != static_cast<int>(entry.lineCount)) {
            return Text("spread %d shows %d lines", i, lines);
        }
    }
    // The loop only proves that the spreads join up. Lines missing after the last one show here.
    if (next != total) {
        return Text("the spreads hold %d of %d lines", next, total);
    }
    std::wstring expected;
    for (const std::wstring& paragraph : BookParagraphs(text)) {
        expected += paragraph;
    }
    if (WithoutSpace(shown) != WithoutSpace(expected)) {
        return Text("the lines do not hold the text (%d shown characters, %d in the text)",
                    static_cast<int>(WithoutSpace(shown).size()), static_cast<int>(WithoutSpace(expected).size())) +
               Text(", %d lines on %d spreads", total, static_cast<int>(entries.size()));
    }
    return {};
}

}  // namespace quill::stress
