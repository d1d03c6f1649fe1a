// The entry list: the store's entries in collection order, for access by
// position. Its capacity is the room it counts: 40 more each time an entry
// joins a full list, never less until Clear. The references themselves lie
// in a block with free room before and after them; an insertion or removal
// moves the references on the side of the nearer end, so the list's first
// entries come and go as cheaply as its last. When that side has no room
// left, the references move to the middle of the block, or of a new block
// twice their number, so that each side has room for many more.
#include "store.h"

#include "hostbinding/alloc.h"

#include <algorithm>
#include <cstdint>
#include <cstring>

namespace vell::collection {

namespace {

std::int32_t roomBefore(const CollectionData& d, const ListRoom& r) {
    return d.entries ? static_cast<std::int32_t>(d.entries - r.block) : 0;
}
std::int32_t roomAfter(const CollectionData& d, const ListRoom& r) {
    return r.size - roomBefore(d, r) - d.count;
}

// Whether a change at position i moves the references before it (else those after).
bool nearFront(const CollectionData& d, std::int32_t i) {
    return i < d.count - i;
}

void move(KeyEntry** to, KeyEntry* const* from, std::int32_t n) {
    std::memmove(to, from, static_cast<std::size_t>(n) * sizeof(KeyEntry*));
}

// Puts the references in the middle of their block, or of a larger one when
// less than half their number is free.
bool spread(CollectionData& d, ListRoom& r) {
    ListRoom to = r;
    if (r.size - d.count <= d.count / 2) {
        const std::int64_t size =
            std::max<std::int64_t>(std::int64_t{d.count} * 2, std::int64_t{d.count} + kListStep);
        if (size > INT32_MAX || static_cast<std::uint64_t>(size) > SIZE_MAX / sizeof(KeyEntry*))
            return false;
        to.size = static_cast<std::int32_t>(size);
        to.block = static_cast<KeyEntry**>(
            heap::allocate(static_cast<std::size_t>(size) * sizeof(KeyEntry*)));
        if (!to.block) return false;
    }
    KeyEntry** at = to.block + (to.size - d.count) / 2;
    if (d.count) move(at, d.entries, d.count);
    if (to.block != r.block) heap::release(r.block);
    r = to;
    d.entries = at;
    return true;
}

} // namespace

bool roomAt(CollectionData& d, std::int32_t where) {
    if (!d.table) return false;
    if (d.count == d.capacity && d.capacity > INT32_MAX - kListStep) return false;
    ListRoom& r = sideOf(d.table).list;
    const std::int32_t room = nearFront(d, where) ? roomBefore(d, r) : roomAfter(d, r);
    return room > 0 || spread(d, r);
}

void insertAt(CollectionData& d, std::int32_t where, KeyEntry* e) {
    if (d.count == d.capacity) d.capacity += kListStep;
    if (nearFront(d, where)) {
        move(d.entries - 1, d.entries, where);
        --d.entries;
    } else {
        move(d.entries + where + 1, d.entries + where, d.count - where);
    }
    d.entries[where] = e;
    ++d.count;
}

void removeAt(CollectionData& d, std::int32_t i) {
    if (i == d.count - 1) {
        --d.count;
        return;
    }
    if (i < d.count - 1 - i) {
        move(d.entries + 1, d.entries, i);
        ++d.entries;
    } else {
        move(d.entries + i, d.entries + i + 1, d.count - i - 1);
    }
    --d.count;
}

// From both ends at once: as far as the removal that follows will move.
std::int32_t positionOf(const CollectionData& d, const KeyEntry* e) {
    for (std::int32_t lo = 0, hi = d.count - 1; lo <= hi; ++lo, --hi) {
        if (d.entries[lo] == e) return lo;
        if (d.entries[hi] == e) return hi;
    }
    return -1;
}

void freeList(StoreSide& side) {
    heap::release(side.list.block);
    side.list = ListRoom{};
}

} // namespace vell::collection
