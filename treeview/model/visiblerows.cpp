// Reading the rows: VisibleNodes through the array's routines.
#include "treeview/model/visiblerows.h"

#include "treeview/core/data.h"
#include "treeview/core/hostlists.h"
#include "treeview/model/nodetable.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

namespace vell::tree {

std::int32_t rowCount(HostControl c) {
    return array::count(view(c).visibleNodes);
}

HostObject nodeInRow(HostControl c, std::int32_t row) {
    if (row < 0) return nullptr;
    HostObject n = array::getAt(view(c).visibleNodes, row);
    // getAt hands over a reference, so an entry that is no node has to give it back before nil is
    // returned.
    if (n && !isNode(n)) {
        unlockRef(n);
        return nullptr;
    }
    return n;
}

std::int32_t rowOfNode(HostControl c, HostObject n) {
    NodeExtras* e = findNode(n);
    if (!e) return -1;
    HostObject list = view(c).visibleNodes;
    // The row it was last seen in, when it still stands there.
    if (e->rowHint >= 0) {
        // Only the hinted row is compared, so a row number left over from before an insertion
        // costs one read and then the full search.
        const NewRef at(array::getAt(list, e->rowHint));
        if (at == n) return e->rowHint;
    }
    const std::int32_t count = array::count(list);
    for (std::int32_t r = 0; r < count; ++r) {
        const NewRef at(array::getAt(list, r));
        if (at == n) {
            // Kept so that the next call for this node can skip the search.
            e->rowHint = r;
            return r;
        }
    }
    return -1;
}

} // namespace vell::tree
