// The mouse and the focus: the host's callbacks and the control's own
// handlers of the host's mouse events.
#pragma once

#include "hostbinding/entries.h"

#include <cstdint>

namespace vell::tree {

HostBool mouseDown(HostControl c, std::int32_t x, std::int32_t y, std::int32_t modifiers);
void mouseDrag(HostControl c, std::int32_t x, std::int32_t y);
void mouseUp(HostControl c, std::int32_t x, std::int32_t y);
void gotFocus(HostControl c);
void lostFocus(HostControl c);

// The control's handlers of the host's "MouseMove", "MouseExit" and
// "MouseDown" events.
void onMouseMove(HostControl c, std::int32_t x, std::int32_t y);
void onMouseExit(HostControl c);
HostBool onMouseDown(HostControl c, std::int32_t x, std::int32_t y);

} // namespace vell::tree
