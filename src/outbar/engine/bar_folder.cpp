/*
 * Keeps one folder's rows and its selection in step. The selection is stored twice, as m_nSelItem
 * and as the row's own m_bSelected, and SelectRow moves both together.
 */
#include "outbar/engine/bar_folder.h"

#include <utility>

namespace quill::outbar {

int CBarFolder::FindItem(Handle item) const noexcept {
    if (item == 0) {
        return -1;
    }
    for (int i = 0; i < GetItemCount(); ++i) {
        if (HandleOf(m_items[static_cast<size_t>(i)].get()) == item) {
            return i;
        }
    }
    return -1;
}

// The handle stays good while the vector grows, since growth moves the owning pointers and not the
// rows.
Handle CBarFolder::InsertItem(std::wstring text, std::wstring imagePath, int imageCount, bool horzStrip, long data) {
    m_items.push_back(std::make_unique<CBarItem>(std::move(text), std::move(imagePath), imageCount, horzStrip, data));
    return HandleOf(m_items.back().get());
}

void CBarFolder::SelectItem(Handle item) noexcept {
    const int index = FindItem(item);
    if (index >= 0) {
        SelectRow(index);
    }
}

// The index must be a valid row: only the old selection is checked.
void CBarFolder::SelectRow(int index) noexcept {
    if (IsRow(m_nSelItem)) {
        Item(m_nSelItem).m_bSelected = false;
    }
    Item(index).m_bSelected = true;
    m_nSelItem = index;
}

std::unique_ptr<CBarItem> CBarFolder::TakeItem(int index) {
    if (m_nSelItem == index) {
        m_nSelItem = -1;
    } else if (m_nSelItem > index) {
        // With row 4 selected, taking row 2 shifts the selected row to 3.
        --m_nSelItem;
    }
    auto item = std::move(m_items[static_cast<size_t>(index)]);
    m_items.erase(m_items.begin() + index);
    return item;
}

std::vector<std::unique_ptr<CBarItem>> CBarFolder::TakeAllItems() noexcept {
    m_nSelItem = -1;
    return std::exchange(m_items, {});
}

}  // namespace quill::outbar
