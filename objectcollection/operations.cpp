// Filing, finding and removing items by key and by position.
#include "operations.h"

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

// Takes the entry at a valid position out of both views, then releases it.
void removeListed(CollectionData& d, std::int32_t i) {
    Held held = takeOut(d.table, d.entries[i]);
    removeAt(d, i);
    release(held);
}

// Places the entry in the key structure and, for the collections, in the list
// at `where`; a position outside 0..count is refused with NotFound, and a list
// that cannot grow refuses silently. Either way the entry comes back out.
void file(CollectionData& d, HostObject item, const Key& key, Form form, std::int32_t where) {
    if (!key.ref) return;
    KeyEntry* e = nullptr;
    switch (place(d.table, key, item, &e)) {
    case Placed::Refused:
        d.lastError = KeyRejected;
        return;
    case Placed::NoMemory:
        return;
    case Placed::Done:
        break;
    }
    if (form == Form::KeysOnly) {
        ++d.count;
        return;
    }
    bool inRange = where >= 0 && where <= d.count;
    if (!inRange || !roomForOne(d)) {
        if (!inRange) d.lastError = NotFound;
        release(takeOut(d.table, e));
        return;
    }
    insertAt(d, where, e);
}

// How many entries, live or hollow, lie on the key's path.
std::int32_t pathLength(const KeyTable* top, const Key& key) {
    std::int32_t n = 0;
    for (KeyEntry* e = headOfPath(top, key); e; e = nextOnPath(e, key)) ++n;
    return n;
}

KeyEntry* entryAtDepth(const KeyTable* top, const Key& key, std::int32_t depth) {
    KeyEntry* e = headOfPath(top, key);
    for (; e && depth > 0; --depth) e = nextOnPath(e, key);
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
    KeyEntry* e = lookup(d.table, key);
    if (!e) {
        d.lastError = NotFound;
        return nullptr;
    }
    return handedOut(e->item);
}

void storeByKey(CollectionData& d, const Key& key, HostObject value) {
    if (!key.ref) return;
    KeyEntry* e = lookup(d.table, key);
    if (!e) {
        d.lastError = NotFound;
        return;
    }
    assign(*e, value);
}

bool exists(const CollectionData& d, const Key& key) {
    return key.ref && lookup(d.table, key);
}

void removeByKey(CollectionData& d, const Key& key, Form form) {
    if (form == Form::KeysOnly) {
        KeyEntry* e = key.ref ? lookup(d.table, key) : nullptr;
        if (!e) return;
        Held held = takeOut(d.table, e);
        --d.count;
        release(held);
        return;
    }
    // The first entry of the list whose key matches; a nil String key is
    // taken as empty text, a nil Object key matches nothing.
    for (std::int32_t i = 0; i < d.count; ++i)
        if (matches(*d.entries[i], key)) {
            removeListed(d, i);
            return;
        }
    d.lastError = NotFound;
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
    // Append is the user's code and may change this collection. The walk covers
    // the entries present now; entries never move, and a removal frees only the
    // last entry of a chain, so after a change the walk finds its place again
    // by depth, or ends when that depth is gone.
    std::int32_t length = pathLength(d.table, key);
    KeyEntry* e = headOfPath(d.table, key);
    for (std::int32_t depth = 0; e && depth < length; ++depth) {
        if (matches(*e, key)) {
            std::uint32_t before = structureEpoch();
            append.call(resultArray, e->item);
            if (structureEpoch() != before && !(e = entryAtDepth(d.table, key, depth))) return;
        }
        e = nextOnPath(e, key);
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
