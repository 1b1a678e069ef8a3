/*
 * Lets the designer pick one of the UIForm plug-ins placed directly in the tree, and saves that
 * pick as an object ID in a skin element. The dialog fills a combo box from the tree's children,
 * with a raw pointer as each entry's data, and m_entries holds the references that keep those
 * pointers valid while it is open. Loading resolves the saved ID through the resources and then
 * prefers an object of the same name inside the tree. Both ways end in m_pModel, which Cancel
 * leaves as it was.
 */
#include "tree/com/model_picker.h"

#include "module/com/boundary.h"
#include "tree/com/model_picker_ids.h"

namespace quill::tree {
namespace {

using Microsoft::WRL::ComPtr;

constexpr int kCombo = QUILL_IDC_MODEL_LIST;
constexpr const wchar_t* kNone = L"-none-";
constexpr const wchar_t* kAttribute = L"ListModelID";

// A failed call or a null type name counts as no form; the name is compared without regard to
// case.
bool IsForm(ITLXControlBase* control) {
    TLXObjType type{};
    com::Bstr name;
    return SUCCEEDED(control->GetType(&type)) && type == TLXOBJTYPE_PLUGIN &&
           SUCCEEDED(control->GetControlTypeName(name.put())) && name.get() != nullptr &&
           ::lstrcmpiW(name.get(), L"UIForm") == 0;
}

}  // namespace

bool CModelSelectDlg::AccessModelConfig(ITLXXMLNode* element, bool read) {
    if (element == nullptr) {
        return false;
    }
    const com::Bstr name(kAttribute);
    if (!read) {
        com::Bstr id;
        // Without a model the ID stays empty, and the read branch below takes an empty ID as no
        // model.
        if (m_pModel) {
            m_pModel->GetObjectID(id.put());
        }
        const com::Bstr value(id.view());
        element->SetAttribute(name.get(), value.get());
        return true;
    }
    com::Bstr id;
    // A missing attribute returns before the reset below, so an earlier choice stays in place.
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
    // Called for its side effect: it refreshes m_strModelName, which the search on the next line
    // uses. If the ID led to no model, the name stays as it was and the search runs with that.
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
    // The model found by ID is replaced only when the tree has a child of that caption that is a
    // control; otherwise it stays.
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
    // Copied into the member because the Bstr is freed on return, while the caller is given a
    // pointer to the text.
    m_strModelName = name.view();
    return m_strModelName.c_str();
}

INT_PTR CModelSelectDlg::DoModal(HWND parent) {
    const INT_PTR result =
        ::DialogBoxParamW(::GetModuleHandleW(L"QuillAll.dll"), MAKEINTRESOURCEW(QUILL_IDD_MODEL_PICKER), parent,
                          &DialogProc, reinterpret_cast<LPARAM>(this));
    // The list's forms are the host's again: a form removed later is not kept alive here.
    m_entries.clear();
    m_combo = nullptr;
    return result;
}

INT_PTR CALLBACK CModelSelectDlg::DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam) {
    INT_PTR result = FALSE;
    // An exception must not unwind through the Windows code that calls a dialog procedure, so all
    // handling runs inside NoThrow.
    com::NoThrow([&] {
        if (message == WM_INITDIALOG) {
            ::SetWindowLongPtrW(dialog, DWLP_USER, lParam);
            reinterpret_cast<CModelSelectDlg*>(lParam)->OnInitDialog(dialog);
            result = TRUE;
            return;
        }
        auto* self = reinterpret_cast<CModelSelectDlg*>(::GetWindowLongPtrW(dialog, DWLP_USER));
        // Messages that arrive before WM_INITDIALOG, such as WM_SETFONT, find no pointer yet and
        // are left to the default handling.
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
    // A sorted combo box may insert anywhere, so the item data is set at the index that
    // CB_ADDSTRING returns.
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
        // Moving empties control, so this comes after the last use of its pointer.
        m_entries.push_back(std::move(control));
    }
    if (!chosen) {
        ::SendMessageW(m_combo, CB_SELECTSTRING, static_cast<WPARAM>(-1), reinterpret_cast<LPARAM>(kNone));
    }
}

void CModelSelectDlg::OnOK(HWND dialog) {
    const LRESULT selected = ::SendMessageW(m_combo, CB_GETCURSEL, 0, 0);
    ITLXControlBase* model = nullptr;
    // No selection and the "-none-" entry, whose data is 0, both give a null model. Null matches
    // no entry below, so m_pModel stays empty.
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
