// The start and the end of a TreeViewNode: what its constructor and its
// destructor do.
#pragma once

#include "hostbinding/records.h"

namespace vell::tree {

// Every field empty, and the node known to the node table.
void startNode(HostObject node);
// The children unlinked from it, every reference it holds dropped, and its
// child list released: through a queue, so that a long chain of nodes dies
// in a loop rather than one nested release per level.
void endNode(HostObject node);

} // namespace vell::tree
