// The nodes alive in this plug-in, each with what the control keeps on the
// side for speed. An object is only treated as a node when it is found here,
// so an object of another class handed in where a node is expected is
// recognised and left alone.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Where a record lies among the records; kNoRecord for none.
inline constexpr std::int32_t kNoRecord = -1;

// A node's record. Records lie side by side in the order their nodes were
// made (a dead node's place is used again) and refer to each other by their
// places, so that a walk over a node's children goes from record to record
// without looking a node up. A record found stays where it is until the next
// node is made; its place stays the same for the node's whole life.
struct NodeExtras {
    HostObject self = nullptr; // the node; nil while the place is free
    // The node's children in order, as links beside its ObjectArray, which
    // holds their references and stays the authority: walks over children
    // follow these rather than call into the host for each child. What a
    // walk reads of each child comes first.
    std::int32_t nextSibling = kNoRecord;
    // Where the node's row was last seen; checked before it is trusted.
    std::int32_t rowHint = -1;
    std::int32_t firstChild = kNoRecord;
    std::int32_t lastChild = kNoRecord;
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
    // Check boxes: the node's state (0 unchecked, 1 checked, 2 mixed), and
    // how many of its children are checked and how many mixed, so that a
    // parent's state follows its children without a look at each.
    std::uint8_t checkState = 0;
    std::int32_t checkedChildren = 0;
    std::int32_t mixedChildren = 0;
};

// False when there was no room: the node then stays unknown.
bool addNode(HostObject n);
void dropNode(HostObject n);
// The record of a live node, or null for anything else (nil included).
NodeExtras* findNode(HostObject n);
inline bool isNode(HostObject n) {
    return findNode(n) != nullptr;
}
// The record at a place, or null for kNoRecord; and a record's place.
NodeExtras* recordAt(std::int32_t place);
std::int32_t placeOf(const NodeExtras* e);

// Calls f(node) for every live node.
void forEachNode(void (*f)(HostObject node, void* context), void* context);

} // namespace vell::tree
