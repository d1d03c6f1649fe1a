// A node's check box in its row: the visual style's "BUTTON" check box in
// its state, or the classic one drawn by the system.
#pragma once

#include "hostbinding/records.h"

namespace vell::tree {

struct RowGeometry;

void drawCheckBox(HostControl c, HostObject n, const RowGeometry& row);

} // namespace vell::tree
