#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "bookviewer/engine/line_breaker.h"
#include "bookviewer/engine/text_line.h"

namespace quill::bookviewer {

// One item of the book's content; in this control always a paragraph of text. It owns the
// lines it was last broken into.
class CContent {
public:
    virtual ~CContent() = default;

    // Breaks the item into lines for the breaker's width, stacked from y downwards; returns
    // the height they take.
    virtual int Measure(FastBreaker& breaker, int lineHeight, int y, const StopFlag* stop) = 0;
    // Draws the whole item into rect (pages draw their lines one by one instead).
    virtual int Draw(HDC dc, const CRect& rect) const = 0;
    virtual std::wstring_view GetText() const noexcept = 0;
    int GetLength() const noexcept { return static_cast<int>(GetText().size()); }

    void ClearLines() noexcept {
        m_lines.clear();
        m_starts.clear();
    }
    int GetLineCount() const noexcept { return static_cast<int>(m_lines.size()); }
    CTextLine* GetLineAt(int index) const noexcept {
        return index >= 0 && index < GetLineCount() ? m_lines[index].get() : nullptr;
    }
    // Where line index begins in the item's text.
    int GetLineStart(int index) const noexcept { return m_starts[index]; }
    int GetHeight() const noexcept { return m_rect.bottom; }

protected:
    void AddLine(std::unique_ptr<CTextLine> line, int start) {
        m_lines.push_back(std::move(line));
        m_starts.push_back(start);
    }
    CRect m_rect;  // bottom: the laid-out height

private:
    std::vector<std::unique_ptr<CTextLine>> m_lines;
    std::vector<int> m_starts;
};

class CTextContent final : public CContent {
public:
    explicit CTextContent(std::wstring_view text) : m_text(text) {}

    int Measure(FastBreaker& breaker, int lineHeight, int y, const StopFlag* stop) override;
    int Draw(HDC dc, const CRect& rect) const override;
    std::wstring_view GetText() const noexcept override { return m_text; }

private:
    std::wstring m_text;
};

using Paragraphs = std::vector<std::unique_ptr<CContent>>;

// The paragraphs of a text marked up with "<p>" and "</p>", in one pass. Text outside a
// paragraph is ignored; inside one everything is literal, also a further "<p>"; an opening
// tag that no closing tag follows gives nothing.
Paragraphs ParseParagraphs(std::wstring_view text);

}  // namespace quill::bookviewer
