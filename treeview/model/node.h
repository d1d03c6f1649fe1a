// The tree-side half of TreeViewNode: children, levels, pictures, linking.
#pragma once

#include "treeview/core/nodedata.h"
#include "treeview/model/nodetable.h"

#include <cstdint>

namespace vell::tree {

// Children of a node, through its ObjectArray; none without one.
std::int32_t childCount(HostObject n);
HostObject childAt(HostObject n, std::int32_t i); // a new reference, or nil
// Makes the node's ObjectArray of children when it has none; false when the
// host cannot make one.
bool ensureChildren(HostObject n);

void setPicture(HostObject n, HostPicture p);

// The expanded flag of a node; every change goes through here so that the
// subtree row counts of its ancestors stay right.
void setExpandedFlag(HostObject n, bool expanded);
// The selected flag of a node; every change goes through here so that its
// parent's count of selected children stays right.
void setSelectedFlag(HostObject n, bool selected);
// The same for a child whose parent's record is at hand.
void clearSelectedFlag(HostObject child, NodeExtras& parent);
// While a node collapses, the row counts of its ancestors are brought up to
// date once, at its end, rather than at each descendant that collapses.
void beginCollapse(HostObject n);
void endCollapse(HostObject n);
// Rows the parent's children before the child take with their shown
// descendants (all of them when the child is not among them).
std::int32_t rowsBefore(HostObject parent, HostObject child);
// The rows one child takes with its shown descendants: 1, plus its own
// subtree's rows when it is expanded.
std::int32_t rowsOfChild(HostObject child);

// Links a node under a parent, at the end (position < 0) or at a position
// (past the end: at the end), and gives it the parent's level + 1. Refused
// (false) for anything but a never-linked node, for links that would make a
// cycle or levels past the 16-bit range, and when no children array can be
// made or grown.
bool linkChild(HostObject parent, HostObject child, std::int32_t position);
// Links again a node that was taken out of its parent (detachChild, no
// parent now), with its subtree, levels and flags; the caller knows the
// parent does not hang below it and the levels fit (fitsUnder). Refused
// when no children array can be made or grown.
bool relinkChild(HostObject parent, HostObject child, std::int32_t position);
// Whether the child's subtree keeps its levels within the 16-bit range
// under the parent.
bool fitsUnder(HostObject parent, HostObject child);
// Takes the node out of the parent's children (the first place it stands).
void detachChild(HostObject parent, HostObject child);

// The node's level, and each descendant's its parent's + 1.
void setLevel(HostObject top, std::int16_t level);

// A walk over a subtree in depth-first order, parents first, without
// recursion and without memory of its own, so it cannot fail.
// visit(node, shown, depth, context) answers whether the walk descends into
// the node's children; the top is at depth 0 with the shown flag given, each
// child one deeper with shown = its parent's shown and the parent is
// expanded.
using Visit = bool (*)(HostObject node, bool shown, std::int32_t depth, void* context);
void walkSubtree(HostObject top, bool shown, Visit visit, void* context);

} // namespace vell::tree
