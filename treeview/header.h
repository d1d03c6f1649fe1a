// The column header: an 18-pixel band above the rows with one item per
// column, drawn into its own picture, and its share of the mouse. Points are
// control coordinates unless said otherwise.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Something the header shows changed: it is drawn again, and a redraw is
// requested.
void headerChanged(HostControl c);
// Makes the header picture for a band of width w (a new width only).
void sizeHeader(HostControl c, std::int32_t w);
// TextFont and TextSize onto the header's graphics, and its baseline.
void applyHeaderFont(HostControl c);
// Draws the items and titles into the header picture.
void drawHeader(HostControl c);

// The column at x (from the rows area's left) and y (from the band's top):
// -1 off the band or beyond every column.
std::int32_t headerColumnAt(HostControl c, std::int32_t x, std::int32_t y);
// Whether a point is on the header (HasHeader and y at most 20), and then
// the column it names, which may be -1.
bool onHeader(HostControl c, std::int32_t x, std::int32_t y, std::int32_t& column);

// The mouse on the header. A press on a column starts tracking it and
// answers true (the mouse-down callback then answers true, so that drag and
// up follow); drag and up act only while a press is tracked; up raises
// "HeaderClick(headerIndex as Integer)" for the item still pressed. Move
// tracks the item under the mouse while visual styles are in use; exit
// clears it.
bool headerMouseDown(HostControl c, std::int32_t x, std::int32_t y);
void headerMouseDrag(HostControl c, std::int32_t x, std::int32_t y);
void headerMouseUp(HostControl c, std::int32_t x, std::int32_t y);
void headerMouseMove(HostControl c, std::int32_t x, std::int32_t y);
void headerMouseExit(HostControl c);
// A press on the header is going on.
bool headerTracking(HostControl c);

} // namespace vell::tree
