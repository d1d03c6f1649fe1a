// The mouse on check boxes: a press shows the box pressed and changes
// nothing else; the release on the same box toggles it; the box under the
// pointer shows hot.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// A press on the box of the node in row r.
void checkBoxMouseDown(HostControl c, HostObject n, std::int32_t r);
// Whether a press on a box goes on in the control.
bool checkBoxTracking(HostControl c);
// The pointer moves with the button down, and the button goes up (x, y in
// the control's coordinates).
void checkBoxMouseDrag(HostControl c, std::int32_t x, std::int32_t y);
void checkBoxMouseUp(HostControl c, std::int32_t x, std::int32_t y);
// A new press ends what a press on a box left going.
void endCheckBoxPress(HostControl c);
// The pointer moves over the control without a press, or leaves it.
void checkBoxHover(HostControl c, std::int32_t x, std::int32_t y);
void checkBoxExit(HostControl c);

} // namespace vell::tree
