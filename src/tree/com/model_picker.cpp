#include "tree/com/model_picker.h"

#include <cstring>

#include "module/com/boundary.h"

namespace quill::tree {
namespace {

using Microsoft::WRL::ComPtr;

constexpr WORD kCombo = 1060;
constexpr const wchar_t* kNone = L"-none-";
constexpr const wchar_t* kAttribute = L"ListModelID";

bool IsForm(ITLXControlBase* control) {
    TLXObjType type{};
    com::Bstr name;
    return SUCCEEDED(control->GetType(&type)) && type == TLXOBJTYPE_PLUGIN &&
           SUCCEEDED(control->GetControlTypeName(name.put())) && name.get() != nullptr &&
           ::lstrcmpiW(name.get(), L"UIForm") == 0;
}

// A dialog template in memory: the caption, the font and three controls, in dialog units.
class DialogTemplate {
public:
    DialogTemplate() {
        Dword(DS_MODALFRAME | DS_SETFONT | WS_POPUP | WS_CAPTION | WS_SYSMENU);
        Dword(0);
        Word(3);
        Rect(0, 0, 216, 162);
        Word(0);  // no menu
        Word(0);  // the standard class
        Text(L"ListModel Select Dialog");
        Word(8);
        Text(L"MS Shell Dlg");
        Item(BS_DEFPUSHBUTTON | WS_TABSTOP, 158, 25, 50, 14, IDOK, 0x0080, L"OK");
        Item(BS_PUSHBUTTON | WS_TABSTOP, 158, 46, 50, 14, IDCANCEL, 0x0080, L"Cancel");
        Item(CBS_DROPDOWNLIST | CBS_SORT | WS_VSCROLL | WS_TABSTOP, 11, 7, 140, 135, kCombo, 0x0085, L"");
    }
    const DLGTEMPLATE* Get() const noexcept { return reinterpret_cast<const DLGTEMPLATE*>(m_words.data()); }

private:
    void Word(WORD value) { m_words.push_back(value); }
    void Dword(DWORD value) {
        Word(LOWORD(value));
        Word(HIWORD(value));
    }
    void Rect(short x, short y, short cx, short cy) {
        for (const short v : {x, y, cx, cy}) {
            Word(static_cast<WORD>(v));
        }
    }
    void Text(const wchar_t* text) {
        for (; *text != 0; ++text) {
            Word(static_cast<WORD>(*text));
        }
        Word(0);
    }
    void Item(DWORD style, short x, short y, short cx, short cy, WORD id, WORD atom, const wchar_t* text) {
        if (m_words.size() % 2 != 0) {
            Word(0);  // items start on a DWORD boundary
        }
        Dword(style | WS_CHILD | WS_VISIBLE);
        Dword(0);
        Rect(x, y, cx, cy);
        Word(id);
        Word(0xFFFF);
        Word(atom);
        Text(text);
        Word(0);  // no creation data
    }
    std::vector<WORD> m_words;
};

}  // namespace

bool CModelSelectDlg::AccessModelConfig(ITLXXMLNode* element, bool read) {
    if (element == nullptr) {
        return false;
    }
    const com::Bstr name(kAttribute);
    if (!read) {
        com::Bstr id;
        if (m_pModel) {
            m_pModel->GetObjectID(id.put());
        }
        const com::Bstr value(id.view());
        element->SetAttribute(name.get(), value.get());
        return true;
    }
    com::Bstr id;
    if (FAILED(element->Attribute(name.get(), id.put())) || id.get() == nullptr) {
        return false;
    }
    // An empty id is no model, whatever was chosen before.
    m_pModel.Reset();
    if (id.view().empty()) {
        m_strModelName.clear();
        return true;
    }
    ComPtr<ITLXObj> found;
    if (m_pRes != nullptr && SUCCEEDED(m_pRes->GetResObjectByGuid(TLXOBJTYPE_PLUGIN, id.get(), &found)) && found) {
        found.As(&m_pModel);
    }
    GetModelName();
    FindModelByName();
    return true;
}

// The form instance placed inside this tree, by the name last stored.
void CModelSelectDlg::FindModelByName() {
    if (m_pTree == nullptr || m_strModelName.empty()) {
        return;
    }
    const com::Bstr caption(m_strModelName);
    short index = 0;
    ComPtr<ISkinObjResBase> child;
    ComPtr<ITLXControlBase> control;
    if (SUCCEEDED(m_pTree->GetSubCaptionObject(caption.get(), &index, &child)) && child &&
        SUCCEEDED(child.As(&control))) {
        m_pModel = control;
    }
}

const wchar_t* CModelSelectDlg::GetModelName() {
    if (!m_pModel) {
        return kNone;
    }
    com::Bstr name;
    m_pModel->GetName(name.put());
    m_strModelName = name.view();
    return m_strModelName.c_str();
}

INT_PTR CModelSelectDlg::DoModal(HWND parent) {
    const DialogTemplate dialog;
    return ::DialogBoxIndirectParamW(::GetModuleHandleW(L"QuillAll.dll"), dialog.Get(), parent, &DialogProc,
                                     reinterpret_cast<LPARAM>(this));
}

INT_PTR CALLBACK CModelSelectDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR result = FALSE;
    com::NoThrow([&] {
        if (message == WM_INITDIALOG) {
            ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            reinterpret_cast<CModelSelectDlg*>(lParam)->OnInitDialog(dialog);
            result = TRUE;
            return;
        }
        auto* self = reinterpret_cast<CModelSelectDlg*>(::GetWindowLongPtrW(dialog, DWLP_USER));
        if (self == nullptr || message != WM_COMMAND) {
            return;
        }
        if (LOWORD(wParam) == IDOK) {
            self->OnOK(dialog);
            result = TRUE;
        } else if (LOWORD(wParam) == IDCANCEL) {
            ::EndDialog(dialog, IDCANCEL);
            result = TRUE;
        }
    });
    return result;
}

