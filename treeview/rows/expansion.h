// Expanding and collapsing a node that has a row, with the four expansion
// events.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Expands or collapses n in row r, raising its events; its flag takes the
// value after them. The outermost call of an operation lets the "Before"
// handler change the tree, then looks at the node again; a nested one (a
// removal's collapse) is busy throughout.
void expandOrCollapse(HostControl c, HostObject n, bool value, std::int32_t r, bool outermost);

// "SetExpanded" of a node.
void setNodeExpanded(HostObject node, bool value, bool refresh);
// The node of a row expanded or not; a change requests a redraw.
bool isRowExpanded(HostControl c, std::int32_t row);
void setRowExpanded(HostControl c, std::int32_t row, bool value);
void toggleRow(HostControl c, std::int32_t row);

} // namespace vell::tree
