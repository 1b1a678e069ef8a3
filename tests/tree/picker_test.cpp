// The designer's item-model picker: TLXSM_CALLPROP runs the real modal dialog, which a thread
// timer of the dialog's own message loop finds and drives like a user.
#include <windows.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <string>
#include <vector>

#include "addins/addin.h"
#include "core/resources.h"
#include "host_fixture.h"
#include "testing/wine.h"

namespace quill::tree::testing {
namespace {

// The number does two jobs: ReadTemplate looks the dialog resource up by it, and Run sends it with
// TLXSM_CALLPROP to name the picker.
constexpr long kPickerId = 1061;
constexpr int kListId = 1060;
// Stands both for the list entry that means no model and for the name handed back when none is
// chosen.
constexpr wchar_t kNone[] = L"-none-";

// A form of the host whose type name is given, so that letter case and near names can be tried.
class NamedForm final : public quill::host::Object<quill::host::Addin<NotImpl_ITLXControlBase<>>, ITLXObj,
                                                   ISkinObjResBase, ITLXControlBase> {
public:
    // Keeps the pointer and not a copy of the text, so the type name must outlive the form; the
    // tests pass string literals.
    NamedForm(ComPtr<quill::host::Resources> resources, const wchar_t* type)
        : Object(std::move(resources)), m_type(type) {}

protected:
    const wchar_t* TypeName() const override { return m_type; }
    void Paint(HDC, const RECT&) override {}
    bool OnNotify(const TLXNotify&) override { return false; }

private:
    const wchar_t* m_type;
};

// What the user does in the dialog, and what the dialog showed.
struct PickerScript {
    // The entry to choose; empty: take every selection away.
    std::wstring choose;
    // With both defaults left alone, a script takes the selection away and presses OK.
    int button = IDOK;

