// The index beside the key structure: for every key with a live entry, its
// first live entry in the order of filing, which is the first that a walk
// along its chain would find. The key's other live entries follow from there
// in the same order through their links, so the index never decides what a
// lookup finds: the chains do, and the index only gets there without walking.
//
// Object keys and String keys have an index each. A slot holds the key's tag
// (the identity of an Object key, a hash of the bytes of a String key); its
// home is the top bits of the tag times 2^32 / phi for a String key, and for
// an Object key the hash that keeps nearby addresses near (nearbyHash), since
// the objects filed are most often made one after another and filed and
// taken out in that order (the nodes of a tree). A key sits in the first free
// slot from its home on. A removed key's slot is marked gone rather than
// emptied, so that a removal touches its own slot alone; later keys take gone
// slots again, and a rebuild of the index drops them.
#pragma once

#include "store.h"

#include "hostbinding/nearbyhash.h"

namespace vell::collection {

namespace indexing {

inline std::uint32_t home(const KeyIndex& x, std::uint32_t tag) {
    return x.nearby ? nearbyHash(tag) & (x.size - 1) : (tag * 0x9E3779B1u) >> x.shift;
}

inline std::uint32_t after(const KeyIndex& x, std::uint32_t i) {
    return (i + 1) & (x.size - 1);
}

// What a gone slot holds in place of an entry; never an entry's address.
inline KeyEntry* gone() {
    return reinterpret_cast<KeyEntry*>(std::uintptr_t{1});
}

template <class Side>
auto& indexOf(Side& side, const Key& k) {
    return k.kind == ObjectKey ? side.objects : side.texts;
}

inline bool holds(const IndexSlot& s, const Key& k) {
    if (s.tag != k.tag || s.first == gone()) return false;
    // An Object key's tag is its identity wherever a reference has 32 bits.
    if (k.kind == ObjectKey && sizeof(void*) == sizeof(std::uint32_t)) return true;
    return matches(*s.first, k);
}

} // namespace indexing

// The key's slot in the index, or nil.
inline IndexSlot* slotIn(const KeyIndex& x, const Key& k) {
    using namespace indexing;
    if (!x.size) return nullptr;
    for (std::uint32_t i = home(x, k.tag);; i = after(x, i)) {
        IndexSlot& s = x.slots[i];
        if (!s.first) return nullptr;
        if (holds(s, k)) return &s;
    }
}

// A key without live entries any more leaves its slot gone.
inline void vacate(KeyIndex& x, IndexSlot* s) {
    s->first = indexing::gone();
    --x.used;
    ++x.gone;
}

// The slot of a key's first entry, from the entry.
inline IndexSlot* slotOfFirst(const KeyIndex& x, const KeyEntry* e) {
    const std::uint32_t i = linksOf(e).slot;
    return i < x.size && x.slots[i].first == e ? &x.slots[i] : nullptr;
}

// Room in the key's index for one more key; false without memory.
bool roomForKey(StoreSide& side, const Key& k);
// A live entry, just placed, joins the end of its key's entries, after
// `first` (nil for a key without live entries, which the index then takes in).
void join(StoreSide& side, const Key& k, KeyEntry* e, KeyEntry* first);
// A live entry about to be taken out leaves its key's entries; `slot` is the
// key's slot in the index when the caller has just found it, else nil.
void leave(StoreSide& side, const Key& k, KeyEntry* e, IndexSlot* slot);
// How many keys have a live entry.
std::uint32_t keysFiled(const StoreSide& side);
void freeIndexes(StoreSide& side);

} // namespace vell::collection
