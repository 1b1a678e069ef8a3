#pragma once
#include <string>

#include "stress/rng.h"

namespace quill::stress {

// Spoils a markup text (saved properties, a skin file) one way or two: cut short, a stray tag
// or quote, a character or a number changed, a number at or beyond the ends of the 32-bit
// range, an attribute or an element missing or repeated, an element repeated a thousand times.
std::string SpoilMarkup(Rng& rng, std::string text);

// Spoils the bytes of a picture file: cut short, a run of bytes zeroed or changed, or the
// header claiming a size at the end of the 32-bit range or chunks longer than the file.
std::string SpoilImage(Rng& rng, std::string bytes);

}  // namespace quill::stress
