/*
 * Implements the calls an application makes on the control beyond its COM interface, mostly by
 * passing them to the book engine or to the designer properties. Calls that need the engine or the
 * resource manager answer S_FALSE when it is absent. S_FALSE is a success code, so SUCCEEDED does
 * not reveal a refused call, and the caller's output variable is then left unwritten. Changes of
 * mode and text style end in a new layout, while the picture setters only store a handle.
 */
#include "bookviewer/com/book_viewer.h"

namespace quill::bookviewer {

// The interface numbers the modes 0 Real Book, 1 Image Page, 2 Single Page; another number
// names none.
std::optional<BookViewMode> CTLXBookViewer::ModeOf(int interfaceMode) noexcept {
    switch (interfaceMode) {
        case 0:
            return BOOK_REALBOOK;
        case 1:
            return BOOK_IMAGEPAGE;
        case 2:
            return BOOK_SINGLEPAGE;
        default:
            return std::nullopt;
    }
}

BookViewMode CTLXBookViewer::DesignedMode() const noexcept {
    const LONG value = m_props.readStyle.Value();
    // The property holds the engine's own enumerator, as EnterMode writes it, not the 0, 1, 2 that
    // ModeOf translates.
    return value == BOOK_SINGLEPAGE || value == BOOK_IMAGEPAGE ? static_cast<BookViewMode>(value) : BOOK_REALBOOK;
}

HRESULT CTLXBookViewer::GetSelectedText(BSTR* text) {
    if (!m_engine || text == nullptr) {
        return S_FALSE;
    }
    *text = com::AllocBstr(m_engine->GetSelectedText());
    return S_OK;
}

HRESULT CTLXBookViewer::GetFirstLine(int* line) {
    if (!m_engine || line == nullptr) {
        return S_FALSE;
    }
    *line = m_engine->GetFirstLineIndex();
    return S_OK;
}

HRESULT CTLXBookViewer::SetRestoreLine(int line) {
    if (!m_engine) {
        return S_FALSE;
    }
    // Only stores the number; the lines shown do not move.
    m_engine->SetRestoreLine(line);
    return S_OK;
}

// A number that names no mode changes nothing but lays the book out again.
HRESULT CTLXBookViewer::SetViewMode(int mode) {
    if (!m_engine) {
        return S_FALSE;
    }
    if (const std::optional<BookViewMode> engineMode = ModeOf(mode)) {
        EnterMode(*engineMode);
    }
    // Comes after EnterMode, so that the layout is made for the new mode.
    RelayoutToClient();
    return S_OK;
}

// Needs a live engine, which the caller checks. The engine, the read style property and the scroll
// bar change together here, so that they agree on the mode.
void CTLXBookViewer::EnterMode(BookViewMode mode) {
    if (mode == BOOK_SINGLEPAGE) {
        AttachScrollBar();
        // Still null when the control is destroyed or no scroll bar could be attached; Single Page
        // then works without one.
        if (m_scrollBar) {
            m_scrollBar->SetVisible(VARIANT_TRUE, VARIANT_TRUE, VARIANT_FALSE);
        }
    } else if (m_scrollBar) {
        m_scrollBar->SetVisible(VARIANT_FALSE, VARIANT_TRUE, VARIANT_FALSE);
    }
    m_engine->SetViewMode(mode);
    m_props.readStyle.SetValue(mode);
    if (mode == BOOK_SINGLEPAGE) {
        // Follows the engine's change of mode. It does nothing while a layout runs, since
        // OnLayoutDone updates the bar at the end.
        UpdateScrollBar();
    }
}

HRESULT CTLXBookViewer::GetViewMode(int* mode) {
    if (!m_engine || mode == nullptr) {
        return S_FALSE;
    }
    switch (m_engine->GetViewMode()) {
        case BOOK_IMAGEPAGE:
            *mode = 1;
            break;
        case BOOK_SINGLEPAGE:
            *mode = 2;
            break;
        // Also covers BOOK_NOMODE, the engine's state before a first mode is set, so that reads as
        // Real Book.
        default:
            *mode = 0;
            break;
    }
    return S_OK;
}

HRESULT CTLXBookViewer::SetLeftImage(HBITMAP image) {
    // The bitmap is neither copied nor freed here, so the application must keep it alive while the
    // control may draw it.
    m_leftImage = image;
    return S_OK;
}

HRESULT CTLXBookViewer::SetRightImage(HBITMAP image) {
    m_rightImage = image;
    return S_OK;
}

HRESULT CTLXBookViewer::SetImageProperty(const frame::ImageProperty& prop, BSTR name) {
    if (!Glue().m_pTLXRes || name == nullptr) {
        return S_FALSE;
    }
    ComPtr<ITLXObj> found;
    Glue().m_pTLXRes->GetResObject(static_cast<TLXObjType>(TLXOBJTYPE_IMAGEBASE), name, nullptr, VARIANT_FALSE, &found);
    ComPtr<ITLXImageBase> image;
    // An unknown name, or an object that is no image, keeps the previous picture and still returns
    // S_OK.
    if (found && SUCCEEDED(found.As(&image))) {
        prop.SetValue(image.Get());
    }
    return S_OK;
}

HRESULT CTLXBookViewer::SetLeftPageBackImage(BSTR name) { return SetImageProperty(m_props.leftPageBackImage, name); }
HRESULT CTLXBookViewer::SetRightPageBackImage(BSTR name) { return SetImageProperty(m_props.rightPageBackImage, name); }
HRESULT CTLXBookViewer::SetSinglePageBackImage(BSTR name) {
    return SetImageProperty(m_props.singlePageBackImage, name);
}

HRESULT CTLXBookViewer::SetTextStyle(BSTR name) {
    if (!Glue().m_pTLXRes || name == nullptr) {
        return S_FALSE;
    }
    ComPtr<ITLXObj> found;
    Glue().m_pTLXRes->GetResObject(static_cast<TLXObjType>(TLXOBJTYPE_TEXTSTYLE), name, nullptr, VARIANT_FALSE, &found);
    ComPtr<ITLXTextStyle> style;
    if (found && SUCCEEDED(found.As(&style))) {
        m_props.textStyle.SetValue(style.Get());
    }
    // The style supplies the font that lines are measured with, so they must be broken anew.
    RelayoutToClient();
    return S_OK;
}

HRESULT CTLXBookViewer::SetPaperColor(int r, int g, int b) {
    // Each part keeps its low byte: 256 becomes 0 and -1 becomes 255.
    const COLORREF color = RGB(r & 0xFF, g & 0xFF, b & 0xFF);
    if (!m_engine || color == m_engine->GetPaperColor()) {
        return S_FALSE;
    }
    // Discards the cached pages and the book frame, which were painted on the old colour.
    m_engine->SetPaperColor(color);
    return S_OK;
}

HRESULT CTLXBookViewer::SetColorB(int r, int g, int b) {
    const COLORREF color = RGB(r & 0xFF, g & 0xFF, b & 0xFF);
    if (!m_engine || color == m_engine->GetColorB()) {
        return S_FALSE;
    }
    m_engine->SetColorB(color);
    return S_OK;
}

HRESULT CTLXBookViewer::SetCaption(BSTR text) {
    if (!m_engine) {
        return S_FALSE;
    }
    m_engine->SetCaption(std::wstring(com::View(text)));
    return S_OK;
}

HRESULT CTLXBookViewer::IsBusy(BOOL* busy) {
    if (!m_engine || busy == nullptr) {
        return S_FALSE;
    }
    *busy = m_engine->IsSettling() ? TRUE : FALSE;
    return S_OK;
}

HRESULT CTLXBookViewer::FindLastLine(int* line) {
    if (!m_engine) {
        return S_FALSE;
    }
    // A null pointer is accepted here and still gives S_OK, unlike in GetFirstLine.
    if (line != nullptr) {
        *line = m_engine->FindLastLine();
    }
    return S_OK;
}

HRESULT CTLXBookViewer::StartFlip(BOOL forward) {
    if (!m_engine) {
        return S_FALSE;
    }
    // The engine counts 0 as forward and 1 as back. Starting the flip leaves the current spread as
    // it is, unlike GoToPage.
    m_engine->SetFlipDirection(forward ? 0 : 1);
    m_engine->SetFlip(true);
    Redraw();
    return S_OK;
}

}  // namespace quill::bookviewer
