// The selection colour in effect: the focused or the unfocused colour, the
// user's or the default, as the rows are drawn with it.
#pragma once

#include "hostbinding/records.h"

namespace vell::tree {

// CurrentSelectionColor from the focus and the colour properties.
void computeSelectionColor(HostControl c);

} // namespace vell::tree
