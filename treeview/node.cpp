// Linking nodes and keeping their levels and subtree row counts.
#include "node.h"

#include "growbuffer.h"
#include "lists.h"

#include "hostbinding/entries.h"
#include "hostbinding/instance.h"
#include "hostbinding/refs.h"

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
    // Uses whichever host routine is present. The first reports failure through its result; the
    // second gives no result, so its call counts as described.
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
        // The node's own count changes even when it is collapsed, because subtreeRows counts the
        // children as shown. Only the step to its parent depends on isExpanded: with 3 rows added
        // under a collapsed node, it gains 3 and its ancestors nothing.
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

struct Frame {
    HostObject node;
    std::int32_t next;
    std::int32_t count;
    bool shown;
};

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
            // Past the limit no further descent is made, so the result may fall short of the true
            // height but still lies above the limit, which is enough to refuse a link.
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

// The descendants' changes must be made before n's own flag is cleared. With 8 rows below n, of
// which collapsing descendants take 5, n is left with 3: setExpandedFlag takes 3 from the
// ancestors and the 5 withheld follow here, 8 in all. Clearing the flag first would take 8 and
// then 5 more.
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
    // The node's own subtreeRows stays as it is, ready for the next expansion; only its ancestors'
    // counts change.
    const std::int32_t rows = e ? e->subtreeRows : 0;
    d.isExpanded = expanded ? 1 : 0;
    propagate(d.parentNode, expanded ? rows : -rows);
}

// Counts the rows of the first k children with their shown descendants. For 10 children and k = 8
// it takes the stored total and subtracts children 8 and 9 rather than adding up eight; an element
// that is no node counts as 1 row.
std::int32_t countSubtreeRows(HostObject n, std::int32_t k) {
    const std::int32_t all = childCount(n);
    if (k <= 0) return 0;
    const NodeExtras* e = findNode(n);
    if (k >= all) return e ? e->subtreeRows : 0;
    // From whichever end is nearer.
    std::int32_t rows = 0;
    if (k <= all / 2) {
        for (std::int32_t i = 0; i < k; ++i) {
            HostObject c = childAt(n, i);
            rows += c ? rowsOfChild(c) : 1;
            unlockRef(c);
        }
        return rows;
    }
    rows = e ? e->subtreeRows : 0;
    for (std::int32_t i = k; i < all; ++i) {
        HostObject c = childAt(n, i);
        rows -= c ? rowsOfChild(c) : 1;
        unlockRef(c);
    }
    return rows;
}

void setLevel(HostObject top, std::int16_t level) {
    node(top).level = level;
    walkSubtree(
        top, true,
        [](HostObject n, bool, std::int32_t depth, void*) {
            // Parents are visited first, so the parent's level is already the new one here. The
            // top is left out because linkChild sets the levels before it sets parentNode.
            if (depth > 0)
                node(n).level = static_cast<std::int16_t>(node(node(n).parentNode).level + 1);
            return true;
        },
        nullptr);
}

void walkSubtree(HostObject top, bool shown, Visit visit, void* context) {
    if (!top || !visit(top, shown, 0, context) || !node(top).children) return;
    GrowBuffer<Frame> stack;
    auto push = [&](HostObject n, bool s) {
        return stack.push(Frame{n, 0, childCount(n), s && node(n).isExpanded});
    };
    push(top, shown);
    while (!stack.empty()) {
        Frame& f = stack.back();
        if (f.next >= f.count) {
            stack.pop();
            continue;
        }
        HostObject c = childAt(f.node, f.next++);
        if (!c) continue;
        const bool s = f.shown;
        // The child stays alive: its parent's array holds it while we walk.
        host::REALUnlockObject(c);
        // stack.size() is the child's depth: 1 while only the top's frame is on the stack.
        if (visit(c, s, stack.size(), context) && !push(c, s)) break;
    }
}

bool linkChild(HostObject parent, HostObject child, std::int32_t position) {
    if (!isNode(parent) || !isNode(child) || parent == child) return false;
    TreeViewNodeData& c = node(child);
    TreeViewNodeData& p = node(parent);
    if (c.level != 0) return false;
    // The parent may hang below the child only when the child has children
    // and the parent, like everything below a never-linked node, belongs to
    // no control.
    if (p.ownerTree == nullptr && childCount(child) > 0)
        for (HostObject x = parent; x; x = node(x).parentNode)
            if (x == child) return false;
    // The child lands at p.level + 1 and its subtree reaches heightBelow further: under a level 2
    // parent, a child with 3 levels below it reaches 6. The level field is a signed 16-bit number,
    // so anything past 32767 is refused.
    if (p.level + 1 + heightBelow(child, 0x7FFF) > 0x7FFF) return false;
    if (!ensureChildren(parent)) return false;
    const std::int32_t before = array::count(p.children);
    if (position < 0 || position >= before)
        array::append(p.children, child);
    else
        array::insert(p.children, position, child);
    // The count shows whether the array grew. Levels, parentNode and row counts are changed only
    // after this, so a failed insertion leaves them alone.
    if (array::count(p.children) != before + 1) return false;

    setLevel(child, static_cast<std::int16_t>(p.level + 1));
    // A plain link without a reference: the parent's array holds the child, and a counted link
    // back would keep both alive.
    c.parentNode = parent;
    propagate(parent, rowsOfChild(child));
    return true;
}

void detachChild(HostObject parent, HostObject child) {
    if (!isNode(parent)) return;
    const std::int32_t i = childIndex(parent, child);
    if (i < 0) return;
    // Measured before removeAt, because the array may hold the last reference and the child may be
    // gone afterwards.
    const std::int32_t rows = rowsOfChild(child);
    array::removeAt(node(parent).children, i);
    propagate(parent, -rows);
}

std::int32_t childIndex(HostObject parent, HostObject child) {
    const std::int32_t n = childCount(parent);
    for (std::int32_t i = 0; i < n; ++i) {
        HostObject c = array::getAt(node(parent).children, i);
        const bool match = c == child;
        unlockRef(c);
        if (match) return i;
    }
    return -1;
}

} // namespace vell::tree
