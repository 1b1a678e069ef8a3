/*
 * Creates the measuring DC at first use and keeps it, so the font source is asked once unless
 * creation fails. Callers must expect null.
 */
#include "taskpanel/engine/measure.h"

namespace quill::taskpanel {

HDC TextMeasurer::Dc() {
    if (!m_dc) {
        const std::optional<LOGFONTW> font = m_source ? m_source(m_context) : std::nullopt;
        m_dc.emplace(font ? &*font : nullptr, ::GetStockObject(DEFAULT_GUI_FONT));
    }
    if (m_dc->get() == nullptr) {
        m_dc.reset();  // tried again at the next measurement
        return nullptr;
    }
    return m_dc->get();
}

}  // namespace quill::taskpanel
