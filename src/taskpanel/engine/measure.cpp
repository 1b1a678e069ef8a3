#include "taskpanel/engine/measure.h"

namespace quill::taskpanel {

TextMeasurer::~TextMeasurer() {
    if (m_oldFont != nullptr) {
        ::SelectObject(m_dc.get(), m_oldFont);
    }
}

HDC TextMeasurer::Dc() {
    if (m_dc) {
        return m_dc.get();
    }
    m_dc.reset(::CreateCompatibleDC(nullptr));
    if (!m_dc) {
        return nullptr;
    }
    const std::optional<LOGFONTW> font = m_source ? m_source(m_context) : std::nullopt;
    if (font) {
        m_font.reset(::CreateFontIndirectW(&*font));
    }
    HGDIOBJ selected = m_font ? static_cast<HGDIOBJ>(m_font.get()) : ::GetStockObject(DEFAULT_GUI_FONT);
    m_oldFont = ::SelectObject(m_dc.get(), selected);
    return m_dc.get();
}

}  // namespace quill::taskpanel
