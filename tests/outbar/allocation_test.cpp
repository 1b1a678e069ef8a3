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

// Scenario works out its clicks from this rectangle's corner and the bar is placed in it, so the
// two move together. It is 200 wide and 360 high.
constexpr RECT kPlace{90, 70, 290, 430};

// A strip of two 16 by 16 icons in a PNG file, for a row's image.
std::wstring WriteIcons() {
    wchar_t folder[MAX_PATH];
    ::GetTempPathW(MAX_PATH, folder);
    const std::wstring path = std::wstring(folder) + L"outbar_allocation_icons.png";
    Gdiplus::Bitmap strip(32, 16, PixelFormat32bppARGB);
    {
        // The inner block ends the Graphics before Save runs, so nothing is still drawing on the
        // strip when it is written out.
        Gdiplus::Graphics graphics(&strip);
        graphics.Clear(Gdiplus::Color(255, 30, 120, 200));
    }
    // Save picks the file format by an encoder's class id, not by the extension in the path.
    CLSID png{};
    ::CLSIDFromString(L"{557CF406-1A04-11D3-9A73-0000F81EF32E}", &png);
    strip.Save(path.c_str(), &png, nullptr);
    return path;
}

// A folder is there exactly when AddFolder succeeded.
hyper AddFolder(ITLXOutLookBar* bar, const wchar_t* caption, Answers& a) {
    hyper folder = 0;
    short before = -1;
    short after = -1;
    // Without a count to start from there is nothing to compare, so the check is dropped, but
    // AddFolder is still called and may still hand back a folder.
    const bool counted = a.Call(bar->GetFolderCount(&before), "GetFolderCount");
    const bool added = a.Call(bar->AddFolder(Text(caption), 5, VARIANT_FALSE, &folder), "AddFolder");
    if (added) {
        a.Check(folder != 0, "a new folder has a handle");
    }
    // With one folder before, a success must give 2 and a failure must still give 1: a call that
    // ran out of memory may not leave a folder behind.
    if (counted && a.Call(bar->GetFolderCount(&after), "GetFolderCount after AddFolder")) {
        a.Check(after == before + (added ? 1 : 0), "a folder is added exactly when AddFolder succeeds");
    }
    // Zero stands for "no folder" from here on, and Scenario skips the steps that need the folder
    // when it gets it.
    return added ? folder : 0;
}

// A row is there exactly when its call succeeded.
template <class Add>
hyper AddRow(ITLXOutLookBar* bar, hyper folder, Answers& a, const char* call, Add add) {
    short before = -1;
    short after = -1;
    hyper row = 0;
    const bool counted = a.Call(bar->GetItemCount(folder, &before), "GetItemCount");
    // The caller's function makes the one call under test and gets the place for the new handle,
    // so AddItemByText and AddItem share the same count check.
    const bool added = a.Call(add(&row), call);
    if (added) {
        a.Check(row != 0, "a new row has a handle");
    }
    if (counted && a.Call(bar->GetItemCount(folder, &after), "GetItemCount after adding a row")) {
        a.Check(after == before + (added ? 1 : 0), "a row is added exactly when its call succeeds");
    }
    return added ? row : 0;
}

// A folder's new caption either takes or leaves the old one.
void RenameFolder(ITLXOutLookBar* bar, hyper folder, Answers& a) {
    BSTR before = nullptr;
    // Without the old caption a failed rename could not be judged, so none is tried.
    if (!a.Call(bar->GetFolderText(folder, &before), "GetFolderText")) {
        return;
    }
    const std::wstring old = Take(before);
    VARIANT_BOOL done = VARIANT_FALSE;
    // Two things must hold: the call succeeds and it reports the change as done. An answer of
    // success with done still false counts as no rename, and the old caption is expected.
    const bool renamed =
        a.Call(bar->SetFolderText(folder, Text(L"A renamed folder of the bar"), &done), "SetFolderText") && done;
    BSTR after = nullptr;
    if (a.Call(bar->GetFolderText(folder, &after), "GetFolderText after a rename")) {
        a.Check(Take(after) == (renamed ? L"A renamed folder of the bar" : old),
                "the caption is the new one or the old one");
    }
}

