// Rows: placing subtrees and removing them.
//
// Rows move between events in blocks: what a handler can see at each event
// (the rows, the selection, the flags) is what moving them one at a time
// would show, and no handler runs while a block is on its way.
#include "treeview/rows/rowlist.h"

#include "treeview/core/controltable.h"
#include "treeview/core/events.h"
#include "treeview/core/hostlists.h"
#include "treeview/display/redraw.h"
#include "treeview/model/node.h"
#include "treeview/model/visiblerows.h"
#include "treeview/rows/checks.h"
#include "treeview/rows/expansion.h"
#include "treeview/rows/nodedragstate.h"
#include "treeview/rows/rowbatch.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

namespace vell::tree {
namespace {

// Attaching a subtree: every node gets the control and loses its selection;
// the shown ones get rows in depth-first order.
struct Attach {
    HostControl control;
    RowBatch* rows;
};

// False when the rows could not all be had: then none was kept.
bool attachSubtree(HostControl c, HostObject top, bool shown, std::int32_t firstRow) {
    RowBatch rows(c, firstRow, shown ? rowsOfChild(top) : 0);
    Attach a{c, &rows};
    walkSubtree(
        top, shown,
        [](HostObject n, bool s, std::int32_t, void* ctx) {
            auto* at = static_cast<Attach*>(ctx);
            node(n).ownerTree = at->control;
            setSelectedFlag(n, false);
            if (s) at->rows->add(n);
            return true;
        },
        &a);
    if (rows.complete()) return true;
    rows.undo();
    return false;
}

// A node whose subtree could not get its rows goes back to being unlinked.
void unlinkAgain(HostObject parent, HostObject child) {
    detachChild(parent, child);
    node(child).parentNode = nullptr;
    setLevel(child, 0);
    walkSubtree(
        child, false,
        [](HostObject n, bool, std::int32_t, void*) {
            node(n).ownerTree = nullptr;
            return true;
        },
        nullptr);
}

// Where a parent's new child goes: shown when the parent is the hidden root
// or has a row, and is expanded. The parent's row is looked for only then.
bool parentShows(HostControl c, HostObject parent, std::int32_t& parentRow) {
    const TreeViewData& d = view(c);
    if (parent == d.rootNode) {
        parentRow = -1;
        return node(parent).isExpanded != 0;
    }
    if (!node(parent).isExpanded) return false;
    if (parentRow < 0) parentRow = rowOfNode(c, parent);
    return parentRow >= 0;
}

} // namespace

void resetNodeLists(HostControl c) {
    TreeViewData& d = view(c);
    d.selectedIndex = -1;
    if (!d.selectedNodeSet) d.selectedNodeSet = newCollection();
    if (!d.visibleNodes) d.visibleNodes = newArray();
    if (!d.rootNode) d.rootNode = host::PluginNewInstance("TreeViewNode");
    // A root the node table had no room for cannot hold a tree: the control
    // stays empty, and the next reset tries again.
    if (!isNode(d.rootNode)) dropRef(d.rootNode);
    if (!d.rootNode) return;
    setLevel(d.rootNode, 1);
    node(d.rootNode).parentNode = nullptr;
    setExpandedFlag(d.rootNode, true);
    node(d.rootNode).ownerTree = c;
}

void giveRowsAppended(HostControl c, HostObject parent, HostObject child, std::int32_t parentRow) {
    bool shown = parentShows(c, parent, parentRow);
    std::int32_t first = -1;
    if (shown) {
        // Right after the rows of the parent's other children.
        const NodeExtras* e = findNode(parent);
        first = parentRow + 1 + (e ? e->subtreeRows : 0) - rowsOfChild(child);
    }
    if (!attachSubtree(c, child, shown, first))
        unlinkAgain(parent, child);
    else
        checksAfterLink(c, child);
    markLayout(c);
}

void giveRowsInserted(HostControl c, HostObject parent, HostObject child, std::int32_t parentRow) {
    bool shown = parentShows(c, parent, parentRow);
    std::int32_t first = -1;
    if (shown) first = parentRow + 1 + rowsBefore(parent, child);
    if (!attachSubtree(c, child, shown, first))
        unlinkAgain(parent, child);
    else
        checksAfterLink(c, child);
    markLayout(c);
}

void removeNodeAtRow(HostControl c, std::int32_t i) {
    if (busy(c) || i < 0 || i >= rowCount(c)) return;
    HostObject n = nodeInRow(c, i);
    if (!n) return;
    ControlHold hold(c);
    const bool wasSelected = node(n).isSelected != 0;
    {
        BusyScope guard(c);
        if (node(n).isExpanded) expandOrCollapse(c, n, false, i, false);
        TreeViewData& d = view(c);
        if (d.selectedIndex == i)
            d.selectedIndex = -1;
        else
            anchorFollowsRows(c, i, -1);
        if (d.multiSelection && wasSelected && collection::exists(d.selectedNodeSet, n))
            collection::removeKey(d.selectedNodeSet, n);
        array::removeAt(d.visibleNodes, i);
        if (HostObject parent = node(n).parentNode) {
            detachChild(parent, n);
            checksAfterUnlink(c, parent);
        }
        node(n).parentNode = nullptr;
        node(n).ownerTree = nullptr;
        host::REALUnlockObject(n);
        markLayout(c);
    }
    checkNodeDrag(c);
    if (wasSelected) raiseSelectionChanged(c);
}

void removeAllNodes(HostControl c) {
    if (busy(c)) return;
    ControlHold hold(c);
    dropRename(c);
    TreeViewData& d = view(c);
    dropRef(d.selectedNodeSet);
    dropRef(d.visibleNodes);
    dropRef(d.rootNode);
    resetNodeLists(c);
    checkNodeDrag(c);
    markLayout(c);
}

} // namespace vell::tree
