#pragma once
#include <windows.h>
#include <wrl/client.h>

#include <string>
#include <vector>

#include "QuillAll.h"
#include "host_extra.h"

namespace quill::tree {

// The designer's picker of the tree's item model: a modal dialog that lists the forms
// ("UIForm" add-ins) placed directly in the tree, and the saved choice ("ListModelID").
class CModelSelectDlg {
public:
    CModelSelectDlg(ITLXRes* resources, ITLXControlBase* tree) noexcept : m_pRes(resources), m_pTree(tree) {}

    // Reads or writes "ListModelID" of the control's skin element; false without one.
    bool AccessModelConfig(ITLXXMLNode* element, bool read);
    // Runs the dialog; IDOK or IDCANCEL.
    INT_PTR DoModal(HWND parent);
    // "-none-" without a model, else the model's name; valid until the next call.
    const wchar_t* GetModelName();
    ITLXControlBase* Model() const noexcept { return m_pModel.Get(); }
    void SetResources(ITLXRes* resources) noexcept { m_pRes = resources; }

private:
    static INT_PTR CALLBACK DialogProc(HWND dialog, UINT message, WPARAM wParam, LPARAM lParam);
    void OnInitDialog(HWND dialog);
    void OnOK(HWND dialog);
    void FindModelByName();

    HWND m_combo = nullptr;
    ITLXRes* m_pRes;
    ITLXControlBase* m_pTree;
    Microsoft::WRL::ComPtr<ITLXControlBase> m_pModel;
    std::wstring m_strModelName;
    std::vector<Microsoft::WRL::ComPtr<ITLXControlBase>> m_entries;  // what the list's entries point to
};

}  // namespace quill::tree
