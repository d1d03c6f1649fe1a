// Check states and the counts of checked and mixed children, in the nodes'
// records.
#include "treeview/model/checkstate.h"

#include "treeview/core/nodedata.h"
#include "treeview/model/childlinks.h"
#include "treeview/model/node.h"
#include "treeview/model/nodetable.h"

namespace vell::tree {
namespace {

void count(NodeExtras* parent, std::uint8_t state, std::int32_t sign) {
    if (!parent) return;
    if (state == kChecked) parent->checkedChildren += sign;
    if (state == kMixed) parent->mixedChildren += sign;
}

// The state the children give a parent of `children` children.
std::uint8_t stateFromChildren(const NodeExtras& e, std::int32_t children) {
    if (e.checkedChildren == children) return kChecked;
    if (e.checkedChildren == 0 && e.mixedChildren == 0) return kUnchecked;
    return kMixed;
}

// The parent's state from its children, when it has any; false when the
// node keeps its state.
bool takeChildrensState(HostObject n, std::int32_t children) {
    NodeExtras* e = findNode(n);
    if (!e || children <= 0 || node(n).level <= 1) return false;
    return setOwnCheckState(n, stateFromChildren(*e, children));
}

} // namespace

std::uint8_t checkStateOf(HostObject n) {
    const NodeExtras* e = findNode(n);
    return e ? e->checkState : kUnchecked;
}

void countCheck(HostObject parent, HostObject child, std::int32_t sign) {
    const NodeExtras* c = findNode(child);
    if (c) count(findNode(parent), c->checkState, sign);
}

bool setOwnCheckState(HostObject n, std::uint8_t state) {
    NodeExtras* e = findNode(n);
    if (!e || e->checkState == state || state > kMixed) return false;
    const std::uint8_t old = e->checkState;
    e->checkState = state;
    if (HostObject parent = node(n).parentNode) {
        NodeExtras* p = findNode(parent);
        count(p, old, -1);
        count(p, state, 1);
    }
    return true;
}

void giveToDescendants(HostObject n, std::uint8_t state) {
    if (state == kMixed) return;
    // Parents first: each node's children take the state and are counted.
    walkSubtree(
        n, true,
        [](HostObject at, bool, std::int32_t, void* ctx) {
            const std::uint8_t s = *static_cast<const std::uint8_t*>(ctx);
            NodeExtras* e = findNode(at);
            if (!e) return false;
            std::int32_t children = 0;
            for (NodeExtras* c = firstChildOf(e); c; c = nextOf(c)) {
                c->checkState = s;
                ++children;
            }
            e->checkedChildren = s == kChecked ? children : 0;
            e->mixedChildren = 0;
            return true;
        },
        &state);
}

void followChildren(HostObject parent) {
    for (HostObject n = parent; n && takeChildrensState(n, childCount(n));) n = node(n).parentNode;
}

void settleSubtree(HostObject top) {
    // After the children, without a stack: down to the deepest first child,
    // then each next sibling's subtree, then the parent.
    NodeExtras* t = findNode(top);
    if (!t) return;
    auto deepest = [](NodeExtras* e) {
        while (NodeExtras* c = firstChildOf(e)) e = c;
        return e;
    };
    NodeExtras* e = deepest(t);
    for (;;) {
        std::int32_t children = 0;
        for (const NodeExtras* c = firstChildOf(e); c; c = nextOf(c)) ++children;
        takeChildrensState(e->self, children);
        if (e == t) break;
        NodeExtras* next = nextOf(e);
        e = next ? deepest(next) : findNode(node(e->self).parentNode);
        if (!e) return;
    }
    followChildren(node(top).parentNode);
}

} // namespace vell::tree
