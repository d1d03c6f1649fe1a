// Redraws go through the paint of the whole control.
#include "treeview/display/redraw.h"

#include "treeview/core/data.h"
#include "treeview/display/paint.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

namespace vell::tree {

void redraw(HostControl c) {
    if (!view(c).painted) return;
    const NewRef g(host::REALGetControlGraphics(c));
    if (g) paintControl(c, g);
}

void requestRedraw(HostControl c) {
    if (!view(c).lockDrawing) redraw(c);
}

void markLayout(HostControl c) {
    view(c).layoutDirty = 1;
    requestRedraw(c);
}

} // namespace vell::tree
