// Rows: placing subtrees, expanding and collapsing, removing.
//
// Rows move between events in blocks: what a handler can see at each event
// (the rows, the selection, the flags) is what moving them one at a time
// would show, and no handler runs while a block is on its way.
#include "rowlist.h"

#include "events.h"
#include "lists.h"
#include "node.h"
#include "redraw.h"

#include "hostbinding/alloc.h"
#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vell::tree {
namespace {

// Nodes bound for consecutive rows, placed in one move. Without room for
// more, what is held is placed at once and the rest follows. A list that
// cannot grow ends the placing: complete() then says so, and undo() takes
// the rows placed back out.
class RowBatch {
  public:
    RowBatch(HostControl c, std::int32_t first) : control_(c), start_(first), first_(first) {}
    ~RowBatch() {
        flush();
        heap::release(nodes_);
    }
    RowBatch(const RowBatch&) = delete;
    RowBatch& operator=(const RowBatch&) = delete;

    void add(HostObject n) {
        if (count_ == room_ && !grow()) flush();
        if (count_ == room_) {
            place(&n, 1);
            return;
        }
        nodes_[count_++] = n;
    }
    void flush() {
        place(nodes_, count_);
        count_ = 0;
    }
    bool complete() {
        flush();
        return !failed_;
    }
    void undo() {
        flush();
        TreeViewData& d = view(control_);
        array::removeRange(d.visibleNodes, at_, placed_);
        if (d.selectedIndex >= start_ + placed_) d.selectedIndex -= placed_;
        placed_ = 0;
    }

  private:
    bool grow() {
        const std::int32_t bigger = room_ ? room_ * 2 : 64;
        auto* more =
            static_cast<HostObject*>(heap::reallocate(nodes_, sizeof(HostObject) * bigger));
        if (!more) return false;
        nodes_ = more;
        room_ = bigger;
        return true;
    }
    // Inserting at rows first, first + 1, ... one by one moves the selected
    // row down once per row when it stands at or below first.
    void place(HostObject* nodes, std::int32_t n) {
        if (n <= 0 || failed_) return;
        TreeViewData& d = view(control_);
        const std::int32_t at = std::min(first_, array::count(d.visibleNodes));
        if (placed_ == 0) at_ = at;
        const std::int32_t k = array::insertBlock(d.visibleNodes, first_, nodes, n);
        if (d.selectedIndex >= first_) d.selectedIndex += k;
        for (std::int32_t i = 0; i < k; ++i)
            if (NodeExtras* e = findNode(nodes[i])) e->rowHint = at + i;
        first_ += k;
        placed_ += k;
        failed_ = k < n;
    }

