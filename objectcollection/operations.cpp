// Filing, finding and removing items by key and by position.
#include "operations.h"

#include "keyindex.h"

#include "hostbinding/methodslot.h"
#include "hostbinding/refs.h"

namespace vell::collection {

namespace {

HostObject handedOut(HostObject o) {
    lockRef(o);
    return o;
}

// A reference on the new item first, then the old one's release, so that
// storing the item already there is safe.
void assign(KeyEntry& e, HostObject value) {
    replaceRef(e.item, value);
}

// Takes the entry at a valid position out of both views, then releases it;
// `slot` as for takeOut.
void removeListed(CollectionData& d, std::int32_t i, IndexSlot* slot = nullptr) {
    Held held = takeOut(d.table, d.entries[i], slot);
    removeAt(d, i);
    release(held);
}

// The key's slot in the index, or nil for a key without live entries.
IndexSlot* filedSlot(const CollectionData& d, const Key& key) {
    return d.table ? slotIn(indexing::indexOf(sideOf(d.table), key), key) : nullptr;
}

// The first live entry of the key, which is the first on its chain.
KeyEntry* firstFiled(const CollectionData& d, const Key& key) {
    const IndexSlot* s = filedSlot(d, key);
    return s ? s->first : nullptr;
}

// Places the entry in the key structure and, for the collections, in the list
// at `where`; a position outside 0..count is refused with NotFound. Everything
// that can fail is had before anything changes.
void file(CollectionData& d, HostObject item, const Key& key, Form form, std::int32_t where) {
    if (!key.ref || !d.table) return;
    KeyEntry* first = firstFiled(d, key);
    if (first && !d.table->multiKeys) {
        d.lastError = KeyRejected;
        return;
    }
    if (form == Form::Listed) {
        if (where < 0 || where > d.count) {
            d.lastError = NotFound;
            return;
        }
        if (!roomAt(d, where)) return;
    }
    KeyEntry* e = newEntry(d.table, key, !first);
    if (!e) return;
    place(d.table, key, item, e, first);
    if (form == Form::KeysOnly) {
        ++d.count;
        return;
    }
    if (first && where < d.count) sideOf(d.table).listFollowsFiling = false;
    insertAt(d, where, e);
}

// The position of the first entry of the list that matches the key, whose
// first filed entry is e: e itself, unless the key has more entries and the
// list may hold them in another order than their filing; then the list is
// scanned from its start.
std::int32_t firstListed(CollectionData& d, const Key& key, const KeyEntry* e) {
    // The key's one entry at the end of the list, as when a list of distinct
    // keys is emptied from its end.
    if (!linksOf(e).nextSame && d.entries[d.count - 1] == e) return d.count - 1;
    StoreSide& side = sideOf(d.table);
    if (keysFiled(side) == static_cast<std::uint32_t>(d.count)) side.listFollowsFiling = true;
    if (!linksOf(e).nextSame || side.listFollowsFiling) return positionOf(d, e);
    std::int32_t i = 0;
    while (!matches(*d.entries[i], key)) ++i;
    return i;
}

// The entry of the walk that follows `place` among the key's entries.
KeyEntry* nextDeeper(const CollectionData& d, const Key& key, std::uint64_t place) {
    KeyEntry* e = firstFiled(d, key);
    while (e && linksOf(e).place <= place) e = linksOf(e).nextSame;
    return e;
}

} // namespace

void add(CollectionData& d, HostObject item, const Key& key, Form form) {
    file(d, item, key, form, d.count);
}

void insert(CollectionData& d, HostObject item, const Key& key, std::int32_t where) {
    file(d, item, key, Form::Listed, where);
}

HostObject itemByKey(CollectionData& d, const Key& key) {
    if (!key.ref) return nullptr;
    KeyEntry* e = firstFiled(d, key);
    if (!e) {
        d.lastError = NotFound;
        return nullptr;
    }
    return handedOut(e->item);
}

void storeByKey(CollectionData& d, const Key& key, HostObject value) {
    if (!key.ref) return;
    KeyEntry* e = firstFiled(d, key);
    if (!e) {
        d.lastError = NotFound;
        return;
    }
    assign(*e, value);
}

bool exists(const CollectionData& d, const Key& key) {
    return key.ref && firstFiled(d, key);
}

void removeByKey(CollectionData& d, const Key& key, Form form) {
    if (form == Form::KeysOnly) {
        IndexSlot* s = key.ref ? filedSlot(d, key) : nullptr;
        if (!s) return;
        Held held = takeOut(d.table, s->first, s);
        --d.count;
        release(held);
        return;
    }
    // An Object key's one entry at the end of the list, as when a list is
    // emptied from its end: found there, and its slot from it, without a
    // search.
    if (key.kind == ObjectKey && key.ref && d.count > 0) {
        KeyEntry* last = d.entries[d.count - 1];
        const EntryLinks& links = linksOf(last);
        if (last->key == key.ref && last->keyKind == ObjectKey && !links.nextSame &&
            links.prevSame == last) {
            if (IndexSlot* s = slotOfFirst(sideOf(d.table).objects, last)) {
                const Held held = takeOutSole(d.table, last, s);
                --d.count;
                release(held);
                return;
            }
        }
    }
    // The first entry of the list whose key matches; a nil String key is
    // taken as empty text, a nil Object key matches nothing.
    IndexSlot* s = key.ref || key.kind == StringKey ? filedSlot(d, key) : nullptr;
    if (!s) {
        d.lastError = NotFound;
        return;
    }
    removeListed(d, firstListed(d, key, s->first), s);
}

void keySet(CollectionData& d, const Key& key, HostObject resultArray) {
    if (!key.ref) return;
    if (!resultArray) {
        d.lastError = NoResultArray;
        return;
    }
    const MethodSlot<void(HostObject, HostObject)> append(
        host::GetInterfaceRoutine(resultArray, "IArray", "Append"));
    if (!append.bound()) {
        d.lastError = NoAppendRoutine;
        return;
    }
    // Append is the user's code and may change this collection. The walk
    // covers the places of the key's chain present now, in order; an entry
    // keeps its place for its life, so after a change the walk goes on with
    // the key's entries below the place it reached, as the chain holds them
    // then.
    const std::uint64_t end = d.table ? pathEnd(d.table, key) : 0;
    KeyEntry* e = firstFiled(d, key);
    while (e && linksOf(e).place < end) {
        const std::uint64_t place = linksOf(e).place;
        const std::uint32_t before = structureEpoch();
        append.call(resultArray, e->item);
        e = structureEpoch() == before ? linksOf(e).nextSame : nextDeeper(d, key, place);
    }
}

HostObject itemAt(const CollectionData& d, std::int32_t index) {
    return inList(d, index) ? handedOut(d.entries[index]->item) : nullptr;
}

void storeAt(CollectionData& d, std::int32_t index, HostObject value) {
    if (inList(d, index)) assign(*d.entries[index], value);
}

void removeIndex(CollectionData& d, std::int32_t index) {
    if (!inList(d, index)) {
        d.lastError = NotFound;
        return;
    }
    removeListed(d, index);
}

HostString itemKey(const CollectionData& d, std::int32_t index) {
    if (!inList(d, index) || d.entries[index]->keyKind != StringKey) return nullptr;
    HostString key = asString(d.entries[index]->key);
    lockRef(key);
    return key;
}

HostObject itemObjectKey(const CollectionData& d, std::int32_t index) {
    if (!inList(d, index) || d.entries[index]->keyKind != ObjectKey) return nullptr;
    return handedOut(asObject(d.entries[index]->key));
}

} // namespace vell::collection
