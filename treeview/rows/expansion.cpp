// Expanding and collapsing: the rows of a node's children come and go with
// the four expansion events, between events in blocks.
#include "treeview/rows/expansion.h"

#include "treeview/core/controltable.h"

#include "treeview/core/events.h"
#include "treeview/core/growbuffer.h"
#include "treeview/core/hostlists.h"
#include "treeview/display/redraw.h"
#include "treeview/model/childlinks.h"
#include "treeview/model/node.h"
#include "treeview/model/visiblerows.h"
#include "treeview/rows/nodedragstate.h"
#include "treeview/rows/rowbatch.h"
#include "treeview/rows/selection.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <algorithm>

namespace vell::tree {
namespace {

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
    std::int32_t next;  // the record of the child to come; kNoRecord after the last
    std::int32_t index; // its position among the children
    std::int32_t pending;
    bool childCollapsed; // `next` has just collapsed
    bool leftTogether;   // deselectTogether() has run
};

class Collapse {
  public:
    explicit Collapse(HostControl c) : c_(c) {}
    Collapse(const Collapse&) = delete;
    Collapse& operator=(const Collapse&) = delete;

    // Collapses n (row r), whose "Before" event has been raised.
    void run(HostObject n, std::int32_t r) {
        push(n, r); // the first frames are always at hand
        while (!frames_.empty()) {
            CollapseFrame& f = frames_.back();
            if (f.next != kNoRecord && !f.leftTogether) deselectTogether(f);
            if (f.next != kNoRecord && onlyPlainLeft(f.node)) takeTheRest(f);
            if (f.next == kNoRecord) {
                finish(f);
                frames_.pop();
                if (!frames_.empty()) frames_.back().childCollapsed = true;
                continue;
            }
            // The child's record stays where it is whatever the handlers
            // below make; its array holds the child.
            HostObject child = recordAt(f.next)->self;
            if (!f.childCollapsed && node(child).isExpanded) {
                flush(f);
                const std::int32_t row = f.row + 1;
                lockRef(child);
                raiseNodeEvent(c_, kBeforeNodeCollapsingEvent, child, row);
                const bool nested = node(child).isExpanded && push(child, row);
                // No room for another frame: this one level nests a call.
                if (node(child).isExpanded && !nested) Collapse(c_).run(child, row);
                unlockRef(child);
                if (nested) continue;
            }
            CollapseFrame& g = frames_.back();
            g.childCollapsed = false;
            removeChildRow(g, child);
            g.next = recordAt(g.next)->nextSibling;
            ++g.index;
        }
    }

  private:
    bool push(HostObject n, std::int32_t r) {
        const NodeExtras* e = findNode(n);
        const std::int32_t first = e ? e->firstChild : kNoRecord;
        if (!frames_.push(CollapseFrame{n, r, first, 0, 0, false, false})) return false;
        // Renaming a node in place: an edit under the node ends as its rows go.
        dropRenameUnder(c_, n);
        lockRef(n);
        beginCollapse(n);
        return true;
    }
    void flush(CollapseFrame& f) {
        array::removeRange(view(c_).visibleNodes, f.row + 1, f.pending);
        f.pending = 0;
    }
    // The child now stands at row r + 1 (once the pending rows are gone).
    void removeChildRow(CollapseFrame& f, HostObject child) {
        const std::int32_t row = f.row + 1;
        if (node(child).isSelected) {
            deselectNode(c_, child, row);
            if (hasHandler(c_, kSelectionChangedEvent)) {
                flush(f);
                raiseSelectionChanged(c_);
            }
        }
        anchorFollowsRows(c_, row, -1);
        ++f.pending;
    }
    // No child of the node is expanded or selected any more (no handler can
    // change that while the rows move): what is left of them would each
    // just leave its row, so they leave together.
    static bool onlyPlainLeft(HostObject n) {
        const NodeExtras* e = findNode(n);
        return e && e->expandedChildren == 0 && e->selectedChildren == 0;
    }
    // No child left is expanded and no one hears "SelectionChanged()": the
    // children left only leave their rows and the selection, and no code of
    // the user's runs until the node's "NodeCollapsed". So the selected ones
    // leave the selection before their rows go, each as it would one at a
    // time (its flag cleared, its entry removed by key), from the last: the
    // selection most often holds them at its end in the rows' order, where
    // each removal finds its entry at once and moves no other. The order they
    // leave in cannot be seen (their parent holds each).
    void deselectTogether(CollapseFrame& f) {
        TreeViewData& d = view(c_);
        NodeExtras* e = findNode(f.node);
        if (!e || e->expandedChildren != 0 || e->selectedChildren == 0 || !d.multiSelection ||
            hasHandler(c_, kSelectionChangedEvent))
            return;
        f.leftTogether = true;
        // The children left, from the node table's records alone: their
        // flags are read once, as each leaves.
        const std::int32_t k = childCount(f.node) - f.index;
        GrowBuffer<HostObject, 16> children;
        if (!children.reserve(k)) return; // one at a time
        for (const NodeExtras* c = recordAt(f.next); c; c = nextOf(c))
            if (!children.push(c->self)) return; // one at a time
        // One by one, an anchor on a selected child would be cleared as that
        // child leaves; one on a child that is not selected stays (takeTheRest).
        flush(f);
        if (d.selectedIndex > f.row && d.selectedIndex <= f.row + k) {
            HostObject anchor = nodeInRow(c_, d.selectedIndex);
            if (anchor && node(anchor).isSelected) d.selectedIndex = -1;
            unlockRef(anchor);
        }
        for (std::int32_t i = children.size() - 1; i >= 0 && e->selectedChildren > 0; --i) {
            if (!node(children[i]).isSelected) continue;
            clearSelectedFlag(children[i], *e);
            collection::removeKey(d.selectedNodeSet, children[i]);
        }
    }
    void takeTheRest(CollapseFrame& f) {
        const std::int32_t k = childCount(f.node) - f.index;
        if (k <= 0) return;
        // As one at a time, each at row r + 1.
        anchorFollowsRows(c_, f.row + 1, -k);
        f.pending += k;
        f.index += k;
        f.next = kNoRecord;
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
    GrowBuffer<CollapseFrame, 8> frames_;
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
    RowBatch rows(c, r + 1, childCount(n));
    // The parent's array holds each child; only an expanded one needs its flag.
    const NodeExtras* e = findNode(n);
    const bool anyExpanded = e && e->expandedChildren > 0;
    for (NodeExtras* child = firstChildOf(e); child; child = nextOf(child)) {
        if (anyExpanded) setExpandedFlag(child->self, false);
        rows.add(child->self, child);
    }
    if (rows.complete()) return true;
    rows.undo();
    return false;
}

} // namespace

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
        checkNodeDrag(c);
    }
    unlockRef(n);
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
    const NewRef n(nodeInRow(c, row));
    return n && node(n).isExpanded;
}

void setRowExpanded(HostControl c, std::int32_t row, bool value) {
    if (busy(c)) return;
    const NewRef n(nodeInRow(c, row));
    if (!n) return;
    ControlHold hold(c);
    if ((node(n).isExpanded != 0) != value) {
        expandOrCollapse(c, n, value, row, true);
        requestRedraw(c);
    }
}

void toggleRow(HostControl c, std::int32_t row) {
    setRowExpanded(c, row, !isRowExpanded(c, row));
}

} // namespace vell::tree
