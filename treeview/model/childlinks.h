// A node's children as links beside its ObjectArray: the array holds the
// children's references and answers by position, and stays the authority;
// the links give the same children in the same order to the walks over a
// subtree without a call into the host, and without a reference, per child.
// Only linked nodes take part, and every change of an array of children
// goes through here as well.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Nil for none, after the last child, and for anything that is not a node.
HostObject firstChild(HostObject n);
HostObject lastChild(HostObject n);
HostObject nextSibling(HostObject child);
// The same from record to record, for the walks (null ends): a record found
// stays valid until the next node is made.
struct NodeExtras;
NodeExtras* firstChildOf(const NodeExtras* parent);
NodeExtras* nextOf(const NodeExtras* child);

// The child has just been put at `position` of the parent's array, or at
// its end (position < 0 or past the children that were there).
void linkInto(HostObject parent, HostObject child, std::int32_t position);
// Takes the child out of the links and answers the position it had, before
// the array lets it go; -1 (and nothing changes) when it is not there.
std::int32_t unlinkFrom(HostObject parent, HostObject child);
// The parent is dying: its children keep no link to it, nor to each other.
void forgetChildren(HostObject parent);

} // namespace vell::tree
