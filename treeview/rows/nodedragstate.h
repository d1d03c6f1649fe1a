// The end of a node drag, wherever it comes from: the mouse, the keys, the
// focus, the user's code, or the rows it names going away.
#pragma once

#include "hostbinding/records.h"

namespace vell::tree {

// Ends the drag (or a press that may start one), nothing moved; a mark
// drawn is erased.
void endNodeDrag(HostControl c);
// Ends it when a node it drags, or its target, has lost its row.
void checkNodeDrag(HostControl c);
// Whether a node is one of the control's with a row.
bool hasRowIn(HostControl c, HostObject n);

} // namespace vell::tree
