// Redrawing the control, for every part of it that changes what it shows.
#pragma once

#include "hostbinding/records.h"

namespace vell::tree {

// Paints the whole control into the host's graphics for it, once it has been
// painted since it was opened; otherwise nothing.
void redraw(HostControl c);
// As redraw, unless LockDrawing is set.
void requestRedraw(HostControl c);
// The layout must be worked out again before the next paint; then a redraw
// is requested.
void markLayout(HostControl c);

} // namespace vell::tree
