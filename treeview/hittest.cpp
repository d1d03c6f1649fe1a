// The hit tests, read off the layout of the last paint.
#include "hittest.h"

#include "data.h"
#include "geometry.h"
#include "header.h"
#include "node.h"
#include "rowlist.h"

namespace vell::tree {

Hit hitTest(HostControl c, std::int32_t x, std::int32_t y) {
    Hit hit;
    std::int32_t column = -1;
    if (onHeader(c, x, y, column)) {
        hit.part = kOnHeader;
        hit.index = column;
        return hit;
    }
    const ViewLayout v = viewLayout(c);
    const std::int32_t count = rowCount(c);
    // The rows lie 18 apart from the first one's offset: the row is found
    // by division, as walking the rows would find it.
    const std::int64_t from = std::int64_t{y} - v.rows.top - v.firstRowOffset;
    if (from >= 0 && v.firstVisibleRow < count) {
        const std::int64_t r = v.firstVisibleRow + from / kRowHeight;
        if (r < count) hit.index = static_cast<std::int32_t>(r);
    }
    return hit;
}

std::int32_t nodePart(HostControl c, HostObject n, std::int32_t r, std::int32_t x, std::int32_t y) {
    const ViewLayout v = viewLayout(c);
    const TreeViewNodeData& nd = node(n);
    const std::int64_t xr = std::int64_t{x} - v.rows.left;
    const std::int64_t yr = std::int64_t{y} - v.rows.top - rowTop(r, v.scrollValue);
    const std::int64_t e = (std::int64_t{nd.level} - 2) * kRowHeight + 3;
    if (nd.children && e + 1 <= xr && xr <= e + 13 && 2 <= yr && yr <= 14) return kOnExpander;
    if (view(c).winHighlightFullRow) return kOnNode;
    if (xr > e + (nd.image ? 22 : 28) && 2 <= yr && yr <= 18) return kOnNode;
    return kOnRow;
}

} // namespace vell::tree
