/*
 * Damages markup and picture bytes with edits drawn from the caller's generator, so the same
 * generator state and input give the same damage. SpoilMarkup passes the text through SpoilOnce
 * once or twice. SpoilOnce finds attributes and elements by plain text search instead of parsing,
 * so a second pass can work on text the first one broke. An edit that finds nothing to work on
 * leaves its input as it was.
 */
#include "stress/spoil.h"

#include <vector>

namespace quill::stress {
namespace {

// The signed and unsigned 32-bit limits and the values one past the signed ones, in decimal, then
// three bit patterns in hexadecimal.
const char* const kEnds[] = {"2147483647",  "-2147483648", "4294967295", "2147483648",
                             "-2147483649", "0x7FFFFFFF",  "0xFFFFFFFF", "0x80000000"};

// The places of every match of a span: [begin, end) from the opening text to the closing one.
std::vector<std::pair<std::size_t, std::size_t>> Spans(const std::string& text, const std::string& open,
                                                       const std::string& close) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    // The search goes on one character after the last opening, not after its closing text, so
    // spans can overlap. An opening without a closing ends it, as no later opening could find one
    // either.
    for (std::size_t at = text.find(open); at != std::string::npos; at = text.find(open, at + 1)) {
        const std::size_t end = text.find(close, at + open.size());
        if (end == std::string::npos) {
            break;
        }
        spans.push_back({at, end + close.size()});
    }
    return spans;
}

// An attribute with its leading space: ' Key="value"'.
std::vector<std::pair<std::size_t, std::size_t>> Attributes(const std::string& text) {
    std::vector<std::pair<std::size_t, std::size_t>> spans;
    for (const auto& [at, end] : Spans(text, "=\"", "\"")) {
        std::size_t start = at;
        // Walks back from the equals sign over the name to the separator before it. A name that
        // begins the text or follows '<' directly has no leading space to take along and is left
        // out below.
        while (start > 0 && text[start - 1] != ' ' && text[start - 1] != '\n' && text[start - 1] != '<') {
            --start;
        }
        if (start > 0 && text[start - 1] != '<') {
            spans.push_back({start - 1, end});
        }
    }
    return spans;
}

std::string SpoilOnce(Rng& rng, std::string text) {
    if (text.empty()) {
        return "<";
    }
    const std::size_t at = static_cast<std::size_t>(rng.Below(static_cast<int>(text.size())));
    // Both lists hold offsets into the text as it is now. They stay valid because each case makes
    // at most one change and then leaves.
    const auto attributes = Attributes(text);
    const auto elements = Spans(text, "<Guid", "/>");
    switch (rng.Below(9)) {
        case 0:
            text.resize(at);
            break;
        case 1:
            text.insert(at, rng.Chance(50) ? "<\"&" : "</x>");
            break;
        case 2:
            text.insert(at, "99999999999");
            break;
        case 3:
            // 0 is left out, so this edit puts no terminator inside the text.
            text[at] = static_cast<char>(rng.Between(1, 255));
            break;
        case 4: {  // a value at the ends of the 32-bit range
            if (attributes.empty()) {
                break;
            }
            const auto [start, end] =
                attributes[static_cast<std::size_t>(rng.Below(static_cast<int>(attributes.size())))];
            // The end lies one past the closing quote. For ' W="12"' at 0 the value starts at 4
            // and the end is 7, so 7 - 1 - 4 = 2 characters are replaced and both quotes stay.
            const std::size_t value = text.find("=\"", start) + 2;
            text.replace(value, end - 1 - value, kEnds[rng.Below(static_cast<int>(std::size(kEnds)))]);
            break;
        }
        case 5:
        case 6: {  // an attribute missing, or given twice with another value
            if (attributes.empty()) {
                break;
            }
            const auto [start, end] =
                attributes[static_cast<std::size_t>(rng.Below(static_cast<int>(attributes.size())))];
            const std::string attribute = text.substr(start, end - start);
            if (rng.Chance(50)) {
                text.erase(start, end - start);
            } else {
                // Keeps the name and the opening quote and gives a new value: ' W="12"' is
                // followed by ' W="-1"'.
                text.insert(end, attribute.substr(0, attribute.find("=\"") + 2) + "-1\"");
            }
            break;
        }
        // Takes 7 and 8, two of the nine draws.
        default: {  // an element missing, twice, or a thousand times
            if (elements.empty()) {
                break;
            }
            const auto [start, end] = elements[static_cast<std::size_t>(rng.Below(static_cast<int>(elements.size())))];
            const std::string element = text.substr(start, end - start);
            // Removed in 30% of cases, one more copy in 49%, a thousand more in 21%. The copies
            // are added to the original, so the text ends up with 2 or 1001 in a row.
            const int copies = rng.Chance(30) ? -1 : (rng.Chance(70) ? 1 : 1000);
            if (copies < 0) {
                text.erase(start, end - start);
            } else {
                std::string repeated;
                for (int i = 0; i < copies; ++i) {
                    repeated += element;
                }
                text.insert(end, repeated);
            }
            break;
        }
    }
    return text;
}

}  // namespace

std::string SpoilMarkup(Rng& rng, std::string text) {
    for (int i = rng.Chance(70) ? 1 : 2; i > 0; --i) {
        text = SpoilOnce(rng, std::move(text));
    }
    return text;
}

std::string SpoilImage(Rng& rng, std::string bytes) {
    if (bytes.empty()) {
        return bytes;
    }
    const std::size_t at = static_cast<std::size_t>(rng.Below(static_cast<int>(bytes.size())));
    switch (rng.Below(5)) {
        case 0:
            bytes.resize(at);
            break;
        case 1:
            for (std::size_t i = at; i < bytes.size() && i < at + 64; ++i) {
                bytes[i] = '\0';
            }
            break;
        case 2:
            // Flipping a single bit means the byte always changes.
            bytes[at] = static_cast<char>(bytes[at] ^ (1 << rng.Below(8)));
            break;
        case 3:  // the width and height of a PNG's header, or a bitmap's, at the end of the range
            if (bytes.size() >= 24) {
                const std::size_t field = bytes[0] == 'B' ? 18 : 16;
                // The size check above covers a PNG's fields, which end at 24. A bitmap's end at
                // 26, so the loop also stops at the end of the bytes.
                for (std::size_t i = field; i < field + 8 && i < bytes.size(); ++i) {
                    bytes[i] = i % 4 == field % 4 ? '\x7F' : '\xFF';
                }
            }
            break;
        default:  // the first chunk claims to be longer than the file
            if (bytes.size() >= 12) {
                // A PNG's first chunk length follows the 8-byte signature, high byte first, so it
                // now reads 2147483647.
                bytes[8] = '\x7F';
                bytes[9] = bytes[10] = bytes[11] = '\xFF';
            }
            break;
    }
    return bytes;
}

}  // namespace quill::stress
