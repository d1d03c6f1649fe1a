// A row, in drawing order: background and selection, tree lines, expander,
// picture, text in the node's own style, further columns.
#include "treeview/drawing/rowdraw.h"

#include "treeview/core/controltable.h"
#include "treeview/core/data.h"
#include "treeview/drawing/checkbox.h"
#include "treeview/drawing/editor.h"
#include "treeview/drawing/expander.h"
#include "treeview/model/childlinks.h"
#include "treeview/model/node.h"
#include "treeview/view/geometry.h"
#include "treeview/view/rowfont.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <algorithm>

namespace vell::tree {
namespace {

void fill(HostGraphics g, std::uint32_t colour, std::int64_t x, std::int64_t y, std::int64_t w,
          std::int64_t h) {
    host::graphicsForeColorSetter(g, 0, colour);
    host::RuntimeGraphicsFillRect(g, clampToInt(x), clampToInt(y), clampToInt(w), clampToInt(h));
}
void fill(HostGraphics g, std::uint32_t colour, const Box& b) {
    fill(g, colour, b.left, b.top, b.width, b.height);
}

// A tree-line piece into a box: its top-left part of the box's size.
void copyPiece(HostGraphics g, HostPicture p, const Box& b) {
    const std::int32_t w = clampToInt(b.width), h = clampToInt(b.height);
    if (p)
        host::RuntimeGraphicsDrawPicture(g, p, clampToInt(b.left), clampToInt(b.top), w, h, 0, 0, w,
                                         h);
}

bool isLastChild(HostObject n) {
    HostObject parent = node(n).parentNode;
    return parent && lastChild(parent) == n;
}

// The dotted lines of the node's level and its ancestors' that reach this
// row, and the horizontal pieces towards the node.
void treeLines(const TreeViewData& d, HostObject n, const RowGeometry& geo, std::int32_t w) {
    HostGraphics g = d.rowGraphics;
    const std::int32_t level = node(n).level;
    for (HostObject a = n; a && isNode(a) && node(a).level >= 3; a = node(a).parentNode) {
        const Box line = a == n ? geo.line : treeLine(node(a).level);
        // A piece right of the buffer cannot show; the walk still goes on up.
        if (line.left >= w) continue;
        const bool last = isLastChild(a);
        if (a == n)
            copyPiece(g, d.verticalDots, last ? geo.lineOfLastChild : line);
        else if (!last)
            copyPiece(g, d.verticalDots, line);
    }
    if (level > 2 || node(n).children)
        for (const Box& piece : geo.branches) copyPiece(g, d.horizontalDots, piece);
}

void furtherColumns(const TreeViewData& d, const TreeViewNodeData& nd, std::uint32_t rowFill,
                    std::int32_t w) {
    HostGraphics g = d.rowGraphics;
    const bool selectedText = d.drawFocused && nd.isSelected && d.winHighlightFullRow;
    std::int64_t x = d.columns[0].width;
    const SubItemCell* cell = nd.subItemHead;
    for (std::int32_t col = 1; col < d.columnCount && cell; ++col, cell = cell->next) {
        const std::int32_t width = d.columns[col].width;
        fill(g, rowFill, x, 0, width, kRowHeight);
        host::graphicsForeColorSetter(g, 0,
                                      selectedText ? d.systemSelectionTextColor : nd.textColor);
        host::RuntimeGraphicsDrawString(g, cell->text, clampToInt(x + 2), d.rowTextBaseline, 0);
        x += width;
    }
    if (x < w) fill(g, rowFill, x, 0, w - x, kRowHeight);
}

void drawContents(HostControl c, HostObject n, std::int32_t w, std::uint32_t bg) {
    TreeViewData& d = view(c);
    HostGraphics g = d.rowGraphics;
    const std::int32_t w0 = d.columns ? d.columns[0].width : w;
    if (!n) {
        fill(g, bg, 0, 0, w, kRowHeight);
        return;
    }
    const TreeViewNodeData& nd = node(n);
    // The text is measured for the selection behind it only.
    const RowGeometry geo = rowGeometry(c, n, nd.isSelected && !d.winHighlightFullRow);

    std::uint32_t rowFill = bg;
    if (nd.isSelected && geo.fullRow) {
        rowFill = d.currentSelectionColor;
        fill(g, rowFill, geo.highlight);
    } else {
        fill(g, bg, 0, 0, w0, kRowHeight);
        if (nd.isSelected) fill(g, d.currentSelectionColor, geo.highlight);
    }
    host::graphicsForeColorSetter(g, 0, 0x000000);
    if (d.winDrawTreeLines) treeLines(d, n, geo, w);
    if (geo.hasExpander) {
        drawExpander(c, nd.isExpanded != 0, geo, w);
        if (nd.isExpanded && d.winDrawTreeLines) copyPiece(g, d.verticalDots, geo.childLine);
    }
    if (geo.hasCheckBox) drawCheckBox(c, n, geo);
    if (geo.hasPicture) {
        const Box& p = geo.picture;
        host::RuntimeGraphicsDrawPicture(g, nd.image, clampToInt(p.left), clampToInt(p.top),
                                         nd.imageWidth, nd.imageHeight, 0, 0, nd.imageWidth,
                                         nd.imageHeight);
    }
    host::graphicsForeColorSetter(
        g, 0, d.drawFocused && nd.isSelected ? d.systemSelectionTextColor : nd.textColor);
    applyRowStyle(c, nd.styleBits);
    // Renaming a node in place: the editor stands where its text was.
    if (const RenameEdit* e = activeRename(c); e && e->node == n)
        drawEditor(c, n, geo, e->buffer);
    else
        host::RuntimeGraphicsDrawString(g, nd.text, clampToInt(geo.textX), d.rowTextBaseline, 0);
    if (d.columnCount > 1 && d.columns) furtherColumns(d, nd, rowFill, w);
}

} // namespace

void drawRow(HostControl c, HostGraphics g, std::int32_t r, HostObject n, std::int32_t y) {
    TreeViewData& d = view(c);
    if (y + kRowHeight <= 0 || !d.rowPicture || !d.rowGraphics) return;
    drawContents(c, n, d.rowsWidth, r % 2 ? d.nodeEvenColor : d.nodeOddColor);
    // Only the part of the row inside the rows area is copied.
    const std::int32_t top = std::max(y, 0);
    const std::int32_t bottom = std::min(y + kRowHeight, d.rowsHeight);
    if (bottom <= top) return;
    host::RuntimeGraphicsDrawPicture(g, d.rowPicture, d.rowsLeft, d.rowsTop + top, d.rowsWidth,
                                     bottom - top, 0, top - y, d.rowsWidth, bottom - top);
}

} // namespace vell::tree
