#include "bookviewer/engine/line_breaker.h"

#include <algorithm>
#include <array>
#include <iterator>
#include <utility>

#include "bookviewer/engine/text_line.h"

namespace quill::bookviewer {
namespace {

constexpr int kMeasureBottom = 1000;
constexpr wchar_t kLineSample[] = L"\u8BA1\u7B97CaLc";
constexpr int kLineGap = 10;

bool IsHigh(wchar_t c) noexcept { return c >= 0xD800 && c <= 0xDBFF; }
bool IsLow(wchar_t c) noexcept { return c >= 0xDC00 && c <= 0xDFFF; }

// Characters that GDI draws one advance after the other, and that no rule of DrawTextW
// breaks or joins: printable ASCII and Latin-1 letters, Latin Extended, Greek, Cyrillic,
// CJK punctuation without its tone marks, kana, ideographs and full-width forms.
bool IsPlainLetter(wchar_t c) noexcept {
    static constexpr std::pair<wchar_t, wchar_t> kRanges[] = {
        {0x21, 0x7E},     {0xC0, 0x24F},    {0x370, 0x3FF},   {0x400, 0x482},   {0x48A, 0x4FF},   {0x3001, 0x3029},
        {0x3030, 0x303F}, {0x3041, 0x3096}, {0x30A1, 0x30FA}, {0x4E00, 0x9FFF}, {0xFF01, 0xFF5E},
    };
    return std::any_of(std::begin(kRanges), std::end(kRanges),
                       [c](const auto& range) { return c >= range.first && c <= range.second; });
}

bool Stopped(const StopFlag* stop) noexcept { return stop != nullptr && stop->load(std::memory_order_relaxed); }

// A one-character paragraph keeps the measuring rectangle's width; any other the measured.
int LastRight(const TextMeasurer& measurer, std::wstring_view text, const LineSpan& last) {
    if (NextBoundary(text, 0) >= static_cast<int>(text.size())) {
        return measurer.Width();
    }
    return measurer.Measure(text.data() + last.start, last.length).right;
}

}  // namespace

int NextBoundary(std::wstring_view text, int index) noexcept {
    const int size = static_cast<int>(text.size());
    if (index + 1 < size && IsHigh(text[index]) && IsLow(text[index + 1])) {
        return index + 2;
    }
    return std::min(index + 1, size);
}

int SnapBack(std::wstring_view text, int index) noexcept {
    if (index > 0 && index < static_cast<int>(text.size()) && IsLow(text[index]) && IsHigh(text[index - 1])) {
        return index - 1;
    }
    return index;
}

CRect TextMeasurer::Measure(const wchar_t* text, int length) const noexcept {
    CRect rect(0, 0, m_width, kMeasureBottom);
    ::DrawTextW(m_dc, text, length, &rect, kMeasureFlags);
    return rect;
}

int TextMeasurer::LineHeight() const noexcept {
    return Height(kLineSample, static_cast<int>(std::size(kLineSample)) - 1) + kLineGap;
}

Breaks BreakByCharacters(const TextMeasurer& measurer, std::wstring_view text, const StopFlag* stop) {
    Breaks breaks;
    const int size = static_cast<int>(text.size());
    if (size == 0) {
        return breaks;
    }
    int start = 0;
    int end = NextBoundary(text, 0);
    int previous = measurer.Height(text.data(), end);
    while (end < size && !Stopped(stop)) {
        const int next = NextBoundary(text, end);
        const int height = measurer.Height(text.data() + start, next - start);
        if (height != previous) {
            breaks.lines.push_back({start, end - start});
            start = end;
            previous = measurer.Height(text.data() + start, next - start);
        } else {
            previous = height;
        }
        end = next;
    }
    breaks.lines.push_back({start, end - start});
    breaks.lastRight = LastRight(measurer, text, breaks.lines.back());
    return breaks;
}

Breaks FastBreaker::Break(std::wstring_view text, const StopFlag* stop) {
    Breaks breaks;
    const int size = static_cast<int>(text.size());
    m_last = {};
    MeasureAdvances(text);
    int start = 0;
    while (start < size && !Stopped(stop)) {
        const int end = LineEnd(text, start);
        breaks.lines.push_back({start, end - start});
        start = end;
    }
    if (!breaks.lines.empty()) {
        const LineSpan& last = breaks.lines.back();
        // The last line was usually measured whole while it was found.
        const bool measured =
            m_last.start == last.start && m_last.end == last.start + last.length && NextBoundary(text, 0) < size;
        breaks.lastRight = measured ? m_last.right : LastRight(m_measurer, text, last);
    }
    return breaks;
}

// The line that begins at start ends before the first character at which the height of the
// line's text leaves the height of its first character alone. Growing a text by a character
// never takes a row away, so "keeps the height" holds up to the break and never after it:
// one test on each side of a guess settles it, and a binary search finds it otherwise.
int FastBreaker::LineEnd(std::wstring_view text, int start) {
    const int size = static_cast<int>(text.size());
    const int first = NextBoundary(text, start);
    if (first >= size) {
        return size;
    }
    const int estimate = Estimate(text, start);
    if (DecidedByExtent(text, start, estimate)) {
        return estimate;
    }
    const int height = FirstHeight(text, start);
    int good = first;    // known to keep the height
    int bad = size + 1;  // known not to (size + 1: not known)
    const int guess = std::max(estimate, first);
    if (Keeps(text, start, guess, height)) {
        good = guess;
        if (good == size) {
            return size;
        }
        const int next = NextBoundary(text, good);
        if (!Keeps(text, start, next, height)) {
            return good;
        }
        good = next;
        // Gallop upwards until the height changes or the text ends.
        for (int step = 8; bad == size + 1; step *= 2) {
            if (good == size) {
                return size;
            }
            const int probe = SnapBack(text, std::min(good + step, size));
            if (Keeps(text, start, probe, height)) {
                good = probe;
            } else {
                bad = probe;
            }
        }
    } else {
        bad = guess;
    }
    while (NextBoundary(text, good) < bad) {
        int mid = SnapBack(text, good + (bad - good) / 2);
        if (mid <= good) {
            mid = NextBoundary(text, good);
        }
        if (Keeps(text, start, mid, height)) {
            good = mid;
        } else {
            bad = mid;
        }
    }
    return good;
}

// A line of letters and plain spaces is one row while its advance fits the width, and two
// once a letter no longer fits: the row cannot hold it, and no character of the line hangs
// past the edge. So when the estimated break falls between two letters, the advance alone
// has found the break that DrawTextW would. Tabs, line breaks, other spaces, marks that
// combine or join, and scripts that are shaped are left to DrawTextW.
bool FastBreaker::DecidedByExtent(std::wstring_view text, int start, int end) noexcept {
    if (end <= start || end >= static_cast<int>(text.size()) || !IsPlainLetter(text[end - 1]) ||
        !IsPlainLetter(text[end])) {
        return false;
    }
    for (int i = start; i < end - 1; ++i) {
        if (text[i] != L' ' && !IsPlainLetter(text[i])) {
            return false;
        }
    }
    return true;
}

// The advance of the paragraph up to the end of each character, a run of characters at a
// time (never between the halves of a pair). GDI adds advances up as they are, so the
// advance of any part of the text is the difference of two of these. A run's advances fit
// 32 bits; the paragraph's are added up in 64, since a long paragraph in a large font is
// wider than that.
void FastBreaker::MeasureAdvances(std::wstring_view text) {
    constexpr int kRun = 2048;
    const int size = static_cast<int>(text.size());
    m_advances.resize(size);
    std::array<int, kRun + 1> run{};
    long long before = 0;
    for (int at = 0; at < size;) {
        int count = std::min(kRun, size - at);
        if (at + count < size && IsHigh(text[at + count - 1])) {
            ++count;
        }
        SIZE extent{};
        if (!::GetTextExtentExPointW(m_measurer.Dc(), text.data() + at, count, 0, nullptr, run.data(), &extent)) {
            m_advances.clear();
            return;
        }
        for (int i = 0; i < count; ++i) {
            m_advances[at + i] = before + run[i];
        }
        before = m_advances[at + count - 1];
        at += count;
    }
}

// How many characters from start fit into the width, by their advance, as
// GetTextExtentExPointW counts them; never splits a pair. Without advances, none.
int FastBreaker::Estimate(std::wstring_view text, int start) const noexcept {
    const int size = static_cast<int>(m_advances.size());
    if (size != static_cast<int>(text.size())) {
        return start;
    }
    const long long limit = (start > 0 ? m_advances[start - 1] : 0LL) + m_measurer.Width();
    int end = start;
    while (end < size && m_advances[end] <= limit) {
        ++end;
    }
    return SnapBack(text, end);
}

int FastBreaker::FirstHeight(std::wstring_view text, int start) {
    const int end = NextBoundary(text, start);
    unsigned key = text[start];
    if (end - start == 2) {
        key = 0x10000u + ((key - 0xD800u) << 10) + (text[start + 1] - 0xDC00u);
    }
    const auto found = m_firstHeights.find(key);
    if (found != m_firstHeights.end()) {
        return found->second;
    }
    const int height = m_measurer.Height(text.data() + start, end - start);
    m_firstHeights.emplace(key, height);
    return height;
}

bool FastBreaker::Keeps(std::wstring_view text, int start, int end, int height) noexcept {
    const CRect rect = m_measurer.Measure(text.data() + start, end - start);
    m_last = {start, end, rect.right};
    return rect.bottom == height;
}

}  // namespace quill::bookviewer
