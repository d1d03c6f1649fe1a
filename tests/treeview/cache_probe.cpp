// In the tree view's test build only: what the control keeps on the side of
// each node, for the tests' invariant checker to hold against the tree.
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
