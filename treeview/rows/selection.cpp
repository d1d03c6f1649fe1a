// Selecting and deselecting nodes of rows.
#include "treeview/rows/selection.h"

#include "treeview/core/data.h"
#include "treeview/core/hostlists.h"
#include "treeview/model/node.h"
#include "treeview/model/visiblerows.h"

#include "hostbinding/refs.h"

#include <algorithm>

namespace vell::tree {
namespace {

// Clears the selection of the node in the anchor row; the node, or nil.
HostObject deselectAnchor(HostControl c) {
    TreeViewData& d = view(c);
    if (d.selectedIndex < 0) return nullptr;
    HostObject previous = nodeInRow(c, d.selectedIndex);
    if (previous) setSelectedFlag(previous, false);
    return previous;
}

} // namespace

void selectNode(HostControl c, HostObject n, std::int32_t row, bool extend) {
    TreeViewData& d = view(c);
    if (!d.multiSelection) {
        unlockRef(deselectAnchor(c));
    } else if (!extend) {
        const NewRef previous(deselectAnchor(c));
        if (previous) collection::removeKey(d.selectedNodeSet, previous);
    }
    if (d.multiSelection) {
        const std::int32_t before = collection::count(d.selectedNodeSet);
        collection::add(d.selectedNodeSet, n, n); // refused when it is there already
        if (collection::count(d.selectedNodeSet) == before &&
            !collection::exists(d.selectedNodeSet, n)) {
            // The collection could not take it: the node stays unselected.
            if (node(n).isSelected == 0 && d.selectedIndex == row) d.selectedIndex = -1;
            return;
        }
    }
    d.selectedIndex = row;
    setSelectedFlag(n, true);
}

void selectRow(HostControl c, std::int32_t row) {
    const NewRef n(nodeInRow(c, row));
    if (n) selectNode(c, n, row, false);
}

void deselectNode(HostControl c, HostObject n, std::int32_t row) {
    TreeViewData& d = view(c);
    setSelectedFlag(n, false);
    if (d.selectedIndex == row) d.selectedIndex = -1;
    if (d.multiSelection) collection::removeKey(d.selectedNodeSet, n);
}

void clearSelection(HostControl c) {
    HostObject set = view(c).selectedNodeSet;
    collection::moveFirst(set);
    // From the last item: the same nodes leave, and none of the others moves.
    for (std::int32_t count = collection::count(set); count > 0;) {
        {
            const NewRef last(collection::item(set, count - 1));
            if (isNode(last)) setSelectedFlag(last, false);
        }
        collection::removeIndex(set, count - 1);
        const std::int32_t left = collection::count(set);
        if (left >= count) break; // the collection would not let it go
        count = left;
    }
}

void anchorFollowsRows(HostControl c, std::int32_t at, std::int32_t change) {
    std::int32_t& s = view(c).selectedIndex;
    if (change > 0 && s >= at)
        s += change;
    else if (change < 0 && s > at)
        s = std::max(at, s + change);
}

bool selectRows(HostControl c, std::int32_t first, std::int32_t last) {
    bool any = false;
    for (std::int32_t row = first; row <= last; ++row) {
        const NewRef n(nodeInRow(c, row));
        if (n && !node(n).isSelected) {
            selectNode(c, n, row, true);
            any = true;
        }
    }
    return any;
}

} // namespace vell::tree
