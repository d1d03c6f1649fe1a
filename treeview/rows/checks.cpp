// Check states with their events. The states are all set before any
// "NodeCheckChanged" handler runs, and each handler finds its node again
// by identity: the handlers before it may have changed anything.
#include "treeview/rows/checks.h"

#include "treeview/core/controltable.h"
#include "treeview/core/events.h"
#include "treeview/core/growbuffer.h"
#include "treeview/display/redraw.h"
#include "treeview/model/checkstate.h"
#include "treeview/model/node.h"
#include "treeview/model/visiblerows.h"

#include "hostbinding/refs.h"

namespace vell::tree {
namespace {

// The node and, with AutoTriState, its descendants and ancestors take the
// state; whether the node's own state changed. A mixed state is the node's
// alone: its descendants keep theirs.
bool applyState(HostControl c, HostObject n, std::uint8_t state) {
    if (!setOwnCheckState(n, state)) return false;
    if (c && autoTriState(c)) {
        giveToDescendants(n, state);
        followChildren(node(n).parentNode);
    }
    return true;
}

void redrawBoxes(HostControl c) {
    if (hasCheckBoxes(c)) requestRedraw(c);
}

// A node the user acted on, held across the events, with its state before.
struct Target {
    HostObject node;
    std::uint8_t before;
};

} // namespace

bool hasCheckBoxes(HostControl c) {
    return showsCheckBoxes(c);
}
bool autoTriState(HostControl c) {
    const ControlExtras* x = findControl(c);
    return x && x->checks.autoTri;
}
void setHasCheckBoxes(HostControl c, bool on) {
    ControlExtras* x = findControl(c);
    if (!x || x->checks.shown == on) return;
    x->checks.shown = on;
    x->checks.hotNode = nullptr;
    markLayout(c);
}
void setAutoTriState(HostControl c, bool on) {
    if (ControlExtras* x = findControl(c)) x->checks.autoTri = on;
}

void assignCheckState(HostObject n, std::int32_t state) {
    if (!isNode(n) || state < kUnchecked || state > kMixed) return;
    const HostControl c = node(n).ownerTree;
    if (!c) {
        applyState(nullptr, n, static_cast<std::uint8_t>(state));
        return;
    }
    ControlHold hold(c);
    lockRef(n);
    if (applyState(c, n, static_cast<std::uint8_t>(state))) {
        redrawBoxes(c);
        raiseEvent(c, kNodeCheckChangedEvent, n);
    }
    unlockRef(n);
}

bool toggleByUser(HostControl c, HostObject n, bool alsoSelected) {
    if (busy(c) || !isNode(n) || node(n).ownerTree != c) return false;
    ControlHold hold(c);
    lockRef(n);
    const std::uint8_t state = checkStateOf(n) == kChecked ? kUnchecked : kChecked;
    HostBool keep = 0;
    {
        BusyScope guard(c);
        keep = askEvent(c, kNodeCheckChangingEvent, n, static_cast<std::int32_t>(state));
    }
    if (keep || node(n).ownerTree != c) {
        unlockRef(n);
        return true;
    }
    // The nodes acted on in row order: the anchor and, with the selection,
    // every selected node. Without room for them all, the anchor alone.
    GrowBuffer<Target, 8> targets;
    bool anchorIn = false, complete = true;
    if (alsoSelected && view(c).multiSelection) {
        const std::int32_t rows = rowCount(c);
        for (std::int32_t r = 0; r < rows; ++r) {
            HostObject m = nodeInRow(c, r);
            if (m && (m == n || node(m).isSelected)) {
                if (targets.push({m, checkStateOf(m)})) {
                    anchorIn = anchorIn || m == n;
                    continue;
                }
                complete = false;
            }
            unlockRef(m);
        }
    }
    if (!anchorIn || !complete) {
        for (std::int32_t i = 0; i < targets.size(); ++i) unlockRef(targets[i].node);
        targets.clear();
        lockRef(n);
        targets.push({n, checkStateOf(n)}); // fits in the buffer's own room
    }
    for (std::int32_t i = 0; i < targets.size(); ++i) applyState(c, targets[i].node, state);
    redrawBoxes(c);
    for (std::int32_t i = 0; i < targets.size(); ++i) {
        HostObject m = targets[i].node;
        if (node(m).ownerTree == c && checkStateOf(m) != targets[i].before)
            raiseEvent(c, kNodeCheckChangedEvent, m);
    }
    for (std::int32_t i = 0; i < targets.size(); ++i) unlockRef(targets[i].node);
    unlockRef(n);
    return true;
}

void checksAfterLink(HostControl c, HostObject child) {
    if (autoTriState(c)) settleSubtree(child);
}

void checksAfterUnlink(HostControl c, HostObject parent) {
    if (autoTriState(c)) followChildren(parent);
}

} // namespace vell::tree
