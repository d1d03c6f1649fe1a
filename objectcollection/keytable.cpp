// The key structure: a top table of 4000 slots, each occupied slot heading one
// chain. Every entry after the first of a chain lies in the one used slot of the
// child table of the entry before it: since 10 divides 4000, all keys of a top
// slot have the same slot in every child table. Every walk along a chain is a
// loop, so a chain may be as long as memory allows.
#include "store.h"

#include "hostbinding/alloc.h"
#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <cstddef>
#include <cstring>
#include <type_traits>

namespace vell::collection {

namespace {

std::uint32_t epoch = 0;

std::uint32_t slotOf(const KeyTable& t, const Key& k) {
    // The two sizes there are, spelled out so that no step of a walk divides.
    if (t.slotCount == kChildSlots) return k.hash % kChildSlots;
    if (t.slotCount == kTopSlots) return k.hash % kTopSlots;
    return k.hash % static_cast<std::uint32_t>(t.slotCount);
}

// An entry and the room for its child table share one block: the table is
// made in that room the first time an entry is placed below, and goes with
// the entry. A step down a chain then reads one block per entry.
struct EntryBlock {
    KeyEntry entry;
    KeyTable childRoom;
    KeyEntry* childSlots[kChildSlots];
};
static_assert(std::is_standard_layout_v<EntryBlock> && offsetof(EntryBlock, entry) == 0);

KeyEntry* newEntry() {
    auto* block = static_cast<EntryBlock*>(heap::allocateZeroed(1, sizeof(EntryBlock)));
    return block ? &block->entry : nullptr;
}

void freeEntry(KeyEntry* e) {
    heap::release(reinterpret_cast<EntryBlock*>(e));
}

KeyTable* makeChild(KeyEntry* e, std::uint8_t multiKeys) {
    auto* block = reinterpret_cast<EntryBlock*>(e);
    block->childRoom = KeyTable{block->childSlots, kChildSlots, multiKeys};
    e->child = &block->childRoom;
    return e->child;
}

Key keyOf(const KeyEntry& e) {
    return e.keyKind == StringKey ? stringKey(asString(e.key)) : objectKey(asObject(e.key));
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
    return Key{StringKey, s, text, length, hashText(text, length)};
}

Key objectKey(HostObject o) {
    return Key{ObjectKey, o, "", 0,
               static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(o))};
}

// The top table and its slots in one block.
KeyTable* newTopTable() {
    static_assert(sizeof(KeyTable) % alignof(KeyEntry*) == 0);
    auto* t = static_cast<KeyTable*>(
        heap::allocateZeroed(1, sizeof(KeyTable) + kTopSlots * sizeof(KeyEntry*)));
    if (!t) return nullptr;
    *t = KeyTable{reinterpret_cast<KeyEntry**>(t + 1), kTopSlots, 0};
    return t;
}

bool sameText(HostString stored, const Key& k) {
    if (stored == k.ref) return true;
    const char* text = stringText(stored);
    std::int32_t length = stringLength(stored);
    if (length < k.length || std::memcmp(text, k.text, k.length) != 0) return false;
    return length == k.length || text[k.length] == '\0';
}

KeyEntry* headOfPath(const KeyTable* top, const Key& k) {
    return top ? top->slots[slotOf(*top, k)] : nullptr;
}

KeyEntry* nextOnPath(const KeyEntry* e, const Key& k) {
    return e->child ? e->child->slots[slotOf(*e->child, k)] : nullptr;
}

KeyEntry* lookup(const KeyTable* top, const Key& k) {
    for (KeyEntry* e = headOfPath(top, k); e; e = nextOnPath(e, k))
        if (matches(*e, k)) return e;
    return nullptr;
}

Placed place(KeyTable* top, const Key& k, HostObject item, KeyEntry** made) {
    if (!top) return Placed::NoMemory;
    if (!top->multiKeys && lookup(top, k)) return Placed::Refused;
    KeyEntry* e = newEntry();
    if (!e) return Placed::NoMemory;

    KeyEntry* head = headOfPath(top, k);
    KeyTable* holder = top;
    if (head) {
        // From the remembered end to the chain's real end (the same entry, as
        // the end is kept up to date), then one level further down.
        holder = head->endTable;
        KeyEntry* end = holder->slots[slotOf(*holder, k)];
        while (KeyEntry* below = nextOnPath(end, k)) {
            holder = end->child;
            end = below;
        }
        holder = end->child ? end->child : makeChild(end, holder->multiKeys);
    }
    e->item = item;
    e->key = k.ref;
    e->keyKind = k.kind;
    if (k.kind == StringKey)
        lockRef(asString(k.ref));
    else
        lockRef(asObject(k.ref));
    lockRef(item);
    holder->slots[slotOf(*holder, k)] = e;
    (head ? head : e)->endTable = holder;
    *made = e;
    return Placed::Done;
}

Held takeOut(KeyTable* top, KeyEntry* e) {
    Held held{e->item, e->key, e->keyKind};
    Key k = keyOf(*e);
    KeyEntry* head = headOfPath(top, k);
    KeyTable* holder = top;
    KeyTable* aboveHolder = nullptr;
    KeyEntry* at = head;
    while (at && at != e) {
        aboveHolder = holder;
        holder = at->child;
        at = nextOnPath(at, k);
    }
    e->item = nullptr;
    e->key = nullptr;
    noteStructureChange();
    if (!at || e->child) return held; // hollow: the entries below stay reachable
    holder->slots[slotOf(*holder, k)] = nullptr;
    if (e != head) head->endTable = aboveHolder; // the entry above is the end now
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
    heap::release(top);
}

std::uint32_t structureEpoch() {
    return epoch;
}
void noteStructureChange() {
    ++epoch;
}

} // namespace vell::collection
