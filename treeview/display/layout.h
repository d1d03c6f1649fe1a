// Laying the control out: the rows area and the header band for the
// control's bounds, the scroll range, and the off-screen row buffer.
#pragma once

#include "hostbinding/records.h"

namespace vell::tree {

// Works the layout out from the control's bounds now.
void runLayout(HostControl c);
// Releases what a layout makes, the row buffer and the header picture, so
// that the next layout makes them again. Close and destroy release them, as
// does open for what a layout made before it.
void releaseLayout(HostControl c);
// The layout as it must be before the next paint; the getters that answer
// for the rows area between paints run it and leave it due again.
void layOutForReading(HostControl c);

} // namespace vell::tree
