// Runs of insertions or removals at one place, as the tree view makes them
// when a node's rows come and go: the same position again and again, or the
// next one on or back, with the array checked after each.
#include "array_world.h"

#include "array_users.h"

namespace vell::test {

using namespace arrayworld;

// Goes on with the run under way, or starts one now and then; false when this
// step is an ordinary one.
bool ArrayWorld::runStep() {
    if (run_.left == 0) {
        if (pick(3) != 0) return false;
        run_.array = pick(3);
        run_.kind = static_cast<RunKind>(pick(5));
        const std::int32_t count = arrays_[run_.array].model.count();
        run_.where = count > 0 ? static_cast<std::int32_t>(pick(count + 1)) : 0;
        run_.left = 2 + static_cast<std::int32_t>(pick(14));
    }
    Arr& a = arrays_[run_.array];
    trace_ = "seed " + std::to_string(seed_) + ", step " + std::to_string(steps_) + ": " + a.name +
             " (a run)";
    --run_.left;
    switch (run_.kind) {
    case RunKind::InsertHere:
        insertAt(a, run_.where);
        break;
    case RunKind::InsertOnward:
        insertAt(a, run_.where++);
        break;
    case RunKind::RemoveHere:
        removeAt(a, run_.where, 1);
        break;
    case RunKind::RemoveBackward:
        removeAt(a, run_.where, 1);
        if (--run_.where < 0) run_.left = 0;
        break;
    case RunKind::RemoveSomeHere:
        removeAt(a, run_.where, 1 + static_cast<std::int32_t>(pick(3)));
        break;
    }
    return true;
}

void ArrayWorld::insertAt(Arr& a, std::int32_t where) {
    ArrayModel& m = a.model;
    const ArrayModel before = m;
    const std::int64_t failedBefore = failures_ ? failures_() : 0;
    HostObject item = itemFor(a);
    trace_ += ".Insert(" + std::to_string(where) + ", " + name(item) + ")";
    host_.call(a.self,
               a.variant ? "Insert(Where as Integer,item as Variant)"
                         : "Insert(Where as Integer,item as Object)",
               where, item);
    m.insert(where, item);
    if (failedNow(failedBefore)) m = before;
}

// One item through either form of a single removal, more through the
// removal of a range.
void ArrayWorld::removeAt(Arr& a, std::int32_t where, std::int32_t n) {
    ArrayModel& m = a.model;
    const ArrayModel before = m;
    const std::int64_t failedBefore = failures_ ? failures_() : 0;
    if (n == 1) {
        const bool viaRemoveAt = !a.variant && pick(2);
        trace_ += (viaRemoveAt ? ".RemoveAt(" : ".Remove(") + std::to_string(where) + ")";
        host_.call(a.self, viaRemoveAt ? "RemoveAt(Where as Integer)" : "Remove(Where as Integer)",
                   where);
        m.removeAt(where);
    } else {
        trace_ += ".Remove(" + std::to_string(where) + ", " + std::to_string(n) + ")";
        host_.call(a.self, "Remove(Where as Integer,Count as Integer)", where, n);
        m.removeRange(where, n);
    }
    if (failedNow(failedBefore)) m = before;
}

} // namespace vell::test