    HostControl control_;
    std::int32_t start_; // the first row asked for
    std::int32_t first_;
    std::int32_t at_ = 0; // where the first row went
    std::int32_t placed_ = 0;
    bool failed_ = false;
    HostObject* nodes_ = nullptr;
    std::int32_t count_ = 0;
    std::int32_t room_ = 0;
};

// Attaching a subtree: every node gets the control and loses its selection;
// the shown ones get rows in depth-first order.
struct Attach {
    HostControl control;
    RowBatch* rows;
};

// False when the rows could not all be had: then none was kept.
bool attachSubtree(HostControl c, HostObject top, bool shown, std::int32_t firstRow) {
    RowBatch rows(c, firstRow);
    Attach a{c, &rows};
    walkSubtree(
        top, shown,
        [](HostObject n, bool s, std::int32_t, void* ctx) {
            auto* at = static_cast<Attach*>(ctx);
            node(n).ownerTree = at->control;
            node(n).isSelected = 0;
            if (s) at->rows->add(n);
            return true;
        },
        &a);
    if (rows.complete()) return true;
    rows.undo();
    return false;
}

// A node whose subtree could not get its rows goes back to being unlinked.
void unlinkAgain(HostObject parent, HostObject child) {
    detachChild(parent, child);
    node(child).parentNode = nullptr;
    setLevel(child, 0);
    walkSubtree(
        child, false,
        [](HostObject n, bool, std::int32_t, void*) {
            node(n).ownerTree = nullptr;
            return true;
        },
        nullptr);
}

// Where a parent's new child goes: shown when the parent is the hidden root
// or has a row, and is expanded. The parent's row is looked for only then.
bool parentShows(HostControl c, HostObject parent, std::int32_t& parentRow) {
    const TreeViewData& d = view(c);
    if (parent == d.rootNode) {
        parentRow = -1;
        return node(parent).isExpanded != 0;
    }
    if (!node(parent).isExpanded) return false;
    if (parentRow < 0) parentRow = rowOfNode(c, parent);
    return parentRow >= 0;
}

// Collapsing: the rows of an expanded node's children, which follow its row
// r, leave in order; an expanded child first collapses in turn (its events
// nested between its parent's), and a selected child's row leaves after its
// "SelectionChanged()". The collapses nest in a stack of frames rather than
// in calls, so a deep expanded chain cannot overflow the stack.
//
// The rows themselves leave in blocks: a frame's `pending` counts the
// children whose rows still stand in the list at r + 1 onwards although
// everything else already treats them as gone; they go before any handler
// can look.
struct CollapseFrame {
    HostObject node; // held by the frame
    std::int32_t row;
    std::int32_t next;
    std::int32_t count;
    std::int32_t pending;
    bool childCollapsed; // the child at `next` has just collapsed
};

class Collapse {
  public:
    explicit Collapse(HostControl c) : c_(c) {}
    ~Collapse() {
        if (frames_ != inline_) heap::release(frames_);
    }
    Collapse(const Collapse&) = delete;
    Collapse& operator=(const Collapse&) = delete;

    // Collapses n (row r), whose "Before" event has been raised.
    void run(HostObject n, std::int32_t r) {
        push(n, r); // the first frame is always at hand
        while (depth_ > 0) {
            CollapseFrame& f = frames_[depth_ - 1];
            if (f.next >= f.count) {
                finish(f);
                --depth_;
                if (depth_ > 0) frames_[depth_ - 1].childCollapsed = true;
                continue;
            }
            HostObject child = childAt(f.node, f.next);
            if (!child) {
                ++f.next;
                continue;
            }
            if (!f.childCollapsed && node(child).isExpanded) {
                flush(f);
                const std::int32_t row = f.row + 1;
                raiseNodeEvent(c_, kBeforeNodeCollapsingEvent, child, row);
                if (node(child).isExpanded) {
                    if (push(child, row)) {
                        host::REALUnlockObject(child);
                        continue;
                    }
                    // No room for another frame: this one level nests a call.
                    Collapse(c_).run(child, row);
                }
            }
            CollapseFrame& g = frames_[depth_ - 1];
            g.childCollapsed = false;
            removeChildRow(g, child);
            host::REALUnlockObject(child);
            ++g.next;
        }
    }

  private:
    bool push(HostObject n, std::int32_t r) {
        if (depth_ == room_) {
            const std::int32_t bigger = room_ * 2;
            auto* more = static_cast<CollapseFrame*>(heap::reallocate(
                frames_ == inline_ ? nullptr : frames_, sizeof(CollapseFrame) * bigger));
            if (!more) return false;
            if (frames_ == inline_) std::memcpy(more, inline_, sizeof inline_);
            frames_ = more;
            room_ = bigger;
        }
        lockRef(n);
        beginCollapse(n);
        frames_[depth_++] = CollapseFrame{n, r, 0, childCount(n), 0, false};
        return true;
    }
    void flush(CollapseFrame& f) {
        array::removeRange(view(c_).visibleNodes, f.row + 1, f.pending);
        f.pending = 0;
    }
    // The child now stands at row r + 1 (once the pending rows are gone).
    void removeChildRow(CollapseFrame& f, HostObject child) {
        TreeViewData& d = view(c_);
        const std::int32_t row = f.row + 1;
        if (node(child).isSelected) {
            deselectNode(c_, child, row);
            if (hasHandler(c_, kSelectionChangedEvent)) {
                flush(f);
                raiseSelectionChanged(c_);
            }
        }
        if (d.selectedIndex > row) --d.selectedIndex;
        ++f.pending;
    }
    void finish(CollapseFrame& f) {
        flush(f);
        raiseNodeEvent(c_, kNodeCollapsedEvent, f.node, f.row);
        view(c_).layoutDirty = 1;
        endCollapse(f.node);
        setExpandedFlag(f.node, false);
        unlockRef(f.node);
    }