    // From here on ReadDialog fills the fields. They keep these defaults if no dialog appeared, so
    // a test checks shown before it trusts the rest.
    bool shown = false;
    std::wstring caption;
    std::wstring initial;  // the entry selected when the dialog opened
    std::vector<std::wstring> entries;
    HWND dialog = nullptr;
    LONG_PTR style = 0;
    LONG_PTR listStyle = 0;
    LONG_PTR okStyle = 0;
    std::wstring font;
    LONG fontHeight = 0;
    RECT client{};                   // the dialog's client area, in pixels
    RECT expectedClient{};           // 216 x 162 dialog units in pixels
    std::vector<RECT> placements;    // OK, Cancel, list: where they are, in the dialog's client
    std::vector<RECT> expectations;  // the same from the dialog units
};

// A thread timer's callback has no parameter for user data, so the script reaches Drive through
// this pointer. It is set only while a test waits for the dialog; null makes Drive do nothing.
PickerScript* g_script = nullptr;

// Callback for EnumThreadWindows. #32770 is the window class of system dialogs; the visibility
// test passes over one that is created but not yet shown. FALSE ends the enumeration at the first
// match, TRUE goes on to the next window.
BOOL CALLBACK FindDialog(HWND window, LPARAM found) {
    wchar_t name[16] = {};
    ::GetClassNameW(window, name, 16);
    if (std::wstring(name) == L"#32770" && ::IsWindowVisible(window)) {
        *reinterpret_cast<HWND*>(found) = window;
        return FALSE;
    }
    return TRUE;
}

std::wstring TextOf(HWND window) {
    wchar_t text[128] = {};
    ::GetWindowTextW(window, text, 128);
    return text;
}

// Turns the child's screen rectangle into the dialog's client coordinates; the count of 2 has the
// RECT converted as its two corner points.
RECT InClient(HWND dialog, HWND child) {
    RECT rect{};
    ::GetWindowRect(child, &rect);
    ::MapWindowPoints(nullptr, dialog, reinterpret_cast<POINT*>(&rect), 2);
    return rect;
}

// MapDialogRect converts with the dialog's own font, so the expected pixels follow the machine's
// font and resolution. With base units 6 pixels wide, x 158 becomes 158 * 6 / 4 = 237.
RECT Units(HWND dialog, int x, int y, int cx, int cy) {
    RECT rect{x, y, x + cx, y + cy};
    ::MapDialogRect(dialog, &rect);
    return rect;
}

// Copies everything out while the dialog is still open, because its windows are gone by the time
// the test compares. It must also run before Drive changes the selection, or initial would hold
// the script's choice.
void ReadDialog(PickerScript& script, HWND dialog) {
    script.shown = true;
    script.dialog = dialog;
    script.caption = TextOf(dialog);
    script.style = ::GetWindowLongPtrW(dialog, GWL_STYLE);
    const HWND list = ::GetDlgItem(dialog, kListId);
    const HWND ok = ::GetDlgItem(dialog, IDOK);
    const HWND cancel = ::GetDlgItem(dialog, IDCANCEL);
    script.listStyle = ::GetWindowLongPtrW(list, GWL_STYLE);
    script.okStyle = ::GetWindowLongPtrW(ok, GWL_STYLE);
    LOGFONTW font{};
    ::GetObjectW(reinterpret_cast<HFONT>(::SendMessageW(dialog, WM_GETFONT, 0, 0)), sizeof(font), &font);
    script.font = font.lfFaceName;
    script.fontHeight = font.lfHeight;
    ::GetClientRect(dialog, &script.client);
    script.expectedClient = Units(dialog, 0, 0, 216, 162);
    script.placements = {InClient(dialog, ok), InClient(dialog, cancel), InClient(dialog, list)};
    script.expectations = {Units(dialog, 158, 25, 50, 14), Units(dialog, 158, 46, 50, 14),
                           Units(dialog, 11, 7, 140, 135)};
    const auto count = ::SendMessageW(list, CB_GETCOUNT, 0, 0);
    for (LRESULT i = 0; i < count; ++i) {
        wchar_t text[128] = {};
        ::SendMessageW(list, CB_GETLBTEXT, static_cast<WPARAM>(i), reinterpret_cast<LPARAM>(text));
        script.entries.emplace_back(text);
    }
    // Without a selection this is CB_ERR, which is -1; initial then stays empty, which is
    // different from the entry -none-.
    const auto selected = ::SendMessageW(list, CB_GETCURSEL, 0, 0);
    if (selected >= 0 && selected < count) {
        script.initial = script.entries[static_cast<std::size_t>(selected)];
    }
}

// The timer belongs to the thread and not to a window, so the modal dialog's own message loop
// dispatches it here. Each tick looks for the dialog; once it is found the timer is stopped, so
// the script is played once.
void CALLBACK Drive(HWND, UINT, UINT_PTR timer, DWORD) {
    HWND dialog = nullptr;
    ::EnumThreadWindows(::GetCurrentThreadId(), FindDialog, reinterpret_cast<LPARAM>(&dialog));
    // The timer is left running, so the next tick tries again.
    if (dialog == nullptr || g_script == nullptr) {
        return;
    }
    ::KillTimer(nullptr, timer);
    PickerScript& script = *g_script;
    ReadDialog(script, dialog);
    const HWND list = ::GetDlgItem(dialog, kListId);
    // The search from -1 covers the whole list and ignores letter case. An empty choice and a name
    // that is not listed both give CB_ERR, and CB_SETCURSEL with -1 clears the selection.
    // CB_SETCURSEL sends the dialog no CBN_SELCHANGE.
    const auto found = script.choose.empty() ? CB_ERR
                                             : ::SendMessageW(list, CB_FINDSTRINGEXACT, static_cast<WPARAM>(-1),
                                                              reinterpret_cast<LPARAM>(script.choose.c_str()));
    ::SendMessageW(list, CB_SETCURSEL, static_cast<WPARAM>(found), 0);
    ::SendMessageW(::GetDlgItem(dialog, script.button), BM_CLICK, 0, 0);
    // SendMessage returns after the click has been handled, so the result can be seen at once. The
    // timer is already stopped: without this way out a dialog that stayed open would hold Run in
    // its modal loop.
    if (::IsWindowVisible(dialog)) {
        // The button did not end the dialog (an ended one is hidden); the test does not wait on it.
        ::EndDialog(dialog, IDABORT);
    }
}

// The extended dialog template of the module's resource, read field by field.
struct TemplateItem {
    // The members are filled one at a time and not laid over the resource, so their order and
    // padding need not match the template's.
    DWORD style;
    short x, y, cx, cy;
    DWORD id;
    WORD atom;  // the predefined class: 0x80 button, 0x85 combo box
    std::wstring text;
};
struct DialogTemplate {
    DWORD style = 0;
    short cx = 0, cy = 0;
    std::wstring caption;
    // Zero, with an empty font name, when the template's style lacks DS_SETFONT.
    WORD points = 0;
    std::wstring font;
    std::vector<TemplateItem> items;
};

// A cursor over the raw template bytes. It does not own them, and it finds its way only by what it
// has read so far, so fields must be read in exactly the order they are stored, including those
// nobody needs.
class TemplateReader {
public:
    explicit TemplateReader(const BYTE* data) : m_data(data) {}
    template <class T>
    T Next() {
        // Copying the bytes allows a field of any size to be read at any offset, without regard to
        // alignment.
        T value{};
        std::memcpy(&value, m_data + m_at, sizeof(T));
        m_at += sizeof(T);
        return value;
    }
    std::wstring Text() {
        std::wstring text;
        // The closing zero is consumed too, which leaves the cursor on the field after the string.
        for (wchar_t c = Next<wchar_t>(); c != 0; c = Next<wchar_t>()) {
            text += c;
        }
        return text;
    }
    // A string or 0xFFFF and an ordinal; answers the ordinal, 0 for a string.
    WORD TextOrOrdinal(std::wstring* text) {
        // Three forms are told apart by the first word: 0xFFFF has an ordinal after it, 0 is an
        // empty string, and anything else is already the first character. Only the last form
        // writes to text.
        if (const WORD first = Next<WORD>(); first == 0xFFFF) {
            return Next<WORD>();
        } else if (first == 0) {
            return 0;
        }
        // Steps back over the first character so that Text reads the string from its start.
        m_at -= sizeof(WORD);
        *text = Text();
        return 0;
    }
    // Rounds the offset from the template's start up to a multiple of 4: 30 becomes (30 + 3) & ~3
    // = 32, and 32 stays 32.
    void Align() { m_at = (m_at + 3) & ~std::size_t{3}; }

private:
    const BYTE* m_data;
    std::size_t m_at = 0;
};

// The module's own template; the module stays loaded for the rest of the program.
bool ReadTemplate(DialogTemplate& dialog) {
    const HMODULE module = ::LoadLibraryW(quill::testing::ModulePath().c_str());
    // A module that did not load and a resource that is not there both end as null, so one test
    // answers for both.
    const HRSRC found = module ? ::FindResourceW(module, MAKEINTRESOURCEW(kPickerId), RT_DIALOG) : nullptr;
    if (found == nullptr) {
        return false;
    }
    TemplateReader read(static_cast<const BYTE*>(::LockResource(::LoadResource(module, found))));
    // An extended template opens with version 1 and the signature 0xFFFF. A plain one opens with
    // its style and has other fields, so reading on would give nonsense.
    if (read.Next<WORD>() != 1 || read.Next<WORD>() != 0xFFFF) {
        return false;  // not an extended template
    }
    read.Next<DWORD>();  // help id
    read.Next<DWORD>();  // extended style
    dialog.style = read.Next<DWORD>();
    const WORD count = read.Next<WORD>();
    // The dialog's position, which no test compares; it is read only to move the cursor to the
    // size.
    read.Next<short>();
    read.Next<short>();
    dialog.cx = read.Next<short>();
    dialog.cy = read.Next<short>();
    std::wstring ignored;
    read.TextOrOrdinal(&ignored);  // menu
    read.TextOrOrdinal(&ignored);  // class
    dialog.caption = read.Text();
    // The font fields are stored only under this style. Reading them without it would take the
    // first item's bytes for a font and shift all that follows.
    if (dialog.style & DS_SETFONT) {
        dialog.points = read.Next<WORD>();
        read.Next<WORD>();  // weight
        read.Next<WORD>();  // italic, character set
        dialog.font = read.Text();
    }
    for (WORD i = 0; i < count; ++i) {
        // Each item starts on a 4-byte boundary, while the strings and extra data before it may
        // end anywhere.
        read.Align();
        TemplateItem item{};
        // The item's help id and extended style, which stand before its style.
        read.Next<DWORD>();
        read.Next<DWORD>();
        item.style = read.Next<DWORD>();
        item.x = read.Next<short>();
        item.y = read.Next<short>();
        item.cx = read.Next<short>();
        item.cy = read.Next<short>();
        item.id = read.Next<DWORD>();
        item.atom = read.TextOrOrdinal(&ignored);
        read.TextOrOrdinal(&item.text);
        // The length in bytes of the item's creation data, stepped over so that the next item is
        // read from its own start.
        const WORD extra = read.Next<WORD>();
        for (WORD b = 0; b < extra; ++b) {
            read.Next<BYTE>();
        }
        dialog.items.push_back(item);
    }
    return true;
}

TEST(PickerResource, TheModuleCarriesTheDialogTemplate) {
    DialogTemplate dialog;
    ASSERT_TRUE(ReadTemplate(dialog));
    EXPECT_EQ(dialog.caption, L"ListModel Select Dialog");
    EXPECT_EQ(dialog.cx, 216);
    EXPECT_EQ(dialog.cy, 162);
    EXPECT_EQ(dialog.points, 8);
    EXPECT_EQ(dialog.font, L"MS Shell Dlg");
    const DWORD frame = DS_MODALFRAME | WS_POPUP | WS_CAPTION | WS_SYSMENU;
    EXPECT_EQ(dialog.style & frame, frame);
    // An assertion that stops the test, because the loop below indexes three items.
    ASSERT_EQ(dialog.items.size(), 3u);
    struct Expected {
        DWORD id;
        WORD atom;
        DWORD style;  // bits that must be set
        DWORD kind;   // the low type bits
        short x, y, cx, cy;
        const wchar_t* text;
    };
    // In the order of the template's items, since the loop compares by index.
    const Expected expected[] = {
        {IDOK, 0x80, WS_TABSTOP | WS_VISIBLE, BS_DEFPUSHBUTTON, 158, 25, 50, 14, L"OK"},
        {IDCANCEL, 0x80, WS_TABSTOP | WS_VISIBLE, BS_PUSHBUTTON, 158, 46, 50, 14, L"Cancel"},
        {kListId, 0x85, CBS_SORT | WS_VSCROLL | WS_TABSTOP | WS_VISIBLE, CBS_DROPDOWNLIST, 11, 7, 140, 135, L""},
    };
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const TemplateItem& item = dialog.items[i];
        EXPECT_EQ(item.id, expected[i].id);
        EXPECT_EQ(item.atom, expected[i].atom);
        EXPECT_EQ(item.style & expected[i].style, expected[i].style);
        // The kinds are numbers and not flags: BS_PUSHBUTTON is 0, so a test for set bits would
        // accept any button. The four low bits are compared whole.
        EXPECT_EQ(item.style & 0xF, expected[i].kind);
        EXPECT_EQ(item.x, expected[i].x);
        EXPECT_EQ(item.y, expected[i].y);
        EXPECT_EQ(item.cx, expected[i].cx);
        EXPECT_EQ(item.cy, expected[i].cy);
        EXPECT_EQ(item.text, expected[i].text);
    }
}

class Picker : public HostTree {
protected:
    // Runs the picker as the designer does; answers the name handed back.
    std::wstring Run(PickerScript& script, bool* handled = nullptr) {
        // Must be set before the message is sent, because Send does not return until the dialog
        // has closed and Drive needs the script in the meantime.
        g_script = &script;
        const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, Drive);
        const wchar_t* name = nullptr;
        // The address of name travels in the message's last parameter, and the picker writes the
        // name's pointer through it.
        const bool taken = Send(TLXSM_CALLPROP, kPickerId, reinterpret_cast<hyper>(&name));
        ::KillTimer(nullptr, timer);
        // The script is the caller's local, so the pointer must not outlive this call. The timer
        // is stopped here as well, for the case that no dialog came up and Drive left it running.
        g_script = nullptr;
        if (handled != nullptr) {
            *handled = taken;
        }
        // The placeholder keeps a null apart from an empty name when a comparison fails.
        return name != nullptr ? name : L"(null)";
    }
    bool Modified() {
        VARIANT_BOOL modified = VARIANT_FALSE;
        tree->IsModified(&modified);
        return modified != VARIANT_FALSE;
    }
    void ClearModified() { tree->SetModified(VARIANT_FALSE); }
    // The BSTR is the caller's to free, so its text is copied first; a null id gives an empty
    // string.
    std::wstring ObjectId(const quill::host::Placed& form) {
        BSTR id = nullptr;
        form.As<ITLXObj>()->GetObjectID(&id);
        std::wstring text = id != nullptr ? id : L"";
        ::SysFreeString(id);
        return text;
    }
    // The model saved with the control's properties, written as the host has them written.
    std::wstring SavedModel() {
        Send(TLXSM_ACCESSCONFIGED, VARIANT_FALSE);
        const std::wstring text = window->SaveProperties(placed);
        const std::wstring key = L"ListModelID=\"";
        // Tells a missing attribute from an empty one: without the key the answer is (none saved),
        // while ListModelID="" gives an empty string. The key includes the opening quote, so the
        // value starts right after it and runs to the next quote.
        const std::size_t at = text.find(key);
        if (at == std::wstring::npos) {
            return L"(none saved)";
        }
        const std::size_t start = at + key.size();
        return text.substr(start, text.find(L'"', start) - start);
    }
    // Places the form as a child of the tree control, with the type name that the picker will ask
    // it for.
    quill::host::Placed AddNamedForm(const std::wstring& name, const wchar_t* type) {
        ComPtr<quill::host::Resources> resources(static_cast<quill::host::Resources*>(host.Resources()));
        auto form = quill::host::Make<NamedForm>(resources, type);
        quill::host::PlaceOptions options;
        options.name = name;
        options.importSkin = false;
        return window->Adopt(ComPtr<ITLXControlBase>(static_cast<ITLXControlBase*>(form.Get())),
                             RECT{100, 100, 300, 120}, options, &placed);
    }
};

