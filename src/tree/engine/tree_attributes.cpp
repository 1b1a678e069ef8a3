// Item texts, column texts, icons, per-item styles, the state item and the column table.
#include <windows.h>
#include <commctrl.h>
#include <gdiplus.h>

#include <algorithm>

#include "tree/engine/simple_tree.h"

namespace quill::tree {
namespace {

// Returns a new bitmap that the caller owns; TakeIcons receives it in a UniqueBitmap, which
// deletes it if the node does not take it. GDI+ has to be running by then, which the control's
// m_gdiplus member is there for.
HBITMAP BitmapFromIcon(HICON icon) {
    if (icon == nullptr) {
        return nullptr;
    }
    Gdiplus::Bitmap bitmap(icon);
    HBITMAP result = nullptr;
    // A GDI+ constructor reports failure only through GetLastStatus, so an unusable icon is caught
    // here before a conversion is tried.
    if (bitmap.GetLastStatus() != Gdiplus::Ok ||
        bitmap.GetHBITMAP(Gdiplus::Color(0, 0, 0, 0), &result) != Gdiplus::Ok) {
        return nullptr;
    }
    return result;
}

HBITMAP BitmapFromImage(ITLXImageBase* image) {
    if (image == nullptr) {
        return nullptr;
    }
    // The result of get_clrTrans is not checked, so this starting value is what GetHBitmap
    // receives if the call leaves it alone.
    OLE_COLOR transparent = CLR_INVALID;
    image->get_clrTrans(&transparent);
    SkinRect rect{};
    image->get_rect(&rect);
    // The image's rectangle is moved to the origin and only its size kept: 10,20,42,52 becomes
    // 0,0,32,32.
    const SkinRect sized{0, 0, rect.right - rect.left, rect.bottom - rect.top};
    hyper bitmap = 0;
    if (FAILED(image->GetHBitmap(sized, transparent, &bitmap))) {
        return nullptr;
    }
    return reinterpret_cast<HBITMAP>(static_cast<INT_PTR>(bitmap));
}

// Gives the node the bitmaps that were made; one that was not leaves the node's old one, and
// when neither was made the node keeps both and the setter answers false.
bool TakeIcons(CTreeNode* node, UniqueBitmap normal, UniqueBitmap selected) {
    // Tested before Extras() is called, so a call that made no bitmap does not touch the node's
    // extras.
    if (!normal && !selected) {
        return false;
    }
    NodeExtras& extras = node->Extras();
    if (normal) {
        extras.bitmap = std::move(normal);
    }
    if (selected) {
        extras.selBitmap = std::move(selected);
    }
    return true;
}

}  // namespace

// --- texts ---

void CSimpleTreeCtrl::SetItemText(CTreeNode* node, std::wstring_view text, bool redraw) {
    node->SetText(text);
    if (redraw) {
        RedrawItem(node);
    }
}

void CSimpleTreeCtrl::SetNodeItemText(CTreeNode* node, int column, std::wstring_view text, bool redraw) {
    // Column texts are accepted only below a parent with m_bChildList set; the null test comes
    // first because the root has no parent.
    if (column < 0 || node->m_pParent == nullptr || !node->m_pParent->m_bChildList) {
        return;
    }
    // The memory first, so that a call that cannot be met changes nothing; the empty columns
    // before the text are not stored, read as empty and cost nothing.
    auto& texts = node->Extras().colTexts;
    com::Bstr value(text);
    texts.Set(static_cast<std::size_t>(column), std::move(value));
    if (redraw) {
        RedrawItem(node);
    }
}

// A column past the stored ones falls back to the node's own text: with a Count() of 3, column 2
// gives its stored text and column 3 gives Text(). The answer is a view that owns no characters,
// so copy it before changing the node's texts.
std::wstring_view CSimpleTreeCtrl::GetNodeItemText(const CTreeNode* node, int column) const noexcept {
    if (column < 0) {
        return {};
    }
    const NodeExtras* extras = node->ExtrasIfAny();
    if (extras != nullptr && static_cast<std::size_t>(column) < extras->colTexts.Count()) {
        return extras->colTexts.At(static_cast<std::size_t>(column));
    }
    return node->Text();
}

// --- icons: a setter that made no bitmap keeps the old one and answers false ---

bool CSimpleTreeCtrl::SetItemIconByImgBase(CTreeNode* node, ITLXImageBase* image, ITLXImageBase* selImage) {
    return TakeIcons(node, UniqueBitmap(BitmapFromImage(image)), UniqueBitmap(BitmapFromImage(selImage)));
}

bool CSimpleTreeCtrl::SetItemIconByIcon(CTreeNode* node, HICON icon, HICON selIcon) {
    return TakeIcons(node, UniqueBitmap(BitmapFromIcon(icon)), UniqueBitmap(BitmapFromIcon(selIcon)));
}

bool CSimpleTreeCtrl::SetItemIconByPath(CTreeNode* node, std::wstring_view path, std::wstring_view selPath) {
    return TakeIcons(node, UniqueBitmap(OpaqueBitmapFromFile(path)), UniqueBitmap(OpaqueBitmapFromFile(selPath)));
}

// A negative index means no icon for that slot, so image 3 with selImage -1 replaces the normal
// bitmap and keeps the selected one.
bool CSimpleTreeCtrl::SetItemImageIndex(CTreeNode* node, int image, int selImage) {
    if (m_hImageList == nullptr) {
        return false;
    }
    // The icons taken from the list are this call's to destroy.
    const UniqueIcon normal(image >= 0 ? ::ImageList_GetIcon(m_hImageList, image, ILD_TRANSPARENT) : nullptr);
    const UniqueIcon selected(selImage >= 0 ? ::ImageList_GetIcon(m_hImageList, selImage, ILD_TRANSPARENT) : nullptr);
    if (!normal && !selected) {
        return false;
    }
    // Both icons stay alive until this returns, by which time the bitmaps have been made from
    // them.
    return SetItemIconByIcon(node, normal.get(), selected.get());
}

// Unlike the icon setters above, this overwrites both slots even with null, and it writes
// itemBitmap rather than the bitmaps TakeIcons fills.
bool CSimpleTreeCtrl::SetItmeHBitmap(CTreeNode* node, HBITMAP bitmap, HBITMAP selBitmap) {
    if (node == nullptr) {
        return false;
    }
    NodeExtras& extras = node->Extras();
    extras.itemBitmap[0] = bitmap;
    extras.itemBitmap[1] = selBitmap;
    return true;
}

// --- styles, state item, refresh ---

void CSimpleTreeCtrl::SetItemTextStyle(CTreeNode* node, int state, ITLXTextStyle* style, bool redraw) {
    if (state < 0 || state >= kStateCount) {
        return;
    }
    node->Extras().textStyles[state] = style;
    // Only a change to the normal style redraws the row; styles for other states are stored
    // without a redraw.
    if (redraw && state == kNormal) {
        RedrawItem(node);
    }
}

void CSimpleTreeCtrl::SetStateItem(CTreeNode* node) {
    if (node == m_pStateItem) {
        return;
    }
    // The member changes before either redraw, so the previous row is already no longer the state
    // item when it is redrawn.
    CTreeNode* previous = std::exchange(m_pStateItem, node);
    if (previous != nullptr) {
        RedrawItem(previous);
    }
    RedrawItem(node);
}

void CSimpleTreeCtrl::RefreshItem(CTreeNode* node) {
    // A row under a collapsed ancestor is not shown and needs no redraw; the root, having no
    // parent, is skipped too.
    if (node->m_pParent != nullptr && node->m_pParent->IsExpandedPath()) {
        RedrawItem(node);
    }
}

// --- columns ---

void CSimpleTreeCtrl::SetColsWidth(int width, int column) {
    if (column < 0) {
        return;
    }
    if (static_cast<std::size_t>(column) < m_cols.size()) {
        m_cols[static_cast<std::size_t>(column)]->width = width;
        return;
    }
    // An index past the end appends one column whatever its value: with 2 columns, a call for
    // column 7 creates column 2.
    auto record = std::make_unique<TreeColumn>();
    record->width = width;
    m_cols.push_back(std::move(record));
}

int CSimpleTreeCtrl::GetColsWidth(int column) const noexcept {
    return (column >= 0 && static_cast<std::size_t>(column) < m_cols.size())
               ? m_cols[static_cast<std::size_t>(column)]->width
               : 0;
}

void CSimpleTreeCtrl::SetColsTextStyle(int column, int state, ITLXTextStyle* style) {
    if (column < 0 || state < 0 || state >= kStateCount) {
        return;
    }
    if (static_cast<std::size_t>(column) < m_cols.size()) {
        m_cols[static_cast<std::size_t>(column)]->styles[state] = style;
        return;
    }
    // Appends as SetColsWidth does, but no width was given, so the new column starts at 100.
    auto record = std::make_unique<TreeColumn>();
    record->width = 100;
    record->styles[state] = style;
    m_cols.push_back(std::move(record));
}

ITLXTextStyle* CSimpleTreeCtrl::GetColsTextStyle(int column, int state) const noexcept {
    if (column < 0 || static_cast<std::size_t>(column) >= m_cols.size() || state < 0 || state >= kStateCount) {
        return nullptr;
    }
    // The pointer is borrowed, with no reference added for the caller; it is null when the column
    // has no style for that state.
    return m_cols[static_cast<std::size_t>(column)]->styles[state].Get();
}

}  // namespace quill::tree
