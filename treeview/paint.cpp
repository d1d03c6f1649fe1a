// The control's painting. The window, its scroll bar, the rows' drawing and
// the header come with their own files; until then a paint shows nothing.
#include "paint.h"

namespace vell::tree {

void paintControl(HostControl, HostGraphics) {}

} // namespace vell::tree
