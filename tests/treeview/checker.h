// The tree view's invariants, checked from outside after any operation and
// inside every event the fixtures handle:
// 1. the rows are the tree in depth-first order, parents first, descending
//    only into expanded nodes;
// 2. every node of the tree belongs to the control, with its parent's level
//    + 1 and a link to its parent;
// 3. without MultiSelection at most one node is selected, the one in row
//    SelectedIndex, and SelectedIndex is -1 when none is;
// 4. with MultiSelection the selected nodes are exactly the collection's,
//    and SelectedIndex is -1 or a selected row;
// 5. only nodes with rows are selected;
// every node of the tree is held exactly by its parent, its row and the
// selection (plus what the test says it holds);
// what the control caches of each node agrees with the tree: its subtree
// rows are its children's rows (1 each, plus their own subtree rows when
// they are expanded, less what a collapsing child still withholds), nothing
// is withheld once no node collapses, and a row hint is -1 or a row;
// the control's own record is there and is the control's, with a slot for
// each event registered after the host record's 15, and a closed control
// keeps no typed prefix and no dragged column edge in it;
// and, once the layout is current, the view agrees with the rows: the bar is
// shown exactly when the rows overflow the rows area, its range runs from 1
// to the overflow (1 when they fit), ScrollValue lies within it, the rows
// area makes room for a shown bar, and right after a paint FirstVisibleRow is
// ScrollValue / 18 with FirstRowOffset the part of it scrolled away.
//
// The cached counts and the control's record are read only from the tree
// view's test build, which answers them; with the deliverable those checks
// are left out.
#pragma once

#include "host/host.h"

#include <map>
#include <string>
#include <vector>

namespace vell::test {

struct CheckOptions {
    // References the test holds on nodes of the tree.
    std::map<HostObject, int> heldByTest;
    // Inside an event the test's code may hold more than it can say: each
    // node is then held at least by what the control owes it.
    bool exactReferences = true;
    // Nodes between their "Before…" event and their "NodeExpanded" or
    // "NodeCollapsed": their rows are part-way moved, so each shows some last
    // part of its children (with their own rows), whatever its flag says,
    // and the view is not held against the rows.
    std::vector<HostObject> moving;
    // The control was painted by the last thing done to it.
    bool justPainted = false;
    // When the tree has more nodes than this (0: no limit), nothing is
    // checked and the answer is "".
    std::size_t nodeLimit = 0;
};

// "" when every invariant holds, else what is broken.
std::string brokenInvariant(hostrt::Host& host, HostControl tree,
                            const std::map<HostObject, int>& heldByTest = {});
std::string brokenInvariant(hostrt::Host& host, HostControl tree, const CheckOptions& options);

// What a host ObjectArray or ObjectCollection holds, in order, through the
// routines of the declarations given ("Count() as Integer" and its getter).
std::vector<HostObject> heldBy(hostrt::Host& host, HostObject list, const char* count,
                               const char* at);

// The control's scroll bar window (an HWND), found in its window inside its
// bounds; null while it has none.
void* scrollBarWindow(hostrt::Host& host, HostControl tree);

} // namespace vell::test