// The dialog that the designer sees is the template's.
TEST_P(Picker, TheDialogShowsItsTemplate) {
    PickerScript script;
    script.button = IDCANCEL;
    bool handled = false;
    EXPECT_EQ(Run(script, &handled), kNone);
    EXPECT_TRUE(handled);
    // The values below were read from the dialog and mean nothing if it did not appear.
    ASSERT_TRUE(script.shown);
    EXPECT_EQ(script.caption, L"ListModel Select Dialog");
    for (const LONG_PTR bit : {DS_MODALFRAME, WS_CAPTION, WS_SYSMENU}) {
        EXPECT_EQ(script.style & bit, bit);
    }
    EXPECT_EQ(script.font, L"MS Shell Dlg");
    const HDC screen = ::GetDC(nullptr);
    // A negative font height counts the character height without the internal leading: 8 points at
    // 96 dots per inch give -MulDiv(8, 96, 72) = -11.
    EXPECT_EQ(script.fontHeight, -::MulDiv(8, ::GetDeviceCaps(screen, LOGPIXELSY), 72));
    ::ReleaseDC(nullptr, screen);
    EXPECT_EQ(script.client.right, script.expectedClient.right);
    EXPECT_EQ(script.client.bottom, script.expectedClient.bottom);
    ASSERT_EQ(script.placements.size(), 3u);
    for (std::size_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(script.placements[i].left, script.expectations[i].left);
        EXPECT_EQ(script.placements[i].top, script.expectations[i].top);
        EXPECT_EQ(script.placements[i].right, script.expectations[i].right);
        if (i < 2) {
            // A drop-down list's window is its closed height; its template height is the list's.
            EXPECT_EQ(script.placements[i].bottom, script.expectations[i].bottom);
        }
    }
    EXPECT_EQ(script.listStyle & 0xF, CBS_DROPDOWNLIST);
    // (A combo box passes its scroll bar style on to its list: the template below has it.)
    for (const LONG_PTR bit : {CBS_SORT, WS_TABSTOP}) {
        EXPECT_EQ(script.listStyle & bit, bit);
    }
    EXPECT_EQ(script.okStyle & 0xF, BS_DEFPUSHBUTTON);
    EXPECT_EQ(script.initial, kNone) << "without a model the list starts on -none-";
    EXPECT_FALSE(Modified()) << "Cancel marks nothing";
}

