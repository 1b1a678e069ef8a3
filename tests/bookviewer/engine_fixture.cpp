/*
 * Supports the book viewer tests with an owner of fixed settings, a bitmap whose pixels can be
 * read back, and a message loop that lets a layout finish before drawing.
 */
#include "engine_fixture.h"

#include <chrono>

namespace quill::bookviewer::testing {

FakeOwner::FakeOwner() {
    // Negative, so 16 is the character height, without the internal leading a cell height
    // includes.
    font.lfHeight = -16;
    font.lfWeight = FW_NORMAL;
    font.lfCharSet = DEFAULT_CHARSET;
    wcscpy_s(font.lfFaceName, L"WenQuanYi Micro Hei");
}

bool FakeOwner::GetTextFont(LOGFONTW& out) const {
    ++settingsRead;
    out = font;
    return hasFont;
}

Surface::Surface(int width, int height)
    : m_dc(::CreateCompatibleDC(nullptr)),
      m_bitmap(CreateDib32(width, height, &m_bits)),
      m_width(width),
      m_select(m_dc.get(), m_bitmap.get()) {}

// GDI may batch drawing calls, so they are flushed before the bits are read directly.
COLORREF Surface::Pixel(int x, int y) const noexcept {
    ::GdiFlush();
    const DWORD value = static_cast<const DWORD*>(m_bits)[y * m_width + x];
    // The bitmap keeps blue in the low byte, COLORREF red: 0x00FAF0DC becomes RGB(250, 240, 220).
    return RGB((value >> 16) & 0xFF, (value >> 8) & 0xFF, value & 0xFF);
}

bool WaitForLayout(CBookViewerCtrl& engine) {
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(120);
    // Each wait lasts at most 10 ms, so the deadline is checked even when no message comes.
    while (engine.IsBusy() && std::chrono::steady_clock::now() < deadline) {
        MSG msg;
        while (::PeekMessageW(&msg, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&msg);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 10, QS_ALLINPUT);
    }
    return !engine.IsBusy();
}

int LineHeight(const LOGFONTW& font) {
    const MeasureDC dc(&font);
    return TextMeasurer(dc.get(), 300).LineHeight();
}

std::wstring SampleText(int paragraphs) {
    std::wstring text;
    for (int p = 0; p < paragraphs; ++p) {
        text += L"<p>Paragraph " + std::to_wstring(p) +
                L": the quick brown fox jumps over the lazy dog, \u5feb\u901f\u7684\u72d0\u72f8"
                L"\u8df3\u8fc7\u4e86\u61d2\u72d7\u3002 AT&T keeps its ampersand.</p>";
    }
    return text;
}

void Draw(CBookViewerCtrl& engine, Surface& surface) {
    DcCanvas canvas(surface.dc());
    engine.Draw(canvas);
}

}  // namespace quill::bookviewer::testing
