// The spreads and page numbers of a text, from a model of the pagination rules, against the
// book's engine run in this process with an owner of its own.
#include "stress/book_spreads.h"

#include <cstdio>

#include "bookviewer/engine/book_engine.h"
#include "stress/book_engine_owner.h"

namespace quill::stress {
namespace {

// Both numbers count pages, not spreads. The result is compared with the engine's caption
// character for character.
std::wstring PageNumber(int page, int pages) {
    wchar_t text[64];
    std::swprintf(text, std::size(text), L"\u7B2C%d\u9875(\u5171%d\u9875)", page, pages);
    return text;
}

// A format with two conversions leaves c unused, which snprintf allows.
std::string Problem(const char* format, int a, int b, int c = 0) {
    char buffer[200];
    std::snprintf(buffer, sizeof buffer, format, a, b, c);
    return buffer;
}

RECT Inset(RECT page, const RECT& by) {
    return {page.left + by.left, page.top + by.top, page.right - by.right, page.bottom - by.bottom};
}

}  // namespace

// Half the width is taken off the right edge, not added to the left one, so an odd width still
// gives equal pages. Client 0 to 401, left border 10, right border 5, insets 3: this page runs
// from 13 to 193 and the right one from 208 to 388, 180 each.
RECT LeftTextRect(const RECT& c, const BookBorders& b) {
    const LONG half = (c.right - c.left) / 2;
    return Inset(
        {c.left + b.border.left, c.top + b.border.top, c.right - (half + b.border.right), c.bottom - b.border.bottom},
        b.page);
}

// The outer border is mirrored here, with border.right at the spine, but the page inset is not:
// page.left is the spine side of this page.
RECT RightTextRect(const RECT& c, const BookBorders& b) {
    const LONG half = (c.right - c.left) / 2;
    return Inset(
        {c.left + half + b.border.right, c.top + b.border.top, c.right - b.border.left, c.bottom - b.border.bottom},
        b.page);
}

// Height 20 on two pages of 50: lines end at 20 and 40, the third would end at 60 and moves over
// to end at 70, the fourth ends at 90. The fifth would end at 110, past 100, so each spread holds
// four lines.
BookSpreads ModelSpreads(bool paragraphs, int lines, int lineHeight, int leftHeight, int rightHeight) {
    BookSpreads model;
    model.lines = lines;
    model.lineHeight = lineHeight;
    if (!paragraphs) {
        return model;
    }
    // Made before any line is laid, so that paragraphs without a line still give one empty spread.
    model.spreads.push_back({});
    // Summed in 64 bits, so two large page heights cannot overflow an int.
    const long long capacity = static_cast<long long>(leftHeight) + rightHeight;
    long long y = 0;
    for (int i = 0; i < lines; ++i) {
        // y is the bottom of the last line. At exactly leftHeight the next line starts the right
        // page without a jump.
        if (y < leftHeight && y + lineHeight > leftHeight) {
            y = leftHeight;  // onto the right page
        }
        y += lineHeight;
        if (y > capacity) {
            model.spreads.push_back({});
            // The line that did not fit becomes the first of the new spread, so y is its bottom
            // there and not zero.
            y = lineHeight;
        }
        ++model.spreads.back().lines;
        // Once set it stays set for the spread. A line that ends exactly at leftHeight is still on
        // the left page.
        model.spreads.back().right = model.spreads.back().right || y > leftHeight;
    }
    return model;
}

std::string CheckBookSpreads(const std::wstring& text, const RECT& client, const BookBorders& borders,
                             BookSpreads& model) {
    EngineOwner owner(borders.border, borders.page, std::nullopt);
    bookviewer::CBookViewerCtrl engine(owner);
    engine.SetViewMode(bookviewer::BOOK_REALBOOK);
    if (!engine.SetText(text)) {
        return "the idle engine refused a text";
    }
    engine.Relayout(CRect(client));
    if (!WaitForLayout(engine)) {
        return "the layout did not finish in 20 s";
    }
    const RECT left = LeftTextRect(client, borders);
    const RECT right = RightTextRect(client, borders);
    const int lines = engine.GetTotalLines();
    // The model takes one height for all lines, read from the first line that a spread shows. The
    // loop stops as soon as it has one.
    int height = 0;
    for (int i = 0; i < engine.GetPageEntryCount() && height == 0; ++i) {
        engine.GoToPage(i, false);
        if (engine.LeftPage().GetLineCount() > 0) {
            height = engine.LeftPage().GetLineAt(0)->Height();
        } else if (engine.RightPage().GetLineCount() > 0) {
            height = engine.RightPage().GetLineAt(0)->Height();
        }
    }
    // Without lines a height of 0 does no harm, since the model lays nothing with it.
    if (lines > 0 && height <= 0) {
        return Problem("%d lines and no spread shows one (%d spreads)", lines, engine.GetPageEntryCount());
    }
    // Set before the comparisons, so the caller also gets the model when the answer is a
    // difference. The returns above leave it untouched.
    model =
        ModelSpreads(engine.GetParagraphCount() > 0, lines, height, left.bottom - left.top, right.bottom - right.top);
    const auto& entries = engine.GetPageEntries();
    if (entries.size() != model.spreads.size()) {
        return Problem("%d spreads where the model has %d, of %d lines", static_cast<int>(entries.size()),
                       static_cast<int>(model.spreads.size()), lines);
    }
    // A spread counts as two pages even when its right page is empty. Three spreads make 6 pages,
    // and spread 1 shows pages 3 and 4.
    const int pages = 2 * static_cast<int>(entries.size());
    for (int i = 0; i < static_cast<int>(entries.size()); ++i) {
        const BookSpreads::Spread& expected = model.spreads[static_cast<std::size_t>(i)];
        if (static_cast<int>(entries[static_cast<std::size_t>(i)].lineCount) != expected.lines) {
            return Problem("spread %d holds %d lines where the model has %d", i,
                           static_cast<int>(entries[static_cast<std::size_t>(i)].lineCount), expected.lines);
        }
        engine.GoToPage(i, false);
        // A right page without a line must have an empty caption, not a number.
        if (engine.GetCurrentEntry() != i || engine.GetLeftCaption() != PageNumber(2 * i + 1, pages) ||
            engine.GetRightCaption() != (expected.right ? PageNumber(2 * i + 2, pages) : std::wstring())) {
            return Problem("spread %d of %d shows other page numbers than pages %d and the next", i,
                           static_cast<int>(entries.size()), 2 * i + 1);
        }
    }
    return {};
}

}  // namespace quill::stress
