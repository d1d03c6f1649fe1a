// Painting the whole control: frame, header, rows and the background below.
#pragma once

#include "hostbinding/records.h"

namespace vell::tree {

void paintControl(HostControl c, HostGraphics g);

} // namespace vell::tree
