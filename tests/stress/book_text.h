#pragma once
#include <string>
#include <vector>

#include "stress/rng.h"

namespace quill::stress {

// A book's content: paragraphs in <p>…</p>, now and then with broken markup, long words,
// other scripts, blank paragraphs and characters that break lines.
std::wstring RandomBook(Rng& rng);

// The paragraphs that the markup holds: the text between each <p> and the next </p>.
std::vector<std::wstring> BookParagraphs(const std::wstring& text);

}  // namespace quill::stress
