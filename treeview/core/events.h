// Raising the control's events into the user's handlers, and the guard that
// keeps handlers from changing the rows while an operation is part-way done.
#pragma once

#include "treeview/core/data.h"

#include "hostbinding/entries.h"
#include "hostbinding/methodslot.h"

#include <cstdint>

namespace vell::tree {

// The user's handler of an event, null for none: the host's record holds
// those of its 15 rows, the control's own record those of the rows after.
Routine furtherHandler(HostControl c, EventRow row);
inline Routine handlerOf(HostControl c, EventRow row) {
    return row < kEventCount ? view(c).eventHandlers[row] : furtherHandler(c, row);
}
inline bool hasHandler(HostControl c, EventRow row) {
    return handlerOf(c, row) != nullptr;
}

// Calls the user's handler of an event, with the control first; without a
// handler nothing happens (and an event with an answer answers false).
template <class... A>
void raiseEvent(HostControl c, EventRow row, A... args) {
    MethodSlot<void(HostControl, A...)>(handlerOf(c, row)).call(c, args...);
}
template <class... A>
HostBool askEvent(HostControl c, EventRow row, A... args) {
    return MethodSlot<HostBool(HostControl, A...)>(handlerOf(c, row)).call(0, c, args...);
}

void raiseSelectionChanged(HostControl c);
// The four expansion events. During the "Before" two, LockDrawing reads true.
void raiseNodeEvent(HostControl c, EventRow row, HostObject node, std::int32_t index);

// Between its first change and its last, an operation on the rows holds the
// control busy: the user's handlers it raises meanwhile may read everything,
// but the operations that change rows or the selection refuse to run (they
// would find the rows half moved).
bool busy(HostControl c);

class BusyScope {
  public:
    explicit BusyScope(HostControl c);
    ~BusyScope();
    BusyScope(const BusyScope&) = delete;
    BusyScope& operator=(const BusyScope&) = delete;
    bool held() const { return held_; }

  private:
    HostControl control_;
    bool held_ = false;
};

// What every operation the user's code calls holds: a reference on the
// control, so a handler that drops the control's last reference (by closing
// its window) cannot destroy it under the operation.
class ControlHold {
  public:
    explicit ControlHold(HostControl c);
    ~ControlHold();
    ControlHold(const ControlHold&) = delete;
    ControlHold& operator=(const ControlHold&) = delete;

  private:
    HostControl control_;
};

} // namespace vell::tree
