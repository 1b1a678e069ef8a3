#pragma once
#include <windows.h>

#include <optional>

#include "module/gfx/gdi.h"

namespace quill::taskpanel {

// A screen-compatible device context with the item text font, made on first use and kept
// for one layout pass: only the icon-above-text layout measures captions.
class TextMeasurer {
public:
    using FontSource = std::optional<LOGFONTW> (*)(void* context);

    TextMeasurer() noexcept = default;
    TextMeasurer(FontSource source, void* context) noexcept : m_source(source), m_context(context) {}
    TextMeasurer(const TextMeasurer&) = delete;
    TextMeasurer& operator=(const TextMeasurer&) = delete;

    // Null when no context can be had.
    HDC Dc();

private:
    FontSource m_source = nullptr;
    void* m_context = nullptr;
    std::optional<MeasureDC> m_dc;
};

}  // namespace quill::taskpanel
