#pragma once
#include <windows.h>

#include <string>

#include "QuillAll.h"
#include "stress/rng.h"

namespace quill::stress {

// An owned BSTR that may also be null, as hostile callers pass.
class Text {
public:
    Text() = default;
    explicit Text(const std::wstring& text) : m_text(::SysAllocStringLen(text.data(), UINT(text.size()))) {}
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    ~Text() { ::SysFreeString(m_text); }
    operator BSTR() const noexcept { return m_text; }
    BSTR* Out() noexcept {
        ::SysFreeString(m_text);
        m_text = nullptr;
        return &m_text;
    }
    std::wstring Value() const { return m_text ? std::wstring(m_text, ::SysStringLen(m_text)) : std::wstring(); }
    bool IsNull() const noexcept { return m_text == nullptr; }

private:
    BSTR m_text = nullptr;
};

// Texts a caller may give: words, empty, long, other scripts, control characters.
std::wstring RandomText(Rng& rng);
// Handles nobody handed out: zero, the root's special value, all bits, small and huge numbers.
hyper MadeUpHandle(Rng& rng);
// Numbers at and beyond the ends of their types.
short ExtremeShort(Rng& rng);
long ExtremeLong(Rng& rng);
// A rectangle inside the area, now and then empty, inverted or reaching outside.
RECT RandomRect(Rng& rng, const RECT& area);
// A path that does not name a readable image: missing, a folder, a file that is not one.
std::wstring UnreadableImage(Rng& rng);

}  // namespace quill::stress
