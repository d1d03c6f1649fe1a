// The rows as they stand: VisibleNodes, the shown nodes in row order. Rows
// are 0-based positions in the list.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

std::int32_t rowCount(HostControl c);
// The node in a row with a new reference, or nil (no such row, or something
// in the list that is not a node).
HostObject nodeInRow(HostControl c, std::int32_t row);
// The row of a node, or -1.
std::int32_t rowOfNode(HostControl c, HostObject node);

} // namespace vell::tree