    HostControl c_;
    CollapseFrame inline_[8];
    CollapseFrame* frames_ = inline_;
    std::int32_t depth_ = 0;
    std::int32_t room_ = 8;
};

void collapseNode(HostControl c, HostObject n, std::int32_t r, bool outermost) {
    raiseNodeEvent(c, kBeforeNodeCollapsingEvent, n, r);
    if (!node(n).isExpanded) return;
    if (outermost && (node(n).ownerTree != c || (r = rowOfNode(c, n)) < 0)) {
        setExpandedFlag(n, false);
        return;
    }
    BusyScope guard(c);
    Collapse(c).run(n, r);
}

// The rows of an expanding node's children, each collapsed. False when the
// list has no room for them all: then none is kept and the node stays
// collapsed.
bool showChildren(HostControl c, HostObject n, std::int32_t r) {
    RowBatch rows(c, r + 1);
    const std::int32_t count = childCount(n);
    for (std::int32_t i = 0; i < count; ++i) {
        HostObject child = childAt(n, i);
        if (!child) continue;
        setExpandedFlag(child, false);
        rows.add(child);
        host::REALUnlockObject(child); // the parent's array holds it
    }
    if (rows.complete()) return true;
    rows.undo();
    return false;
}

// Expands or collapses a node that has a row (r), raising its events; its
// flag takes the value after them. The outermost call of an operation lets
// the "Before" handler change the tree, then looks at the node again.
void expandOrCollapse(HostControl c, HostObject n, bool value, std::int32_t r, bool outermost) {
    lockRef(n);
    if (value) {
        raiseNodeEvent(c, kBeforeNodeExpandingEvent, n, r);
        bool go = !node(n).isExpanded;
        if (go && outermost && (node(n).ownerTree != c || (r = rowOfNode(c, n)) < 0)) {
            setExpandedFlag(n, true); // it has no row now: only the flag changes
            go = false;
        }
        if (go) {
            BusyScope guard(c);
            if (showChildren(c, n, r)) {
                raiseNodeEvent(c, kNodeExpandedEvent, n, r);
                view(c).layoutDirty = 1;
                setExpandedFlag(n, true);
            }
        }
    } else {
        collapseNode(c, n, r, outermost);
    }
    unlockRef(n);
}

} // namespace

std::int32_t rowCount(HostControl c) {
    return array::count(view(c).visibleNodes);
}

HostObject nodeInRow(HostControl c, std::int32_t row) {
    if (row < 0) return nullptr;
    HostObject n = array::getAt(view(c).visibleNodes, row);
    if (n && !isNode(n)) {
        host::REALUnlockObject(n);
        return nullptr;
    }
    return n;
}

std::int32_t rowOfNode(HostControl c, HostObject n) {
    NodeExtras* e = findNode(n);
    if (!e) return -1;
    HostObject list = view(c).visibleNodes;
    // The row it was last seen in, when it still stands there.
    if (e->rowHint >= 0) {
        HostObject at = array::getAt(list, e->rowHint);
        unlockRef(at);
        if (at == n) return e->rowHint;
    }
    const std::int32_t count = array::count(list);
    for (std::int32_t r = 0; r < count; ++r) {
        HostObject at = array::getAt(list, r);
        unlockRef(at);
        if (at == n) {
            e->rowHint = r;
            return r;
        }
    }
    return -1;
}

void resetNodeLists(HostControl c) {
    TreeViewData& d = view(c);
    d.selectedIndex = -1;
    if (!d.selectedNodeSet) d.selectedNodeSet = newCollection();
    if (!d.visibleNodes) d.visibleNodes = newArray();
    if (!d.rootNode) d.rootNode = host::PluginNewInstance("TreeViewNode");
    // A root the node table had no room for cannot hold a tree: the control
    // stays empty, and the next reset tries again.
    if (!isNode(d.rootNode)) dropRef(d.rootNode);
    if (!d.rootNode) return;
    setLevel(d.rootNode, 1);
    node(d.rootNode).parentNode = nullptr;
    setExpandedFlag(d.rootNode, true);
    node(d.rootNode).ownerTree = c;
}

