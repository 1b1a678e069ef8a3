#pragma once
#include <windows.h>

#include <memory>
#include <string>
#include <vector>

#include "QuillAll.h"

namespace quill::outbar {

// Folders and rows cross the interface as their addresses; a handle is only ever compared
// with the addresses of live objects, never dereferenced on its own.
using Handle = hyper;
template <class T>
Handle HandleOf(const T* object) noexcept {
    return static_cast<Handle>(reinterpret_cast<INT_PTR>(object));
}

// One row of a folder.
class CBarItem {
public:
    CBarItem(std::wstring text, std::wstring imagePath, int imageCount, bool horzStrip, long data)
        : m_bstrImagePath(std::move(imagePath)),
          m_nImageCount(imageCount),
          m_bHorzStrip(horzStrip),
          m_bstrText(std::move(text)),
          m_dwData(data) {}
    virtual ~CBarItem() = default;
    CBarItem(const CBarItem&) = delete;
    CBarItem& operator=(const CBarItem&) = delete;

    std::wstring m_bstrImagePath;
    int m_nImageCount;  // 0 or less: no icon
    bool m_bHorzStrip;
    std::wstring m_bstrText;
    bool m_bSelected = false;
    long m_dwData;
};

// One folder: a header, its rows, and its own selection and scroll state.
class CBarFolder {
public:
    CBarFolder(std::wstring caption, HWND child, long data)
        : m_bstrCaption(std::move(caption)), m_dwData(data), m_hChild(child) {}
    virtual ~CBarFolder() = default;
    CBarFolder(const CBarFolder&) = delete;
    CBarFolder& operator=(const CBarFolder&) = delete;

    int GetItemCount() const noexcept { return static_cast<int>(m_items.size()); }
    bool IsRow(int index) const noexcept { return index >= 0 && index < GetItemCount(); }
    CBarItem& Item(int index) const noexcept { return *m_items[static_cast<size_t>(index)]; }
    // -1 when the handle is not one of this folder's rows.
    int FindItem(Handle item) const noexcept;

    Handle InsertItem(std::wstring text, std::wstring imagePath, int imageCount, bool horzStrip, long data);
    // Selects the row; 0 or a handle of another folder changes nothing.
    void SelectItem(Handle item) noexcept;
    void SelectRow(int index) noexcept;
    // Unlinks a row, keeping the selection on the same row.
    std::unique_ptr<CBarItem> TakeItem(int index);
    std::vector<std::unique_ptr<CBarItem>> TakeAllItems() noexcept;
    Handle SelectedItem() const noexcept { return IsRow(m_nSelItem) ? HandleOf(&Item(m_nSelItem)) : 0; }

    std::wstring m_bstrCaption;
    long m_dwData;
    std::vector<std::unique_ptr<CBarItem>> m_items;
    HWND m_hChild;
    int m_nSelItem = -1;
    bool m_bUpPressed = false;
    bool m_bDownPressed = false;
    bool m_bUpHot = false;
    bool m_bDownHot = false;
    int m_nFirstVisible = 0;
};

}  // namespace quill::outbar
