#include <string>

#include "QuillAll.h"
#include "panes.h"

namespace {

constexpr UINT kTurnPage = 9216;  // TLXBOOK_TURNPAGE: wParam 1 left page, 0 right page

// An open book of our own text in English and Chinese; a click on the left page turns back,
// on the right page forward.
struct BookPane {
    quill::host::HostWindow* window = nullptr;
    quill::host::Placed placed;
    Microsoft::WRL::ComPtr<ITLXBookViewer> book;
    size_t seen = 0;
};

BookPane g_pane;

std::wstring Story() {
    static const wchar_t* const kParagraphs[] = {
        L"The Clockmaker's Garden",
        L"In the town below the hill there lived a clockmaker who kept a garden instead of a shop window. "
        L"Every flower bed was a dial, and the shadows of the poles told the hour to anyone who passed.",
        L"\u5c71\u811a\u4e0b\u7684\u5c0f\u9547\u91cc\u4f4f\u7740\u4e00\u4f4d\u949f\u8868\u5320\uff0c\u4ed6"
        L"\u4e0d\u5f00\u5e97\u94fa\uff0c\u5374\u79cd\u4e86\u4e00\u4e2a\u82b1\u56ed\u3002\u6bcf\u4e00\u5757"
        L"\u82b1\u5e8a\u90fd\u662f\u4e00\u4e2a\u949f\u9762\uff0c\u6728\u6746\u7684\u5f71\u5b50\u544a\u8bc9"
        L"\u8def\u4eba\u73b0\u5728\u51e0\u70b9\u3002",
        L"Children came to learn the time from the roses, and the old men came to argue with the tulips, "
        L"which were always a little slow in spring.",
        L"\u5b69\u5b50\u4eec\u6765\u5411\u73ab\u7470\u5b66\u770b\u65f6\u95f4\uff0c\u8001\u4eba\u4eec\u6765"
        L"\u548c\u90c1\u91d1\u9999\u4e89\u8bba\uff0c\u56e0\u4e3a\u6625\u5929\u7684\u90c1\u91d1\u9999\u603b"
        L"\u662f\u6162\u4e00\u70b9\u3002",
    };
    std::wstring text;
    for (int round = 0; round < 6; ++round) {
        for (const wchar_t* paragraph : kParagraphs) {
            text += L"<p>";
            text += paragraph;
            text += L"</p>";
        }
    }
    return text;
}

// The application decides on a click: the neighbouring spread, with the page flip.
void CALLBACK TurnOnClick(HWND, UINT, UINT_PTR, DWORD) {
    if (!g_pane.window || !g_pane.book) {
        return;
    }
    const auto& messages = g_pane.window->SentMessages();
    for (; g_pane.seen < messages.size(); ++g_pane.seen) {
        if (messages[g_pane.seen].message != kTurnPage) {
            continue;
        }
        long current = 0;
        g_pane.book->GetCurPage(&current);
        VARIANT_BOOL turned = VARIANT_FALSE;
        g_pane.book->SetCurPage(messages[g_pane.seen].wParam == 1 ? current - 1 : current + 1, &turned);
    }
}

}  // namespace

void AddBookPane(quill::host::HostWindow& window, const RECT& area) {
    g_pane.window = &window;
    g_pane.placed = window.Place(CLSID_TLXBookViewer, area);
    g_pane.book = g_pane.placed.As<ITLXBookViewer>();
    if (!g_pane.book) {
        return;
    }
    // The book has no default skin: its paper, margins and fonts come from the gallery's.
    window.ApplySkin(g_pane.placed, GalleryFile(L"gallery-skins\\book"));
    BSTR text = ::SysAllocString(Story().c_str());
    VARIANT_BOOL taken = VARIANT_FALSE;
    g_pane.book->SetContent(text, &taken);
    ::SysFreeString(text);
    ::SetTimer(nullptr, 0, 50, &TurnOnClick);
    // The pages are laid out in the background; the first spread shows when they are.
    window.RunFor(300);
}
