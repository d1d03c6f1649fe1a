// Moving nodes: they leave their rows and their parents, are linked again at
// the new place and get their rows back, all between events; only the
// expansion of a collapsed target and "SelectionChanged()" let handlers in.
#include "treeview/rows/nodemove.h"

#include "treeview/core/events.h"
#include "treeview/core/growbuffer.h"
#include "treeview/core/hostlists.h"
#include "treeview/display/redraw.h"
#include "treeview/display/scroll.h"
#include "treeview/model/childlinks.h"
#include "treeview/model/node.h"
#include "treeview/model/visiblerows.h"
#include "treeview/rows/expansion.h"
#include "treeview/rows/nodedragstate.h"
#include "treeview/rows/rowbatch.h"

#include "hostbinding/refs.h"

#include <algorithm>
#include <functional>

namespace vell::tree {
namespace {

// The moved nodes as a sorted set, so that asking about each of many
// nodes stays cheap however many are moved.
class NodeSet {
  public:
    // False when there was no room for them.
    bool fill(const HostObject* nodes, std::int32_t count) {
        for (std::int32_t i = 0; i < count; ++i)
            if (!sorted_.push(nodes[i])) return false;
        std::sort(sorted_.data(), sorted_.data() + sorted_.size(), std::less<>());
        return true;
    }
    bool contains(HostObject n) {
        return std::binary_search(sorted_.data(), sorted_.data() + sorted_.size(), n,
                                  std::less<>());
    }
    bool hasDuplicates() {
        return std::adjacent_find(sorted_.data(), sorted_.data() + sorted_.size()) !=
               sorted_.data() + sorted_.size();
    }
    // Whether n is one of the nodes or hangs below one.
    bool onOrBelow(HostObject n) {
        for (HostObject x = n; x && isNode(x); x = node(x).parentNode)
            if (contains(x)) return true;
        return false;
    }

  private:
    GrowBuffer<HostObject, 8> sorted_;
};

// The parent the nodes go under, and their first position among its
// children once they have left.
struct Place {
    HostObject parent = nullptr;
    std::int32_t index = 0;
};

bool placeFor(HostControl c, const HostObject* nodes, std::int32_t count, HostObject target,
              std::int32_t position, Place& place) {
    if (count < 1 || position < kDropBefore || position > kDropAfter) return false;
    const TreeViewData& d = view(c);
    NodeSet set;
    if (!isNode(d.rootNode) || !set.fill(nodes, count) || set.hasDuplicates()) return false;
    for (std::int32_t i = 0; i < count; ++i) {
        if (!hasRowIn(c, nodes[i])) return false;
        // None below another: each moves with its own subtree.
        if (set.onOrBelow(node(nodes[i]).parentNode)) return false;
    }
    if (!target) {
        if (position != kDropAfter) return false;
        place.parent = d.rootNode;
    } else {
        if (!hasRowIn(c, target) || set.onOrBelow(target)) return false;
        place.parent = position == kDropInto ? target : node(target).parentNode;
    }
    for (std::int32_t i = 0; i < count; ++i)
        if (!fitsUnder(place.parent, nodes[i])) return false;
    // One walk over the parent's children: where the target stands, and
    // whether the nodes stand there already, in order and side by side.
    std::int32_t at = 0, moved = 0, movedBeforeTarget = 0, targetAt = -1, first = -1, last = -1;
    bool together = true;
    const NodeExtras* firstMoved = nullptr;
    for (const NodeExtras* e = firstChildOf(findNode(place.parent)); e; e = nextOf(e), ++at) {
        if (e->self == target) {
            targetAt = at;
            movedBeforeTarget = moved;
        }
        if (!set.contains(e->self)) continue;
        if (moved > 0 && at != last + 1) together = false;
        if (moved == 0) {
            first = at;
            firstMoved = e;
        }
        last = at;
        ++moved;
    }
    // Side by side: in the nodes' own order too.
    together = together && moved == count;
    for (std::int32_t i = 0; together && i < count; ++i, firstMoved = nextOf(firstMoved))
        together = firstMoved->self == nodes[i];
    if (!target || position == kDropInto)
        place.index = at - moved;
    else
        place.index = targetAt - movedBeforeTarget + (position == kDropAfter ? 1 : 0);
    if (target && position != kDropInto && targetAt < 0) return false;
    const bool samePlace = together && first == place.index;
    return !samePlace;
}

// The nodes a move holds across its events, with the target.
class Held {
  public:
    bool hold(const HostObject* nodes, std::int32_t count, HostObject target) {
        for (std::int32_t i = 0; i < count; ++i)
            if (!push(nodes[i])) return false;
        return !target || push(target);
    }
    ~Held() {
        for (std::int32_t i = 0; i < held_.size(); ++i) unlockRef(held_[i]);
    }

