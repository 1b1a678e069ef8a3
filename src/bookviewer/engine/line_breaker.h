#pragma once
#include <windows.h>

#include <atomic>
#include <string_view>
#include <unordered_map>
#include <vector>

#include "module/gfx/gdi.h"
#include "module/gfx/geometry.h"

namespace quill::bookviewer {

using StopFlag = std::atomic<bool>;

// Measures a text as a line is tested: DrawTextW with kMeasureFlags on {0, 0, width, 1000}.
class TextMeasurer {
public:
    TextMeasurer(HDC dc, int width) noexcept : m_dc(dc), m_width(width) {}
    HDC Dc() const noexcept { return m_dc; }
    int Width() const noexcept { return m_width; }
    CRect Measure(const wchar_t* text, int length) const noexcept;
    int Height(const wchar_t* text, int length) const noexcept { return Measure(text, length).bottom; }
    // The height every line gets: a sample of Chinese and Latin letters, plus a gap.
    int LineHeight() const noexcept;

private:
    HDC m_dc;
    int m_width;
};

struct LineSpan {
    int start = 0;
    int length = 0;
};

// The lines of one paragraph, and the measured right edge that its last line keeps.
struct Breaks {
    std::vector<LineSpan> lines;
    int lastRight = 0;
};

// The rule: a line ends right before the character whose addition changes the measured
// height of the line's text. A surrogate pair counts as one character. When stop is set the
// breakers return what they have.
Breaks BreakByCharacters(const TextMeasurer& measurer, std::wstring_view text, const StopFlag* stop = nullptr);

// The same lines with few measurements: the paragraph's advances (GetTextExtentExPointW)
// estimate each break, which stands as it is for a line of letters and plain spaces that
// breaks between two letters; otherwise DrawTextW confirms that the line's text keeps the
// first character's height and that one more character changes it, and a search over
// DrawTextW settles any other case.
class FastBreaker {
public:
    explicit FastBreaker(const TextMeasurer& measurer) noexcept : m_measurer(measurer) {}
    Breaks Break(std::wstring_view text, const StopFlag* stop = nullptr);
    const TextMeasurer& Measurer() const noexcept { return m_measurer; }

private:
    int LineEnd(std::wstring_view text, int start);
    void MeasureAdvances(std::wstring_view text);
    int Estimate(std::wstring_view text, int start) const noexcept;
    static bool DecidedByExtent(std::wstring_view text, int start, int end) noexcept;
    int FirstHeight(std::wstring_view text, int start);
    bool Keeps(std::wstring_view text, int start, int end, int height) noexcept;

    const TextMeasurer& m_measurer;
    std::unordered_map<unsigned, int> m_firstHeights;  // by character: the height it has alone
    std::vector<long long> m_advances;                 // of the paragraph being broken, up to each character
    struct Measured {
        int start = -1;
        int end = -1;
        int right = 0;
    } m_last;  // the latest measurement of a line's text
};

// Where the character that begins at index ends (a surrogate pair is one character).
int NextBoundary(std::wstring_view text, int index) noexcept;
// The start of the character at index when index points into the middle of a pair.
int SnapBack(std::wstring_view text, int index) noexcept;

}  // namespace quill::bookviewer