// Zeta, alpha and Mid spell the same type name in different letter case and must be listed. Each
// of the other objects fails one condition: a longer type name, another object type, a header, a
// form inside Mid, and a form outside the tree.
TEST_P(Picker, ListsOnlyTheFormsDirectlyInTheTreeSorted) {
    AddNamedForm(L"Zeta", L"UIForm");
    AddNamedForm(L"alpha", L"uiform");
    quill::host::Placed mid = AddNamedForm(L"Mid", L"UIFORM");
    AddNamedForm(L"Near", L"UIFormX");
    quill::host::Placed typed = AddNamedForm(L"Typed", L"UIForm");
    // The type name still fits; only the object type, one past TLXOBJTYPE_PLUGIN, keeps this form
    // out.
    typed.As<ITLXObj>()->SetType(static_cast<TLXObjType>(TLXOBJTYPE_PLUGIN + 1));
    window->AddHeader(L"Head", RECT{100, 100, 300, 120}, &placed);
    window->AddForm(L"Inner", RECT{100, 100, 200, 120}, &mid);
    window->AddForm(L"Outside", RECT{400, 100, 500, 120});
    PickerScript script;
    script.button = IDCANCEL;
    Run(script);
    std::vector<std::wstring> expected{kNone, L"alpha", L"Mid", L"Zeta"};
    // lstrcmpiW orders by the user's locale, so the place of -none- among the names is computed
    // and not written down.
    std::sort(expected.begin(), expected.end(),
              [](const std::wstring& a, const std::wstring& b) { return ::lstrcmpiW(a.c_str(), b.c_str()) < 0; });
    EXPECT_EQ(script.entries, expected);
}

