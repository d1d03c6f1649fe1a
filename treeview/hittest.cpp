// The hit tests.
#include "hittest.h"

#include "data.h"
#include "inputlinks.h"
#include "node.h"
#include "rowlist.h"

namespace vell::tree {

Hit hitTest(HostControl c, std::int32_t x, std::int32_t y) {
    const TreeViewData& d = view(c);
    Hit hit;
    if (d.hasHeader && y <= 20) {
        hit.part = kOnHeader;
        hit.index = links::headerColumnAt(c, x - d.rowsLeft, y - 2);
        return hit;
    }
    const std::int64_t y1 = std::int64_t{y} - d.rowsTop;
    const std::int32_t count = rowCount(c);
    const std::int32_t first = d.firstVisibleRow < 0 ? 0 : d.firstVisibleRow;
    // The rows lie 18 apart from the first one's offset: the row is found
    // by division, as walking the rows would find it.
    const std::int64_t from = y1 - d.firstRowOffset;
    if (from >= 0 && first < count) {
        const std::int64_t r = first + from / 18;
        if (r < count) hit.index = static_cast<std::int32_t>(r);
    }
    return hit;
}

std::int32_t nodePart(HostControl c, HostObject n, std::int32_t r, std::int32_t x, std::int32_t y) {
    const TreeViewData& d = view(c);
    const TreeViewNodeData& nd = node(n);
    const std::int64_t xr = std::int64_t{x} - d.rowsLeft;
    const std::int64_t yr = std::int64_t{y} - d.rowsTop - (std::int64_t{r} * 18 - d.scrollValue);
    const std::int64_t e = (std::int64_t{nd.level} - 2) * 18 + 3;
    if (nd.children && e + 1 <= xr && xr <= e + 13 && 2 <= yr && yr <= 14) return kOnExpander;
    if (d.winHighlightFullRow) return kOnNode;
    if (xr > e + (nd.image ? 22 : 28) && 2 <= yr && yr <= 18) return kOnNode;
    return kOnRow;
}

} // namespace vell::tree
