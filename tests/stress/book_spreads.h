#pragma once
#include <windows.h>

#include <string>
#include <vector>

namespace quill::stress {

// The book's margins as its designer properties give them: the outer borders of the control
// and the inset of each page's text.
struct BookBorders {
    RECT border{};
    RECT page{};
};

// The spreads that a text makes, by the pagination rules: every line of height H is laid top
// down on the left page, one that would pass its bottom goes to the top of the right page,
// and one that would pass the right page's bottom starts the next spread.
struct BookSpreads {
    struct Spread {
        int lines = 0;
        bool right = false;  // whether the right page holds a line
    };
    std::vector<Spread> spreads;
    int lines = 0;       // in the whole text
    int lineHeight = 0;  // of every line
};

// The page text rectangles of a client rectangle: the left and the right page of a spread,
// both as wide, with the left border outside and the right border at the spine.
RECT LeftTextRect(const RECT& client, const BookBorders& borders);
RECT RightTextRect(const RECT& client, const BookBorders& borders);

// The model: spreads from the number of lines and their height; no spread without a
// paragraph, one empty spread for paragraphs without a line.
BookSpreads ModelSpreads(bool paragraphs, int lines, int lineHeight, int leftHeight, int rightHeight);

// Lays the text out in the book engine on its own, on the control's client rectangle with its
// margins and without a font of its own (as the control without a text style), takes the
// lines from it and checks its spreads and page-number captions against the model. The
// model's spreads go to 'model'; the answer is empty when all holds, else what did not.
std::string CheckBookSpreads(const std::wstring& text, const RECT& client, const BookBorders& borders,
                             BookSpreads& model);

}  // namespace quill::stress
