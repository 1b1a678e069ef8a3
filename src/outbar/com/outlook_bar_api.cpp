// The interface's folder and row methods. Handles are checked by the engine's search
// before anything is reached through them.
#include "outbar/com/outlook_bar.h"

namespace quill::outbar {
namespace {

using com::ComCall;

HWND AsWindow(hyper handle) noexcept { return reinterpret_cast<HWND>(static_cast<INT_PTR>(handle)); }
hyper AsHyper(HWND window) noexcept { return static_cast<hyper>(reinterpret_cast<INT_PTR>(window)); }
std::wstring Text(BSTR text) { return std::wstring(com::View(text)); }

}  // namespace

HRESULT CTLXOutLookBar::SetFolderSelected(hyper hFolder, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *pbResult = VARIANT_FALSE;
            const int index = m_bar.FindFolder(hFolder);
            if (index < 0) {
                return S_FALSE;
            }
            m_bar.SetSelFolder(index);
            AfterChange(bRedraw, Refresh::Control);
            *pbResult = VARIANT_TRUE;
            return S_OK;
        },
        pbResult);
}

HRESULT CTLXOutLookBar::GetFolderSelected(hyper* phResult) {
    return ComCall(
        MainPtr(), [&] { *phResult = m_bar.GetSelFolder(); }, phResult);
}

// A folder with a child window opens the first folder, so that a window is shown.
HRESULT CTLXOutLookBar::AddFolderBar(BSTR strText, hyper hChild, long exData, VARIANT_BOOL bRedraw, hyper* phResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *phResult = m_bar.AddFolderBar(Text(strText), AsWindow(hChild), exData);
            m_bar.SetSelFolder(0);
            AfterChange(bRedraw, Refresh::Control);
        },
        phResult);
}

HRESULT CTLXOutLookBar::AddFolder(BSTR strText, long exData, VARIANT_BOOL bRedraw, hyper* phResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *phResult = m_bar.AddFolder(Text(strText), exData);
            AfterChange(bRedraw, Refresh::Control);
        },
        phResult);
}

HRESULT CTLXOutLookBar::DelFolderBar(hyper hFolderBar, VARIANT_BOOL bRedraw, VARIANT_BOOL* pbResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *pbResult = VARIANT_FALSE;
            *pbResult = com::ToVariantBool(m_bar.RemoveFolder(hFolderBar));
            AfterChange(bRedraw, Refresh::Control);
        },
        pbResult);
}

HRESULT CTLXOutLookBar::GetFolderCount(short* pnResult) {
    return ComCall(
        MainPtr(), [&] { *pnResult = static_cast<short>(m_bar.GetFolderCount()); }, pnResult);
}

HRESULT CTLXOutLookBar::SetFolderText(hyper hFolder, BSTR bstrText, VARIANT_BOOL* pbResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *pbResult = VARIANT_FALSE;
            const int index = m_bar.FindFolder(hFolder);
            if (index < 0) {
                return S_FALSE;
            }
            m_bar.SetFolderText(index, Text(bstrText));
            *pbResult = VARIANT_TRUE;
            return S_OK;
        },
        pbResult);
}

HRESULT CTLXOutLookBar::GetFolderText(hyper hFolder, BSTR* pstrResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *pstrResult = nullptr;
            if (m_bar.IsValidFolder(hFolder)) {
                *pstrResult = com::AllocBstr(m_bar.GetFolderText(hFolder));
            }
        },
        pstrResult);
}

// A handle that is not found answers for the open folder.
HRESULT CTLXOutLookBar::GetFolderChild(hyper hFolder, hyper* phResult) {
    return ComCall(
        MainPtr(), [&] { *phResult = AsHyper(m_bar.GetFolderChild(m_bar.FindFolder(hFolder))); }, phResult);
}

HRESULT CTLXOutLookBar::GetFolderData(hyper hFolder, long* pdwData) {
    return ComCall(
        MainPtr(), [&] { *pdwData = m_bar.GetFolderData(m_bar.FindFolder(hFolder)); }, pdwData);
}

HRESULT CTLXOutLookBar::SetFolderChild(hyper hFolder, hyper hChild) {
    return ComCall(MainPtr(), [&] { m_bar.SetFolderChild(hFolder, AsWindow(hChild)); });
}

HRESULT CTLXOutLookBar::SetFolderData(hyper hFolder, long dwData) {
    return ComCall(MainPtr(), [&] { m_bar.SetFolderData(hFolder, dwData); });
}

HRESULT CTLXOutLookBar::RemoveAllFolders(VARIANT_BOOL* pbResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *pbResult = com::ToVariantBool(m_bar.RemoveAllFolders());
            ControlFrame::Redraw();
        },
        pbResult);
}

