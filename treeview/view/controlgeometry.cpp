// The geometry of a control as it stands: its place and state from the host,
// and what the rules of geometry.cpp are worked out from, read off the
// control's record and the node's.
#include "treeview/view/geometry.h"

#include "treeview/core/nodedata.h"
#include "treeview/view/rowfont.h"
#include "treeview/view/scrollbarwindow.h"

#include "hostbinding/entries.h"

namespace vell::tree {

// Turns the host's bounds and the fields of the control and its nodes into sizes, control
// coordinates and the inputs of rowsViewFor and rowGeometryFor, which work out the result. The
// size is asked of the host at every call and not kept, so toControl and rowsView follow the
// bounds as they are now. Differences are taken in 64 bits and clamped, so extreme coordinates
// cannot wrap, and a negative width or height becomes 0.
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
    // Without a routine for the entry the control counts as enabled.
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

RowsView rowsView(HostControl c, std::int32_t scroll) {
    const TreeViewData& d = view(c);
    // The largest value stands for no bar; with one shown, a width of 300 and a bar of 16 give
    // 284.
    std::int64_t barFrom = INT64_MAX;
    if (const ScrollBarWindow* bar = d.scrollBar; bar && bar->shown())
        barFrom = std::int64_t{controlSize(c).width} - d.scrollBarWidth;
    return rowsViewFor(Box{d.rowsLeft, d.rowsTop, d.rowsWidth, d.rowsHeight}, scroll, barFrom);
}

RowsView paintedView(HostControl c) {
    const TreeViewData& d = view(c);
    if (!d.painted || d.firstVisibleRow < 0) return rowsView(c, d.scrollValue);
    // Rebuilds the scroll position from the first row painted: row 3 with an offset of -5 gives
    // three row heights plus 5.
    return rowsView(c, clampToInt(std::int64_t{d.firstVisibleRow} * kRowHeight - d.firstRowOffset));
}

RowGeometry rowGeometry(HostControl c, HostObject n, bool measure) {
    const TreeViewData& d = view(c);
    const TreeViewNodeData& nd = node(n);
    RowTraits t;
    t.level = nd.level;
    // An empty children object still counts: only null means no expander.
    t.hasExpander = nd.children != nullptr;
    t.hasPicture = nd.image != nullptr;
    t.pictureWidth = nd.imageWidth;
    t.pictureHeight = nd.imageHeight;
    t.fullRow = d.winHighlightFullRow != 0;
    t.columnWidth = d.columns ? d.columns[0].width : d.rowsWidth;
    // Without measure the text width is 0, so a caller that relies on the text's extent must pass
    // true.
    t.textWidth = measure ? rowTextWidth(c, n) : 0;
    return rowGeometryFor(t);
}

std::int32_t headerColumnAt(HostControl c, std::int32_t x, std::int32_t y) {
    if (y < 0 || y > kHeaderHeight) return -1;
    return columnAtX(view(c), x);
}

bool onHeader(HostControl c, std::int32_t x, std::int32_t y, std::int32_t& column) {
    const TreeViewData& d = view(c);
    // On false, column is left unwritten. On true it can still be -1, as for a y above the frame's
    // width, which turns negative below.
    if (!d.hasHeader || y > kHeaderBottom) return false;
    column = headerColumnAt(c, clampToInt(std::int64_t{x} - d.rowsLeft),
                            clampToInt(std::int64_t{y} - kFrameWidth));
    return true;
}

} // namespace vell::tree