TEST_P(Picker, OkChoosesTheModelAndCancelChangesNothing) {
    const quill::host::Placed alpha = window->AddForm(L"alpha", RECT{100, 100, 300, 120}, &placed);
    const quill::host::Placed beta = window->AddForm(L"beta", RECT{100, 100, 300, 120}, &placed);
    ASSERT_TRUE(alpha && beta);
    // Adding the forms must not count, so that the flag read below can only come from the picker.
    ClearModified();

    PickerScript ok;
    ok.choose = L"alpha";
    EXPECT_EQ(Run(ok), L"alpha");
    ASSERT_TRUE(ok.shown);
    EXPECT_TRUE(Modified());
    EXPECT_EQ(SavedModel(), ObjectId(alpha));

    ClearModified();
    PickerScript cancel;
    cancel.choose = L"beta";
    cancel.button = IDCANCEL;
    // beta was selected in the list when Cancel was clicked, so this also shows that the selection
    // alone has no effect.
    EXPECT_EQ(Run(cancel), L"alpha") << "the current name, for the designer to show";
    EXPECT_EQ(cancel.initial, L"alpha") << "the list opens on the current model";
    EXPECT_FALSE(Modified());
    EXPECT_EQ(SavedModel(), ObjectId(alpha));

    PickerScript none;
    EXPECT_EQ(Run(none), kNone) << "OK without a selected entry chooses no model";
    EXPECT_TRUE(Modified());
    // The attribute is still written, with an empty value; a missing one would read (none saved).
    EXPECT_EQ(SavedModel(), L"");

    // Chooses a model again first, since otherwise the check of -none- below would hold even if
    // that entry did nothing.
    PickerScript back;
    back.choose = L"beta";
    EXPECT_EQ(Run(back), L"beta");
    PickerScript dash;
    dash.choose = kNone;
    EXPECT_EQ(Run(dash), kNone);
    EXPECT_EQ(SavedModel(), L"");
}

