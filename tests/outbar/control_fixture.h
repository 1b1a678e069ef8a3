#pragma once
#include <windows.h>
#include <ole2.h>

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "QuillAll.h"
#include "host.h"

// For comparing what the host recorded with what a test expects.
namespace quill::host {
inline bool operator==(const WindowMessage& a, const WindowMessage& b) {
    return a.message == b.message && a.wParam == b.wParam && a.lParam == b.lParam;
}
}  // namespace quill::host

namespace quill::outbar::testing {

// A strip of three 16 by 16 frames, red, green and blue, side by side, in a PNG file.
std::wstring WriteStrip();

using Microsoft::WRL::ComPtr;

// An image section of a size by size square in one colour.
ComPtr<ITLXImageBase> SquareImage(int size, COLORREF color);
// An image section that holds no picture.
ComPtr<ITLXImageBase> EmptyImage();

// A BSTR for one call.
class Text {
public:
    explicit Text(const wchar_t* text) : m_text(::SysAllocString(text)) {}
    ~Text() { ::SysFreeString(m_text); }
    Text(const Text&) = delete;
    Text& operator=(const Text&) = delete;
    operator BSTR() const { return m_text; }  // NOLINT(google-explicit-constructor)

private:
    BSTR m_text;
};

// Two bars in one host window, both away from the window's origin.
class BarsInAWindow : public ::testing::Test {
protected:
    static constexpr RECT kLeft{40, 30, 240, 470};
    static constexpr RECT kRight{330, 50, 530, 490};

    BarsInAWindow();
    ~BarsInAWindow() override;

    ComPtr<ITLXOutLookBar> PlaceBar(const RECT& rect, quill::host::Placed* placed = nullptr);
    hyper AddFolder(ITLXOutLookBar* bar, const wchar_t* caption);
    std::vector<hyper> AddRows(ITLXOutLookBar* bar, hyper folder, int count);
    // Arrow images of size by size pixels for every state, in a colour of their own.
    void GiveArrows(ITLXOutLookBar* bar, int size);
    // Row fills for Normal, Hot and Press, and the default skin's caption styles for the labels.
    void SkinRows(ITLXOutLookBar* bar, std::vector<COLORREF> fills);
    // The notifications of the bars (from TLXOUTBAR_HITITEM on) since the last call.
    std::vector<quill::host::WindowMessage> TakeNotes();

    quill::host::Host host;
    std::unique_ptr<quill::host::HostWindow> window;
    quill::host::Placed leftPlaced, rightPlaced;
    ComPtr<ITLXOutLookBar> left, right;
};

}  // namespace quill::outbar::testing
