// The column header's share of the mouse, and what draws it again. Points
// are control coordinates. The picture itself is headerpicture.h's.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Something the header shows changed: it is drawn again, and a redraw is
// requested.
void headerChanged(HostControl c);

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
