// Sorting the entry list through a comparer, and the walk with the cursor.
#include "operations.h"

#include "hostbinding/methodslot.h"
#include "hostbinding/quicksort.h"
#include "hostbinding/refs.h"

namespace vell::collection {

namespace {

using CompareSlot = MethodSlot<std::int32_t(HostObject, HostObject, HostObject)>;

// The entry list as the quicksort sees it. The comparer is the user's code: if
// it changes the collection, positions are checked against the list as it is
// then, so nothing outside the list is read or written.
struct EntryOrder {
    CollectionData& d;
    CompareSlot compareRoutine;
    HostObject comparer;
    bool moved = false;

    HostObject item(std::int32_t i) const { return inList(d, i) ? d.entries[i]->item : nullptr; }
    std::int32_t compare(HostObject a, HostObject b) const {
        return compareRoutine.call(0, comparer, a, b);
    }
    void exchange(std::int32_t i, std::int32_t j) {
        if (!inList(d, i) || !inList(d, j)) return;
        KeyEntry* e = d.entries[i];
        d.entries[i] = d.entries[j];
        d.entries[j] = e;
        moved = true;
    }
    static void hold(HostObject pivot) { lockRef(pivot); }
    static void drop(HostObject pivot) { unlockRef(pivot); }
};

} // namespace

void sort(CollectionData& d, bool ascending, HostObject comparer, const char* interfaceName) {
    if (!comparer) return;
    Routine found = host::GetInterfaceRoutine(comparer, interfaceName, "Compare");
    d.compareRoutine = found;
    if (!found) return;
    d.comparer = comparer;
    if (d.count < 2) return;
    // The routine and comparer of this sort stay with it, whatever a nested
    // sort started by the comparer writes into the fields.
    EntryOrder order{d, CompareSlot(found), comparer};
    quickSort(order, 0, d.count - 1, ascending ? -1 : 1);
    if (order.moved && d.table) sideOf(d.table).listFollowsFiling = false;
}

bool hasNext(const CollectionData& d) {
    return d.cursor < d.count;
}

HostObject getNext(CollectionData& d) {
    HostObject item = peekNext(d);
    if (inList(d, d.cursor)) ++d.cursor;
    return item;
}

HostObject peekNext(const CollectionData& d) {
    return itemAt(d, d.cursor);
}

} // namespace vell::collection
