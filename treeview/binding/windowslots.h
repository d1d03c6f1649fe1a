// The control's window side: the paint and draw-into slots, the scroll bar
// window made at the first paint, the state changes the host reports, and
// the font that follows the properties.
#pragma once

#include "hostbinding/entries.h"

#include <cstdint>

namespace vell::tree {

// The behaviour slots: paint (graphics may be nil), draw into a graphics,
// state changed.
void paintSlot(HostControl c, HostGraphics g);
void drawIntoSlot(HostControl c, HostGraphics g);
void stateChanged(HostControl c, std::int32_t bits);

// What close gives back: the scroll bar window and the window procedure.
void releaseScrollBar(HostControl c);

// TextFont or TextSize changed: the row buffer and the header take them.
void fontChanged(HostControl c);

} // namespace vell::tree
