// The layout: rows area, header band, scroll range and row buffer, from the
// control's bounds.
#include "layout.h"

#include "columns.h"
#include "data.h"
#include "geometry.h"
#include "header.h"
#include "rowbuffer.h"
#include "scroll.h"

namespace vell::tree {

// Turns the control's size into the rows area, header width, scroll range and row buffer, leaving
// rowsWidth at 0 when no room for rows remains. The two functions after it run it early, each
// under its own condition, and leave layoutDirty set.
void runLayout(HostControl c) {
    TreeViewData& d = view(c);
    const ControlSize s = controlSize(c);
    if (s.width <= 0 || s.height <= 0) {
        d.rowsWidth = 0;
        return;
    }
    const std::int32_t oldWidth = d.rowsWidth;
    const bool header = d.hasHeader != 0;
    Frame f = frameFor(s.width, s.height, header, false, d.scrollBarWidth);
    d.rowsHeight = clampToInt(f.rows.height);
    d.rowsTop = static_cast<std::int16_t>(f.rows.top);
    if (header) sizeHeader(c, clampToInt(f.header.width));
    if (d.rowsHeight <= 0) {
        d.rowsWidth = 0;
        return;
    }
    // The first frame assumes no scroll bar and supplies the rows' height and top;
    // updateScrollRange's answer then decides whether the bar takes its width from the rows.
    f = frameFor(s.width, s.height, header, updateScrollRange(c), d.scrollBarWidth);
    d.rowsWidth = clampToInt(f.rows.width);
    if (d.rowsWidth <= 0) {
        d.rowsWidth = 0;
        return;
    }
    if (d.rowsWidth != oldWidth || !d.rowPicture) makeRowBuffer(c);
    widenLastColumn(c);
}

void layOutForReading(HostControl c) {
    TreeViewData& d = view(c);
    if (d.scrollBar && !d.lockDrawing) return;
    runLayout(c);
    d.layoutDirty = 1;
}

void layOutOnce(HostControl c) {
    TreeViewData& d = view(c);
    if (d.rowGraphics) return;
    runLayout(c);
    d.layoutDirty = 1;
}

} // namespace vell::tree
