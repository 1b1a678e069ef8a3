/*
 * Fills an Outlook-style bar with three folders, two of them holding rows with icons. The bar is
 * placed and styled first, then folders and rows are added through handles the control returns,
 * and last the opening selection is made.
 */
#include <string>

#include "panes.h"

namespace {

using Microsoft::WRL::ComPtr;

// Icon strips of three frames each: normal, hot and selected.
std::wstring IconStrip(const wchar_t* name) { return GalleryFile(L"gallery-icons\\" + std::wstring(name) + L".png"); }

// Rows as large icons over their labels, in the colours of the bar's own skin.
void StyleRows(ITLXOutLookBar* bar) {
    VARIANT_BOOL done = VARIANT_FALSE;
    bar->SetSmallIconView(VARIANT_FALSE);
    bar->SetItemHeight(58, VARIANT_FALSE, &done);
    bar->SetItemSpace(2, VARIANT_FALSE, &done);
    bar->SetItemIconOffset(6, VARIANT_FALSE);
    ComPtr<IFillColor> back;
    ComPtr<IFillColor> header;
    // The bar's own colours are read back and reused for the rows, so they follow the skin without
    // fixed colour values here.
    bar->GetBackColor(&back);
    bar->GetFolderBackColor(TLXOUTLOOKBAR_STATE_NORMAL, &header);
    bar->SetDrawItemColor(VARIANT_TRUE, VARIANT_FALSE, &done);
    // Every state takes the folder's normal text style; only the selected state gets the folder
    // header's colour, so hot and disabled rows keep the plain background.
    for (auto state : {TLXOUTLOOKBAR_STATE_NORMAL, TLXOUTLOOKBAR_STATE_HOT, TLXOUTLOOKBAR_STATE_SELECTED,
                       TLXOUTLOOKBAR_STATE_DISABLED}) {
        ComPtr<ITLXTextStyle> text;
        bar->GetFolderTextStyle(TLXOUTLOOKBAR_STATE_NORMAL, &text);
        bar->SetItemTextStyle(state, text.Get(), VARIANT_FALSE, &done);
        bar->SetItemBackColor(state, state == TLXOUTLOOKBAR_STATE_SELECTED ? header.Get() : back.Get(), VARIANT_FALSE,
                              &done);
    }
}

hyper AddFolder(ITLXOutLookBar* bar, const wchar_t* caption) {
    hyper folder = 0;
    bar->AddFolder(Text(caption), 0, VARIANT_FALSE, &folder);
    return folder;
}

// The temporary Text objects live until the end of the full expression, so both strings stay valid
// throughout AddItem and are freed right after it. The 3 matches the frames in an icon strip.
hyper AddRow(ITLXOutLookBar* bar, hyper folder, const std::wstring& label, const wchar_t* icon) {
    hyper row = 0;
    bar->AddItem(folder, Text(label), Text(IconStrip(icon)), 3, VARIANT_TRUE, 0, &row);
    return row;
}

}  // namespace

void AddOutlookBarPane(quill::host::HostWindow& window, const RECT& area) {
    quill::host::PlaceOptions options;
    options.name = L"OutLookBar1";
    const ComPtr<ITLXOutLookBar> bar = window.Place(CLSID_TLXOutLookBar, area, options).As<ITLXOutLookBar>();
    if (!bar) {
        return;
    }
    StyleRows(bar.Get());
    const hyper today = AddFolder(bar.Get(), L"Today");
    const hyper inbox = AddRow(bar.Get(), today, L"Inbox", L"mail");
    AddRow(bar.Get(), today, L"Calendar", L"calendar");
    AddRow(bar.Get(), today, L"Contacts", L"contacts");
    AddRow(bar.Get(), today, L"Notes", L"notes");
    AddRow(bar.Get(), today, L"Tasks", L"tasks");
    // A folder with more rows than fit: its arrows scroll it.
    const hyper archive = AddFolder(bar.Get(), L"Archive");
    const wchar_t* icons[] = {L"mail", L"calendar", L"notes"};
    // Adds 16 rows, 2026 down to 2011, with the icons in rotation: 2026 mail, 2025 calendar, 2024
    // notes, 2023 mail again.
    for (int year = 2026, i = 0; year > 2010; --year, ++i) {
        AddRow(bar.Get(), archive, L"Mail of " + std::to_wstring(year), icons[i % 3]);
    }
    AddFolder(bar.Get(), L"Shortcuts");
    VARIANT_BOOL done = VARIANT_FALSE;
    // Uses the handles kept from the first folder and its first row, so the later additions do not
    // matter to the choice.
    bar->SetFolderSelected(today, VARIANT_TRUE, &done);
    bar->SetSelectedItem(inbox);
}
