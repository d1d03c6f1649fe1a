// Painting the whole control: the frame, the header, the rows from the first
// visible one and the background below the last.
#include "treeview/display/paint.h"

#include "treeview/core/data.h"
#include "treeview/core/processwide.h"
#include "treeview/display/dropmark.h"
#include "treeview/display/layout.h"
#include "treeview/drawing/headerpicture.h"
#include "treeview/drawing/rowdraw.h"
#include "treeview/model/visiblerows.h"
#include "treeview/view/geometry.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <windows.h>

#include <algorithm>

namespace vell::tree {
namespace {

// The 2-pixel frame, drawn on the graphics' device context with the inside
// excluded. The control's rectangle on a window's context is its bounds (the
// context works in the window's coordinates); on any other context, such as
// a picture's, the graphics' own origin is the control's top-left.
void drawFrame(HostGraphics g, const ControlSize& s) {
    host::graphicsForeColorSetter(g, 0, systemRgb(COLOR_ACTIVEBORDER));
    auto dc = static_cast<HDC>(host::REALGraphicsDC(g));
    if (!dc) return;
    RECT r{0, 0, s.width, s.height};
    if (WindowFromDC(dc)) OffsetRect(&r, s.left, s.top);
    ExcludeClipRect(dc, r.left + kFrameWidth, r.top + kFrameWidth, r.right - kFrameWidth,
                    r.bottom - kFrameWidth);
    const Process& p = process();
    if (p.themedFrame)
        p.drawThemeBackground(p.treeTheme, dc, TVP_TREEITEM, TREIS_NORMAL, &r, nullptr);
    else
        DrawEdge(dc, &r, EDGE_BUMP, BF_RECT);
    SelectClipRgn(dc, nullptr);
}

void drawRows(HostControl c, HostGraphics g) {
    TreeViewData& d = view(c);
    const RowsView v = rowsView(c, d.scrollValue);
    // What the mouse points at until the next paint.
    d.firstVisibleRow = v.firstVisibleRow;
    d.firstRowOffset = v.firstRowOffset;
    std::int32_t y = v.firstRowOffset;
    const std::int32_t count = rowCount(c);
    for (std::int32_t r = v.firstVisibleRow; r < count && y < d.rowsHeight; ++r) {
        const NewRef n(nodeInRow(c, r));
        drawRow(c, g, r, n, y);
        y += kRowHeight;
    }
    if (y < d.rowsHeight) {
        const std::int32_t y0 = std::max(y, 0);
        host::graphicsForeColorSetter(g, 0, d.backColor);
        host::RuntimeGraphicsFillRect(g, d.rowsLeft, d.rowsTop + y0, d.rowsWidth,
                                      d.rowsHeight - y0);
    }
}

} // namespace

void paintControl(HostControl c, HostGraphics g) {
    TreeViewData& d = view(c);
    if (d.layoutDirty) runLayout(c);
    if (d.rowsWidth <= 0) return;
    drawFrame(g, controlSize(c));
    if (d.hasHeader) {
        if (d.header.headerDirty) drawHeader(c);
        if (HostPicture header = d.header.headerPicture)
            host::RuntimeGraphicsDrawPicture(g, header, d.rowsLeft, kFrameWidth,
                                             d.header.headerWidth, kHeaderHeight, 0, 0,
                                             d.header.headerWidth, kHeaderHeight);
    }
    drawRows(c, g);
    drawDropMark(c, g);
}

} // namespace vell::tree
