// The entry list: the store's entries in collection order. It grows by 40
// references at a time and never shrinks; only Clear replaces it.
#include "store.h"

#include "hostbinding/alloc.h"

#include <cstdint>
#include <cstring>

namespace vell::collection {

bool roomForOne(CollectionData& d) {
    if (d.count < d.capacity) return true;
    if (d.capacity > INT32_MAX - kListStep) return false;
    std::int32_t grown = d.capacity + kListStep;
    void* block = heap::reallocate(d.entries, static_cast<std::size_t>(grown) * sizeof(KeyEntry*));
    if (!block) return false;
    d.entries = static_cast<KeyEntry**>(block);
    d.capacity = grown;
    return true;
}

void insertAt(CollectionData& d, std::int32_t where, KeyEntry* e) {
    std::memmove(d.entries + where + 1, d.entries + where,
                 static_cast<std::size_t>(d.count - where) * sizeof(KeyEntry*));
    d.entries[where] = e;
    ++d.count;
}

void removeAt(CollectionData& d, std::int32_t i) {
    std::memmove(d.entries + i, d.entries + i + 1,
                 static_cast<std::size_t>(d.count - i - 1) * sizeof(KeyEntry*));
    --d.count;
}

} // namespace vell::collection