// A saved choice comes back with the control's properties, and the rows clone that form.
TEST_P(Picker, TheChoiceIsSavedAndLoaded) {
    const quill::host::Placed form = window->AddForm(L"RowForm", RECT{100, 100, 300, 120}, &placed);
    PickerScript ok;
    ok.choose = L"RowForm";
    EXPECT_EQ(Run(ok), L"RowForm");
    Send(TLXSM_ACCESSCONFIGED, VARIANT_FALSE);
    const std::wstring saved = window->SaveProperties(placed);
    ASSERT_NE(saved.find(L"ListModelID=\"" + ObjectId(form) + L"\""), std::wstring::npos) << saved;
    ASSERT_EQ(window->LoadProperties(placed, saved), S_OK);
    // Added after the properties were loaded, so the row's model comes from the saved id.
    const hyper row = Add(0, L"a");
    ComPtr<ITLXControlBase> clone;
    ASSERT_EQ(tree->GetItemModel(row, &clone), S_OK);
    EXPECT_TRUE(clone);
    // Starts as true so that the check passes only if IsVisible really answers false.
    VARIANT_BOOL visible = VARIANT_TRUE;
    form.Control()->IsVisible(&visible);
    EXPECT_EQ(visible, VARIANT_FALSE) << "the chosen form itself is hidden; rows show its clones";
    PickerScript reopen;
    reopen.button = IDCANCEL;
    EXPECT_EQ(Run(reopen), L"RowForm");
    EXPECT_EQ(reopen.initial, L"RowForm");
}

