// Linking nodes and keeping their levels and subtree row counts.
#include "treeview/model/node.h"

#include "treeview/core/hostlists.h"
#include "treeview/model/checkstate.h"
#include "treeview/model/childlinks.h"

#include "hostbinding/entries.h"
#include "hostbinding/instance.h"
#include "hostbinding/refs.h"

#include <cstdint>
#include <utility>

namespace vell::tree {

TreeViewNodeData& node(HostObject n) {
    return *instanceData<TreeViewNodeData>(nodeClass, n);
}

std::int32_t childCount(HostObject n) {
    return array::count(node(n).children);
}

HostObject childAt(HostObject n, std::int32_t i) {
    HostObject c = array::getAt(node(n).children, i);
    if (c && !isNode(c)) {
        host::REALUnlockObject(c);
        return nullptr;
    }
    return c;
}

bool ensureChildren(HostObject n) {
    TreeViewNodeData& d = node(n);
    if (!d.children) d.children = newArray();
    return d.children != nullptr;
}

void setPicture(HostObject n, HostPicture p) {
    TreeViewNodeData& d = node(n);
    replaceRef(d.image, p);
    if (!p) {
        d.imageWidth = d.imageHeight = 16;
        return;
    }
    PictureDescription desc{};
    bool described = false;
    if (entryRoutine(Entry::REALLockPictureDescription)) {
        described = host::REALLockPictureDescription(p, &desc, 7) != 0;
    } else if (entryRoutine(Entry::lockPictureDescription)) {
        host::lockPictureDescription(p, &desc);
        described = true;
    }
    if (!described) {
        // Without a description the picture is taken for the usual 16 x 16.
        d.imageWidth = d.imageHeight = 16;
        return;
    }
    d.imageWidth = static_cast<std::uint8_t>(desc.word[2] & 0xFFu);
    d.imageHeight = static_cast<std::uint8_t>(desc.word[3] & 0xFFu);
    host::unlockPictureDescription(p);
}

std::int32_t rowsOfChild(HostObject child) {
    const NodeExtras* e = findNode(child);
    return 1 + (e && node(child).isExpanded ? e->subtreeRows : 0);
}

namespace {

// A node's subtree rows changed by delta: so do those of each ancestor that
// shows it, up to the first collapsed one.
void propagate(HostObject n, std::int32_t delta) {
    while (n && delta) {
        NodeExtras* e = findNode(n);
        if (!e) return;
        e->subtreeRows += delta;
        if (e->collapsing) {
            e->withheld += delta;
            return;
        }
        const TreeViewNodeData& d = node(n);
        if (!d.isExpanded) return;
        n = d.parentNode;
    }
}

// The deepest a subtree reaches below its top, stopping past limit.
std::int32_t heightBelow(HostObject top, std::int32_t limit) {
    struct Probe {
        std::int32_t limit;
        std::int32_t deepest;
    } probe{limit, 0};
    walkSubtree(
        top, true,
        [](HostObject, bool, std::int32_t depth, void* ctx) {
            auto* p = static_cast<Probe*>(ctx);
            if (depth > p->deepest) p->deepest = depth;
            return p->deepest <= p->limit;
        },
        &probe);
    return probe.deepest;
}

} // namespace

void beginCollapse(HostObject n) {
    if (NodeExtras* e = findNode(n)) {
        e->collapsing = true;
        e->withheld = 0;
    }
}

void endCollapse(HostObject n) {
    NodeExtras* e = findNode(n);
    if (!e || !e->collapsing) return;
    e->collapsing = false;
    propagate(node(n).parentNode, std::exchange(e->withheld, 0));
}

void setExpandedFlag(HostObject n, bool expanded) {
    TreeViewNodeData& d = node(n);
    if ((d.isExpanded != 0) == expanded) return;
    const NodeExtras* e = findNode(n);
    const std::int32_t rows = e ? e->subtreeRows : 0;
    d.isExpanded = expanded ? 1 : 0;
    if (NodeExtras* p = findNode(d.parentNode)) p->expandedChildren += expanded ? 1 : -1;
    propagate(d.parentNode, expanded ? rows : -rows);
}

void setSelectedFlag(HostObject n, bool selected) {
    TreeViewNodeData& d = node(n);
    if ((d.isSelected != 0) == selected) return;
    d.isSelected = selected ? 1 : 0;
    if (NodeExtras* p = findNode(d.parentNode)) p->selectedChildren += selected ? 1 : -1;
}

void clearSelectedFlag(HostObject child, NodeExtras& parent) {
    TreeViewNodeData& d = node(child);
    if (!d.isSelected) return;
    d.isSelected = 0;
    --parent.selectedChildren;
}

namespace {

// What a child's flags add to its parent's counts of them (sign -1: take away).
void countFlags(HostObject parent, HostObject child, std::int32_t sign) {
    NodeExtras* p = findNode(parent);
    if (!p) return;
    if (node(child).isExpanded) p->expandedChildren += sign;
    if (node(child).isSelected) p->selectedChildren += sign;
    countCheck(parent, child, sign);
}

} // namespace

std::int32_t rowsBefore(HostObject parent, HostObject child) {
    std::int32_t rows = 0;
    for (const NodeExtras* c = firstChildOf(findNode(parent)); c && c->self != child; c = nextOf(c))
        rows += 1 + (node(c->self).isExpanded ? c->subtreeRows : 0);
    return rows;
}

void setLevel(HostObject top, std::int16_t level) {
    node(top).level = level;
    walkSubtree(
        top, true,
        [](HostObject n, bool, std::int32_t depth, void*) {
            if (depth > 0)
                node(n).level = static_cast<std::int16_t>(node(node(n).parentNode).level + 1);
            return true;
        },
        nullptr);
}

// The walk keeps no stack, so that it needs no memory and cannot fail: it
// goes down to a first child, on to a next sibling, and up through the
// parents when a level is done. A node is shown when its depth lies above the
// first level that a collapsed node (or a top not shown) hides.
void walkSubtree(HostObject top, bool shown, Visit visit, void* context) {
    if (!top || !visit(top, shown, 0, context)) return;
    constexpr std::int32_t kNoneHidden = INT32_MAX;
    std::int32_t hiddenFrom = shown && node(top).isExpanded ? kNoneHidden : 1;
    std::int32_t depth = 1;
    const NodeExtras* t = findNode(top);
    const NodeExtras* e = t ? recordAt(t->firstChild) : nullptr;
    while (e) {
        // A new node at this depth: a collapsed node on the way here that
        // hid it lay deeper, and is no longer on the way.
        if (hiddenFrom > depth) hiddenFrom = kNoneHidden;
        // The child stays alive: its parent's array holds it while we walk.
        HostObject n = e->self;
        if (visit(n, depth < hiddenFrom, depth, context) && e->firstChild != kNoRecord) {
            if (hiddenFrom == kNoneHidden && !node(n).isExpanded) hiddenFrom = depth + 1;
            e = recordAt(e->firstChild);
            ++depth;
            continue;
        }
        while (e->nextSibling == kNoRecord) {
            if (--depth == 0) return;
            e = findNode(node(e->self).parentNode);
            if (!e) return;
        }
        e = recordAt(e->nextSibling);
    }
}

bool fitsUnder(HostObject parent, HostObject child) {
    const std::int32_t level = node(parent).level + 1;
    return level == node(child).level || level + heightBelow(child, 0x7FFF) <= 0x7FFF;
}

namespace {

// Links the child under the parent, whatever level it had; `fits`: the
// caller knows the subtree's levels stay in range.
bool placeChild(HostObject parent, HostObject child, std::int32_t position, bool fits) {
    TreeViewNodeData& c = node(child);
    TreeViewNodeData& p = node(parent);
    // A node that keeps its level keeps its subtree's levels.
    const bool newLevel = c.level != p.level + 1;
    if (newLevel && !fits && !fitsUnder(parent, child)) return false;
    if (!ensureChildren(parent)) return false;
    const std::int32_t before = array::count(p.children);
    if (position >= before) position = -1;
    if (position < 0)
        array::append(p.children, child);
    else
        array::insert(p.children, position, child);
    if (array::count(p.children) != before + 1) return false;
    linkInto(parent, child, position);

    if (newLevel) setLevel(child, static_cast<std::int16_t>(p.level + 1));
    c.parentNode = parent;
    countFlags(parent, child, 1);
    propagate(parent, rowsOfChild(child));
    return true;
}

} // namespace

bool linkChild(HostObject parent, HostObject child, std::int32_t position) {
    if (!isNode(parent) || !isNode(child) || parent == child) return false;
    if (node(child).level != 0) return false;
    // The parent may hang below the child only when the child has children
    // and the parent, like everything below a never-linked node, belongs to
    // no control.
    if (node(parent).ownerTree == nullptr && childCount(child) > 0)
        for (HostObject x = parent; x; x = node(x).parentNode)
            if (x == child) return false;
    return placeChild(parent, child, position, false);
}

bool relinkChild(HostObject parent, HostObject child, std::int32_t position) {
    if (!isNode(parent) || !isNode(child) || parent == child || node(child).parentNode)
        return false;
    return placeChild(parent, child, position, true);
}

void detachChild(HostObject parent, HostObject child) {
    if (!isNode(parent)) return;
    const std::int32_t rows = rowsOfChild(child);
    const std::int32_t i = unlinkFrom(parent, child);
    if (i < 0) return;
    countFlags(parent, child, -1);
    array::removeAt(node(parent).children, i);
    propagate(parent, -rows);
}

} // namespace vell::tree