void giveRowsAppended(HostControl c, HostObject parent, HostObject child, std::int32_t parentRow) {
    bool shown = parentShows(c, parent, parentRow);
    std::int32_t first = -1;
    if (shown) {
        // Right after the rows of the parent's other children.
        const NodeExtras* e = findNode(parent);
        first = parentRow + 1 + (e ? e->subtreeRows : 0) - rowsOfChild(child);
    }
    if (!attachSubtree(c, child, shown, first)) unlinkAgain(parent, child);
    markLayout(c);
}

void giveRowsInserted(HostControl c, HostObject parent, HostObject child, std::int32_t parentRow) {
    bool shown = parentShows(c, parent, parentRow);
    std::int32_t first = -1;
    if (shown) first = parentRow + 1 + countSubtreeRows(parent, childIndex(parent, child));
    if (!attachSubtree(c, child, shown, first)) unlinkAgain(parent, child);
    markLayout(c);
}

void setNodeExpanded(HostObject n, bool value, bool refresh) {
    if (!isNode(n) || (node(n).isExpanded != 0) == value) return;
    HostControl c = node(n).ownerTree;
    if (!c) {
        setExpandedFlag(n, value);
        return;
    }
    // The hidden root stays expanded: without it no row would show.
    if (busy(c) || n == view(c).rootNode) return;
    ControlHold hold(c);
    const std::int32_t r = rowOfNode(c, n);
    if (r < 0) {
        setExpandedFlag(n, value);
        return;
    }
    expandOrCollapse(c, n, value, r, true);
    if (refresh) markLayout(c);
}

bool isRowExpanded(HostControl c, std::int32_t row) {
    HostObject n = nodeInRow(c, row);
    const bool expanded = n && node(n).isExpanded;
    unlockRef(n);
    return expanded;
}

void setRowExpanded(HostControl c, std::int32_t row, bool value) {
    if (busy(c)) return;
    HostObject n = nodeInRow(c, row);
    if (!n) return;
    ControlHold hold(c);
    if ((node(n).isExpanded != 0) != value) {
        expandOrCollapse(c, n, value, row, true);
        requestRedraw(c);
    }
    host::REALUnlockObject(n);
}

void toggleRow(HostControl c, std::int32_t row) {
    setRowExpanded(c, row, !isRowExpanded(c, row));
}

void removeNodeAtRow(HostControl c, std::int32_t i) {
    if (busy(c) || i < 0 || i >= rowCount(c)) return;
    HostObject n = nodeInRow(c, i);
    if (!n) return;
    ControlHold hold(c);
    const bool wasSelected = node(n).isSelected != 0;
    {
        BusyScope guard(c);
        if (node(n).isExpanded) expandOrCollapse(c, n, false, i, false);
        TreeViewData& d = view(c);
        if (d.selectedIndex > i)
            --d.selectedIndex;
        else if (d.selectedIndex == i)
            d.selectedIndex = -1;
        if (d.multiSelection && wasSelected && collection::exists(d.selectedNodeSet, n))
            collection::removeKey(d.selectedNodeSet, n);
        array::removeAt(d.visibleNodes, i);
        if (HostObject parent = node(n).parentNode) detachChild(parent, n);
        node(n).parentNode = nullptr;
        node(n).ownerTree = nullptr;
        host::REALUnlockObject(n);
        markLayout(c);
    }
    if (wasSelected) raiseSelectionChanged(c);
}

void removeAllNodes(HostControl c) {
    if (busy(c)) return;
    ControlHold hold(c);
    TreeViewData& d = view(c);
    dropRef(d.selectedNodeSet);
    dropRef(d.visibleNodes);
    dropRef(d.rootNode);
    resetNodeLists(c);
    markLayout(c);
}

} // namespace vell::tree
