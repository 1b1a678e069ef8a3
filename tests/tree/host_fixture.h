#pragma once
// A tree placed away from the window's origin in the stand-in host, with a scroll bar, on the
// painting path of the test's parameter; the helpers the host tests share.
#include <windows.h>

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "host.h"

namespace quill::tree::testing {

using Microsoft::WRL::ComPtr;
using quill::host::PaintPath;

inline constexpr RECT kPlace{100, 100, 300, 300};
inline constexpr hyper kRoot = -65536;
inline constexpr int kRowHeight = 20;

class HostTree : public ::testing::TestWithParam<PaintPath> {
protected:
    void SetUp() override {
        ASSERT_EQ(host.Status(), S_OK);
        window->SetPaintPath(GetParam());
        quill::host::PlaceOptions options;
        options.scrollBar = true;
        placed = window->Place(CLSID_TLXSimpleTree, kPlace, options);
        ASSERT_TRUE(placed);
        tree = placed.As<ITLXSimpleTree>();
        ASSERT_TRUE(tree);
    }
    void TearDown() override {
        tree.Reset();
        if (placed) {
            window->Remove(placed);
        }
        window.reset();
    }

    hyper Add(hyper parent, const std::wstring& text) {
        hyper node = 0;
        BSTR name = ::SysAllocString(text.c_str());
        EXPECT_EQ(tree->AppendChild(parent, name, VARIANT_FALSE, &node), S_OK);
        ::SysFreeString(name);
        return node;
    }
    // A tool appended to the node's tool bar; a refusal fails the test and answers null.
    ComPtr<ITLXTreeToolItemBase> AppendTool(hyper node, long id, const wchar_t* name, short width,
                                            TLX_TREETOOL_STYLE style) {
        ComPtr<ITLXTreeToolBar> bar;
        EXPECT_EQ(tree->GetItemToolBar(node, &bar), S_OK);
        ComPtr<ITLXTreeToolItemBase> tool;
        if (bar) {
            BSTR text = ::SysAllocString(name);
            EXPECT_EQ(bar->AppendItem(id, text, width, style, &tool), S_OK);
            ::SysFreeString(text);
        }
        return tool;
    }
    std::vector<hyper> AddRows(int count, hyper parent = 0) {
        std::vector<hyper> rows;
        for (int i = 0; i < count; ++i) {
            rows.push_back(Add(parent, L"row " + std::to_wstring(i)));
        }
        return rows;
    }
    std::vector<hyper> Children(hyper parent) {
        std::vector<hyper> nodes;
        hyper node = 0;
        tree->GetChildItem(parent, &node);
        while (node != 0) {
            nodes.push_back(node);
            hyper next = 0;
            tree->GetNextSiblingItem(node, &next);
            node = next;
        }
        return nodes;
    }
    hyper At(int x, int y) {
        hyper node = 0;
        tree->HitTest(x, y, &node);
        return node;
    }
    // A host message to the control, as the host sends it; answers whether it was handled.
    bool Send(TLXMsgID message, hyper p1 = 0, hyper p2 = 0, hyper p3 = 0) {
        TLXNotify notify{};
        notify.eTlxMsgId = message;
        notify.lParam1 = p1;
        notify.lParam2 = p2;
        notify.lParam3 = p3;
        VARIANT_BOOL handled = VARIANT_FALSE;
        EXPECT_EQ(placed.Control()->EventNotify(&notify, &handled), S_OK);
        return handled != VARIANT_FALSE;
    }
    // The window messages of one code that the control sent.
    std::vector<quill::host::WindowMessage> Sent(UINT code) const {
        std::vector<quill::host::WindowMessage> found;
        for (const auto& message : window->SentMessages()) {
            if (message.message == code) {
                found.push_back(message);
            }
        }
        return found;
    }
    std::vector<quill::host::HostNotification> Fired(UINT code) const {
        std::vector<quill::host::HostNotification> found;
        for (const auto& notification : window->Notifications()) {
            if (notification.code == code) {
                found.push_back(notification);
            }
        }
        return found;
    }
    std::vector<quill::host::HostNotification> Events(UINT code) const {
        std::vector<quill::host::HostNotification> found;
        for (const auto& event : placed.Events()) {
            if (event.code == code) {
                found.push_back(event);
            }
        }
        return found;
    }
    // What the tree names as its real control in notifications: the host's answer to
    // GetRealCtrlPtr.
    ITLXControlBase* RealCtrl() const {
        ComPtr<ITLXControlBase> real;
        placed.Control()->GetRealCtrlPtr(&real);
        return real.Get();
    }
    static int RowY(int row) { return kPlace.top + row * kRowHeight + kRowHeight / 2; }

