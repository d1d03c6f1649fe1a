// The key structure: a top table of 4000 slots, each occupied slot heading one
// chain of the entries whose keys fall into that slot, in the order of their
// filing. The chain is a list linked both ways beside the records, and the
// top table knows the last entry of each chain, so that placing and taking
// out never walk a chain; the walk that remains (destroying a chain) is a
// loop, so a chain may be as long as memory allows.
//
// A removed entry leaves its chain at once, the rest of the chain keeping its
// order. So the structure holds exactly the live entries, however often keys
// come and go, and the live entries of a chain keep the order of their
// filing, which is what lookups, GetKeySet and Clear see.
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

std::uint32_t slotOf(std::uint32_t hash) {
    return hash % kTopSlots;
}

Key keyOf(const KeyEntry& e) {
    return e.keyKind == StringKey ? stringKey(asString(e.key)) : objectKey(asObject(e.key));
}

// The last entry of the chain of a key of this hash, or nil for an empty top slot.
KeyEntry*& endOfPath(KeyTable* top, std::uint32_t hash) {
    return blockOf<TopBlock>(top)->ends[slotOf(hash)];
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
    t->side.objects.nearby = true;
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
    const KeyEntry* end = blockOf<TopBlock>(top)->ends[slotOf(slotHash(k))];
    return end ? linksOf(end).place + 1 : 0;
}

KeyEntry* newEntry(KeyTable* top, const Key& k, bool newKey) {
    if (newKey && !roomForKey(sideOf(top), k)) return nullptr;
    // Only what place() does not write is set here.
    EntryBlock* block = takeBlock(sideOf(top).pool);
    if (!block) return nullptr;
    block->entry.child = nullptr;
    return &block->entry;
}

void place(KeyTable* top, const Key& k, HostObject item, KeyEntry* e, KeyEntry* first) {
    // The new entry goes after the chain's last entry, or heads it.
    const std::uint32_t hash = slotHash(k);
    KeyEntry*& end = endOfPath(top, hash);
    KeyEntry* last = end;
    e->item = item;
    e->key = k.ref;
    e->keyKind = k.kind;
    EntryLinks& links = linksOf(e);
    links.above = last;
    links.below = nullptr;
    links.place = last ? linksOf(last).place + 1 : 0;
    if (k.kind == StringKey)
        lockRef(asString(k.ref));
    else
        lockRef(asObject(k.ref));
    lockRef(item);
    (last ? linksOf(last).below : top->slots[slotOf(hash)]) = e;
    end = e;
    join(sideOf(top), k, e, first);
}

namespace {

// An entry out of the index already leaves its chain, whose other entries
// keep their order, and its block goes back.
Held leaveChain(KeyTable* top, KeyEntry* e, std::uint32_t hash) {
    Held held{e->item, e->key, e->keyKind};
    noteStructureChange();
    const EntryLinks& links = linksOf(e);
    (links.above ? linksOf(links.above).below : top->slots[slotOf(hash)]) = links.below;
    (links.below ? linksOf(links.below).above : endOfPath(top, hash)) = links.above;
    giveBack(sideOf(top).pool, blockOf<EntryBlock>(e));
    return held;
}

} // namespace

Held takeOut(KeyTable* top, KeyEntry* e, IndexSlot* slot) {
    const Key k = keyOf(*e);
    leave(sideOf(top), k, e, slot);
    return leaveChain(top, e, slotHash(k));
}

Held takeOutSole(KeyTable* top, KeyEntry* e, IndexSlot* slot) {
    vacate(sideOf(top).objects, slot);
    return leaveChain(top, e, objectKey(asObject(e->key)).tag);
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
    EntryPool& pool = sideOf(top).pool;
    for (std::int32_t s = 0; s < top->slotCount; ++s) {
        for (KeyEntry* e = top->slots[s]; e;) {
            KeyEntry* next = linksOf(e).below;
            Held held{e->item, e->key, e->keyKind};
            giveBack(pool, blockOf<EntryBlock>(e));
            release(held);
            e = next;
        }
    }
    freePool(pool);
    heap::release(blockOf<TopBlock>(top));
}

std::uint32_t structureEpoch() {
    return epoch;
}
void noteStructureChange() {
    ++epoch;
}

} // namespace vell::collection
