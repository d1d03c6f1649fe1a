// The node drag through the mouse callbacks. Each event it raises may change
// the tree: afterwards the drag looks at its nodes again and ends when one
// of them, or its target, has lost its row.
#include "treeview/input/nodedrag.h"

#include "treeview/core/controltable.h"
#include "treeview/core/data.h"
#include "treeview/core/events.h"
#include "treeview/core/hostlists.h"
#include "treeview/core/processwide.h"
#include "treeview/display/redraw.h"
#include "treeview/display/scroll.h"
#include "treeview/model/node.h"
#include "treeview/model/visiblerows.h"
#include "treeview/rows/expansion.h"
#include "treeview/rows/nodedragstate.h"
#include "treeview/rows/nodemove.h"
#include "treeview/view/geometry.h"

#include "hostbinding/refs.h"

#include <windows.h>

#include <algorithm>
#include <cstdlib>

namespace vell::tree {
namespace {

// The pointer within this distance of the rows area's top or bottom edge
// scrolls one row that way at each drag callback.
constexpr std::int32_t kScrollMargin = 18;
// A collapsed node the pointer rests on this long is expanded.
constexpr std::uint32_t kExpandDelay = 800;

NodeDrag* dragOf(HostControl c) {
    ControlExtras* x = findControl(c);
    return x ? &x->nodeDrag : nullptr;
}

bool draggedOrBelow(NodeDrag& g, HostObject n) {
    for (HostObject x = n; x && isNode(x); x = node(x).parentNode)
        for (std::int32_t i = 0; i < g.nodes.size(); ++i)
            if (g.nodes[i] == x) return true;
    return false;
}

bool selectedAncestor(HostObject n) {
    for (HostObject x = node(n).parentNode; x && isNode(x); x = node(x).parentNode)
        if (node(x).isSelected) return true;
    return false;
}

// The dragged nodes: the pressed one; with MultiSelection and the pressed
// node selected, every selected node without a selected ancestor, in row
// order. Each held.
bool collectNodes(HostControl c, HostObject pressed, NodeDrag& g) {
    const TreeViewData& d = view(c);
    if (!d.multiSelection || !node(pressed).isSelected) {
        if (!g.nodes.push(pressed)) return false;
        lockRef(pressed);
        return true;
    }
    struct Entry {
        std::int32_t row;
        HostObject node;
    };
    GrowBuffer<Entry, 8> found;
    HostObject set = d.selectedNodeSet;
    collection::moveFirst(set);
    const std::int32_t count = collection::count(set);
    for (std::int32_t i = 0; i < count; ++i) {
        HostObject n = collection::item(set, i);
        const bool take = hasRowIn(c, n) && !selectedAncestor(n);
        if (!take || !found.push(Entry{rowOfNode(c, n), n})) unlockRef(n);
    }
    std::sort(found.data(), found.data() + found.size(),
              [](const Entry& a, const Entry& b) { return a.row < b.row; });
    bool complete = true;
    for (std::int32_t i = 0; i < found.size(); ++i) {
        if (complete && g.nodes.push(found[i].node)) continue;
        complete = false;
        unlockRef(found[i].node);
    }
    return complete && g.nodes.size() > 0;
}

// The drag begins: "NodeDragStart" may refuse it.
bool startDrag(HostControl c, NodeDrag& g) {
    HostObject pressed = g.pressed; // its reference passes to here
    g.pressed = nullptr;
    bool started = hasRowIn(c, pressed) && collectNodes(c, pressed, g);
    if (started && askEvent(c, kNodeDragStartEvent, pressed)) started = false;
    unlockRef(pressed);
    // A handler that ended the drag left it no nodes.
    started = started && g.nodes.size() > 0;
    if (started) {
        // The handler may have changed the tree: the drag goes on with what
        // is still there, and ends when the pressed node is gone.
        g.dragging = true;
        checkNodeDrag(c);
        NodeDrag* now = dragOf(c);
        return now && now->dragging;
    }
    forgetNodeDrag(g);
    return false;
}

// The place a point names: a target and a position, or none (nil, -1).
struct DropPlace {
    HostObject target = nullptr; // a new reference
    std::int32_t position = -1;
    std::int32_t row = -1; // the row under the point
};

DropPlace placeAt(HostControl c, std::int32_t x, std::int32_t y) {
    const RowsView v = paintedView(c);
    DropPlace p;
    if (!v.rows.contains(x, y) || x >= v.barFrom) return p;
    const std::int64_t r = v.rowAt(y);
    if (r >= 0 && r < rowCount(c)) {
        p.row = static_cast<std::int32_t>(r);
        p.target = nodeInRow(c, p.row);
        const std::int64_t within = y - v.rows.top - v.rowTop(r);
        p.position = within <= 4 ? kDropBefore : within >= 13 ? kDropAfter : kDropInto;
    } else if (r >= 0) {
        // Below the last row: after the last top-level node.
        HostObject root = view(c).rootNode;
        const std::int32_t top = isNode(root) ? childCount(root) : 0;
        p.target = top > 0 ? childAt(root, top - 1) : nullptr;
        p.position = p.target ? kDropAfter : -1;
    }
    return p;
}

// Scrolls one row when the pointer is near (or past) the top or bottom edge.
void autoScroll(HostControl c, std::int32_t y) {
    const TreeViewData& d = view(c);
    if (y < d.rowsTop + kScrollMargin)
        scrollRowsBy(c, -1);
    else if (y >= d.rowsTop + d.rowsHeight - kScrollMargin)
        scrollRowsBy(c, 1);
}

// Expands the collapsed node under the pointer once it has rested there.
void autoExpand(HostControl c, NodeDrag& g, const DropPlace& p) {
    HostObject n = p.target;
    const bool candidate =
        n && p.row >= 0 && node(n).children && !node(n).isExpanded && !draggedOrBelow(g, n);
    if (!candidate) {
        dropRef(g.hover);
        return;
    }
    const std::uint32_t now = GetTickCount();
    if (g.hover != n) {
        replaceRef(g.hover, n);
        g.hoverSince = now;
        return;
    }
    if (now - g.hoverSince < kExpandDelay) return;
    dropRef(g.hover);
    setRowExpanded(c, p.row, true);
}

void follow(HostControl c, std::int32_t x, std::int32_t y) {
    autoScroll(c, y);
    NodeDrag* g = dragOf(c);
    if (!g || !g->dragging) return;
    DropPlace p = placeAt(c, x, y);
    autoExpand(c, *g, p);
    checkNodeDrag(c);
    g = dragOf(c);
    if (!g || !g->dragging) {
        unlockRef(p.target);
        return;
    }
    if (p.row >= 0 && !hasRowIn(c, p.target)) {
        // The expansion's handlers moved the rows: the place is read again.
        unlockRef(p.target);
        p = placeAt(c, x, y);
    }
    if (p.target == g->target && p.position == g->position) {
        unlockRef(p.target);
        return;
    }
    const bool wasMarked = g->allowed;
    bool allowed =
        p.target && moveAllowed(c, g->nodes.data(), g->nodes.size(), p.target, p.position);
    replaceRef(g->target, p.target);
    g->position = p.position;
    g->allowed = false;
    if (allowed && askEvent(c, kNodeDragOverEvent, p.target, p.position)) allowed = false;
    unlockRef(p.target);
    checkNodeDrag(c);
    g = dragOf(c);
    if (!g || !g->dragging) return;
    // The handler may have moved things, or the pointer's place with them.
    g->allowed = allowed && g->target &&
                 moveAllowed(c, g->nodes.data(), g->nodes.size(), g->target, g->position);
    if (wasMarked || g->allowed) requestRedraw(c);
}

} // namespace

bool nodePressed(HostControl c, HostObject n, std::int32_t x, std::int32_t y) {
    ControlExtras* e = findControl(c);
    if (!e || !e->allowNodeDrag || !n) return false;
    NodeDrag& g = e->nodeDrag;
    forgetNodeDrag(g);
    lockRef(n);
    g.pressed = n;
    g.xAtPress = x;
    g.yAtPress = y;
    g.press = process().presses;
    return true;
}

bool nodeDragMoved(HostControl c, std::int32_t x, std::int32_t y) {
    NodeDrag* g = dragOf(c);
    if (!g || (!g->pressed && !g->dragging)) return false;
    if (g->press != process().presses) {
        // A press somewhere else came between.
        endNodeDrag(c);
        return false;
    }
    ControlHold hold(c);
    if (!g->dragging) {
        const std::int64_t dx = std::llabs(std::int64_t{x} - g->xAtPress);
        const std::int64_t dy = std::llabs(std::int64_t{y} - g->yAtPress);
        if (dx <= GetSystemMetrics(SM_CXDRAG) && dy <= GetSystemMetrics(SM_CYDRAG)) return true;
        if (!startDrag(c, *g)) return true;
    }
    follow(c, x, y);
    return true;
}

bool nodeDragReleased(HostControl c) {
    NodeDrag* g = dragOf(c);
    if (!g || (!g->pressed && !g->dragging)) return false;
    if (!g->dragging || g->press != process().presses) {
        const bool dragging = g->dragging;
        endNodeDrag(c);
        return dragging;
    }
    ControlHold hold(c);
    checkNodeDrag(c);
    g = dragOf(c);
    if (!g || !g->dragging) return true;
    if (!g->allowed) {
        endNodeDrag(c);
        return true;
    }
    // The drag ends before "NodeDrop"; the nodes and the target stay held
    // across it.
    GrowBuffer<HostObject, 4> nodes;
    bool complete = true;
    for (std::int32_t i = 0; i < g->nodes.size(); ++i) {
        if (nodes.push(g->nodes[i]))
            lockRef(g->nodes[i]);
        else
            complete = false;
    }
    HostObject target = g->target;
    const std::int32_t position = g->position;
    lockRef(target);
    endNodeDrag(c);
    if (complete && !askEvent(c, kNodeDropEvent, target, position))
        moveNodes(c, nodes.data(), nodes.size(), target, position);
    unlockRef(target);
    for (std::int32_t i = 0; i < nodes.size(); ++i) unlockRef(nodes[i]);
    return true;
}

HostBool isDraggingNodes(HostControl c, std::uint32_t) {
    const NodeDrag* g = dragOf(c);
    return g && g->dragging ? 1 : 0;
}

void cancelNodeDrag(HostControl c) {
    endNodeDrag(c);
}

HostBool allowNodeDrag(HostControl c, std::uint32_t) {
    const ControlExtras* x = findControl(c);
    return x && x->allowNodeDrag ? 1 : 0;
}

void setAllowNodeDrag(HostControl c, std::uint32_t, HostBool on) {
    if (ControlExtras* x = findControl(c)) x->allowNodeDrag = on != 0;
}

const char* nodeDragCursor(HostControl c) {
    const NodeDrag* g = dragOf(c);
    if (!g || !g->dragging) return nullptr;
    return g->allowed ? IDC_ARROW : IDC_NO;
}

} // namespace vell::tree
