// The header's share of the mouse, and what makes it draw again.
#include "header.h"

#include "data.h"
#include "events.h"
#include "geometry.h"
#include "processwide.h"
#include "redraw.h"

namespace vell::tree {

// Follows a press through two fields of the control's header state: trackedColumn is the column it
// began on, pressedColumn is that column or -1 once the mouse has left it. Down sets both, drag
// changes only the second, and up clears both and raises the click if the second still held a
// column. The hot column is kept apart, by move and exit. Changes to what is drawn go through
// headerChanged.
void headerChanged(HostControl c) {
    view(c).header.headerDirty = 1;
    requestRedraw(c);
}

bool headerMouseDown(HostControl c, std::int32_t x, std::int32_t y) {
    std::int32_t column = -1;
    // A point on no column starts no press, so a negative trackedColumn can stand for none.
    if (!onHeader(c, x, y, column) || column < 0) return false;
    TreeViewData& d = view(c);
    d.header.trackedColumn = d.header.pressedColumn = column;
    headerChanged(c);
    return true;
}

bool headerTracking(HostControl c) {
    return view(c).header.trackedColumn >= 0;
}

void headerMouseDrag(HostControl c, std::int32_t x, std::int32_t y) {
    TreeViewData& d = view(c);
    HeaderState& h = d.header;
    if (h.trackedColumn < 0) return;
    const std::int32_t column = headerColumnAt(c, clampToInt(std::int64_t{x} - d.rowsLeft),
                                               clampToInt(std::int64_t{y} - kFrameWidth));
    // Redraws only on a change: after a press on column 2, moving to 3 sets pressedColumn to -1,
    // and coming back restores 2.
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
    // Cleared before the handler runs, so a mouse event arriving during it finds no press; the
    // local copy still names the column.
    h.trackedColumn = h.pressedColumn = -1;
    // A header already due for drawing stays due.
    if (pressed != -1) headerChanged(c);
    Routine handler = view(c).eventHandlers[kHeaderClickEvent];
    if (pressed >= 0 && handler) {
        ControlHold hold(c);
        reinterpret_cast<void (*)(HostControl, std::int32_t)>(handler)(c, pressed);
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
