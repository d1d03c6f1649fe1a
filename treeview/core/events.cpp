// The user's handlers are found at open (EventHandlers, and the control's
// own record for the rows after the host record's); a row without one
// raises nothing.
#include "treeview/core/events.h"

#include "treeview/core/controltable.h"

#include "hostbinding/refs.h"

namespace vell::tree {
namespace {

// The controls that are busy, innermost last; operations nest on the host's
// one thread, so a short stack is enough.
constexpr int kMaxBusy = 64;
HostControl busyControls[kMaxBusy];
int busyDepth = 0;

} // namespace

Routine furtherHandler(HostControl c, EventRow row) {
    const ControlExtras* x = findControl(c);
    const std::int32_t i = row - kEventCount;
    return x && i >= 0 && i < x->furtherCount ? x->furtherHandlers[i] : nullptr;
}

void raiseSelectionChanged(HostControl c) {
    raiseEvent(c, kSelectionChangedEvent);
}

void raiseNodeEvent(HostControl c, EventRow row, HostObject node, std::int32_t index) {
    const bool before = row == kBeforeNodeExpandingEvent || row == kBeforeNodeCollapsingEvent;
    const std::uint8_t lock = view(c).lockDrawing;
    if (before) view(c).lockDrawing = 1;
    raiseEvent(c, row, node, index);
    if (before) view(c).lockDrawing = lock;
}

bool busy(HostControl c) {
    for (int i = 0; i < busyDepth; ++i)
        if (busyControls[i] == c) return true;
    // A stack that is full refuses everything rather than lose track.
    return busyDepth == kMaxBusy;
}

BusyScope::BusyScope(HostControl c) : control_(c) {
    // Nested operations of a control that is busy already add nothing.
    for (int i = 0; i < busyDepth; ++i)
        if (busyControls[i] == c) return;
    if (busyDepth < kMaxBusy) {
        busyControls[busyDepth++] = c;
        held_ = true;
    }
}

BusyScope::~BusyScope() {
    if (held_) --busyDepth;
}

ControlHold::ControlHold(HostControl c) : control_(c) {
    lockRef(c);
}

ControlHold::~ControlHold() {
    unlockRef(control_);
}

} // namespace vell::tree
