#pragma once
#include <string>

namespace quill::stress {

// Lays a text out in the book engine on its own, spreads of the given page size, and checks
// that every line is on exactly one spread, in order, and that the lines hold the text.
// Empty when all holds, else what did not.
std::string CheckBookLayout(const std::wstring& text, int width, int height);

}  // namespace quill::stress
