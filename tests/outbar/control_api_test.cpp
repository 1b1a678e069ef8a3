// ITLXOutLookBar through the DLL: the answers that callers rely on and the ones mended.
#include <climits>

#include "control_fixture.h"

namespace quill::outbar::testing {
namespace {

using ControlApi = BarsInAWindow;

TEST_F(ControlApi, SizesAreCheckedAndTravelAsSixteenBits) {
    // Starts as true, so the false expected after the first call must have been written by the
    // setter.
    VARIANT_BOOL done = VARIANT_TRUE;
    EXPECT_EQ(left->SetItemHeight(-1, VARIANT_FALSE, &done), S_FALSE);
    EXPECT_EQ(done, VARIANT_FALSE);
    EXPECT_EQ(left->SetItemSpace(-1, VARIANT_FALSE, &done), S_FALSE);
    EXPECT_EQ(left->SetArrowSpace(-1, VARIANT_FALSE, &done), S_FALSE);
    // Unlike the three sizes above, the folder height takes -1 and reports it as done.
    EXPECT_EQ(left->SetFolderHeight(-1, VARIANT_FALSE, &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
    // The setter's parameter cannot carry 70000, so the value goes in as a property. The getter
    // answers its low sixteen bits: 70000 - 65536 = 4464.
    ASSERT_TRUE(window->SetProperty(leftPlaced, L"FolderBarBorderHeight", L"70000"));
    short height = 0;
    left->GetFolderHeight(&height);
    EXPECT_EQ(height, static_cast<short>(70000 & 0xFFFF));
    short item = 0;
    left->GetItemHeight(&item);
    // The refused -1 must not have been stored, so the height is still 20.
    EXPECT_EQ(item, 20);
}

TEST_F(ControlApi, AStateOutsideTheRangeIsRejected) {
    VARIANT_BOOL done = VARIANT_TRUE;
    // The LAST value is itself outside the range, so it is refused just as -1 is below.
    EXPECT_EQ(left->SetFolderImage(TLXOUTLOOKBAR_STATE_LAST, nullptr, VARIANT_FALSE, &done), S_FALSE);
    EXPECT_EQ(done, VARIANT_FALSE);
    ComPtr<IFillColor> fill;
    EXPECT_EQ(left->GetItemBackColor(static_cast<TLXOUTLOOKBAR_STATE>(-1), &fill), S_FALSE);
    ComPtr<ITLXImageBase> glyph;
    EXPECT_EQ(left->GetFolderGraphics(TLXOUTLOOKBAR_STATE_LAST, VARIANT_TRUE, &glyph), S_FALSE);
    EXPECT_EQ(glyph, nullptr);
    // Callers may pass any 32-bit number for a state.
    for (const int value : {-1, 5, 99, INT_MIN, INT_MAX}) {
        const auto state = static_cast<TLXOUTLOOKBAR_STATE>(value);
        EXPECT_EQ(left->SetItemBackColor(state, nullptr, VARIANT_FALSE, &done), S_FALSE) << value;
        // The missing out pointer is reported before the bad state: the same state with a valid
        // pointer answers S_FALSE two lines on.
        EXPECT_EQ(left->GetFolderTextStyle(state, nullptr), E_POINTER) << value;
        ComPtr<ITLXTextStyle> style;
        EXPECT_EQ(left->GetFolderTextStyle(state, &style), S_FALSE) << value;
        EXPECT_EQ(left->GetFolderGraphics(state, VARIANT_FALSE, &glyph), S_FALSE) << value;
    }
}

TEST_F(ControlApi, TheDefaultSkinAndTheSchemaDefaultsAreRead) {
    VARIANT_BOOL flag = VARIANT_FALSE;
    // The flag starts as false, so true can only come from the getter.
    left->GetDrawBackColor(&flag);
    EXPECT_EQ(flag, VARIANT_TRUE);
    short size = 0;
    left->GetBackBorderSize(&size);
    EXPECT_EQ(size, 2);
    left->GetFolderBorderSize(&size);
    EXPECT_EQ(size, 2);
    ComPtr<IFillColor> back;
    left->GetBackColor(&back);
    EXPECT_NE(back, nullptr);
    ComPtr<ITLXTextStyle> pressed;
    left->GetFolderTextStyle(TLXOUTLOOKBAR_STATE_SELECTED, &pressed);
    EXPECT_NE(pressed, nullptr);
    // Only a non-empty value is asked for, read through the dotted name of a property inside the
    // colour object.
    EXPECT_FALSE(window->Property(leftPlaced, L"FolderBarPressBorderColor.GradientColorId").empty());
    // These names must turn up in what the bar saves, spelled exactly so, doubled words included;
    // their values are not compared.
    for (const wchar_t* key : {L"ItemItemHeight", L"ItemItemSpace", L"ArrowArrowSpace", L"GraphicsRightMode",
                               L"ArrowDisabledDownArrowImage.ImageSecId", L"ItemHotTextStyle.TextStyleId",
                               L"FolderBarDisabledGraphicsExpand.ImageSecId"}) {
        EXPECT_NE(window->SaveProperties(leftPlaced).find(key), std::wstring::npos) << key;
    }
}

// Mended: the BOOL setters stored 0xFFFF or 0 whatever they were given. A BOOL property keeps
// what the caller passed, and its getter answers what is kept; IsUpDownMode writes only what
// the property gives, so a property that fails its read leaves the caller's value.
TEST_F(ControlApi, BoolPropertiesKeepTheValueAsPassed) {
    using Setter = HRESULT (STDMETHODCALLTYPE ITLXOutLookBar::*)(VARIANT_BOOL, VARIANT_BOOL, VARIANT_BOOL*);
    using Getter = HRESULT (STDMETHODCALLTYPE ITLXOutLookBar::*)(VARIANT_BOOL*);
    struct Property {
        const char* name;
        Setter set;
        Getter get;
    };
    const Property properties[] = {
        {"DrawBackColor", &ITLXOutLookBar::SetDrawBackColor, &ITLXOutLookBar::GetDrawBackColor},
        {"DrawFolderColor", &ITLXOutLookBar::SetDrawFolderColor, &ITLXOutLookBar::GetDrawFolderColor},
        {"UpDownMode", &ITLXOutLookBar::SetUpDownMode, &ITLXOutLookBar::IsUpDownMode},
        {"DrawItemColor", &ITLXOutLookBar::SetDrawItemColor, &ITLXOutLookBar::GetDrawItemColor},
    };
    // The member pointers need a raw pointer, as ComPtr has no ->* operator.
    ITLXOutLookBar* bar = left.Get();
    for (const Property& p : properties) {
        // The first three values are neither VARIANT_TRUE nor VARIANT_FALSE. A setter that evened
        // them out would turn 0x7FFF into -1, and the comparison below would fail.
        for (const VARIANT_BOOL value :
             {VARIANT_BOOL(1), VARIANT_BOOL(0x7FFF), VARIANT_BOOL(-2), VARIANT_TRUE, VARIANT_FALSE}) {
            VARIANT_BOOL done = VARIANT_FALSE;
            EXPECT_EQ((bar->*p.set)(value, VARIANT_FALSE, &done), S_OK) << p.name << " " << value;
            EXPECT_EQ(done, VARIANT_TRUE) << p.name << " " << value;
            // 0x1234 is not among the values set, so a getter that writes nothing is noticed.
            VARIANT_BOOL read = 0x1234;
            EXPECT_EQ((bar->*p.get)(&read), S_OK) << p.name << " " << value;
            EXPECT_EQ(read, value) << p.name;
        }
    }

    // A second bar is placed for this part, because the failing reads are an option of the
    // placing; the fixture's bar is left alone.
    quill::host::PlaceOptions failing;
    failing.faults.failingProperties = true;
    quill::host::Placed placed = window->Place(CLSID_TLXOutLookBar, RECT{300, 300, 400, 400}, failing);
    const ComPtr<ITLXOutLookBar> other = placed.As<ITLXOutLookBar>();
    ASSERT_TRUE(other);
    // One variable goes through both getters. The first leaves 0x1234 in it and the second
    // overwrites it with false, though both answer S_OK.
    VARIANT_BOOL read = 0x1234;
    EXPECT_EQ(other->IsUpDownMode(&read), S_OK);
    EXPECT_EQ(read, 0x1234) << "not cleared first";
    EXPECT_EQ(other->GetDrawBackColor(&read), S_OK);
    EXPECT_EQ(read, VARIANT_FALSE) << "cleared first";
    window->Remove(placed);
}

TEST_F(ControlApi, RowsThatDoNotExistAnswerFalse) {
    const hyper a = AddFolder(left.Get(), L"A");
    const hyper b = AddFolder(left.Get(), L"B");
    const auto rows = AddRows(left.Get(), a, 2);
    VARIANT_BOOL done = VARIANT_TRUE;
    // The row exists, but in folder A. A row looked for in the wrong folder gives S_OK with done
    // false, not an error code.
    EXPECT_EQ(left->SetItemText(b, rows[0], Text(L"x"), &done), S_OK);
    EXPECT_EQ(done, VARIANT_FALSE);
    // A handle 16 past the second row's stands for a row that is in no folder.
    EXPECT_EQ(left->SetItemImage(a, rows[1] + 16, Text(L"p.png"), 2, VARIANT_TRUE, &done), S_OK);
    EXPECT_EQ(done, VARIANT_FALSE);
    // A folder handle of 0 is refused with S_FALSE, whereas the unknown rows above gave S_OK and
    // only done told of the failure.
    EXPECT_EQ(left->SetItemText(0, rows[0], Text(L"x"), &done), S_FALSE);
    EXPECT_EQ(left->SetItemText(a, rows[0], Text(L"x"), &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
    BSTR text = nullptr;
    left->GetItemText(b, rows[0], &text);
    EXPECT_EQ(text, nullptr);
    left->GetItemText(a, rows[0], &text);
    EXPECT_STREQ(text, L"x");
    ::SysFreeString(text);
    short count = 0;
    // When reading, 0 is not refused: the answer is 2, the count of folder A, while B asked for by
    // its own handle gives 0.
    left->GetItemCount(0, &count);
    EXPECT_EQ(count, 2);
    left->GetItemCount(b, &count);
    EXPECT_EQ(count, 0);
    // A row handle of 0 is refused with S_FALSE, like a folder handle of 0 in SetItemText.
    EXPECT_EQ(left->RemoveItem(a, 0, VARIANT_FALSE, &done), S_FALSE);
    EXPECT_EQ(left->RemoveItem(a, rows[1], VARIANT_FALSE, &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
}

TEST_F(ControlApi, HandlesThatAreNotFoundAnswerForTheOpenFolder) {
    // The data values 7 and 8 differ so that the answers below show which folder was read.
    hyper a = 0, b = 0;
    left->AddFolder(Text(L"A"), 7, VARIANT_FALSE, &a);
    left->AddFolder(Text(L"B"), 8, VARIANT_FALSE, &b);
    long data = 0;
    // No folder has the handle b + 1, so the open folder A answers with its 7.
    left->GetFolderData(b + 1, &data);
    EXPECT_EQ(data, 7);
    left->GetFolderData(b, &data);
    EXPECT_EQ(data, 8);
    // A made-up non-null pointer shows that the getter writes null itself. The caption does not
    // fall back on the open folder as the data does.
    BSTR text = reinterpret_cast<BSTR>(1);
    left->GetFolderText(b + 1, &text);
    EXPECT_EQ(text, nullptr);
    VARIANT_BOOL done = VARIANT_TRUE;
    // Writing never falls back on the open folder: an unknown handle or 0 is refused and done is
    // false.
    EXPECT_EQ(left->SetFolderSelected(b + 1, VARIANT_FALSE, &done), S_FALSE);
    EXPECT_EQ(done, VARIANT_FALSE);
    EXPECT_EQ(left->SetFolderText(0, Text(L"x"), &done), S_FALSE);
}

TEST_F(ControlApi, AFolderWithAChildWindowOpensTheFirstFolderAndReportsIt) {
    AddFolder(left.Get(), L"A");
    AddFolder(left.Get(), L"B");
    hyper c = AddFolder(left.Get(), L"C");
    VARIANT_BOOL done = VARIANT_FALSE;
    // C is opened first so that the report below has an old index other than 0. Its own messages
    // are then cleared, which leaves just those of AddFolderBar.
    left->SetFolderSelected(c, VARIANT_TRUE, &done);
    window->ClearMessages();
    const HWND child =
        ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, window->Hwnd(), nullptr, nullptr, nullptr);
    hyper d = 0;
    left->AddFolderBar(Text(L"D"), reinterpret_cast<hyper>(child), 0, VARIANT_FALSE, &d);
    const auto notes = TakeNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].message, static_cast<UINT>(TLXOUTBAR_FOLDERCHANGE));
    // wParam is the index of the folder that was open, C at 2, and lParam the one open now. That
    // is A at 0, not the new folder D at 3.
    EXPECT_EQ(notes[0].wParam, 2u);
    EXPECT_EQ(notes[0].lParam, 0);
    hyper got = 0;
    left->GetFolderChild(d, &got);
    EXPECT_EQ(got, reinterpret_cast<hyper>(child));
    // The same window again does not close it.
    left->SetFolderChild(d, reinterpret_cast<hyper>(child));
    EXPECT_TRUE(::IsWindow(child));
    left->RemoveAllFolders(&done);
    ::DestroyWindow(child);
}

// A folder's child window covers the item area while the folder is open: selecting the open
// folder again places and shows it without a report, a switch away hides it, and a size
// message moves every child window to the item area.
TEST_F(ControlApi, ChildWindowsArePlacedShownAndHidden) {
    auto childWindow = [&] {
        // Made without WS_VISIBLE and 10 by 10 in the corner, so a visible or moved window is the
        // bar's doing.
        return ::CreateWindowExW(0, L"STATIC", L"", WS_CHILD, 0, 0, 10, 10, window->Hwnd(), nullptr, nullptr, nullptr);
    };
    // Its own flag: the host window itself need not be on the screen.
    auto shows = [](HWND child) { return (::GetWindowLongW(child, GWL_STYLE) & WS_VISIBLE) != 0; };
    // GetWindowRect answers in screen coordinates. Mapping both corners into the host window makes
    // them comparable with kLeft.
    auto placeOf = [&](HWND child) {
        RECT rect{};
        ::GetWindowRect(child, &rect);
        ::MapWindowPoints(HWND_DESKTOP, window->Hwnd(), reinterpret_cast<POINT*>(&rect), 2);
        return rect;
    };
    const HWND first = childWindow();
    const HWND second = childWindow();
    hyper a = 0;
    hyper b = 0;
    left->AddFolderBar(Text(L"A"), reinterpret_cast<hyper>(first), 0, VARIANT_FALSE, &a);
    left->AddFolderBar(Text(L"B"), reinterpret_cast<hyper>(second), 0, VARIANT_FALSE, &b);
    // Two headers of 22: the inside runs from one pixel over the first one's bottom to the
    // second one's top.
    const RECT inside{kLeft.left, kLeft.top + 22 - 1, kLeft.right, kLeft.bottom - 22};
    ::ShowWindow(first, SW_HIDE);
    ::MoveWindow(first, 0, 0, 5, 5, FALSE);
    // The first window has just been hidden and shrunk by hand, so the selection below must both
    // show and place it. Clearing the messages lets the test see that it sends no report.
    window->ClearMessages();
    VARIANT_BOOL done = VARIANT_FALSE;
    EXPECT_EQ(left->SetFolderSelected(a, VARIANT_FALSE, &done), S_OK);
    EXPECT_EQ(done, VARIANT_TRUE);
    EXPECT_TRUE(TakeNotes().empty());
    EXPECT_TRUE(shows(first));
    const RECT shown = placeOf(first);
    // The window lies one pixel inside on each side. Its top is kLeft.top + 22 - 1 + 1, exactly
    // under the first header, and its bottom is kLeft.bottom - 23.
    EXPECT_EQ(shown.left, inside.left + 1);
    EXPECT_EQ(shown.top, inside.top + 1);
    EXPECT_EQ(shown.right, inside.right - 1);
    EXPECT_EQ(shown.bottom, inside.bottom - 1);

    left->SetFolderSelected(b, VARIANT_FALSE, &done);
    EXPECT_FALSE(shows(first));
    EXPECT_TRUE(shows(second));
    const auto notes = TakeNotes();
    ASSERT_EQ(notes.size(), 1u);
    EXPECT_EQ(notes[0].message, static_cast<UINT>(TLXOUTBAR_FOLDERCHANGE));
    // The switch goes from the folder at index 0 to the one at 1, and is reported once.
    EXPECT_EQ(notes[0].wParam, 0u);
    EXPECT_EQ(notes[0].lParam, 1);

    // The open folder is now the second: its header sits on the first one, the inside runs
    // to the bottom; less the back border of 2.
    window->Move(leftPlaced, kLeft);
    // The top comes to kLeft.top + 45: two headers of 22, less the pixel of overlap, plus the
    // border of 2.
    const RECT area{kLeft.left + 2, kLeft.top + 44 - 1 + 2, kLeft.right - 2, kLeft.bottom - 2};
    // The first window is hidden by now but must have been moved all the same, so both are
    // compared with the same area.
    for (const HWND child : {first, second}) {
        const RECT placed = placeOf(child);
        EXPECT_EQ(placed.left, area.left);
        EXPECT_EQ(placed.top, area.top);
        EXPECT_EQ(placed.right, area.right);
        EXPECT_EQ(placed.bottom, area.bottom);
    }
    // The folders go before their windows are destroyed, so the bar is not left with folders that
    // name dead windows.
    left->RemoveAllFolders(&done);
    ::DestroyWindow(first);
    ::DestroyWindow(second);
}

TEST_F(ControlApi, TheDesignerShowsOneFolderPerLookAndARunningBarStartsEmpty) {
    short count = -1;
    // The fixture's bar was placed outside design mode. The count starts at -1, so the 0 must come
    // from the getter.
    left->GetFolderCount(&count);
    EXPECT_EQ(count, 0);
    // Design mode is switched on before the second bar is placed, since the sample folders are
    // expected as soon as it is there.
    host.SetDesignMode(true);
    quill::host::Placed placed;
    const auto designed = PlaceBar(RECT{250, 300, 320, 500}, &placed);
    ASSERT_NE(designed, nullptr);
    designed->GetFolderCount(&count);
    EXPECT_EQ(count, 4);
    hyper open = 0;
    // One of the four folders is open from the start, and the caption shows that it is the one for
    // the normal look.
    designed->GetFolderSelected(&open);
    BSTR caption = nullptr;
    designed->GetFolderText(open, &caption);
    EXPECT_STREQ(caption, L"Normal");
    ::SysFreeString(caption);
    window->Remove(placed);
    host.SetDesignMode(false);
}

}  // namespace
}  // namespace quill::outbar::testing