// The dialog's list holds the forms only while it is open.
TEST_P(Picker, TheListKeepsNoFormAfterTheDialog) {
    const quill::host::Placed form = window->AddForm(L"alpha", RECT{100, 100, 300, 120}, &placed);
    // Release answers the count that is left, so a matching AddRef and Release read it without
    // changing it.
    const auto references = [&] {
        form.Control()->AddRef();
        return form.Control()->Release();
    };
    const ULONG before = references();
    PickerScript script;
    script.button = IDCANCEL;
    Run(script);
    // The entries are -none- and alpha. Without this check an empty list would leave the count
    // unchanged and the test would prove nothing.
    ASSERT_EQ(script.entries.size(), 2u);
    EXPECT_EQ(references(), before);
}

TEST_P(Picker, OtherPlugInIdsAreNotThePickers) {
    const wchar_t* name = nullptr;
    PickerScript script;
    g_script = &script;
    const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, Drive);
    EXPECT_FALSE(Send(TLXSM_CALLPROP, kPickerId + 1, reinterpret_cast<hyper>(&name)));
    // Lets the 20 ms timer fire while messages are dispatched, so a dialog that opened late would
    // still be found and set shown.
    window->RunFor(50);
    ::KillTimer(nullptr, timer);
    g_script = nullptr;
    EXPECT_FALSE(script.shown);
    EXPECT_EQ(name, nullptr);
}

// The dialog paints nothing of the tree: one path is enough.
INSTANTIATE_TEST_SUITE_P(Designer, Picker, ::testing::Values(quill::host::PaintPath::DeviceContext), PathName);

}  // namespace
}  // namespace quill::tree::testing