HRESULT CTLXOutLookBar::AddItem(hyper hFolder, BSTR strText, BSTR strImagePath, short nImageCount, VARIANT_BOOL bHorz,
                                long exData, hyper* phResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *phResult = 0;
            const int index = m_bar.FindFolder(hFolder);
            if (index < 0) {
                return S_FALSE;
            }
            *phResult =
                m_bar.AddItem(index, Text(strText), Text(strImagePath), nImageCount, bHorz != VARIANT_FALSE, exData);
            return S_OK;
        },
        phResult);
}

HRESULT CTLXOutLookBar::AddItemByText(hyper hFolder, BSTR strText, hyper* phResult) {
    return AddItem(hFolder, strText, nullptr, 0, VARIANT_TRUE, 0, phResult);
}

// The engine repaints when the row was in the open folder, whatever bRedraw says.
HRESULT CTLXOutLookBar::RemoveItem(hyper hFolder, hyper hItem, VARIANT_BOOL, VARIANT_BOOL* pbResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *pbResult = VARIANT_FALSE;
            if (hFolder == 0 || hItem == 0) {
                return S_FALSE;
            }
            *pbResult = com::ToVariantBool(m_bar.RemoveItem(hFolder, hItem));
            return S_OK;
        },
        pbResult);
}

HRESULT CTLXOutLookBar::GetItemText(hyper hFolder, hyper hItem, BSTR* pstrResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *pstrResult = nullptr;
            if (hFolder == 0 || hItem == 0) {
                return S_FALSE;
            }
            if (m_bar.IsValidItem(hFolder, hItem)) {
                *pstrResult = com::AllocBstr(m_bar.GetItemText(hFolder, hItem));
            }
            return S_OK;
        },
        pstrResult);
}

// A row that does not exist is not changed and answers FALSE, as RemoveItem does.
HRESULT CTLXOutLookBar::SetItemText(hyper hFolder, hyper hItem, BSTR text, VARIANT_BOOL* pbResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *pbResult = VARIANT_FALSE;
            if (hFolder == 0 || hItem == 0) {
                return S_FALSE;
            }
            *pbResult = com::ToVariantBool(m_bar.SetItemText(hFolder, hItem, Text(text)));
            return S_OK;
        },
        pbResult);
}

HRESULT CTLXOutLookBar::SetItemImage(hyper hFolder, hyper hItem, BSTR imagePath, short nImageCount,
                                     VARIANT_BOOL bIsHorz, VARIANT_BOOL* pbResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *pbResult = VARIANT_FALSE;
            if (hFolder == 0 || hItem == 0) {
                return S_FALSE;
            }
            const bool changed =
                m_bar.SetItemImage(hFolder, hItem, Text(imagePath), nImageCount, bIsHorz != VARIANT_FALSE);
            *pbResult = com::ToVariantBool(changed);
            return S_OK;
        },
        pbResult);
}

HRESULT CTLXOutLookBar::GetItemCount(hyper hFolder, short* pnResult) {
    return ComCall(
        MainPtr(), [&] { *pnResult = static_cast<short>(m_bar.GetItemCount(hFolder)); }, pnResult);
}

HRESULT CTLXOutLookBar::SetItemData(hyper hFolder, hyper hItem, long dwData) {
    return ComCall(MainPtr(), [&] { m_bar.SetItemData(hFolder, hItem, dwData); });
}

HRESULT CTLXOutLookBar::GetItemData(hyper hFolder, hyper hItem, long* pdwData) {
    return ComCall(
        MainPtr(), [&] { *pdwData = m_bar.GetItemData(hFolder, hItem); }, pdwData);
}

HRESULT CTLXOutLookBar::RemoveAllItems(hyper hFolder, VARIANT_BOOL* pbResult) {
    return ComCall(
        MainPtr(),
        [&] {
            *pbResult = VARIANT_FALSE;
            if (!m_bar.RemoveAllItems(hFolder)) {
                return S_FALSE;
            }
            *pbResult = VARIANT_TRUE;
            return S_OK;
        },
        pbResult);
}

HRESULT CTLXOutLookBar::SetSelectedItem(hyper hItem) {
    return ComCall(MainPtr(), [&] { m_bar.SetSelectedItem(hItem); });
}

HRESULT CTLXOutLookBar::GetSelectedItem(hyper* phResult) {
    return ComCall(
        MainPtr(), [&] { *phResult = m_bar.GetSelectedItem(); }, phResult);
}

HRESULT CTLXOutLookBar::SetSmallIconView(VARIANT_BOOL bSmallIcon) {
    return ComCall(MainPtr(), [&] { m_bar.SetSmallIconView(com::IsTrue(bSmallIcon)); });
}

HRESULT CTLXOutLookBar::IsSmallIconView(VARIANT_BOOL* pbResult) {
    return ComCall(
        MainPtr(), [&] { *pbResult = com::ToVariantBool(m_bar.IsSmallIconView()); }, pbResult);
}

HRESULT CTLXOutLookBar::SetItemIconOffset(short nOffset, VARIANT_BOOL bRedraw) {
    return ComCall(MainPtr(), [&] { m_bar.SetItemIconOffset(nOffset, com::IsTrue(bRedraw)); });
}

}  // namespace quill::outbar
