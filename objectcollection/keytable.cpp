// The key structure: a top table of 4000 slots, each occupied slot heading one
// chain. Every entry after the first of a chain lies in the one used slot of the
// child table of the entry before it: since 10 divides 4000, all keys of a top
// slot have the same slot in every child table. Each entry knows the entry
// above it and the top table knows the last entry of each chain, so that
// placing and taking out never walk a chain; the walk that remains (destroying
// a chain) is a loop, so a chain may be as long as memory allows.
//
// A removed entry leaves its chain at once: the entry below it moves up into
// the slot it held, and the rest of the chain follows as it was. So the
// structure holds exactly the live entries, however often keys come and go,
// and the live entries of a chain keep the order of their filing, which is
// what lookups, GetKeySet and Clear see.
#include "keyindex.h"
#include "store.h"

#include "hostbinding/alloc.h"
#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <cstddef>
#include <cstring>

namespace vell::collection {

namespace {

std::uint32_t epoch = 0;

// What places a key in a KeyTable: the String hash of its text, or its identity.
std::uint32_t slotHash(const Key& k) {
    return k.kind == StringKey ? hashText(k.text, k.length) : k.tag;
}

std::uint32_t slotOf(const KeyTable& t, std::uint32_t hash) {
    // The two sizes there are, spelled out so that no step of a walk divides.
    if (t.slotCount == kChildSlots) return hash % kChildSlots;
    if (t.slotCount == kTopSlots) return hash % kTopSlots;
    return hash % static_cast<std::uint32_t>(t.slotCount);
}

void freeEntry(KeyEntry* e) {
    heap::release(blockOf<EntryBlock>(e));
}

KeyTable* makeChild(KeyEntry* e, std::uint8_t multiKeys) {
    auto* block = blockOf<EntryBlock>(e);
    block->childRoom = KeyTable{block->childSlots, kChildSlots, multiKeys};
    for (KeyEntry*& slot : block->childSlots) slot = nullptr;
    e->child = &block->childRoom;
    return e->child;
}

// The table that holds an entry: the child table of the entry above, or the top.
KeyTable* holderOf(KeyTable* top, const KeyEntry* e) {
    KeyEntry* above = linksOf(e).above;
    return above ? above->child : top;
}

Key keyOf(const KeyEntry& e) {
    return e.keyKind == StringKey ? stringKey(asString(e.key)) : objectKey(asObject(e.key));
}

// The last entry of the chain of a key of this hash, or nil for an empty top slot.
KeyEntry*& endOfPath(KeyTable* top, std::uint32_t hash) {
    return blockOf<TopBlock>(top)->ends[slotOf(*top, hash)];
}

// The next entry down a chain of a key of this hash, or nil.
KeyEntry* below(const KeyEntry* e, std::uint32_t hash) {
    return e->child ? e->child->slots[slotOf(*e->child, hash)] : nullptr;
}

} // namespace

std::uint32_t hashText(const char* text, std::int32_t length) {
    std::uint32_t h = 0;
    for (std::int32_t i = 0; i < length; ++i)
        h = h * 5 + static_cast<std::uint32_t>(static_cast<std::int8_t>(text[i]));
    return h;
}

Key stringKey(HostString s) {
    const char* text = stringText(s);
    std::int32_t length = stringLength(s);
    if (const void* nul = std::memchr(text, '\0', static_cast<std::size_t>(length)))
        length = static_cast<std::int32_t>(static_cast<const char*>(nul) - text);
    return Key{StringKey, s, text, length, tagText(text, length)};
}

// The top table, its slots and what the store keeps beside them in one block.
KeyTable* newTopTable() {
    auto* t = static_cast<TopBlock*>(heap::allocateZeroed(1, sizeof(TopBlock)));
    if (!t) return nullptr;
    t->table = KeyTable{t->slots, kTopSlots, 0};
    t->side.listFollowsFiling = true;
    return &t->table;
}

bool sameText(HostString stored, const Key& k) {
    if (stored == k.ref) return true;
    const char* text = stringText(stored);
    std::int32_t length = stringLength(stored);
    if (length < k.length || std::memcmp(text, k.text, k.length) != 0) return false;
    return length == k.length || text[k.length] == '\0';
}

std::uint64_t pathEnd(const KeyTable* top, const Key& k) {
    const KeyEntry* end = blockOf<TopBlock>(top)->ends[slotOf(*top, slotHash(k))];
    return end ? linksOf(end).place + 1 : 0;
}

KeyEntry* newEntry(KeyTable* top, const Key& k, bool newKey) {
    if (newKey && !roomForKey(sideOf(top), k)) return nullptr;
    // Only what place() does not write is set here; the child room is
    // cleared when a child table is made in it.
    auto* block = static_cast<EntryBlock*>(heap::allocate(sizeof(EntryBlock)));
    if (!block) return nullptr;
    block->entry.child = nullptr;
    return &block->entry;
}

void place(KeyTable* top, const Key& k, HostObject item, KeyEntry* e, KeyEntry* first) {
    // The new entry goes one level below the chain's last entry, or heads it.
    const std::uint32_t hash = slotHash(k);
    KeyEntry*& end = endOfPath(top, hash);
    KeyEntry* last = end;
    KeyTable* holder = top;
    if (last) holder = last->child ? last->child : makeChild(last, holderOf(top, last)->multiKeys);
    e->item = item;
    e->key = k.ref;
    e->keyKind = k.kind;
    linksOf(e).above = last;
    linksOf(e).place = last ? linksOf(last).place + 1 : 0;
    if (k.kind == StringKey)
        lockRef(asString(k.ref));
    else
        lockRef(asObject(k.ref));
    lockRef(item);
    holder->slots[slotOf(*holder, hash)] = e;
    end = e;
    join(sideOf(top), k, e, first);
}

Held takeOut(KeyTable* top, KeyEntry* e) {
    Held held{e->item, e->key, e->keyKind};
    Key k = keyOf(*e);
    leave(sideOf(top), k, e);
    noteStructureChange();
    // The entry below, if any, moves up into the slot that held this one,
    // keeping its own child table and so the rest of the chain; without one,
    // the entry above (which keeps its now empty child table) is the last.
    const std::uint32_t hash = slotHash(k);
    KeyEntry* above = linksOf(e).above;
    KeyEntry* next = below(e, hash);
    KeyTable* holder = holderOf(top, e);
    holder->slots[slotOf(*holder, hash)] = next;
    if (next)
        linksOf(next).above = above;
    else
        endOfPath(top, hash) = above;
    freeEntry(e);
    return held;
}

void release(const Held& h) {
    unlockRef(h.item);
    if (h.keyKind == StringKey)
        unlockRef(asString(h.key));
    else
        unlockRef(asObject(h.key));
}

void destroy(KeyTable* top) {
    if (!top) return;
    freeIndexes(sideOf(top));
    for (std::int32_t s = 0; s < top->slotCount; ++s) {
        KeyEntry* e = top->slots[s];
        while (e) {
            // A child table has one used slot at most: the chain's next entry.
            KeyEntry* next = nullptr;
            if (const KeyTable* child = e->child)
                for (std::int32_t i = 0; i < child->slotCount && !next; ++i) next = child->slots[i];
            Held held{e->item, e->key, e->keyKind};
            freeEntry(e);
            release(held);
            e = next;
        }
    }
    heap::release(blockOf<TopBlock>(top));
}

std::uint32_t structureEpoch() {
    return epoch;
}
void noteStructureChange() {
    ++epoch;
}

} // namespace vell::collection
