// The list of rows, VisibleNodes, kept in step with the tree: rows for
// subtrees as they are linked, and rows taken away with their nodes. Rows
// are 0-based positions in the list.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Makes the lists and the hidden root where they are missing.
void resetNodeLists(HostControl c);

// Rows for a node just linked under a parent of the control: at the end of
// the parent's children (parentRow -1 when not known), or at its position
// among them (parentRow -1 for the hidden root).
void giveRowsAppended(HostControl c, HostObject parent, HostObject child, std::int32_t parentRow);
void giveRowsInserted(HostControl c, HostObject parent, HostObject child, std::int32_t parentRow);

void removeNodeAtRow(HostControl c, std::int32_t row);
void removeAllNodes(HostControl c);

} // namespace vell::tree
