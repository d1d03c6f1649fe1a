// The layout: rows area, header band, scroll range and row buffer, from the
// control's bounds.
#include "treeview/display/layout.h"

#include "treeview/core/data.h"
#include "treeview/drawing/headerpicture.h"
#include "treeview/model/visiblerows.h"
#include "treeview/view/columns.h"
#include "treeview/view/geometry.h"
#include "treeview/view/rowfont.h"
#include "treeview/view/scrollbarwindow.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

namespace vell::tree {
namespace {

// The row buffer for the rows area's width, with the font applied.
void makeRowBuffer(HostControl c) {
    TreeViewData& d = view(c);
    dropRef(d.rowGraphics);
    dropRef(d.rowPicture);
    // Each row is drawn at the top of the buffer and only its 18 lines are
    // copied, so the buffer is one row high.
    d.rowPicture = host::newPicture(d.rowsWidth, kRowHeight, 32);
    d.rowGraphics = d.rowPicture ? host::pluginPictureGraphicsGetter(d.rowPicture) : nullptr;
    d.rowFontStyle = 0;
    applyRowFont(c);
    // A buffer the host refused is asked for again at the next paint.
    if (!d.rowGraphics) d.layoutDirty = 1;
}

// Sets the range of the bar (or ScrollMaxWithoutBar) for the rows and the
// rows area, and answers whether the rows need the bar. Clears LayoutDirty.
bool updateScrollRange(HostControl c) {
    TreeViewData& d = view(c);
    d.layoutDirty = 0;
    const std::int64_t total = std::int64_t{rowCount(c)} * kRowHeight;
    const bool needed = total > d.rowsHeight;
    ScrollBarWindow* bar = d.scrollBar;
    if (!bar) {
        d.scrollMaxWithoutBar = needed ? clampToInt(total - d.rowsHeight) : 1;
        return needed;
    }
    if (needed) {
        const std::int32_t m = clampToInt(total - d.rowsHeight);
        if (d.scrollValue > m) {
            bar->setPosition(m);
            d.scrollValue = m;
        }
        bar->setMaximum(m);
        if (!bar->shown()) bar->show(true);
        if (d.scrollValue != bar->position()) bar->setPosition(d.scrollValue);
        return true;
    }
    if (bar->shown()) bar->show(false);
    if (d.scrollValue > 1) {
        bar->setPosition(1);
        d.scrollValue = 1;
    }
    bar->setMaximum(1);
    return false;
}

} // namespace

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
    f = frameFor(s.width, s.height, header, updateScrollRange(c), d.scrollBarWidth);
    d.rowsWidth = clampToInt(f.rows.width);
    if (d.rowsWidth <= 0) {
        d.rowsWidth = 0;
        return;
    }
    if (d.rowsWidth != oldWidth || !d.rowGraphics) makeRowBuffer(c);
    widenLastColumn(c);
}

void releaseLayout(HostControl c) {
    TreeViewData& d = view(c);
    dropRef(d.rowGraphics);
    dropRef(d.rowPicture);
    dropRef(d.header.headerGraphics);
    dropRef(d.header.headerPicture);
    d.header.headerWidth = 0;
}

void layOutForReading(HostControl c) {
    TreeViewData& d = view(c);
    if (d.scrollBar && !d.lockDrawing) return;
    runLayout(c);
    d.layoutDirty = 1;
}

} // namespace vell::tree
