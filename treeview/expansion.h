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

} // namespace vell::tree
