// The tree view's invariants, checked from outside after any operation:
// 1. the rows are the tree in depth-first order, parents first, descending
//    only into expanded nodes;
// 2. every node of the tree belongs to the control, with its parent's level
//    + 1 and a link to its parent;
// 3. without MultiSelection at most one node is selected, the one in row
//    SelectedIndex, and SelectedIndex is -1 when none is;
// 4. with MultiSelection the selected nodes are exactly the collection's,
//    and SelectedIndex is -1 or a selected row;
// 5. only nodes with rows are selected;
// and every node of the tree is held exactly by its parent, its row and the
// selection (plus what the test says it holds).
#pragma once

#include "host/host.h"

#include <map>
#include <string>

namespace vell::test {

// "" when every invariant holds, else what is broken.
std::string brokenInvariant(hostrt::Host& host, HostControl tree,
                            const std::map<HostObject, int>& heldByTest = {});

} // namespace vell::test
