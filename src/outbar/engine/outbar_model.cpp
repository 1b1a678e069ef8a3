#include "outbar/engine/outbar_ctrl.h"

#include <algorithm>

namespace quill::outbar {

COutBarCtrl::COutBarCtrl(OutBarOwner& owner) : m_hHandCursor(::LoadCursorW(nullptr, IDC_HAND)), m_pOwner(&owner) {}

// The control ends the timers: the engine starts them through it and leaves it alone while
// the control is being destroyed.
COutBarCtrl::~COutBarCtrl() = default;

void COutBarCtrl::Send(UINT message, WPARAM wParam, LPARAM lParam) {
    const Entry entry(*this);
    m_pOwner->Notify(message, wParam, lParam);
}

void COutBarCtrl::CloseWindow(HWND window) {
    if (window != nullptr) {
        const Entry entry(*this);
        ::SendMessageW(window, WM_CLOSE, 0, 0);
    }
}

void COutBarCtrl::RoomToRetire(std::size_t folders, std::size_t items) {
    m_retired.Reserve<CBarFolder>(folders);
    m_retired.Reserve<CBarItem>(items);
}

void COutBarCtrl::Retire(std::unique_ptr<CBarFolder> folder) noexcept { m_retired.Free(std::move(folder)); }

void COutBarCtrl::Retire(std::vector<std::unique_ptr<CBarItem>> items) noexcept {
    for (auto& item : items) {
        m_retired.Free(std::move(item));
    }
}

CBarFolder* COutBarCtrl::FolderAt(int index) const noexcept {
    return index >= 0 && index < GetFolderCount() ? m_folders[static_cast<size_t>(index)].get() : nullptr;
}

CBarFolder* COutBarCtrl::SelectedFolder() const noexcept { return FolderAt(m_nSelFolder); }

int COutBarCtrl::FindFolder(Handle folder) const noexcept {
    if (folder == 0) {
        return -1;
    }
    for (int i = 0; i < GetFolderCount(); ++i) {
        if (HandleOf(m_folders[static_cast<size_t>(i)].get()) == folder) {
            return i;
        }
    }
    return -1;
}

bool COutBarCtrl::IsValidItem(Handle folder, Handle item) const noexcept {
    const CBarFolder* found = FolderAt(FindFolder(folder));
    return found != nullptr && found->FindItem(item) >= 0;
}

Handle COutBarCtrl::GetSelFolder() const noexcept { return HandleOf(SelectedFolder()); }

Handle COutBarCtrl::AddFolder(std::wstring caption, long data) {
    return AddFolderBar(std::move(caption), nullptr, data);
}

Handle COutBarCtrl::AddFolderBar(std::wstring caption, HWND child, long data) {
    m_folders.push_back(std::make_unique<CBarFolder>(std::move(caption), child, data));
    return HandleOf(m_folders.back().get());
}

// The folder switch. The application hears of a change before it is made, and may change
// the bar meanwhile: the switch goes to the folder that was named, wherever it now is, and
// is given up when that folder is gone.
void COutBarCtrl::SetSelFolder(int index) {
    const Entry entry(*this);
    if (CBarFolder* open = SelectedFolder(); open != nullptr && open->m_hChild != nullptr) {
        ::ShowWindow(open->m_hChild, SW_HIDE);
    }
    if (index != m_nSelFolder) {
        const CBarFolder* target = FolderAt(index);
        Send(TLXOUTBAR_FOLDERCHANGE, static_cast<WPARAM>(m_nSelFolder), static_cast<LPARAM>(index));
        const int now = FindFolder(HandleOf(target));
        if (target != nullptr && now < 0) {
            return;
        }
        m_nSelFolder = target != nullptr ? now : 0;
        m_nHotItem = -1;
        m_pOwner->Redraw(nullptr);
    }
    if (CBarFolder* open = SelectedFolder(); open != nullptr && open->m_hChild != nullptr) {
        CRect rect = GetInsideRect();
        rect.DeflateRect(1, 1);
        PlaceChild(*open, rect, true);
    }
}

void COutBarCtrl::PlaceChild(CBarFolder& folder, const CRect& rect, bool show) {
    const HWND child = folder.m_hChild;
    ::MoveWindow(child, rect.left, rect.top, rect.Width(), rect.Height(), TRUE);
    if (show) {
        ::ShowWindow(child, SW_SHOW);
    }
}

// After a removal: the folder that was open and is still there, but is no longer the open
// one, hides its child window; the new open folder's child is placed and shown.
void COutBarCtrl::AfterRemoval(CBarFolder* wasOpen) {
    m_nHotFolder = -1;
    m_nHotItem = -1;
    if (wasOpen != nullptr && wasOpen != SelectedFolder() && FindFolder(HandleOf(wasOpen)) >= 0 &&
        wasOpen->m_hChild != nullptr) {
        ::ShowWindow(wasOpen->m_hChild, SW_HIDE);
    }
}

bool COutBarCtrl::RemoveFolder(Handle folder) {
    const int index = FindFolder(folder);
    if (index < 0) {
        return false;
    }
    const Entry entry(*this);
    RoomToRetire(1, 0);
    CBarFolder* wasOpen = SelectedFolder();
    auto removed = std::move(m_folders[static_cast<size_t>(index)]);
    m_folders.erase(m_folders.begin() + index);
    const HWND child = removed->m_hChild;
    Retire(std::move(removed));
    if (m_nSelFolder >= index) {
        m_nSelFolder = index - 1;
    }
    m_nSelFolder = std::max(m_nSelFolder, 0);
    AfterRemoval(wasOpen);
    SetSelFolder(m_nSelFolder);
    // Last: the window may call back into the bar.
    CloseWindow(child);
    return true;
}

bool COutBarCtrl::RemoveAllFolders() {
    const Entry entry(*this);
    RoomToRetire(m_folders.size(), 0);
    std::vector<HWND> children;
    children.reserve(m_folders.size());
    for (auto& folder : m_folders) {
        children.push_back(folder->m_hChild);
        Retire(std::move(folder));
    }
    m_folders.clear();
    m_nHotFolder = -1;
    m_nHotItem = -1;
    const int old = std::exchange(m_nSelFolder, 0);
    if (old != 0) {
        // Nothing is left to switch to; the application still hears that the index went to 0,
        // and the switch asks for its redraw.
        Send(TLXOUTBAR_FOLDERCHANGE, static_cast<WPARAM>(old), 0);
        m_pOwner->Redraw(nullptr);
    }
    for (HWND child : children) {
        CloseWindow(child);
    }
    return true;
}

void COutBarCtrl::SetFolderText(int index, std::wstring caption) {
    if (CBarFolder* folder = FolderAt(index)) {
        folder->m_bstrCaption = std::move(caption);
    }
}

std::wstring COutBarCtrl::GetFolderText(Handle folder) const {
    const CBarFolder* found = FolderAt(FindFolder(folder));
    return found != nullptr ? found->m_bstrCaption : std::wstring();
}

void COutBarCtrl::SetFolderData(Handle folder, long data) noexcept {
    if (CBarFolder* found = FolderAt(FindFolder(folder))) {
        found->m_dwData = data;
    }
}

long COutBarCtrl::GetFolderData(int index) const noexcept {
    const CBarFolder* folder = index < 0 ? SelectedFolder() : FolderAt(index);
    return folder != nullptr ? folder->m_dwData : 0;
}

void COutBarCtrl::SetFolderChild(Handle folder, HWND child) {
    CBarFolder* found = FolderAt(FindFolder(folder));
    if (found == nullptr || child == nullptr) {
        return;
    }
    const Entry entry(*this);
    const HWND old = std::exchange(found->m_hChild, child);
    if (old != child) {
        CloseWindow(old);
    }
}

HWND COutBarCtrl::GetFolderChild(int index) const noexcept {
    const CBarFolder* folder = index < 0 ? SelectedFolder() : FolderAt(index);
    return folder != nullptr ? folder->m_hChild : nullptr;
}

Handle COutBarCtrl::AddItem(int folder, std::wstring text, std::wstring imagePath, int imageCount, bool horz,
                            long data) {
    CBarFolder* found = FolderAt(folder);
    if (found == nullptr) {
        return 0;
    }
    const Handle item = found->InsertItem(std::move(text), std::move(imagePath), imageCount, horz, data);
    Redraw();
    return item;
}

bool COutBarCtrl::RemoveItem(Handle folder, Handle item) {
    CBarFolder* found = FolderAt(FindFolder(folder));
    const int index = found != nullptr ? found->FindItem(item) : -1;
    if (index < 0) {
        return false;
    }
    // What needs memory comes before the row leaves.
    RoomToRetire(0, 1);
    std::vector<std::unique_ptr<CBarItem>> removed;
    removed.reserve(1);
    removed.push_back(found->TakeItem(index));
    Retire(std::move(removed));
    if (found == SelectedFolder()) {
        m_nHotItem = -1;
        Redraw();
    }
    return true;
}

bool COutBarCtrl::RemoveAllItems(Handle folder) {
    CBarFolder* found = FolderAt(FindFolder(folder));
    if (found == nullptr) {
        return false;
    }
    RoomToRetire(0, static_cast<std::size_t>(found->GetItemCount()));
    Retire(found->TakeAllItems());
    // New rows start at the top again.
    found->m_nFirstVisible = 0;
    found->m_bUpPressed = found->m_bDownPressed = false;
    if (found == SelectedFolder()) {
        m_nHotItem = -1;
        Redraw();
    }
    return true;
}

int COutBarCtrl::GetItemCount(Handle folder) const noexcept {
    const CBarFolder* found = FolderAt(FindFolder(folder));
    if (found == nullptr) {
        found = SelectedFolder();
    }
    return found != nullptr ? found->GetItemCount() : 0;
}

bool COutBarCtrl::SetItemText(Handle folder, Handle item, std::wstring text) {
    CBarFolder* found = FolderAt(FindFolder(folder));
    const int index = found != nullptr ? found->FindItem(item) : -1;
    if (index < 0) {
        return false;
    }
    found->Item(index).m_bstrText = std::move(text);
    return true;
}

std::wstring COutBarCtrl::GetItemText(Handle folder, Handle item) const {
    const CBarFolder* found = FolderAt(FindFolder(folder));
    const int index = found != nullptr ? found->FindItem(item) : -1;
    return index >= 0 ? found->Item(index).m_bstrText : std::wstring();
}

bool COutBarCtrl::SetItemImage(Handle folder, Handle item, std::wstring path, int imageCount, bool horz) {
    CBarFolder* found = FolderAt(FindFolder(folder));
    const int index = found != nullptr ? found->FindItem(item) : -1;
    if (index < 0) {
        return false;
    }
    CBarItem& row = found->Item(index);
    row.m_bstrImagePath = std::move(path);
    row.m_nImageCount = imageCount;
    row.m_bHorzStrip = horz;
    return true;
}

bool COutBarCtrl::SetItemData(Handle folder, Handle item, long data) noexcept {
    CBarFolder* found = FolderAt(FindFolder(folder));
    const int index = found != nullptr ? found->FindItem(item) : -1;
    if (index < 0) {
        return false;
    }
    found->Item(index).m_dwData = data;
    return true;
}

long COutBarCtrl::GetItemData(Handle folder, Handle item) const noexcept {
    const CBarFolder* found = FolderAt(FindFolder(folder));
    const int index = found != nullptr ? found->FindItem(item) : -1;
    return index >= 0 ? found->Item(index).m_dwData : 0;
}

void COutBarCtrl::SetSelectedItem(Handle item) noexcept {
    for (auto& folder : m_folders) {
        folder->SelectItem(item);
    }
}

Handle COutBarCtrl::GetSelectedItem() const noexcept {
    const CBarFolder* folder = SelectedFolder();
    return folder != nullptr ? folder->SelectedItem() : 0;
}

void COutBarCtrl::SetSmallIconView(bool small) {
    const DWORD style = small ? (m_dwStyle | OUTBAR_STYLE_SMALLICON) : (m_dwStyle & ~OUTBAR_STYLE_SMALLICON);
    if (style != m_dwStyle) {
        m_dwStyle = style;
        Redraw();
    }
}

void COutBarCtrl::SetItemIconOffset(int offset, bool redraw) {
    if (offset != m_nIconOffset) {
        m_nIconOffset = offset;
        if (redraw) {
            Redraw();
        }
    }
}

}  // namespace quill::outbar
