// The control's window side: layout, scrolling, the scroll bar window, the
// state changes the host reports, and what the properties of the rows area
// answer.
#pragma once

#include "hostbinding/entries.h"

#include <cstdint>

namespace vell::tree {

// The behaviour slots: paint (graphics may be nil), draw into a graphics,
// state changed, mouse wheel.
void paintSlot(HostControl c, HostGraphics g);
void drawIntoSlot(HostControl c, HostGraphics g);
void stateChanged(HostControl c, std::int32_t bits);
HostBool mouseWheel(HostControl c, std::int32_t, std::int32_t, std::int32_t delta);

// What close gives back: the scroll bar window and the window procedure.
void releaseScrollBar(HostControl c);

// CurrentSelectionColor from the focus and the colour properties.
void computeSelectionColor(HostControl c);
// TextFont or TextSize changed: the row buffer and the header take them.
void fontChanged(HostControl c);

std::int32_t verticalScrollbarMax(HostControl c);
std::int32_t verticalScrollbarValue(HostControl c);
void setVerticalScrollbarValue(HostControl c, std::int32_t v);
std::int32_t getMeasure(HostControl c, std::int32_t part);
void scrollNodeToView(HostControl c, std::int32_t index);

} // namespace vell::tree
