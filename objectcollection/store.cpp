// The life of a store: made by the class constructor, emptied by Clear, freed
// by the class destructor. The old contents are released only after the
// instance holds its new state, so that an item's destructor that calls back
// into the collection finds it consistent.
#include "store.h"

namespace vell::collection {

namespace {

// The old top table, with the entry list and the index beside it.
KeyTable* detach(CollectionData& d, KeyTable* fresh) {
    KeyTable* old = d.table;
    d.table = fresh;
    d.entries = nullptr;
    d.count = 0;
    d.capacity = 0;
    d.cursor = 0;
    d.lastError = NoError;
    noteStructureChange();
    return old;
}

void dispose(KeyTable* old) {
    if (!old) return;
    freeList(sideOf(old));
    destroy(old);
}

} // namespace

bool open(CollectionData& d) {
    d = CollectionData{newTopTable(), nullptr, 0, 0, NoError, 0, d.compareRoutine, d.comparer};
    return d.table != nullptr;
}

void close(CollectionData& d) {
    // An item's destructor may Clear and refill the dying instance: whatever
    // it put back goes too.
    while (d.table) dispose(detach(d, nullptr));
}

void clear(CollectionData& d) {
    KeyTable* fresh = newTopTable();
    if (!fresh) return;
    if (d.table) fresh->multiKeys = d.table->multiKeys;
    dispose(detach(d, fresh));
}

void setMultiKeys(CollectionData& d, bool on) {
    if (d.table) d.table->multiKeys = on ? 1 : 0;
}

} // namespace vell::collection
