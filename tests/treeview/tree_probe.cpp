// In the tree view's test build only: what the control keeps on the side of
// each node and of each control, for the tests' invariant checker to hold
// against the tree, and a way to raise an event registered after the host
// record's 15, as a later event of the control's would be raised.
#include "treeview/core/controltable.h"
#include "treeview/core/events.h"
#include "treeview/core/processwide.h"
#include "treeview/model/nodetable.h"

#include <cstdint>

#if defined(_WIN32)
#define VELL_PROBE_EXPORT extern "C" __declspec(dllexport)
#else
#define VELL_PROBE_EXPORT extern "C" __attribute__((visibility("default")))
#endif

// Fills out[0..3] with the node's subtree rows, its row hint, the rows it
// withholds from its ancestors while it collapses, and whether it is
// collapsing (0 or 1); answers 0, leaving out alone, for anything that is not
// a live node of this plug-in.
VELL_PROBE_EXPORT int VellTreeViewNodeCache(vell::HostObject n, std::int32_t* out) {
    const vell::tree::NodeExtras* e = vell::tree::findNode(n);
    if (!e || !out) return 0;
    out[0] = e->subtreeRows;
    out[1] = e->rowHint;
    out[2] = e->withheld;
    out[3] = e->collapsing ? 1 : 0;
    return 1;
}

// Fills out[0..3] with what the control's own record holds: whether it is
// the control's (1 or 0), its slots for further events, the length of the
// typed prefix, and the column whose edge is dragged (-1 for none, also for
// one let go by a later press); answers 0 for a control without a record.
VELL_PROBE_EXPORT int VellTreeViewControlRecord(vell::HostControl c, std::int32_t* out) {
    const vell::tree::ControlExtras* x = vell::tree::findControl(c);
    if (!x || !out) return 0;
    out[0] = x->self == c ? 1 : 0;
    out[1] = x->furtherCount;
    out[2] = x->typing.keys.size();
    const bool live = x->edgeDrag.press == vell::tree::process().presses;
    out[3] = live ? x->edgeDrag.column : -1;
    return 1;
}

// Renaming a node in place: fills out[0..1] with the node an edit holds and
// the node a press armed to start one (nil for none), each held once by the
// record; answers 0 for a control without a record.
VELL_PROBE_EXPORT int VellTreeViewRenameHolds(vell::HostControl c, vell::HostObject* out) {
    const vell::tree::ControlExtras* x = vell::tree::findControl(c);
    if (!x || !out) return 0;
    out[0] = x->rename.node;
    out[1] = x->rename.armed;
    return 1;
}

// Node drag: the nodes the drag holds a reference on (the node pressed, the
// dragged ones, the target, the node the pointer rests on), up to `room` of
// them into out; answers how many it holds.
VELL_PROBE_EXPORT std::int32_t VellTreeViewNodeDragHolds(vell::HostControl c, vell::HostObject* out,
                                                         std::int32_t room) {
    vell::tree::ControlExtras* x = vell::tree::findControl(c);
    if (!x) return 0;
    vell::tree::NodeDrag& g = x->nodeDrag;
    std::int32_t n = 0;
    auto put = [&](vell::HostObject o) {
        if (!o) return;
        if (n < room && out) out[n] = o;
        ++n;
    };
    put(g.pressed);
    for (std::int32_t i = 0; i < g.nodes.size(); ++i) put(g.nodes[i]);
    put(g.target);
    put(g.hover);
    return n;
}

// Raises the event of a row with one Integer argument and a Boolean answer,
// as the control raises its own; a row below 0 raises nothing.
VELL_PROBE_EXPORT vell::HostBool VellTreeViewAskEvent(vell::HostControl c, std::int32_t row,
                                                      std::int32_t value) {
    if (row < 0) return 0;
    return vell::tree::askEvent(c, static_cast<vell::tree::EventRow>(row), value);
}

// Check boxes: fills out[0..2] with the node's check state and its counts of
// checked and of mixed children; answers 0 for anything that is not a live
// node of this plug-in.
VELL_PROBE_EXPORT int VellTreeViewCheckCounts(vell::HostObject n, std::int32_t* out) {
    const vell::tree::NodeExtras* e = vell::tree::findNode(n);
    if (!e || !out) return 0;
    out[0] = e->checkState;
    out[1] = e->checkedChildren;
    out[2] = e->mixedChildren;
    return 1;
}
