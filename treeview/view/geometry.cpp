// The control's geometry, worked out in one place.
#include "treeview/view/geometry.h"

#include "treeview/core/controltable.h"
#include "treeview/core/nodedata.h"
#include "treeview/view/rowfont.h"
#include "treeview/view/scrollbarwindow.h"

#include "hostbinding/entries.h"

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

ControlSize controlSize(HostControl c) {
    ControlBounds b{0, 0, 0, 0};
    host::GetControlBounds(c, &b);
    ControlSize s{b.left, b.top, clampToInt(std::int64_t{b.right} - b.left),
                  clampToInt(std::int64_t{b.bottom} - b.top)};
    if (s.width < 0) s.width = 0;
    if (s.height < 0) s.height = 0;
    return s;
}

bool controlEnabled(HostControl c) {
    return !entryRoutine(Entry::REALGetControlEnabled) || host::REALGetControlEnabled(c);
}

bool controlVisible(HostControl c) {
    const bool visible = !entryRoutine(Entry::GetControlVisible) || host::GetControlVisible(c);
    return visible && host::GetTabPanelVisible(c);
}

Point toControl(HostControl c, std::int32_t x, std::int32_t y) {
    const ControlSize s = controlSize(c);
    return Point{clampToInt(std::int64_t{x} - s.left), clampToInt(std::int64_t{y} - s.top)};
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

RowsView rowsView(HostControl c, std::int32_t scroll) {
    const TreeViewData& d = view(c);
    RowsView v;
    v.rows = Box{d.rowsLeft, d.rowsTop, d.rowsWidth, d.rowsHeight};
    v.scroll = std::max(scroll, 0);
    v.firstVisibleRow = v.scroll / kRowHeight;
    v.firstRowOffset = v.firstVisibleRow * kRowHeight - v.scroll;
    if (const ScrollBarWindow* bar = d.scrollBar; bar && bar->shown())
        v.barFrom = std::int64_t{controlSize(c).width} - d.scrollBarWidth;
    return v;
}

RowsView paintedView(HostControl c) {
    const TreeViewData& d = view(c);
    if (!d.painted || d.firstVisibleRow < 0) return rowsView(c, d.scrollValue);
    return rowsView(c, clampToInt(std::int64_t{d.firstVisibleRow} * kRowHeight - d.firstRowOffset));
}

RowGeometry rowGeometry(HostControl c, HostObject n, bool measure) {
    const TreeViewData& d = view(c);
    const TreeViewNodeData& nd = node(n);
    RowGeometry g;
    const std::int64_t e = (std::int64_t{nd.level} - 2) * kRowHeight + 3;
    const std::int64_t w0 = d.columns ? d.columns[0].width : d.rowsWidth;
    g.indent = e;
    g.hasExpander = nd.children != nullptr;
    g.expander = Box{e + 1, 2, 13, 13};
    g.glyph = Box{e + 1, 1, 13, 16};
    g.hasCheckBox = showsCheckBoxes(c);
    const std::int64_t cell = g.hasCheckBox ? kCheckBoxCell : 0;
    if (g.hasCheckBox) g.checkBox = Box{e + 20, 3, kCheckBoxSize, kCheckBoxSize};
    g.hasPicture = nd.image != nullptr;
    if (g.hasPicture)
        g.picture = Box{e + 21 + cell, 9 - nd.imageHeight / 2, nd.imageWidth, nd.imageHeight};
    g.textX = e + cell + (g.hasPicture ? 24 + nd.imageWidth : 30);
    g.fullRow = d.winHighlightFullRow != 0;
    const std::int64_t textWidth = measure ? rowTextWidth(c, n) : 0;
    g.highlight = g.fullRow ? Box{0, 0, w0, kRowHeight} : Box{g.textX - 1, 2, textWidth + 2, 14};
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

std::int32_t headerColumnAt(HostControl c, std::int32_t x, std::int32_t y) {
    if (y < 0 || y > kHeaderHeight) return -1;
    return columnAtX(view(c), x);
}

bool onHeader(HostControl c, std::int32_t x, std::int32_t y, std::int32_t& column) {
    const TreeViewData& d = view(c);
    if (!d.hasHeader || y > kHeaderBottom) return false;
    column = headerColumnAt(c, clampToInt(std::int64_t{x} - d.rowsLeft),
                            clampToInt(std::int64_t{y} - kFrameWidth));
    return true;
}

} // namespace vell::tree
