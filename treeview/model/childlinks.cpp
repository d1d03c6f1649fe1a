// The children's links, kept in each node's record as the places of the
// records they lead to.
#include "treeview/model/childlinks.h"

#include "treeview/core/hostlists.h"
#include "treeview/core/nodedata.h"
#include "treeview/model/nodetable.h"

#include "hostbinding/refs.h"

#include <utility>

namespace vell::tree {
namespace {

// Keeps a parent's children as a singly linked list of record places, ended by kNoRecord, with
// both ends in the parent's record. Linking reads the predecessor from the parent's array, so the
// child must already be in it; unlinking walks the list from its start, counting positions.
HostObject nodeAt(std::int32_t place) {
    const NodeExtras* e = recordAt(place);
    return e ? e->self : nullptr;
}

} // namespace

HostObject firstChild(HostObject n) {
    const NodeExtras* e = findNode(n);
    return e ? nodeAt(e->firstChild) : nullptr;
}

HostObject lastChild(HostObject n) {
    const NodeExtras* e = findNode(n);
    return e ? nodeAt(e->lastChild) : nullptr;
}

HostObject nextSibling(HostObject child) {
    const NodeExtras* e = findNode(child);
    return e ? nodeAt(e->nextSibling) : nullptr;
}

NodeExtras* firstChildOf(const NodeExtras* parent) {
    return parent ? recordAt(parent->firstChild) : nullptr;
}

NodeExtras* nextOf(const NodeExtras* child) {
    return recordAt(child->nextSibling);
}

void linkInto(HostObject parent, HostObject child, std::int32_t position) {
    // The child before it: the last one, none, or the array's.
    const NewRef atPosition(position > 0 ? array::getAt(node(parent).children, position - 1)
                                         : nullptr);
    const HostObject before = position < 0 ? lastChild(parent) : atPosition;
    NodeExtras* p = findNode(parent);
    NodeExtras* c = findNode(child);
    if (!p || !c) return;
    NodeExtras* b = findNode(before);
    const std::int32_t self = placeOf(c);
    // The link to redirect is the predecessor's, or the parent's firstChild when there is none.
    // The child inherits its old target: C put at position 1 of A, B gives A, C, B.
    std::int32_t& link = b ? b->nextSibling : p->firstChild;
    c->nextSibling = std::exchange(link, self);
    if (c->nextSibling == kNoRecord) p->lastChild = self;
}

std::int32_t unlinkFrom(HostObject parent, HostObject child) {
    NodeExtras* p = findNode(parent);
    NodeExtras* c = findNode(child);
    if (!p || !c) return -1;
    const std::int32_t self = placeOf(c);
    std::int32_t prev = kNoRecord;
    std::int32_t position = 0;
    // Reaching the end first answers -1 before any link has been written.
    for (std::int32_t at = p->firstChild; at != self; ++position) {
        if (at == kNoRecord) return -1;
        prev = at;
        at = recordAt(at)->nextSibling;
    }
    std::int32_t& link = prev == kNoRecord ? p->firstChild : recordAt(prev)->nextSibling;
    link = std::exchange(c->nextSibling, kNoRecord);
    // Removing an only child leaves prev at kNoRecord, so both ends become empty together.
    if (p->lastChild == self) p->lastChild = prev;
    return position;
}

void forgetChildren(HostObject parent) {
    NodeExtras* p = findNode(parent);
    if (!p) return;
    // Each link is read and cleared in one exchange, so the walk keeps its next place.
    for (std::int32_t at = std::exchange(p->firstChild, kNoRecord); at != kNoRecord;) {
        NodeExtras* e = recordAt(at);
        // A child whose parentNode names another node keeps that parent and loses only its sibling
        // link.
        if (node(e->self).parentNode == parent) node(e->self).parentNode = nullptr;
        at = std::exchange(e->nextSibling, kNoRecord);
    }
    p->lastChild = kNoRecord;
}

} // namespace vell::tree
