#include "bookviewer/engine/content.h"

#include <algorithm>
#include <climits>

namespace quill::bookviewer {
namespace {

// Where line n of a paragraph measured at y begins. A long paragraph in a large font stacks
// past 32 bits; the lines beyond share the last top that still leaves room for their height.
// Their height is all that counts of them: a page gives every line it shows its own place.
int StackedTop(int y, int n, int lineHeight) noexcept {
    const long long top = y + static_cast<long long>(n) * lineHeight;
    return static_cast<int>(std::clamp<long long>(top, INT_MIN, INT_MAX - lineHeight));
}

}  // namespace

int CTextContent::Measure(FastBreaker& breaker, int lineHeight, int y, const StopFlag* stop) {
    if (m_text.empty()) {
        return 0;
    }
    ClearLines();
    const Breaks breaks = breaker.Break(m_text, stop);
    const int count = static_cast<int>(breaks.lines.size());
    for (int n = 0; n < count; ++n) {
        const LineSpan& span = breaks.lines[n];
        const int top = StackedTop(y, n, lineHeight);
        const int right = n + 1 == count ? breaks.lastRight : breaker.Measurer().Width();
        AddLine(
            std::make_unique<CTextLine>(m_text.substr(span.start, span.length), CRect(0, top, right, top + lineHeight)),
            span.start);
    }
    // The laid-out height, held at the largest that an int holds.
    m_rect.bottom = static_cast<int>(std::min<long long>(static_cast<long long>(lineHeight) * count, INT_MAX));
    return m_rect.bottom;
}

int CTextContent::Draw(HDC dc, const CRect& rect) const {
    CRect area(rect.left, rect.top, rect.right, rect.top + m_rect.bottom);
    ::DrawTextW(dc, m_text.c_str(), static_cast<int>(m_text.size()), &area, kDrawFlags);
    return m_rect.bottom;
}

Paragraphs ParseParagraphs(std::wstring_view text) {
    static constexpr std::wstring_view kOpen = L"<p>";
    static constexpr std::wstring_view kClose = L"</p>";
    Paragraphs paragraphs;
    size_t open = text.find(kOpen);
    while (open != std::wstring_view::npos) {
        const size_t start = open + kOpen.size();
        const size_t close = text.find(kClose, start);
        if (close == std::wstring_view::npos) {
            break;
        }
        paragraphs.push_back(std::make_unique<CTextContent>(text.substr(start, close - start)));
        open = text.find(kOpen, close + kClose.size());
    }
    return paragraphs;
}

}  // namespace quill::bookviewer
