// Ending a node drag; its state lies in the control's own record.
#include "treeview/rows/nodedragstate.h"

#include "treeview/core/controltable.h"
#include "treeview/core/data.h"
#include "treeview/display/redraw.h"
#include "treeview/model/node.h"
#include "treeview/model/visiblerows.h"

#include "hostbinding/refs.h"

namespace vell::tree {

bool hasRowIn(HostControl c, HostObject n) {
    // isNode must pass before node(n) is read; the row lookup runs only once the other tests hold.
    return isNode(n) && node(n).ownerTree == c && n != view(c).rootNode && node(n).parentNode &&
           rowOfNode(c, n) >= 0;
}

void endNodeDrag(HostControl c) {
    ControlExtras* x = findControl(c);
    if (!x) return;
    // Read before the state is forgotten; only an allowed drag under way needs a redraw.
    const bool marked = x->nodeDrag.dragging && x->nodeDrag.allowed;
    forgetNodeDrag(x->nodeDrag);
    if (marked) requestRedraw(c);
}

void checkNodeDrag(HostControl c) {
    ControlExtras* x = findControl(c);
    if (!x) return;
    NodeDrag& g = x->nodeDrag;
    // Tested even before dragging starts: a collapse may have taken the pressed node's row.
    if (g.pressed && !hasRowIn(c, g.pressed)) dropRef(g.pressed);
    if (!g.dragging) return;
    bool gone = g.target && !hasRowIn(c, g.target);
    // One node without a row ends the whole drag, so the scan stops there.
    for (std::int32_t i = 0; !gone && i < g.nodes.size(); ++i) gone = !hasRowIn(c, g.nodes[i]);
    if (gone) endNodeDrag(c);
}

} // namespace vell::tree
