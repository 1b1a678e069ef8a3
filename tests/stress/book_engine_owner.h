#pragma once
// The owner of a book engine that a check runs in this process: the margins and the font that
// it is given, and no drawing.
#include <windows.h>

#include <optional>

#include "bookviewer/engine/book_engine.h"

namespace quill::stress {

class EngineOwner final : public bookviewer::BookOwner {
public:
    // No font: the engine's own, as the control without a text style.
    EngineOwner(const RECT& border, const RECT& page, std::optional<LOGFONTW> font)
        : m_border(border), m_page(page), m_font(font) {}

    CRect GetBorderRect() const override { return CRect(m_border); }
    CRect GetPageBorderRect() const override { return CRect(m_page); }
    bool GetTextFont(LOGFONTW& font) const override {
        if (m_font) {
            font = *m_font;
        }
        return m_font.has_value();
    }
    HBITMAP GetPageImage(bool) const override { return nullptr; }
    void Redraw() override {}
    void OnLayoutDone(bookviewer::BookViewMode) override {}
    void DrawBackground(Canvas&, const CRect&) override {}
    void DrawPageBack(Canvas&, bookviewer::BookPageKind, const CRect&) override {}
    void DrawCaption(Canvas&, bookviewer::Caption, const CRect&, std::wstring_view) override {}
    void DrawFlipShadow(Canvas&, const CRect&, bool, bool) override {}
    void DrawWaitingImage(Canvas&, const CRect&) override {}

private:
    RECT m_border;
    RECT m_page;
    std::optional<LOGFONTW> m_font;
};

// Dispatches this thread's messages until the engine's layout is done, or for 20 s at most.
// Whether it is done.
inline bool WaitForLayout(const bookviewer::CBookViewerCtrl& engine) {
    const ULONGLONG deadline = ::GetTickCount64() + 20000;
    while (engine.IsBusy() && ::GetTickCount64() < deadline) {
        MSG message;
        while (::PeekMessageW(&message, nullptr, 0, 0, PM_REMOVE)) {
            ::DispatchMessageW(&message);
        }
        ::MsgWaitForMultipleObjects(0, nullptr, FALSE, 5, QS_ALLINPUT);
    }
    return !engine.IsBusy();
}

}  // namespace quill::stress
