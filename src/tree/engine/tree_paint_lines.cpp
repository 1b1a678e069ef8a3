// The connecting lines: those of the whole shown tree in a full paint, and those of one row
// when it is repainted alone.
#include <algorithm>

#include "tree/engine/simple_tree.h"
#include "tree/engine/tree_lines.h"

namespace quill::tree {

// --- a full paint ---

// The expander a paint records for a row: none when the row shows none or is not drawn
// (its content does not meet the client), so that lines end at the middle of such a row.
CRect CSimpleTreeCtrl::PaintedButton(const CTreeNode* node, const CRect& row, const PaintContext& context) const {
    if (!HasExpander(node, context.settings)) {
        return {};
    }
    const CRect content = ContentRect(node, row, context.settings);
    if (content.Intersect(context.client).IsRectEmpty()) {
        return {};
    }
    return ButtonRect(node, content, context.settings);
}

// The row that lies `rows` rows below `row`, `indent` further right.
CRect CSimpleTreeCtrl::RowBelow(const CRect& row, std::uint32_t rows, int indent) const {
    const long long top = row.top + static_cast<long long>(rows) * m_nItemHeight;
    return {AddLong(row.left, indent), SaturatedLong(top), row.right, SaturatedLong(top + m_nItemHeight)};
}

namespace {

// Where a line ends at a row: at the top of its expander, else at the row's middle.
long long LineEnd(const CRect& button, const CRect& row, int itemHeight) {
    return button.IsRectEmpty() ? row.top + static_cast<long long>(itemHeight) / 2 : button.top;
}

}  // namespace

// The lines that start at a row: its stub from the expander column to its content, the
// vertical from its bottom down to its first child when it is open, and the vertical in its
// own column down to its next sibling.
void CSimpleTreeCtrl::PaintLinesOfRow(LinePainter& lines, const PaintContext& context, const CTreeNode* node,
                                      const CRect& row) {
    const CRect content = ContentRect(node, row, context.settings);
    const long long half = content.Height() / 2;
    const long long indentHalf = m_nIndent / 2;
    lines.Horizontal(content.bottom - half, content.left - indentHalf, content.left);
    if (node->m_bExpanded && node->HasChildren()) {
        const CRect childRow = RowBelow(row, 1, m_nIndent);
        const CRect button = PaintedButton(node->FirstChild(), childRow, context);
        lines.Vertical(content.left + indentHalf, content.bottom, LineEnd(button, childRow, m_nItemHeight));
    }
    if (const CTreeNode* next = node->NextSibling()) {
        const CRect nextRow = RowBelow(row, node->Rows(), 0);
        const CRect button = PaintedButton(next, nextRow, context);
        const bool own = !PaintedButton(node, row, context).IsRectEmpty();
        const int missing = (own ? 0 : 1) + (button.IsRectEmpty() ? 1 : 0);
        lines.Vertical(content.left - indentHalf, content.bottom - missing * half,
                       LineEnd(button, nextRow, m_nItemHeight));
    }
}

// The lines of rows above the client that reach into it: that of the first shown row's
// previous sibling down to it, and those of its ancestors (down to their first child, and
// past it to their next sibling). One walk up per paint: the rows below it add none.
void CSimpleTreeCtrl::PaintLinesFromAbove(LinePainter& lines, const PaintContext& context, const CRect& firstRow) {
    CTreeNode* node = m_visibleRows.front();
    const auto above = [&](const CRect& below, long long rows, int indent) {
        const long long top = below.top - rows * m_nItemHeight;
        return CRect(SubLong(below.left, indent), SaturatedLong(top), below.right, SaturatedLong(top + m_nItemHeight));
    };
    if (const CTreeNode* prev = node->PrevSibling()) {
        PaintLinesOfRow(lines, context, prev, above(firstRow, prev->Rows(), 0));
    }
    CRect childRow = firstRow;
    for (CTreeNode* parent = node->m_pParent; parent != nullptr && parent != m_pRoot.get();
         node = parent, parent = parent->m_pParent) {
        const auto index = static_cast<std::size_t>(node->Index());
        const CRect parentRow = above(childRow, 1 + static_cast<long long>(parent->RowOffsetOf(index)), m_nIndent);
        PaintLinesOfRow(lines, context, parent, parentRow);
        childRow = parentRow;
    }
}

void CSimpleTreeCtrl::PaintTreeLines(const PaintContext& context, const std::vector<CRect>& rows) {
    if (rows.empty()) {
        return;
    }
    // On the render surface the lines go through a device context of the client's size.
    const Canvas::Borrowed borrowed(context.canvas, context.client);
    if (!borrowed) {
        return;
    }
    LinePainter lines(borrowed.dc(), context.settings, context.client);
    PaintLinesFromAbove(lines, context, rows.front());
    for (std::size_t i = 0; i < rows.size(); ++i) {
        PaintLinesOfRow(lines, context, m_visibleRows[i], rows[i]);
    }
}

// --- one row alone ---

void CSimpleTreeCtrl::PaintRowLines(const PaintContext& context, const CTreeNode* node, const CRect& row) {
    const TreeSettings& settings = context.settings;
    const Canvas::Borrowed borrowed(context.canvas, context.client);
    if (!borrowed) {
        return;
    }
    LinePainter lines(borrowed.dc(), settings, context.client);
    const int half = m_nIndent / 2;
    const int middle = row.top + row.Height() / 2;
    const CRect content = ContentRect(node, row, settings);
    const CRect button = ButtonRect(node, content, settings);
    const bool hasButton = !button.IsRectEmpty();
    const bool firstRow = node == FirstRow();
    const int column = hasButton ? (button.left + button.right) / 2 : content.left - half;
    if (hasButton) {
        const int buttonMiddle = (button.top + button.bottom) / 2;
        lines.Horizontal(buttonMiddle, button.right, content.left);
        if (!firstRow) {
            lines.Vertical(column, row.top, button.top);
        }
    } else {
        lines.Horizontal(middle, content.left - half, content.left);
        if (!firstRow) {
            lines.Vertical(column, row.top, middle);
        }
    }
    if (node->m_bExpanded && node->HasChildren()) {
        lines.Vertical(content.left + half, hasButton ? button.bottom : row.bottom, row.bottom);
    }
    if (const CTreeNode* next = node->NextSibling()) {
        const bool nextHasButton = HasExpander(next, settings);
        const int from = hasButton ? (nextHasButton ? button.bottom : (button.top + button.bottom) / 2)
                                   : (nextHasButton ? middle : row.top);
        lines.Vertical(column, from, row.bottom);
    }
    // The verticals of the ancestors that continue below this row: one row, so one each.
    int ancestorLeft = row.left;
    for (const CTreeNode* ancestor = node->m_pParent; ancestor != nullptr && ancestor != m_pRoot.get();
         ancestor = ancestor->m_pParent) {
        ancestorLeft -= m_nIndent;
        if (ancestor->NextSibling() == nullptr) {
            continue;
        }
        const CRect ancestorContent(ancestorLeft, row.top, row.right, row.bottom);
        const CRect ancestorButton = ButtonRect(ancestor, ancestorContent, settings);
        const int x =
            ancestorButton.IsRectEmpty() ? ancestorLeft - half : (ancestorButton.left + ancestorButton.right) / 2;
        lines.Vertical(x, row.top, row.bottom);
    }
}

}  // namespace quill::tree
