// The two operations that call back into the user's objects: Sort through a
// comparer and AddItems from an iterator, both reached through the host's
// interface lookup.
#include "arraydata.h"

#include "hostbinding/entries.h"
#include "hostbinding/methodslot.h"
#include "hostbinding/quicksort.h"
#include "hostbinding/refs.h"

#include <algorithm>
#include <utility>

namespace vell::array {
namespace {

using CompareSlot = MethodSlot<std::int32_t(HostObject comparer, HostObject a, HostObject b)>;

// The sort's view of the array. The comparer may change the array while the
// sort runs, so the block and the count are read afresh at every access, and
// positions that are no longer in use read as nil and are not exchanged.
struct SortAccess {
    ArrayData& a;
    CompareSlot compareFn;
    HostObject comparer;

    HostObject item(std::int32_t i) const { return i < a.count ? stored(a, i) : nullptr; }
    std::int32_t compare(HostObject x, HostObject y) const {
        return compareFn.call(0, comparer, x, y);
    }
    void exchange(std::int32_t i, std::int32_t j) const {
        if (i < a.count && j < a.count) std::swap(stored(a, i), stored(a, j));
    }
    static void hold(HostObject pivot) { lockRef(pivot); }
    static void drop(HostObject pivot) { unlockRef(pivot); }
};

} // namespace

void sort(ArrayData& a, bool ascending, HostObject comparer, const char* iface) {
    if (!comparer) return;
    a.compareRoutine = host::GetInterfaceRoutine(comparer, iface, "Compare");
    if (!a.compareRoutine) return;
    a.comparer = comparer;
    if (a.count <= 1) return;
    moveGap(a, a.count); // every item at its position while the sort runs
    SortAccess access{a, CompareSlot(a.compareRoutine), comparer};
    quickSort(access, 0, a.count - 1, ascending ? -1 : 1);
}

void addItems(ArrayData& a, HostObject self, HostObject iter) {
    if (!iter) return;
    const MethodSlot<HostBool(HostObject)> hasNext(
        host::GetInterfaceRoutine(iter, "IIterator", "HasNext"));
    const MethodSlot<HostObject(HostObject)> getNext(
        host::GetInterfaceRoutine(iter, "IIterator", "GetNext"));
    if (!hasNext.bound() || !getNext.bound()) return;

    // The array as its own iterator would never end, since every item it
    // delivers is appended behind it: it delivers the items that were ahead
    // of its cursor when the call began, and no more.
    std::int32_t left = iter == self ? std::max(a.count - a.cursor, 0) : -1;
    while (left != 0 && hasNext.call(0, iter)) {
        HostObject item = getNext.call(nullptr, iter);
        const bool stored = append(a, item);
        unlockRef(item);
        if (!stored) return; // the array cannot grow: stop rather than drain the iterator
        if (left > 0) --left;
    }
}

} // namespace vell::array
