// The mark of a node drag's place: where the dragged nodes would land.
#pragma once

#include "hostbinding/records.h"

namespace vell::tree {

// Over the rows just painted: before or after the target, a 2-pixel line in
// the selection colour from the target's text to the rows area's right edge
// at the top or the bottom of its row; into it, a 1-pixel frame on the
// target's highlight box. Nothing while no allowed place is marked.
void drawDropMark(HostControl c, HostGraphics g);

} // namespace vell::tree
