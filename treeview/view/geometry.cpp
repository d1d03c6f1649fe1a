// The control's geometry, worked out in one place from values alone: the
// rules, with no host, control or node to ask.
#include "treeview/view/geometry.h"

#include <algorithm>
#include <limits>

namespace vell::tree {

std::int32_t clampToInt(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int16_t clampToShort(std::int64_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

Frame frameFor(std::int32_t w, std::int32_t h, bool hasHeader, bool barNeeded,
               std::int32_t barWidth) {
    Frame f;
    const std::int64_t top = hasHeader ? kHeaderBottom : kFrameWidth;
    if (hasHeader) f.header = Box{kFrameWidth, kFrameWidth, w - 2 * kFrameWidth, kHeaderHeight};
    const std::int64_t barBox = std::int64_t{barWidth} + kFrameWidth;
    f.rows.left = kFrameWidth;
    f.rows.top = top;
    f.rows.height = h - kFrameWidth - top;
    f.rows.width = w - 2 * kFrameWidth - (barNeeded ? barBox : 0);
    if (f.rows.height <= 0 || f.rows.width <= 0) f.rows.width = 0;
    f.bar = Box{w - kFrameWidth - barBox, top, barBox, h - kFrameWidth - top};
    return f;
}

std::int64_t RowsView::rowAt(std::int32_t y) const {
    const std::int64_t fromTop = std::int64_t{y} - rows.top;
    if (fromTop < firstRowOffset) return -1;
    return (fromTop + scroll) / kRowHeight;
}

std::int64_t RowsView::scrollToShow(std::int64_t r) const {
    const std::int64_t top = r * kRowHeight, bottom = top + kRowHeight;
    if (bottom > scroll + rows.height) return bottom - rows.height;
    if (top < scroll) return top;
    return scroll;
}

RowsView rowsViewFor(const Box& rows, std::int32_t scroll, std::int64_t barFrom) {
    RowsView v;
    v.rows = rows;
    v.scroll = std::max(scroll, 0);
    v.firstVisibleRow = v.scroll / kRowHeight;
    v.firstRowOffset = v.firstVisibleRow * kRowHeight - v.scroll;
    v.barFrom = barFrom;
    return v;
}

namespace {

// A row's cells from its indent: the expander's column (the glyph, the box
// and the click's box in it, the level's tree line through its middle),
// then the picture's and the text's, each 3 pixels after the one before; a
// row without a picture has its text where a 6-pixel one would end.
constexpr std::int64_t kExpanderColumn = 18;
constexpr std::int64_t kLineInColumn = 7; // the tree line, from the indent
constexpr std::int64_t kCellGap = 3;
constexpr std::int64_t kNoPicture = 6;

std::int64_t indentOf(std::int64_t level) {
    return (level - 2) * kRowHeight + 3;
}

} // namespace

Box treeLine(std::int64_t level) {
    return Box{indentOf(level) + kLineInColumn, 0, 1, kRowHeight};
}

RowGeometry rowGeometryFor(const RowTraits& t) {
    RowGeometry g;
    const std::int64_t e = indentOf(t.level);
    g.indent = e;
    g.line = treeLine(t.level);
    g.lineOfLastChild = Box{g.line.left, 0, 1, 10};
    g.branches[0] = Box{e + 8, 9, 10, 1};
    g.branches[1] = Box{e + 18, 9, 10, 1};
    g.childLine = Box{treeLine(std::int64_t{t.level} + 1).left, 10, 1, kRowHeight};
    g.hasExpander = t.hasExpander;
    g.expander = Box{e + 1, 2, 13, 13};
    g.glyph = Box{e + 1, 1, 13, 16};
    g.box = Box{e + 3, 5, 9, 9};
    // What follows the expander's column.
    std::int64_t x = e + kExpanderColumn + kCellGap;
    g.hasPicture = t.hasPicture;
    if (g.hasPicture) {
        g.picture = Box{x, 9 - t.pictureHeight / 2, t.pictureWidth, t.pictureHeight};
        x = g.picture.right() + kCellGap;
    } else {
        x += kNoPicture + kCellGap;
    }
    g.textX = x;
    g.fullRow = t.fullRow;
    g.highlight =
        g.fullRow ? Box{0, 0, t.columnWidth, kRowHeight} : Box{g.textX - 1, 2, t.textWidth + 2, 14};
    // The node is its picture and text and the rest of the row to their
    // right: from 2 pixels into the picture, or from the highlight's left
    // edge without one, lines 2 down; with full-row highlight the whole row.
    constexpr std::int64_t kFar = std::int64_t{1} << 40;
    if (g.fullRow) {
        g.hitArea = Box{-kFar, 0, 2 * kFar, kRowHeight};
    } else {
        const std::int64_t from = g.hasPicture ? g.picture.left + 2 : g.highlight.left;
        g.hitArea = Box{from, 2, kFar, kRowHeight - 2};
    }
    return g;
}

std::int64_t columnLeft(const TreeViewData& d, std::int32_t i) {
    std::int64_t x = 0;
    if (!d.columns) return x;
    for (std::int32_t k = 0; k < i && k < d.columnCount; ++k) x += d.columns[k].width;
    return x;
}

std::int32_t columnAtX(const TreeViewData& d, std::int32_t x) {
    if (x < 0 || !d.columns) return -1;
    std::int64_t end = 0;
    for (std::int32_t i = 0; i < d.columnCount; ++i) {
        end += d.columns[i].width;
        if (x <= end) return i;
    }
    return -1;
}

} // namespace vell::tree
