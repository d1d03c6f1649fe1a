// The header's share of the mouse, its columns' edges, and what makes it
// draw again.
#include "treeview/input/header.h"

#include "treeview/core/controltable.h"
#include "treeview/core/data.h"
#include "treeview/core/events.h"
#include "treeview/core/processwide.h"
#include "treeview/display/redraw.h"
#include "treeview/view/columns.h"
#include "treeview/view/geometry.h"

#include <algorithm>
#include <cstdlib>

namespace vell::tree {
namespace {

constexpr std::int64_t kEdgeReach = 3; // pixels either side of a column's last pixel
constexpr std::int32_t kNarrowest = 8; // a dragged column's least width

// The edge the control's record says is dragged, or null: none is, or a
// press since (in any tree view: there is one mouse) let it go.
EdgeDrag* dragged(HostControl c) {
    ControlExtras* x = findControl(c);
    if (!x || x->edgeDrag.column < 0 || x->edgeDrag.press != process().presses) return nullptr;
    return &x->edgeDrag;
}

// The column whose edge a point of the header band is on, -1 for none. Of
// two edges that near, the nearer; of two as near, the later column, so
// that a column narrowed to nothing can still be pulled open.
std::int32_t edgeAt(HostControl c, std::int32_t x, std::int32_t y) {
    const TreeViewData& d = view(c);
    std::int32_t column = -1;
    const std::int64_t bandY = std::int64_t{y} - kFrameWidth;
    if (!d.columns || !onHeader(c, x, y, column) || bandY < 0 || bandY > kHeaderHeight) return -1;
    const std::int64_t bandX = std::int64_t{x} - d.rowsLeft;
    std::int32_t best = -1;
    std::int64_t bestDistance = kEdgeReach + 1;
    std::int64_t lastPixel = 0;
    for (std::int32_t i = 0; i < d.columnCount; ++i) {
        lastPixel += d.columns[i].width;
        const std::int64_t distance = std::llabs(bandX - lastPixel);
        if (distance <= bestDistance) {
            best = i;
            bestDistance = distance;
        }
    }
    return bestDistance <= kEdgeReach ? best : -1;
}

} // namespace

void headerChanged(HostControl c) {
    view(c).header.headerDirty = 1;
    requestRedraw(c);
}

bool headerMouseDown(HostControl c, std::int32_t x, std::int32_t y) {
    std::int32_t column = -1;
    if (!onHeader(c, x, y, column) || column < 0) return false;
    TreeViewData& d = view(c);
    d.header.trackedColumn = d.header.pressedColumn = column;
    headerChanged(c);
    return true;
}

void endPresses(HostControl c) {
    endColumnResize(c);
    HeaderState& h = view(c).header;
    const bool drawnPressed = h.pressedColumn != -1;
    h.trackedColumn = h.pressedColumn = -1;
    if (drawnPressed) headerChanged(c);
}

bool headerTracking(HostControl c) {
    return view(c).header.trackedColumn >= 0;
}

void changeColumnWidth(HostControl c, std::int32_t index, std::int32_t width) {
    TreeViewData& d = view(c);
    if (!d.columns || index < 0 || index >= d.columnCount) return;
    d.columns[index].width = width;
    widenLastColumn(c);
    headerChanged(c);
}

void mousePressed() {
    ++process().presses;
}

bool columnEdgeMouseDown(HostControl c, std::int32_t x, std::int32_t y) {
    ControlExtras* extras = findControl(c);
    const std::int32_t column = extras ? edgeAt(c, x, y) : -1;
    if (column < 0) return false;
    extras->edgeDrag = EdgeDrag{column, view(c).columns[column].width, x, process().presses};
    return true;
}

bool resizingColumn(HostControl c) {
    return dragged(c) != nullptr;
}

void columnEdgeMouseDrag(HostControl c, std::int32_t x) {
    const TreeViewData& d = view(c);
    EdgeDrag* drag = dragged(c);
    if (!drag) return;
    // The columns were set up again meanwhile: the edge is gone.
    if (!d.columns || drag->column >= d.columnCount) {
        endColumnResize(c);
        return;
    }
    const std::int64_t wanted = std::int64_t{drag->widthAtPress} + x - drag->xAtPress;
    const std::int32_t width = clampToInt(std::max<std::int64_t>(wanted, kNarrowest));
    if (width != d.columns[drag->column].width) changeColumnWidth(c, drag->column, width);
}

void endColumnResize(HostControl c) {
    if (ControlExtras* x = findControl(c)) x->edgeDrag = EdgeDrag{};
}

bool wantsSizingCursor(HostControl c, std::int32_t windowX, std::int32_t windowY) {
    if (dragged(c)) return true;
    const ControlSize s = controlSize(c);
    const std::int64_t x = std::int64_t{windowX} - s.left, y = std::int64_t{windowY} - s.top;
    if (x < 0 || y < 0 || x >= s.width || y >= s.height) return false;
    if (!controlVisible(c) || !controlEnabled(c)) return false;
    return edgeAt(c, static_cast<std::int32_t>(x), static_cast<std::int32_t>(y)) >= 0;
}

void headerMouseDrag(HostControl c, std::int32_t x, std::int32_t y) {
    TreeViewData& d = view(c);
    HeaderState& h = d.header;
    if (h.trackedColumn < 0) return;
    const std::int32_t column = headerColumnAt(c, clampToInt(std::int64_t{x} - d.rowsLeft),
                                               clampToInt(std::int64_t{y} - kFrameWidth));
    if (column == h.trackedColumn && h.pressedColumn != h.trackedColumn) {
        h.pressedColumn = h.trackedColumn;
        headerChanged(c);
    } else if (column != h.trackedColumn && h.pressedColumn != -1) {
        h.pressedColumn = -1;
        headerChanged(c);
    }
}

void headerMouseUp(HostControl c, std::int32_t, std::int32_t) {
    HeaderState& h = view(c).header;
    if (h.trackedColumn < 0) return;
    const std::int32_t pressed = h.pressedColumn;
    h.trackedColumn = h.pressedColumn = -1;
    // A header already due for drawing stays due.
    if (pressed != -1) headerChanged(c);
    if (pressed >= 0 && hasHandler(c, kHeaderClickEvent)) {
        ControlHold hold(c);
        raiseEvent(c, kHeaderClickEvent, pressed);
    }
}

void headerMouseMove(HostControl c, std::int32_t x, std::int32_t y) {
    if (!process().openThemeData) return;
    HeaderState& h = view(c).header;
    std::int32_t column = -1;
    const bool on = onHeader(c, x, y, column) && column >= 0;
    if (on && column != h.hotColumn) {
        h.hotColumn = column;
        headerChanged(c);
    } else if (!on && h.hotColumn >= 0) {
        h.hotColumn = -1;
        headerChanged(c);
    }
}

void headerMouseExit(HostControl c) {
    HeaderState& h = view(c).header;
    if (h.hotColumn < 0) return;
    h.hotColumn = -1;
    headerChanged(c);
}

} // namespace vell::tree
