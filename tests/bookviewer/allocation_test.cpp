// The book viewer through the DLL in the stand-in host while its allocations fail one by one,
// its layout worker's included.
#include <windows.h>

#include <gtest/gtest.h>

#include <chrono>
#include <string>

#include "QuillAll.h"
#include "host.h"
#include "testing/allocation_failure.h"
#include "testing/text.h"

namespace {

using Microsoft::WRL::ComPtr;
using quill::host::PaintPath;
using quill::testing::Answers;
using quill::testing::Text;

constexpr RECT kPlace{70, 50, 570, 370};

// Enough text for a few spreads.
std::wstring Content() {
    std::wstring text;
    for (int p = 0; p < 8; ++p) {
        text += L"<p>Paragraph " + std::to_wstring(p) + L":";
        for (int w = 0; w < 30; ++w) {
            text += w % 4 == 3 ? L" \u5b57\u4e32" : L" words";
        }
        text += L"</p>";
    }
    return text;
}

// Pumps until the layout shows spreads; a layout whose allocation failed shows none, so a
// failing run waits less.
long WaitForSpreads(quill::host::HostWindow& window, ITLXBookViewer* book, Answers& a) {
    const auto limit = a.MayRunOut() ? std::chrono::milliseconds(100) : std::chrono::milliseconds(30000);
    const auto deadline = std::chrono::steady_clock::now() + limit;
    long total = 0;
    while (std::chrono::steady_clock::now() < deadline) {
        window.RunFor(10);
        if (a.Call(book->GetTotalPage(&total), "GetTotalPage") && total > 0) {
            return total;
        }
    }
    return total;
}

void Scenario(quill::host::HostWindow& window, const quill::host::Placed& placed, Answers& a) {
    ComPtr<ITLXBookViewer> book = placed.As<ITLXBookViewer>();
    // A layout of the run before may still be on the worker: the book takes no content then.
    // Once memory is back, the content must be taken.
    VARIANT_BOOL taken = VARIANT_FALSE;
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(30);
    while (a.Call(book->SetContent(Text(Content()), &taken), "SetContent") && !taken && !a.MayRunOut() &&
           std::chrono::steady_clock::now() < deadline) {
        window.RunFor(10);
    }
    if (!a.MayRunOut()) {
        a.Check(taken == VARIANT_TRUE, "the content is taken");
    }
    const long total = taken ? WaitForSpreads(window, book.Get(), a) : 0;
    if (taken && !a.MayRunOut()) {
        a.Check(total > 1, "the content fills more than one spread");
    }
    for (const PaintPath path : {PaintPath::DeviceContext, PaintPath::RenderSurface}) {
        window.SetPaintPath(path);
        window.Paint();
    }
    window.Paint();  // the book's frame is built on the draw after the first
    VARIANT_BOOL turned = VARIANT_FALSE;
    if (total > 1 && a.Call(book->SetCurPage(1, &turned), "SetCurPage") && turned) {
        long current = -1;
        if (a.Call(book->GetCurPage(&current), "GetCurPage")) {
            a.Check(current == 1, "the spread turned to is the current one");
        }
    }
    for (int i = 0; i < 15; ++i) {
        window.Paint();  // the flip runs over successive paints
    }
    window.Click(kPlace.left + 40, kPlace.top + 60);
    window.Click(kPlace.right - 40, kPlace.top + 60);
    window.Wheel(kPlace.left + 200, kPlace.top + 100, -120);
    for (int i = 0; i < 8; ++i) {
        window.Paint();
    }
    long current = -1;
    if (a.Call(book->GetCurPage(&current), "GetCurPage") && total > 0) {
        a.Check(current >= 0 && current < total, "the current spread is one of the book's");
    }
}

TEST(BookAllocationFailure, EveryCallAnswersOrRunsOutAndTheBookStaysUsable) {
    quill::host::Host host;
    quill::testing::AllocationScenario scenario;
    scenario.control = CLSID_TLXBookViewer;
    scenario.place = kPlace;
    scenario.run = Scenario;
    quill::testing::ExpectEveryAllocationFailureHandled(host, scenario);
}

}  // namespace