    quill::host::Host host;
    std::unique_ptr<quill::host::HostWindow> window = host.NewWindow(640, 480);
    quill::host::Placed placed;
    ComPtr<ITLXSimpleTree> tree;
};

// Reads what a window message of one code carries while it is being delivered (records passed
// by address live only that long); one tap at a time.
class WindowTap {
public:
    using Reader = std::function<void(WPARAM, LPARAM)>;
    WindowTap(HWND window, UINT code, Reader read) : m_window(window), m_code(code), m_read(std::move(read)) {
        Current() = this;
        m_previous = reinterpret_cast<WNDPROC>(
            ::SetWindowLongPtrW(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(&Procedure)));
    }
    ~WindowTap() {
        ::SetWindowLongPtrW(m_window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(m_previous));
        Current() = nullptr;
    }
    WindowTap(const WindowTap&) = delete;
    WindowTap& operator=(const WindowTap&) = delete;

private:
    static WindowTap*& Current() {
        static WindowTap* current = nullptr;
        return current;
    }
    static LRESULT CALLBACK Procedure(HWND window, UINT message, WPARAM wParam, LPARAM lParam) {
        WindowTap* tap = Current();
        if (message == tap->m_code) {
            tap->m_read(wParam, lParam);
        }
        return ::CallWindowProcW(tap->m_previous, window, message, wParam, lParam);
    }
    HWND m_window;
    UINT m_code;
    Reader m_read;
    WNDPROC m_previous = nullptr;
};

// The window's own pixels (what single-row redraws and drop marks draw straight onto it),
// unlike HostWindow::Pixel, which reads the host's last painted picture.
inline COLORREF ScreenPixel(HWND window, int x, int y) {
    const HDC dc = ::GetDC(window);
    const COLORREF color = ::GetPixel(dc, x, y);
    ::ReleaseDC(window, dc);
    return color;
}

// An opaque 10 x 10 bitmap of one colour, with its alpha channel set.
inline HBITMAP Square(COLORREF color) {
    BITMAPINFO info{};
    info.bmiHeader.biSize = sizeof(info.bmiHeader);
    info.bmiHeader.biWidth = 10;
    info.bmiHeader.biHeight = -10;
    info.bmiHeader.biPlanes = 1;
    info.bmiHeader.biBitCount = 32;
    void* bits = nullptr;
    HBITMAP bitmap = ::CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    auto* pixels = static_cast<DWORD*>(bits);
    for (int i = 0; bitmap != nullptr && i < 100; ++i) {
        pixels[i] = 0xFF000000u | (DWORD{GetRValue(color)} << 16) | (DWORD{GetGValue(color)} << 8) | GetBValue(color);
    }
    return bitmap;
}

inline std::string PathName(const ::testing::TestParamInfo<PaintPath>& info) {
    return info.param == PaintPath::DeviceContext ? "DeviceContext" : "RenderSurface";
}

#define QUILL_BOTH_PATHS(suite)                                                                                        \
    INSTANTIATE_TEST_SUITE_P(                                                                                          \
        Paths, suite, ::testing::Values(quill::host::PaintPath::DeviceContext, quill::host::PaintPath::RenderSurface), \
        quill::tree::testing::PathName)

}  // namespace quill::tree::testing
