// A node's further column texts: a list of cells in the plug-in's own heap,
// cell 1 for column 1 and so on, each holding its text.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Appends a cell with the text; nothing when there is no room.
void addSubItem(HostObject node, HostString text);
// The text of column >= 1 with a new reference, or nil without such a cell.
HostString subItemText(HostObject node, std::int32_t column);
// Replaces the text of column >= 1; nothing without such a cell.
void setSubItemText(HostObject node, std::int32_t column, HostString text);
// Releases every cell and its text.
void freeSubItems(HostObject node);

} // namespace vell::tree
