// The nodes alive in this plug-in, each with what the control keeps on the
// side for speed. An object is only treated as a node when it is found here,
// so an object of another class handed in where a node is expected is
// recognised and left alone.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

struct NodeExtras {
    // The node's children in order, as links beside its ObjectArray, which
    // holds their references and stays the authority: walks over children
    // follow these rather than call into the host for each child. Nil ends.
    // What a walk reads of each child comes first, beside the key.
    HostObject nextSibling = nullptr;
    // Where the node's row was last seen; checked before it is trusted.
    std::int32_t rowHint = -1;
    HostObject firstChild = nullptr;
    HostObject lastChild = nullptr;
    // Rows the node's children and their shown descendants take, counting
    // the children as shown: what the row placement needs of a subtree.
    std::int32_t subtreeRows = 0;
    // How many of the node's children are expanded, and how many selected:
    // a collapse with neither to look at takes the children's rows as one
    // block, and an expansion need not look at each child's flag.
    std::int32_t expandedChildren = 0;
    std::int32_t selectedChildren = 0;
    // While the node collapses, the changes of its subtree's rows stop here
    // (withheld) and reach its ancestors once, when it is done.
    std::int32_t withheld = 0;
    bool collapsing = false;
};

// False when there was no room: the node then stays unknown.
bool addNode(HostObject n);
void dropNode(HostObject n);
// The extras of a live node, or null for anything else (nil included).
NodeExtras* findNode(HostObject n);
inline bool isNode(HostObject n) {
    return findNode(n) != nullptr;
}

// Calls f(node) for every live node.
void forEachNode(void (*f)(HostObject node, void* context), void* context);

} // namespace vell::tree
