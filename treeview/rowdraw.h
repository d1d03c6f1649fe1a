// Drawing one row: into the off-screen row buffer (RowPicture through
// RowGraphics), then copied into the control at its place in the rows area.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// A system colour as the host's 0x00RRGGBB.
std::uint32_t systemRgb(int index);

// Makes the row buffer for the rows area's width, with the font applied.
void makeRowBuffer(HostControl c);
// TextFont and TextSize onto the row buffer's graphics, and the baseline.
void applyRowFont(HostControl c);

// Draws the node of row r with its top at y (relative to the rows area's
// top); rows wholly above the area draw nothing. A nil node draws an empty
// row.
void drawRow(HostControl c, HostGraphics g, std::int32_t r, HostObject node, std::int32_t y);

// The expander of a node with its indent base at e, into the row buffer of
// width w.
void drawExpander(HostControl c, bool expanded, std::int64_t e, std::int32_t w);

} // namespace vell::tree
