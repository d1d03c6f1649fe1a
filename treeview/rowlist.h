// The list of rows, VisibleNodes, kept in step with the tree, and the
// selection kept in step with the rows. Rows are 0-based positions in the list.
#pragma once

#include "data.h"

#include <cstdint>

namespace vell::tree {

std::int32_t rowCount(HostControl c);
// The node in a row with a new reference, or nil (no such row, or something
// in the list that is not a node).
HostObject nodeInRow(HostControl c, std::int32_t row);
std::int32_t rowOfNode(HostControl c, HostObject node);

// Makes the lists and the hidden root where they are missing.
void resetNodeLists(HostControl c);

// Rows for a node just linked under a parent of the control: at the end of
// the parent's children (parentRow -1 when not known), or at its position
// among them (parentRow -1 for the hidden root).
void giveRowsAppended(HostControl c, HostObject parent, HostObject child, std::int32_t parentRow);
void giveRowsInserted(HostControl c, HostObject parent, HostObject child, std::int32_t parentRow);

// "SetExpanded" of a node.
void setNodeExpanded(HostObject node, bool value, bool refresh);
bool isRowExpanded(HostControl c, std::int32_t row);
void setRowExpanded(HostControl c, std::int32_t row, bool value);
void toggleRow(HostControl c, std::int32_t row);

void removeNodeAtRow(HostControl c, std::int32_t row);
void removeAllNodes(HostControl c);

// Selection.
void selectNode(HostControl c, HostObject node, std::int32_t row, bool extend);
void selectRow(HostControl c, std::int32_t row);
void deselectNode(HostControl c, HostObject node, std::int32_t row);
void clearSelection(HostControl c);
void selectRange(HostControl c, std::int32_t first, std::int32_t last);

} // namespace vell::tree
