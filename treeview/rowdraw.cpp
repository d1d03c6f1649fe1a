// A row, in drawing order: background and selection, tree lines, expander,
// picture, text in the node's own style, further columns.
#include "rowdraw.h"

#include "data.h"
#include "geometry.h"
#include "node.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <windows.h>

#include <algorithm>

namespace vell::tree {
namespace {

// Callers work positions out in 64 bits, since a deep level times the row height or a sum of
// column widths can exceed 32; they are clamped only here, at the host call. The graphics keeps
// this colour afterwards, so whatever draws next must set its own.
void fill(HostGraphics g, std::uint32_t colour, std::int64_t x, std::int64_t y, std::int64_t w,
          std::int64_t h) {
    host::graphicsForeColorSetter(g, 0, colour);
    host::RuntimeGraphicsFillRect(g, clampToInt(x), clampToInt(y), clampToInt(w), clampToInt(h));
}

// The top `lines` lines of a picture of width w, to (x, y).
void copyPiece(HostGraphics g, HostPicture p, std::int64_t x, std::int64_t y, std::int32_t w,
               std::int32_t lines) {
    if (p)
        host::RuntimeGraphicsDrawPicture(g, p, clampToInt(x), clampToInt(y), w, lines, 0, 0, w,
                                         lines);
}

// Only the address is compared, so the reference from childAt can be given back first. A node
// without a known parent counts as not last.
bool isLastChild(HostObject n) {
    HostObject parent = node(n).parentNode;
    if (!parent || !isNode(parent)) return false;
    HostObject last = childAt(parent, childCount(parent) - 1);
    unlockRef(last);
    return last == n;
}

// rowFontStyle mirrors what the graphics has now, so rows of the same style cost no host calls;
// changing the style elsewhere without updating it would make this skip a needed change.
void applyStyle(TreeViewData& d, std::uint8_t bits) {
    if (bits == d.rowFontStyle) return;
    host::graphicsBoldSetter(d.rowGraphics, 0, (bits & kBold) ? 1 : 0);
    host::graphicsUnderlineSetter(d.rowGraphics, 0, (bits & kUnderline) ? 1 : 0);
    host::graphicsItalicSetter(d.rowGraphics, 0, (bits & kItalic) ? 1 : 0);
    d.rowFontStyle = bits;
}

// The dotted lines of the node's level and its ancestors' that reach this
// row, and the horizontal piece towards the node.
void treeLines(const TreeViewData& d, HostObject n, std::int64_t e, std::int32_t w) {
    HostGraphics g = d.rowGraphics;
    const std::int32_t level = node(n).level;
    // Stops below level 3: the hidden root is level 1, so its own children at level 2 have no
    // vertical line. A level 4 node has its line at x = 2 * 18 + 10 = 46, its parent's at 28.
    for (HostObject a = n; a && isNode(a) && node(a).level >= 3; a = node(a).parentNode) {
        const std::int64_t x = std::int64_t{node(a).level - 2} * kRowHeight + 10;
        // A piece right of the buffer cannot show; the walk still goes on up.
        if (x >= w) continue;
        // The node's own line ends at the horizontal piece if no sibling follows. An ancestor that
        // is a last child draws nothing, as its line already ended in its own row.
        const bool last = isLastChild(a);
        if (a == n)
            copyPiece(g, d.verticalDots, x, 0, 1, last ? 10 : kRowHeight);
        else if (!last)
            copyPiece(g, d.verticalDots, x, 0, 1, kRowHeight);
    }
    // The pieces start at e + 8, one pixel right of the node's vertical line at e + 7.
    if (level > 2 || node(n).children) {
        copyPiece(g, d.horizontalDots, e + 8, 9, 10, 1);
        copyPiece(g, d.horizontalDots, e + 18, 9, 10, 1);
    }
}

// Columns are filled left to right, so each fill cuts off text running over from the column
// before. Columns left without a cell are covered by the last fill.
void furtherColumns(const TreeViewData& d, const TreeViewNodeData& nd, std::uint32_t rowFill,
                    std::int32_t w) {
    HostGraphics g = d.rowGraphics;
    // Without full-row highlighting these columns keep the plain background, so their text keeps
    // the node's colour even when it is selected.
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
    // The buffer still holds the row drawn before, so an empty row must be painted over its full
    // width.
    if (!n) {
        fill(g, bg, 0, 0, w, kRowHeight);
        return;
    }
    const TreeViewNodeData& nd = node(n);
    const std::int64_t e = std::int64_t{nd.level - 2} * kRowHeight + 3;
    // At level 3 with a picture 16 wide, e is 21, the picture covers 42 to 57 and the text starts
    // at 61.
    const std::int64_t textX = e + (nd.image ? 24 + nd.imageWidth : 30);

    std::uint32_t rowFill = bg;
    if (nd.isSelected && d.winHighlightFullRow) {
        rowFill = d.currentSelectionColor;
        fill(g, rowFill, 0, 0, w0, kRowHeight);
    } else {
        fill(g, bg, 0, 0, w0, kRowHeight);
        if (nd.isSelected) {
            // Measured in the node's own style.
            applyStyle(d, nd.styleBits);
            const std::int64_t textWidth = host::RuntimeGraphicsStringWidth(g, nd.text);
            fill(g, d.currentSelectionColor, textX - 1, 2, textWidth + 2, 14);
        }
    }
    host::graphicsForeColorSetter(g, 0, 0x000000);
    if (d.winDrawTreeLines) treeLines(d, n, e, w);
    if (nd.children) {
        drawExpander(c, nd.isExpanded != 0, e, w);
        // The children's vertical lines stand at this same x, one level (18 pixels) right of e +
        // 7, so the stub joins them to the expander.
        if (nd.isExpanded && d.winDrawTreeLines)
            copyPiece(g, d.verticalDots, e + 25, 10, 1, kRowHeight);
    }
    if (nd.image)
        host::RuntimeGraphicsDrawPicture(g, nd.image, clampToInt(e + 21), 9 - nd.imageHeight / 2,
                                         nd.imageWidth, nd.imageHeight, 0, 0, nd.imageWidth,
                                         nd.imageHeight);
    host::graphicsForeColorSetter(
        g, 0, d.drawFocused && nd.isSelected ? d.systemSelectionTextColor : nd.textColor);
    applyStyle(d, nd.styleBits);
    host::RuntimeGraphicsDrawString(g, nd.text, clampToInt(textX), d.rowTextBaseline, 0);
    if (d.columnCount > 1 && d.columns) furtherColumns(d, nd, rowFill, w);
}

} // namespace

// GetSysColor gives 0x00BBGGRR, so red and blue change places: 0x00112233 becomes 0x00332211.
std::uint32_t systemRgb(int index) {
    const DWORD bgr = GetSysColor(index);
    return ((bgr & 0xFFu) << 16) | (bgr & 0xFF00u) | ((bgr >> 16) & 0xFFu);
}

void applyRowFont(HostControl c) {
    TreeViewData& d = view(c);
    if (!d.rowGraphics) return;
    host::graphicsTextFontSetter(d.rowGraphics, 0, d.textFont);
    host::graphicsTextSizeSetter(d.rowGraphics, 0, d.textSize);
    d.rowTextBaseline = host::RuntimeGraphicsTextAscent(d.rowGraphics) / 2 + 8;
}

// When the picture cannot be made, both references stay null and drawRow draws nothing.
void makeRowBuffer(HostControl c) {
    TreeViewData& d = view(c);
    dropRef(d.rowGraphics);
    dropRef(d.rowPicture);
    // Each row is drawn at the top of the buffer and only its 18 lines are
    // copied, so the buffer is one row high.
    d.rowPicture = host::newPicture(d.rowsWidth, kRowHeight, 32);
    d.rowGraphics = d.rowPicture ? host::pluginPictureGraphicsGetter(d.rowPicture) : nullptr;
    // The new graphics has had no style set; keeping the old bits would make applyStyle skip
    // setting them.
    d.rowFontStyle = 0;
    applyRowFont(c);
}

void drawRow(HostControl c, HostGraphics g, std::int32_t r, HostObject n, std::int32_t y) {
    TreeViewData& d = view(c);
    if (y + kRowHeight <= 0 || !d.rowPicture || !d.rowGraphics) return;
    // Rows count from 0, so row 0 gets nodeOddColor and row 1 nodeEvenColor.
    drawContents(c, n, d.rowsWidth, r % 2 ? d.nodeEvenColor : d.nodeOddColor);
    // Only the part of the row inside the rows area is copied.
    const std::int32_t top = std::max(y, 0);
    const std::int32_t bottom = std::min(y + kRowHeight, d.rowsHeight);
    if (bottom <= top) return;
    host::RuntimeGraphicsDrawPicture(g, d.rowPicture, d.rowsLeft, d.rowsTop + top, d.rowsWidth,
                                     bottom - top, 0, top - y, d.rowsWidth, bottom - top);
}

} // namespace vell::tree
