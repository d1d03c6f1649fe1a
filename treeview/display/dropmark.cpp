// The drop mark, drawn by the row geometry of the target, within the rows
// area.
#include "treeview/display/dropmark.h"

#include "treeview/core/controltable.h"
#include "treeview/core/data.h"
#include "treeview/model/node.h"
#include "treeview/model/visiblerows.h"
#include "treeview/view/geometry.h"

#include "hostbinding/entries.h"

#include <algorithm>

namespace vell::tree {
namespace {

// A box of control coordinates, cut to the rows area.
void fillWithin(HostGraphics g, const Box& area, Box b) {
    const std::int64_t left = std::max(b.left, area.left), top = std::max(b.top, area.top);
    const std::int64_t right = std::min(b.right(), area.right());
    const std::int64_t bottom = std::min(b.bottom(), area.bottom());
    if (right <= left || bottom <= top) return;
    host::RuntimeGraphicsFillRect(g, clampToInt(left), clampToInt(top), clampToInt(right - left),
                                  clampToInt(bottom - top));
}

} // namespace

void drawDropMark(HostControl c, HostGraphics g) {
    const ControlExtras* x = findControl(c);
    if (!x || !x->nodeDrag.dragging || !x->nodeDrag.allowed) return;
    HostObject target = x->nodeDrag.target;
    const std::int32_t position = x->nodeDrag.position;
    if (!isNode(target) || node(target).ownerTree != c) return;
    const std::int32_t r = rowOfNode(c, target);
    if (r < 0) return;
    const TreeViewData& d = view(c);
    const RowsView v = rowsView(c, d.scrollValue);
    const RowGeometry geo = rowGeometry(c, target, true);
    const std::int64_t top = v.rows.top + v.rowTop(r);
    host::graphicsForeColorSetter(g, 0, d.currentSelectionColor);
    if (position == 1) {
        const Box h{v.rows.left + geo.highlight.left, top + geo.highlight.top, geo.highlight.width,
                    geo.highlight.height};
        fillWithin(g, v.rows, Box{h.left, h.top, h.width, 1});
        fillWithin(g, v.rows, Box{h.left, h.bottom() - 1, h.width, 1});
        fillWithin(g, v.rows, Box{h.left, h.top, 1, h.height});
        fillWithin(g, v.rows, Box{h.right() - 1, h.top, 1, h.height});
        return;
    }
    const std::int64_t left = v.rows.left + geo.textX;
    const std::int64_t y = position == 0 ? top : top + kRowHeight - 2;
    fillWithin(g, v.rows, Box{left, y, v.rows.right() - left, 2});
}

} // namespace vell::tree
