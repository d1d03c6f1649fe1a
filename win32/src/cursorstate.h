// The cursor's share of the layer's state: the arrow's handle, for the
// classes that show it, and putting it back up.
#pragma once

#include <windows.h>

namespace vellwin32 {

HCURSOR arrowCursor();
void resetCursor();

} // namespace vellwin32
