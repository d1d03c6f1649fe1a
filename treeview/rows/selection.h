// The selection: the nodes' IsSelected flags, the row SelectedIndex and,
// with MultiSelection, the collection of the selected nodes, each filed
// under itself. None raises an event or redraws: the callers do.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Selects the node of a row; without extend (or without MultiSelection) the
// node in the anchor row is deselected first.
void selectNode(HostControl c, HostObject node, std::int32_t row, bool extend);
void selectRow(HostControl c, std::int32_t row);
void deselectNode(HostControl c, HostObject node, std::int32_t row);
// Deselects every node of the collection; SelectedIndex stays.
void clearSelection(HostControl c);
// Selects the rows first to last not yet selected, with extend; whether any
// was.
bool selectRows(HostControl c, std::int32_t first, std::int32_t last);

// The anchor row, SelectedIndex, follows rows that move: `change` rows
// inserted at row `at` (change > 0) move an anchor at or below it down by
// as many; rows taken away one at a time at `at` (change < 0) each move an
// anchor below it up by one, though not past `at`.
void anchorFollowsRows(HostControl c, std::int32_t at, std::int32_t change);

} // namespace vell::tree
