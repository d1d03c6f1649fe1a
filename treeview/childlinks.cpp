// The children's links, kept in the node table beside each node's extras.
#include "childlinks.h"

#include "lists.h"
#include "nodedata.h"
#include "nodetable.h"

#include "hostbinding/refs.h"

#include <utility>

namespace vell::tree {

// Keeps a node's children as a singly linked chain: the parent's extras name the first and last
// child, each child's extras the next one. The links hold no references. linkInto finds its place
// through the parent's children array, so chain and array must keep the same order.
HostObject firstChild(HostObject n) {
    const NodeExtras* e = findNode(n);
    return e ? e->firstChild : nullptr;
}

HostObject lastChild(HostObject n) {
    const NodeExtras* e = findNode(n);
    return e ? e->lastChild : nullptr;
}

HostObject nextSibling(HostObject child) {
    const NodeExtras* e = findNode(child);
    return e ? e->nextSibling : nullptr;
}

void linkInto(HostObject parent, HostObject child, std::int32_t position) {
    NodeExtras* p = findNode(parent);
    NodeExtras* c = findNode(child);
    if (!p || !c) return;
    // The child before it: the last one, none, or the array's.
    HostObject before = nullptr;
    // With children A, B, C: -1 puts the new one after C, 0 puts it first, and 2 reads array entry
    // 1 and puts it after B.
    if (position < 0 || !p->firstChild) {
        before = p->lastChild;
    } else if (position > 0) {
        before = array::getAt(node(parent).children, position - 1);
        unlockRef(before); // the array holds it
    }
    NodeExtras* b = before ? findNode(before) : nullptr;
    HostObject& slot = b ? b->nextSibling : p->firstChild;
    // The child takes over what the slot named and the slot names the child, which serves front,
    // middle and end alike.
    c->nextSibling = std::exchange(slot, child);
    if (!c->nextSibling) p->lastChild = child;
}

// Returns the zero-based place the child had, or -1 with the chain unchanged when it is not found.
// Taking C from A, B, C returns 2 and makes B the last child.
std::int32_t unlinkFrom(HostObject parent, HostObject child) {
    NodeExtras* p = findNode(parent);
    NodeExtras* c = findNode(child);
    if (!p || !c) return -1;
    HostObject prev = nullptr;
    NodeExtras* before = nullptr;
    std::int32_t position = 0;
    for (HostObject at = p->firstChild; at != child; ++position) {
        if (!at) return -1;
        prev = at;
        before = findNode(at);
        at = before ? before->nextSibling : nullptr;
    }
    HostObject& slot = before ? before->nextSibling : p->firstChild;
    slot = std::exchange(c->nextSibling, nullptr);
    if (p->lastChild == child) p->lastChild = prev;
    return position;
}

void forgetChildren(HostObject parent) {
    NodeExtras* p = findNode(parent);
    if (!p) return;
    for (HostObject at = std::exchange(p->firstChild, nullptr); at;) {
        // A child that already names another parent keeps it.
        if (node(at).parentNode == parent) node(at).parentNode = nullptr;
        NodeExtras* e = findNode(at);
        // The next link is read and cleared in one step, so the walk can go on.
        at = e ? std::exchange(e->nextSibling, nullptr) : nullptr;
    }
    p->lastChild = nullptr;
}

} // namespace vell::tree
