// The hit tests: the geometry of the drawing, inverted.
#include "treeview/input/hittest.h"

#include "treeview/core/data.h"
#include "treeview/model/visiblerows.h"
#include "treeview/view/geometry.h"

#include <limits>

namespace vell::tree {
namespace {

std::int32_t nodePart(HostControl c, HostObject n, const RowsView& v, std::int32_t r,
                      std::int32_t x, std::int32_t y) {
    const RowGeometry g = rowGeometry(c, n, false);
    const std::int64_t xr = std::int64_t{x} - v.rows.left;
    // The point is taken relative to the row's own top, widened to 64 bits first so extreme
    // coordinates cannot overflow: y 50, rows.top 20 and rowTop 18 give yr 12.
    const std::int64_t yr = std::int64_t{y} - v.rows.top - v.rowTop(r);
    // The order decides overlaps: a point in both the expander and the hit area counts as the
    // expander.
    if (g.hasExpander && g.expander.contains(xr, yr)) return kOnExpander;
    if (g.hasCheckBox && g.checkBox.contains(xr, yr)) return kOnCheckBox;
    return g.hitArea.contains(xr, yr) ? kOnNode : kOnRow;
}

} // namespace

Hit hitTest(HostControl c, std::int32_t x, std::int32_t y) {
    Hit hit;
    std::int32_t column = -1;
    if (onHeader(c, x, y, column)) {
        hit.part = kOnHeader;
        hit.index = column;
        return hit;
    }
    const RowsView v = paintedView(c);
    const std::int64_t r = v.rowAt(y);
    // Checked before the narrowing below, which would otherwise turn a huge row number into a
    // wrong one.
    if (r < 0 || r > std::numeric_limits<std::int32_t>::max()) return hit;
    const auto row = static_cast<std::int32_t>(r);
    if (HostObject n = nodeInRow(c, row)) {
        // The reference from nodeInRow passes to the caller with the hit, who must release it.
        hit.node = n;
        hit.index = row;
        hit.part = nodePart(c, n, v, row, x, y);
    }
    return hit;
}

HostObject nodeFromPoint(HostControl c, std::int32_t x, std::int32_t y, std::int32_t* nodeIndex,
                         std::int32_t* part) {
    auto answer = [&](HostObject n, std::int32_t index, std::int32_t p) {
        if (nodeIndex) *nodeIndex = index;
        if (part) *part = p;
        return n;
    };
    // Tested before the header, so a point at or right of barFrom answers the scroll bar at any
    // height; hitTest itself never reports that part.
    if (x >= paintedView(c).barFrom) return answer(nullptr, -1, kOnScrollBar);
    const Hit hit = hitTest(c, x, y);
    if (hit.part == kOnHeader) return answer(nullptr, hit.index, kOnHeader);
    return answer(hit.node, hit.index, hit.part);
}

} // namespace vell::tree
