// The font of the off-screen row buffer (RowGraphics): every row's text is
// drawn with it, and measured with it for the selection and the hit test.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// TextFont and TextSize onto the row buffer's graphics, and the baseline.
void applyRowFont(HostControl c);
// The node's style bits (bold, italic, underline) onto the row buffer's
// graphics, when they are not the ones it has.
void applyRowStyle(HostControl c, std::uint8_t bits);
// The width of the node's text in its own style; 0 without a row buffer.
std::int32_t rowTextWidth(HostControl c, HostObject node);

} // namespace vell::tree