std::vector<hyper> AddRows(ITLXOutLookBar* bar, hyper folder, Answers& a) {
    std::vector<hyper> rows;
    for (int i = 0; i < 3; ++i) {
        const Text text(L"row " + std::to_wstring(i));
        const hyper row = AddRow(bar, folder, a, "AddItemByText",
                                 [&](hyper* made) { return bar->AddItemByText(folder, text, made); });
        // Rows that could not be made are left out, so positions may shift: if the second of three
        // fails, rows[1] is the handle of "row 2".
        if (row != 0) {
            rows.push_back(row);
        }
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
    const bool renamed =
        a.Call(bar->SetItemText(folder, row, Text(L"a renamed row of the bar"), &done), "SetItemText") && done;
    BSTR after = nullptr;
    if (a.Call(bar->GetItemText(folder, row, &after), "GetItemText after a rename")) {
        a.Check(Take(after) == (renamed ? L"a renamed row of the bar" : old), "the text is the new one or the old one");
    }
}

void SelectFolder(ITLXOutLookBar* bar, hyper folder, Answers& a) {
    VARIANT_BOOL done = VARIANT_FALSE;
    // A selection that failed or was refused says nothing about which folder is open, so only a
    // reported one is checked.
    if (a.Call(bar->SetFolderSelected(folder, VARIANT_TRUE, &done), "SetFolderSelected") && done) {
        hyper selected = 0;
        if (a.Call(bar->GetFolderSelected(&selected), "GetFolderSelected")) {
            a.Check(selected == folder, "the open folder is the one opened");
        }
    }
}

void Scenario(quill::host::HostWindow& window, const quill::host::Placed& placed, Answers& a) {
    // Being static, the path is made and the icon file written on the first run only; later runs
    // use the same file.
    static const std::wstring icons = WriteIcons();
    ComPtr<ITLXOutLookBar> bar = placed.As<ITLXOutLookBar>();
    const hyper first = AddFolder(bar.Get(), L"The first folder", a);
    const hyper second = AddFolder(bar.Get(), L"The second folder", a);
    // If the first folder could not be made the list stays empty, and the size test further down
    // skips the steps on its rows.
    const std::vector<hyper> rows = first != 0 ? AddRows(bar.Get(), first, a) : std::vector<hyper>();
    if (second != 0) {
        AddRow(bar.Get(), second, a, "AddItem", [&](hyper* made) {
            return bar->AddItem(second, Text(L"a row with a picture"), Text(icons), 2, VARIANT_TRUE, 9, made);
        });
        RenameFolder(bar.Get(), second, a);
        // The second folder is opened before painting, so that where this works its row with a
        // picture is in the open folder.
        SelectFolder(bar.Get(), second, a);
    }
    // The loop ends on RenderSurface, so the later calls of Paint use that path too.
    for (const PaintPath path : {PaintPath::DeviceContext, PaintPath::RenderSurface}) {
        window.SetPaintPath(path);
        window.Paint();
    }
    // The clicks land at (130, 78) and (130, 190) and the mouse then moves to (130, 220). What
    // lies there depends on which folders and rows were made, so no result is checked.
    window.Click(kPlace.left + 40, kPlace.top + 8);
    window.Click(kPlace.left + 40, kPlace.top + 120);
    window.MouseMove(kPlace.left + 40, kPlace.top + 150);
    window.Paint();
    // Two rows are needed: rows[0] is renamed and selected, rows[1] is removed.
    if (rows.size() > 1) {
        RenameRow(bar.Get(), first, rows[0], a);
        a.Call(bar->SetSelectedItem(rows[0]), "SetSelectedItem");
        hyper selected = 0;
        a.Call(bar->GetSelectedItem(&selected), "GetSelectedItem");
        VARIANT_BOOL done = VARIANT_FALSE;
        short before = -1;
        short after = -1;
        if (a.Call(bar->GetItemCount(first, &before), "GetItemCount")) {
            const bool removed = a.Call(bar->RemoveItem(first, rows[1], VARIANT_TRUE, &done), "RemoveItem") && done;
            if (a.Call(bar->GetItemCount(first, &after), "GetItemCount after RemoveItem")) {
                a.Check(after == before - (removed ? 1 : 0), "a row is removed exactly when RemoveItem succeeds");
            }
        }
    }
    short before = -1;
    short after = -1;
    VARIANT_BOOL done = VARIANT_FALSE;
    // The same rule as for adding, in reverse: from 2 folders a reported deletion must leave 1,
    // and a failed one must leave 2.
    if (second != 0 && a.Call(bar->GetFolderCount(&before), "GetFolderCount")) {
        const bool deleted = a.Call(bar->DelFolderBar(second, VARIANT_TRUE, &done), "DelFolderBar") && done;
        if (a.Call(bar->GetFolderCount(&after), "GetFolderCount after DelFolderBar")) {
            a.Check(after == before - (deleted ? 1 : 0), "a folder is deleted exactly when DelFolderBar succeeds");
        }
    }
    // Painted again after the removals, so a bar that still draws from a deleted row or folder is
    // caught here.
    window.Paint();
}

TEST(OutbarAllocationFailure, EveryCallAnswersOrRunsOutAndTheBarStaysUsable) {
    quill::host::Host host;
    quill::testing::AllocationScenario scenario;
    scenario.control = CLSID_TLXOutLookBar;
    // This has to be the rectangle Scenario counts its clicks from, or they would miss the bar.
    scenario.place = kPlace;
    scenario.run = Scenario;
    quill::testing::ExpectEveryAllocationFailureHandled(host, scenario);
}

}  // namespace