void CModelSelectDlg::OnInitDialog(HWND dialog) {
    m_combo = ::GetDlgItem(dialog, kCombo);
    ::SendMessageW(m_combo, CB_RESETCONTENT, 0, 0);
    m_entries.clear();
    const LRESULT none = ::SendMessageW(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(kNone));
    ::SendMessageW(m_combo, CB_SETITEMDATA, static_cast<WPARAM>(none), 0);
    bool chosen = false;
    short count = 0;
    if (m_pTree != nullptr) {
        m_pTree->GetChildCount(&count);
    }
    for (short i = 0; i < count; ++i) {
        ComPtr<ISkinObjResBase> child;
        ComPtr<ITLXControlBase> control;
        if (FAILED(m_pTree->GetSubObject(i, &child)) || !child || FAILED(child.As(&control)) ||
            !IsForm(control.Get())) {
            continue;
        }
        com::Bstr name;
        control->GetName(name.put());
        const LRESULT entry =
            ::SendMessageW(m_combo, CB_ADDSTRING, 0, reinterpret_cast<LPARAM>(name.get() ? name.get() : L""));
        ::SendMessageW(m_combo, CB_SETITEMDATA, static_cast<WPARAM>(entry), reinterpret_cast<LPARAM>(control.Get()));
        if (control.Get() == m_pModel.Get()) {
            ::SendMessageW(m_combo, CB_SETCURSEL, static_cast<WPARAM>(entry), 0);
            chosen = true;
        }
        m_entries.push_back(std::move(control));
    }
    if (!chosen) {
        ::SendMessageW(m_combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kNone));
    }
}

void CModelSelectDlg::OnOK(HWND dialog) {
    const LRESULT selected = ::SendMessageW(m_combo, CB_GETCURSEL, 0, 0);
    ITLXControlBase* model = nullptr;
    if (selected != CB_ERR) {
        model = reinterpret_cast<ITLXControlBase*>(
            ::SendMessageW(m_combo, CB_GETITEMDATA, static_cast<WPARAM>(selected), 0));
    }
    // Only a form the list was filled with is taken.
    m_pModel.Reset();
    for (const auto& entry : m_entries) {
        if (entry.Get() == model) {
            m_pModel = entry;
        }
    }
    ::EndDialog(dialog, IDOK);
}

}  // namespace quill::tree
