#pragma once
#include <windows.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "bookviewer/engine/book_engine.h"
#include "module/gfx/gdi.h"

namespace quill::bookviewer::testing {

// An owner that paints plain colours, so that pixels tell what was drawn, and remembers
// what it was asked.
class FakeOwner : public BookOwner {
public:
    static constexpr COLORREF kBackground = RGB(40, 40, 40);
    static constexpr COLORREF kPageBack = RGB(250, 240, 220);
    static constexpr COLORREF kShadow = RGB(0, 0, 255);

    CRect border;
    CRect pageBorder;
    LOGFONTW font{};
    bool hasFont = true;
    HBITMAP images[2] = {nullptr, nullptr};
    int redraws = 0;
    int layoutsDone = 0;
    mutable int settingsRead = 0;  // margins and font
    std::map<Caption, std::wstring> captions;
    int waitingImages = 0;
    std::vector<CRect> shadows;

    FakeOwner();
    CRect GetBorderRect() const override {
        ++settingsRead;
        return border;
    }
    CRect GetPageBorderRect() const override {
        ++settingsRead;
        return pageBorder;
    }
    bool GetTextFont(LOGFONTW& out) const override;
    HBITMAP GetPageImage(bool left) const override { return images[left ? 0 : 1]; }
    void Redraw() override { ++redraws; }
    void OnLayoutDone(BookViewMode) override {
        ++layoutsDone;
        ++redraws;
    }
    void DrawBackground(Canvas& canvas, const CRect& rect) override { canvas.SolidRect(rect, kBackground); }
    void DrawPageBack(Canvas& canvas, BookPageKind, const CRect& rect) override { canvas.SolidRect(rect, kPageBack); }
    void DrawCaption(Canvas&, Caption caption, const CRect&, std::wstring_view text) override {
        captions[caption] = std::wstring(text);
    }
    void DrawFlipShadow(Canvas& canvas, const CRect& rect, bool, bool) override {
        shadows.push_back(rect);
        canvas.SolidRect(rect, kShadow);
    }
    void DrawWaitingImage(Canvas&, const CRect&) override { ++waitingImages; }
};

// A 32-bit picture to draw on, with its pixels readable.
class Surface {
public:
    Surface(int width, int height);
    HDC dc() const noexcept { return m_dc.get(); }
    COLORREF Pixel(int x, int y) const noexcept;

private:
    void* m_bits = nullptr;  // before the bitmap, which fills it
    UniqueDC m_dc;
    UniqueBitmap m_bitmap;
    int m_width;
    SelectScope m_select;
};

// Pumps messages until the engine's layout has been handed back (or a long time passed).
bool WaitForLayout(CBookViewerCtrl& engine);

// The line height that the engine's font gives.
int LineHeight(const LOGFONTW& font);

// A text of n paragraphs of English and Chinese.
std::wstring SampleText(int paragraphs);

void Draw(CBookViewerCtrl& engine, Surface& surface);

}  // namespace quill::bookviewer::testing