  private:
    bool push(HostObject n) {
        if (!held_.push(n)) return false;
        lockRef(n);
        return true;
    }
    GrowBuffer<HostObject, 8> held_;
};

// The selection after a move: the moved nodes selected, with what is
// selected below them; everything else deselected. Whether the set of
// selected nodes changed.
bool selectMoved(HostControl c, const HostObject* nodes, std::int32_t count,
                 HostObject previousAnchor, std::int32_t firstRow) {
    TreeViewData& d = view(c);
    bool changed = false;
    if (!d.multiSelection) {
        if (previousAnchor && previousAnchor != nodes[0] && node(previousAnchor).isSelected) {
            setSelectedFlag(previousAnchor, false);
            changed = true;
        }
    } else {
        HostObject set = d.selectedNodeSet;
        NodeSet moved;
        const bool known = moved.fill(nodes, count);
        GrowBuffer<HostObject, 8> away;
        collection::moveFirst(set);
        const std::int32_t selected = collection::count(set);
        for (std::int32_t i = 0; i < selected; ++i) {
            HostObject n = collection::item(set, i);
            if (n && known && !(isNode(n) && moved.onOrBelow(n)) && away.push(n)) continue;
            unlockRef(n);
        }
        for (std::int32_t i = 0; i < away.size(); ++i) {
            if (isNode(away[i])) setSelectedFlag(away[i], false);
            collection::removeKey(set, away[i]);
            unlockRef(away[i]);
            changed = true;
        }
    }
    for (std::int32_t i = 0; i < count; ++i) {
        if (node(nodes[i]).isSelected || node(nodes[i]).ownerTree != c) continue;
        if (d.multiSelection) {
            collection::add(d.selectedNodeSet, nodes[i], nodes[i]);
            if (!collection::exists(d.selectedNodeSet, nodes[i])) continue;
        }
        setSelectedFlag(nodes[i], true);
        changed = true;
    }
    d.selectedIndex = node(nodes[0]).isSelected ? firstRow : -1;
    return changed;
}

// Links the nodes, taken out of their parents, at the place; one that cannot
// be linked again (no room) leaves the control, as a removed node does.
void linkAtPlace(HostControl c, const HostObject* nodes, std::int32_t count, const Place& place) {
    TreeViewData& d = view(c);
    for (std::int32_t i = 0; i < count; ++i) {
        detachChild(node(nodes[i]).parentNode, nodes[i]);
        node(nodes[i]).parentNode = nullptr;
    }
    for (std::int32_t i = 0; i < count; ++i) {
        if (relinkChild(place.parent, nodes[i], place.index + i)) continue;
        node(nodes[i]).ownerTree = nullptr;
        if (node(nodes[i]).isSelected) {
            if (d.multiSelection) collection::removeKey(d.selectedNodeSet, nodes[i]);
            setSelectedFlag(nodes[i], false);
        }
    }
}

// The rows of the linked nodes' subtrees, from row `first` on.
void placeRows(HostControl c, const HostObject* nodes, std::int32_t count, const Place& place,
               std::int32_t first, std::int32_t total) {
    RowBatch batch(c, first, total);
    for (std::int32_t i = 0; i < count; ++i)
        if (node(nodes[i]).parentNode == place.parent)
            walkSubtree(
                nodes[i], true,
                [](HostObject n, bool shown, std::int32_t, void* ctx) {
                    if (shown) static_cast<RowBatch*>(ctx)->add(n);
                    return shown;
                },
                &batch);
}

// The first row of the nodes at the place, in the list they end in; the
// parent's row as the list stands, less `gone` when it lies below `from`.
std::int32_t firstRowAt(HostControl c, const Place& place, HostObject first, std::int32_t from,
                        std::int32_t gone) {
    std::int32_t parentRow = place.parent == view(c).rootNode ? -1 : rowOfNode(c, place.parent);
    if (parentRow > from) parentRow -= gone;
    return parentRow + 1 + rowsBefore(place.parent, first);
}

// Several nodes: every block of rows leaves, the lowest first so the others
// stay where they are, and all come back together.
std::int32_t moveBlocks(HostControl c, const HostObject* nodes, std::int32_t count,
                        const Place& place) {
    TreeViewData& d = view(c);
    GrowBuffer<std::int32_t, 8> rows;
    bool all = true;
    for (std::int32_t i = 0; all && i < count; ++i) all = rows.push(rowOfNode(c, nodes[i]));
    if (!all) {
        // No room to note them: each block is looked for as it goes.
        rows.clear();
        for (std::int32_t i = 0; i < count; ++i)
            array::removeRange(d.visibleNodes, rowOfNode(c, nodes[i]), rowsOfChild(nodes[i]));
    }
    std::sort(rows.data(), rows.data() + rows.size(), std::greater<>());
    std::int32_t total = 0;
    for (std::int32_t i = 0; i < count; ++i) total += rowsOfChild(nodes[i]);
    for (std::int32_t i = 0; i < rows.size(); ++i) {
        HostObject n = nodeInRow(c, rows[i]);
        array::removeRange(d.visibleNodes, rows[i], rowsOfChild(n));
        unlockRef(n);
    }
    linkAtPlace(c, nodes, count, place);
    const std::int32_t first = firstRowAt(c, place, nodes[0], INT32_MAX, 0);
    placeRows(c, nodes, count, place, first, total);
    return first;
}

// One node: its k rows stay together and in order, so the move of its block
// past the rows between its old and its new place is the same as the move
// of those rows the other way; the smaller of the two goes.
std::int32_t moveBlock(HostControl c, HostObject n, const Place& place) {
    TreeViewData& d = view(c);
    const std::int32_t r = rowOfNode(c, n);
    const std::int32_t k = rowsOfChild(n);
    linkAtPlace(c, &n, 1, place);
    if (node(n).parentNode != place.parent) {
        array::removeRange(d.visibleNodes, r, k);
        return r;
    }
    const std::int32_t f = firstRowAt(c, place, n, r, k);
    const std::int32_t between = f > r ? f - r : r - f;
    GrowBuffer<HostObject, 16> others;
    bool held = k > between;
    const std::int32_t from = f > r ? r + k : f; // the rows between, as the list stands
    for (std::int32_t i = 0; held && i < between; ++i) {
        HostObject x = array::getAt(d.visibleNodes, from + i);
        if (!others.push(x)) {
            unlockRef(x);
            held = false;
        }
    }
    if (!held) {
        for (std::int32_t i = 0; i < others.size(); ++i) unlockRef(others[i]);
        if (f == r) return f;
        array::removeRange(d.visibleNodes, r, k);
        placeRows(c, &n, 1, place, f, k);
        return f;
    }
    array::removeRange(d.visibleNodes, from, between);
    const std::int32_t to = f > r ? r : f + k;
    array::insertBlock(d.visibleNodes, to, others.data(), between);
    for (std::int32_t i = 0; i < between; ++i) {
        if (NodeExtras* e = findNode(others[i])) e->rowHint = to + i;
        unlockRef(others[i]);
    }
    // The block's own rows moved by f - r without being touched.
    struct Shift {
        std::int32_t by;
    } shift{f - r};
    walkSubtree(
        n, true,
        [](HostObject x, bool shown, std::int32_t, void* ctx) {
            if (!shown) return false;
            if (NodeExtras* e = findNode(x)) e->rowHint += static_cast<Shift*>(ctx)->by;
            return true;
        },
        &shift);
    return f;
}

// The move itself, between events, the place allowed. Whether the set of
// selected nodes changed.
bool relocate(HostControl c, const HostObject* nodes, std::int32_t count, const Place& place) {
    TreeViewData& d = view(c);
    HostObject previousAnchor = d.multiSelection ? nullptr : nodeInRow(c, d.selectedIndex);
    d.selectedIndex = -1; // it names rows that move; the anchor is set below
    const std::int32_t first =
        count == 1 ? moveBlock(c, nodes[0], place) : moveBlocks(c, nodes, count, place);
    const bool changed = selectMoved(c, nodes, count, previousAnchor, first);
    unlockRef(previousAnchor);
    d.layoutDirty = 1;
    scrollNodeToView(c, first);
    requestRedraw(c);
    return changed;
}

} // namespace

bool moveAllowed(HostControl c, const HostObject* nodes, std::int32_t count, HostObject target,
                 std::int32_t position) {
    Place place;
    return placeFor(c, nodes, count, target, position, place);
}

bool moveNodes(HostControl c, const HostObject* nodes, std::int32_t count, HostObject target,
               std::int32_t position) {
    if (busy(c)) return false;
    Place place;
    if (!placeFor(c, nodes, count, target, position, place)) return false;
    ControlHold hold(c);
    Held held;
    if (!held.hold(nodes, count, target)) return false;
    if (position == kDropInto && !node(target).isExpanded) {
        expandOrCollapse(c, target, true, rowOfNode(c, target), true);
        requestRedraw(c);
        if (!node(target).isExpanded || !placeFor(c, nodes, count, target, position, place))
            return false;
    }
    // The new parent's children array first, so that linking again can only
    // fail where the array cannot grow.
    if (!ensureChildren(place.parent)) return false;
    bool changed = false;
    {
        BusyScope guard(c);
        changed = relocate(c, nodes, count, place);
    }
    if (changed) raiseSelectionChanged(c);
    return true;
}

HostBool moveNode(HostControl c, HostObject n, HostObject target, std::int32_t position) {
    return moveNodes(c, &n, 1, target, position) ? 1 : 0;
}

} // namespace vell::tree
