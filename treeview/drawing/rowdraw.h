// Drawing one row: into the off-screen row buffer, then copied into the
// control at its place in the rows area.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Draws the node of row r with its top at y (relative to the rows area's
// top); rows wholly above the area draw nothing. A nil node draws an empty
// row.
void drawRow(HostControl c, HostGraphics g, std::int32_t r, HostObject node, std::int32_t y);

} // namespace vell::tree
