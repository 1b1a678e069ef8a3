#pragma once
#include <windows.h>
#include <wrl/client.h>

#include <memory>
#include <optional>
#include <string>

#include "QuillAll.h"
#include "bookviewer/com/book_properties.h"
#include "bookviewer/engine/book_engine.h"
#include "module/frame/control_frame.h"

namespace quill::bookviewer {

using Microsoft::WRL::ComPtr;

// The text that a designer (or a test host) sees in a new book, and the host names that
// count as test hosts.
std::wstring_view BookSampleText() noexcept;

// The windowless book viewer: the frame, the book engine, its designer properties, and the
// scroll bar that Single Page docks at its right.
class CTLXBookViewer final : public frame::ControlFrame<CTLXBookViewer, ITLXBookViewer>, public BookOwner {
public:
    static constexpr frame::DesignerInfo kDesigner{L"BookViewer", 0, 0};
    static constexpr UINT kSkinArchive = 0;
    static constexpr bool kWheelWhileFocused = true;
    static const IID& EventsIID() noexcept { return DIID__ITLXBookViewerEvents; }

    CTLXBookViewer();

    // ITLXBookViewer; a "page" here is a spread.
    STDMETHODIMP SetContent(BSTR strContent, VARIANT_BOOL* bResult) override;
    STDMETHODIMP GetTotalPage(LONG* pnTotalPage) override;
    STDMETHODIMP SetCurPage(LONG nCurPage, VARIANT_BOOL* bResult) override;
    STDMETHODIMP GetCurPage(LONG* pnCurPage) override;

    // Further methods of the class, outside every interface. SetViewMode and GetViewMode
    // number the modes 0 Real Book, 1 Image Page, 2 Single Page.
    HRESULT GetSelectedText(BSTR* text);
    HRESULT GetFirstLine(int* line);
    HRESULT SetRestoreLine(int line);
    HRESULT SetViewMode(int mode);
    HRESULT SetLeftImage(HBITMAP image);
    HRESULT SetRightImage(HBITMAP image);
    HRESULT SetLeftPageBackImage(BSTR name);
    HRESULT SetRightPageBackImage(BSTR name);
    HRESULT SetTextStyle(BSTR name);
    HRESULT SetPaperColor(int r, int g, int b);
    HRESULT SetColorB(int r, int g, int b);
    HRESULT GetViewMode(int* mode);
    HRESULT SetSinglePageBackImage(BSTR name);
    HRESULT SetCaption(BSTR text);
    HRESULT IsBusy(BOOL* busy);
    // The absolute index of the last line shown (-1 for none), when line is not null.
    HRESULT FindLastLine(int* line);
    HRESULT StartFlip(BOOL forward);

    CBookViewerCtrl* Engine() noexcept { return m_engine.get(); }

    // Frame hooks.
    void DeclareProperties(frame::PropertySchema& schema) { m_props.Declare(schema); }
    void Paint(const frame::PaintContext& context);
    void OnFinalRelease();
    void OnFinalCreate(TLXNotify& notify, VARIANT_BOOL& handled);
    void OnAccessConfiged(TLXNotify& notify, VARIANT_BOOL& handled);
    void OnInitObject(TLXNotify& notify, VARIANT_BOOL& handled);
    void OnImportConfig(HRESULT, VARIANT_BOOL& handled) { handled = VARIANT_FALSE; }
    void OnDestroying(TLXNotify& notify);
    bool OnWindowMessage(TLXNotify& notify, VARIANT_BOOL& handled, bool act);
    static constexpr UINT kDestroyOrder[] = {WM_MOUSEWHEEL};
    static constexpr bool kPaintsOnDeviceContext = false;
    void OnHostMessage(TLXNotify& notify, VARIANT_BOOL& handled);

    // BookOwner.
    CRect GetBorderRect() const override;
    CRect GetPageBorderRect() const override;
    bool GetTextFont(LOGFONTW& font) const override;
    HBITMAP GetPageImage(bool left) const override { return left ? m_leftImage : m_rightImage; }
    void Redraw() override { ControlFrame::Redraw(); }
    void OnLayoutDone(BookViewMode mode) override;
    void DrawBackground(Canvas& canvas, const CRect& rect) override;
    void DrawPageBack(Canvas& canvas, BookPageKind kind, const CRect& rect) override;
    void DrawCaption(Canvas& canvas, Caption caption, const CRect& rect, std::wstring_view text) override;
    void DrawFlipShadow(Canvas& canvas, const CRect& rect, bool right, bool forward) override;
    void DrawWaitingImage(Canvas& canvas, const CRect& client) override;

private:
    void RelayoutToClient();
    void OnSizeChanged();
    void OnPropertyChanged();
    void OnMouseWheel(int delta);
    bool LoadsSample() const;
    void AttachScrollBar();
    void UpdateScrollBar();
    HRESULT SetImageProperty(const frame::ImageProperty& prop, BSTR name);
    void EnterMode(BookViewMode mode);
    static std::optional<BookViewMode> ModeOf(int interfaceMode) noexcept;
    // The designer's read style; a number that names no mode is Real Book, the combo's first.
    BookViewMode DesignedMode() const noexcept;

    std::unique_ptr<CBookViewerCtrl> m_engine;
    BookProperties m_props;
    HBITMAP m_leftImage = nullptr;   // the application's
    HBITMAP m_rightImage = nullptr;  // the application's
    ComPtr<ITLXScrollBar> m_scrollBar;
    int m_scrollTotal = 0;
    int m_scrollPage = 0;
    bool m_layoutOwed = false;  // content came while the control was disabled
};

}  // namespace quill::bookviewer
