// The outlook bar through the DLL in the stand-in host while its allocations fail one by one.
#include <windows.h>

#include <gdiplus.h>
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "QuillAll.h"
#include "host.h"
#include "testing/allocation_failure.h"
#include "testing/text.h"

namespace {

using Microsoft::WRL::ComPtr;
using quill::host::PaintPath;
using quill::testing::Answers;
using quill::testing::Take;
using quill::testing::Text;

constexpr RECT kPlace{90, 70, 290, 430};

// A strip of two 16 by 16 icons in a PNG file, for a row's image.
std::wstring WriteIcons() {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"outbar_allocation_icons.png";
    Gdiplus::Bitmap strip(32, 16, PixelFormat32bppARGB);
    {
        Gdiplus::Graphics graphics(&strip);
        graphics.Clear(Gdiplus::Color(255, 30, 120, 200));
    }
    CLSID png{};
    ::CLSIDFromString(L"{557CF406-1A04-11D3-9A73-0000F81EF32E}", &png);
    strip.Save(path.c_str(), &png, nullptr);
    return path;
}

hyper AddFolder(ITLXOutLookBar* bar, const wchar_t* caption, Answers& a) {
    hyper folder = 0;
    if (a.Call(bar->AddFolder(Text(caption), 5, VARIANT_FALSE, &folder), "AddFolder")) {
        a.Check(folder != 0, "a new folder has a handle");
    }
    return folder;
}

std::vector<hyper> AddRows(ITLXOutLookBar* bar, hyper folder, Answers& a) {
    std::vector<hyper> rows;
    for (int i = 0; i < 3; ++i) {
        hyper row = 0;
        if (a.Call(bar->AddItemByText(folder, Text(L"row " + std::to_wstring(i)), &row), "AddItemByText")) {
            a.Check(row != 0, "a new row has a handle");
            rows.push_back(row);
        }
    }
    short count = -1;
    if (a.Call(bar->GetItemCount(folder, &count), "GetItemCount")) {
        a.Check(count == static_cast<short>(rows.size()), "the row count counts the rows made");
    }
    return rows;
}

// A rename either happens or leaves the old text.
void RenameRow(ITLXOutLookBar* bar, hyper folder, hyper row, Answers& a) {
    BSTR before = nullptr;
    if (!a.Call(bar->GetItemText(folder, row, &before), "GetItemText")) {
        return;
    }
    const std::wstring old = Take(before);
    VARIANT_BOOL done = VARIANT_FALSE;
    const bool renamed = a.Call(bar->SetItemText(folder, row, Text(L"renamed"), &done), "SetItemText") && done;
    BSTR after = nullptr;
    if (a.Call(bar->GetItemText(folder, row, &after), "GetItemText after a rename")) {
        a.Check(Take(after) == (renamed ? L"renamed" : old), "the text is the new one or the old one");
    }
}

void SelectFolder(ITLXOutLookBar* bar, hyper folder, Answers& a) {
    VARIANT_BOOL done = VARIANT_FALSE;
    if (a.Call(bar->SetFolderSelected(folder, VARIANT_TRUE, &done), "SetFolderSelected") && done) {
        hyper selected = 0;
        if (a.Call(bar->GetFolderSelected(&selected), "GetFolderSelected")) {
            a.Check(selected == folder, "the open folder is the one opened");
        }
    }
}

void Scenario(quill::host::HostWindow& window, const quill::host::Placed& placed, Answers& a) {
    static const std::wstring icons = WriteIcons();
    ComPtr<ITLXOutLookBar> bar = placed.As<ITLXOutLookBar>();
    const hyper first = AddFolder(bar.Get(), L"First", a);
    const hyper second = AddFolder(bar.Get(), L"Second", a);
    const std::vector<hyper> rows = first != 0 ? AddRows(bar.Get(), first, a) : std::vector<hyper>();
    hyper picture = 0;
    if (second != 0) {
        a.Call(bar->AddItem(second, Text(L"picture"), Text(icons), 2, VARIANT_TRUE, 9, &picture), "AddItem");
        VARIANT_BOOL done = VARIANT_FALSE;
        a.Call(bar->SetFolderText(second, Text(L"Renamed"), &done), "SetFolderText");
        SelectFolder(bar.Get(), second, a);
    }
    for (const PaintPath path : {PaintPath::DeviceContext, PaintPath::RenderSurface}) {
        window.SetPaintPath(path);
        window.Paint();
    }
    window.Click(kPlace.left + 40, kPlace.top + 8);
    window.Click(kPlace.left + 40, kPlace.top + 120);
    window.MouseMove(kPlace.left + 40, kPlace.top + 150);
    window.Paint();
    if (rows.size() > 1) {
        RenameRow(bar.Get(), first, rows[0], a);
        a.Call(bar->SetSelectedItem(rows[0]), "SetSelectedItem");
        hyper selected = 0;
        a.Call(bar->GetSelectedItem(&selected), "GetSelectedItem");
        VARIANT_BOOL done = VARIANT_FALSE;
        short before = -1;
        short after = -1;
        if (a.Call(bar->GetItemCount(first, &before), "GetItemCount") &&
            a.Call(bar->RemoveItem(first, rows[1], VARIANT_TRUE, &done), "RemoveItem") && done &&
            a.Call(bar->GetItemCount(first, &after), "GetItemCount after a removal")) {
            a.Check(after == before - 1, "a removed row is gone");
        }
    }
    short folders = 0;
    a.Call(bar->GetFolderCount(&folders), "GetFolderCount");
    window.Paint();
}

TEST(OutbarAllocationFailure, EveryCallAnswersOrRunsOutAndTheBarStaysUsable) {
    quill::host::Host host;
    quill::testing::AllocationScenario scenario;
    scenario.control = CLSID_TLXOutLookBar;
    scenario.place = kPlace;
    scenario.run = Scenario;
    quill::testing::ExpectEveryAllocationFailureHandled(host, scenario);
}

}  // namespace
