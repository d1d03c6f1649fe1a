// The column header's picture: the 18-pixel band above the rows, with one
// item per column, drawn into a picture of its own and copied in by the
// paint.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Makes the header picture for a band of width w (a new width only).
void sizeHeader(HostControl c, std::int32_t w);
// TextFont and TextSize onto the header's graphics, and its baseline.
void applyHeaderFont(HostControl c);
// Draws the items and titles into the header picture.
void drawHeader(HostControl c);

} // namespace vell::tree
