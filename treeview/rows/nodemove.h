// Moving nodes to another place in their control's tree: each node stays the
// same object and takes its subtree along, with its levels, expansion and
// selection; its rows leave and come back in blocks.
#pragma once

#include "hostbinding/entries.h"

#include <cstdint>

namespace vell::tree {

// Where nodes go relative to a target node.
enum DropPosition : std::int32_t {
    kDropBefore = 0,
    kDropInto = 1, // as its last children
    kDropAfter = 2,
};

// Whether the nodes (each shown in the control, none below another) may go to
// the place named by the target and the position: a target shown in the
// control and neither one of them nor below one, or nil for after the last
// top-level node (position 2 only); not the place they already have.
bool moveAllowed(HostControl c, const HostObject* nodes, std::int32_t count, HostObject target,
                 std::int32_t position);

// Moves the nodes, in their order, to the place: into a collapsed target it
// is first expanded (its expansion events raised, so its children can be
// filled in). Afterwards the nodes are selected, the first the anchor and
// scrolled into view; "SelectionChanged()" is raised when the set of
// selected nodes changed. False, with nothing moved, when the place is not
// allowed (also when it no longer is after the expansion events).
bool moveNodes(HostControl c, const HostObject* nodes, std::int32_t count, HostObject target,
               std::int32_t position);

// "MoveNode".
HostBool moveNode(HostControl c, HostObject n, HostObject target, std::int32_t position);

} // namespace vell::tree
