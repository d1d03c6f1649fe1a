// The off-screen row buffer (RowPicture, through RowGraphics) and its font:
// every row is drawn into it, and every node's text is measured with it.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Makes the row buffer for the rows area's width, with the font applied.
void makeRowBuffer(HostControl c);
// TextFont and TextSize onto the row buffer's graphics, and the baseline.
void applyRowFont(HostControl c);
// The node's style bits (bold, italic, underline) onto the row buffer's
// graphics, when they are not the ones it has.
void applyRowStyle(HostControl c, std::uint8_t bits);
// The width of the node's text in its own style; 0 without a row buffer.
std::int32_t rowTextWidth(HostControl c, HostObject node);

} // namespace vell::tree
