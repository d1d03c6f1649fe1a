// The store behind the three collection classes: a key structure (a top table
// of 4000 slots, each occupied slot heading one chain of entries) that decides
// what a lookup by key finds and the order in which Clear releases, an index
// beside it that finds a key's first live entry at once, and an entry list in
// collection order for access by position. ObjectDictionary uses the key
// structure and the index alone.
#pragma once

#include "texttag.h"

#include "hostbinding/records.h"

#include <cstddef>
#include <cstdint>
#include <type_traits>

namespace vell::collection {

inline constexpr std::int32_t kTopSlots = 4000;
inline constexpr std::int32_t kListStep = 40;

// The codes LastError gives.
enum ErrorCode : std::int32_t {
    NoError = 0,
    KeyRejected = -1,
    NotFound = -2,
    NoResultArray = -3,
    NoAppendRoutine = -4,
};

enum KeyKind : std::uint8_t { StringKey = 1, ObjectKey = 2 };

struct KeyEntry;

// The top of the key structure. A slot holds at most one entry: the first
// of its chain.
struct KeyTable {
    KeyEntry** slots;
    std::int32_t slotCount;
    std::uint8_t multiKeys; // EnableMultiKeys
};

// One stored item. A removed entry leaves its chain at once (takeOut), so
// every entry in the structure is live: there are no hollow ones.
struct KeyEntry {
    HostObject item; // one counted reference when not nil
    void* key;       // the HostString or HostObject; one counted reference; never nil
    // Always nil: the entry below on the chain is a link beside the record
    // (EntryLinks::below) rather than the one used slot of a table of ten.
    KeyTable* child;
    std::uint8_t keyKind;
};

// The InstanceData of ObjectCollection, VariantCollection and ObjectDictionary.
struct CollectionData {
    KeyTable* table;    // the top table; owned
    KeyEntry** entries; // the entry list; the array is owned, its entries are the key structure's
    std::int32_t count; // items in the list (collections), live entries (dictionary)
    std::int32_t capacity; // 40 more whenever an entry joins a full list; a multiple of 40
    std::int32_t lastError;
    std::int32_t cursor;    // the position GetNext delivers next
    Routine compareRoutine; // the Compare routine of the current sort
    HostObject comparer;    // the comparer of the current sort; no reference held
};

#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(CollectionData) == 32);
static_assert(offsetof(CollectionData, table) == 0);
static_assert(offsetof(CollectionData, entries) == 4);
static_assert(offsetof(CollectionData, count) == 8);
static_assert(offsetof(CollectionData, capacity) == 12);
static_assert(offsetof(CollectionData, lastError) == 16);
static_assert(offsetof(CollectionData, cursor) == 20);
static_assert(offsetof(CollectionData, compareRoutine) == 24);
static_assert(offsetof(CollectionData, comparer) == 28);

static_assert(sizeof(KeyTable) == 12);
static_assert(offsetof(KeyTable, slots) == 0);
static_assert(offsetof(KeyTable, slotCount) == 4);
static_assert(offsetof(KeyTable, multiKeys) == 8);

static_assert(sizeof(KeyEntry) == 16);
static_assert(offsetof(KeyEntry, item) == 0);
static_assert(offsetof(KeyEntry, key) == 4);
static_assert(offsetof(KeyEntry, child) == 8);
static_assert(offsetof(KeyEntry, keyKind) == 12);
#endif

// What the store keeps with each entry besides the record itself, in the
// entry's own block.
struct EntryLinks {
    KeyEntry* above;    // the entry before this one on its chain; nil for the first
    KeyEntry* below;    // the one after it; nil for the last
    KeyEntry* nextSame; // the next live entry of the same key, in the order of filing
    KeyEntry* prevSame; // the one before; the first of a key keeps the last here
    // For the first of a key, its slot in the index, so that a removal that
    // has the entry at hand needs no search for the key.
    std::uint32_t slot;
    // The entry's place on its chain, larger below and kept for the entry's
    // life: one more than the place of the entry above it when it was placed,
    // 0 at the head of a new chain. A removal leaves a gap; 64 bits never run out.
    std::uint64_t place;
};

// An entry and its links share one block, small enough that a step along a
// chain or from one entry of the list to the next reads a cache line or two.
struct EntryBlock {
    KeyEntry entry;
    EntryLinks links;
};
static_assert(std::is_standard_layout_v<EntryBlock> && offsetof(EntryBlock, entry) == 0);

// Entry blocks are had from slabs of the store's own (entrypool.cpp): a
// removal then gives its block back to its slab at once, for the next entry
// of this store, and a slab goes back to the heap when its last entry goes.
struct EntrySlab;
struct EntryPool {
    EntrySlab* open;  // the slabs with a free cell, most recently freed into first
    EntrySlab* spare; // one slab without entries, kept so that a store that
                      // empties and fills again does not take and give it each time
};

// The block a record begins, from the record's address, const as the record is.
template <class Block, class First>
auto* blockOf(First* first) {
    return reinterpret_cast<std::conditional_t<std::is_const_v<First>, const Block, Block>*>(first);
}

template <class Entry>
requires std::is_same_v<std::remove_const_t<Entry>, KeyEntry>
auto& linksOf(Entry* e) {
    return blockOf<EntryBlock>(e)->links;
}

// The next entry down an entry's chain, or nil after the last.
inline const KeyEntry* belowOnChain(const KeyEntry* e) {
    return linksOf(e).below;
}

// One slot of an index: a key's tag (an Object key's identity, a hash of a
// String key's bytes) and the first live entry of that key in the order of
// filing, which is the first on its chain. An empty slot has no entry.
struct IndexSlot {
    std::uint32_t tag;
    KeyEntry* first;
};

// Keys to their first live entry: open addressing over a power of two of
// slots, at most half of them live or gone, each key in the first free or
// gone slot from its home on. A gone slot is one whose key was taken out.
struct KeyIndex {
    IndexSlot* slots;   // owned; nil until the first key
    std::uint32_t size; // 0 or a power of two
    std::uint32_t used; // keys with a live entry
    // Keys taken out since the index was last built: at least as many as
    // the gone slots, and, unlike them, the same whatever the addresses, so
    // that the index is rebuilt after the same calls in every run.
    std::uint32_t gone;
    std::uint32_t shift; // 32 - log2(size): the home is the top bits of the mixed tag
    // Tags that are addresses (the Object keys): objects that lie close
    // together have their homes close together (keyindex.h).
    bool nearby;
};

// The entry list's block: the references in collection order lie inside it
// from `entries` on, with free room on both sides, so that an entry near
// either end goes in or out by moving only the references on that side.
struct ListRoom {
    KeyEntry** block; // owned; nil until the first entry
    std::int32_t size;
};

// What the store keeps beside the top table's slots, in the same block.
struct StoreSide {
    ListRoom list;
    KeyIndex objects; // the Object keys
    KeyIndex texts;   // the String keys
    // Every key's entries lie in the list in the order of filing, so the
    // first of a key in the list is its first filed. Given up by an Insert
    // before the end among entries of its key and by a sort that moved entries;
    // it holds again whenever no key has more than one entry.
    bool listFollowsFiling;
    EntryPool pool;
};

struct TopBlock {
    KeyTable table;
    KeyEntry* slots[kTopSlots];
    // The last entry of the chain each top slot heads, so that an entry joins
    // the end of its chain without walking it.
    KeyEntry* ends[kTopSlots];
    StoreSide side;
};
static_assert(std::is_standard_layout_v<TopBlock> && offsetof(TopBlock, table) == 0);

template <class Table>
requires std::is_same_v<std::remove_const_t<Table>, KeyTable>
auto& sideOf(Table* top) {
    return blockOf<TopBlock>(top)->side;
}

// A key as the caller gave it, read once: its kind, its reference, and for a
// String key the bytes that count (by the record's length, up to a NUL).
struct Key {
    KeyKind kind;
    void* ref;
    const char* text;
    std::int32_t length;
    std::uint32_t tag; // its tag in the index: the Object's identity, or tagText of the bytes
};

// h = h * 5 + b over the bytes, each read as signed, with 32-bit wrap-around.
std::uint32_t hashText(const char* text, std::int32_t length);

Key stringKey(HostString s); // a nil string reads as empty text
inline Key objectKey(HostObject o) {
    const auto identity = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(o));
    return Key{ObjectKey, o, "", 0, identity};
}

inline HostString asString(void* key) {
    return static_cast<HostString>(key);
}
inline HostObject asObject(void* key) {
    return static_cast<HostObject>(key);
}

// ---- key structure (keytable.cpp) ---------------------------------------

// A top table of 4000 empty slots with multiKeys 0 and nothing beside it, or
// nil without memory.
KeyTable* newTopTable();

// The text of a stored String key equals the key's bytes, up to its own NUL.
bool sameText(HostString stored, const Key& k);
// String and Object keys never match each other.
inline bool matches(const KeyEntry& e, const Key& k) {
    if (e.keyKind != k.kind) return false;
    return k.kind == ObjectKey ? e.key == k.ref : sameText(asString(e.key), k);
}
// One past the place of the last entry on the key's path: the places a walk
// along the path as it is now covers.
std::uint64_t pathEnd(const KeyTable* top, const Key& k);

// A block for a new entry under the key, with room in the index for the key
// when it has no live entry yet (`newKey`); nil without memory, and then
// nothing has changed.
KeyEntry* newEntry(KeyTable* top, const Key& k, bool newKey);
// Places the new entry at the end of the key's chain, taking references on
// the key and on a non-nil item, and files it last among the key's entries
// (after `first`, the key's first live entry, or nil) in the index. Cannot fail.
void place(KeyTable* top, const Key& k, HostObject item, KeyEntry* e, KeyEntry* first);

// What a removed entry held; released by release() once the store is consistent.
struct Held {
    HostObject item;
    void* key;
    std::uint8_t keyKind;
};
// Takes exactly this entry out of the index and out of its chain, and frees
// it; the chain keeps the order of the rest. `slot` is its key's slot in the
// index when the caller has just found it, else nil. Allocates nothing.
Held takeOut(KeyTable* top, KeyEntry* e, IndexSlot* slot = nullptr);
// The same for an Object key's one entry, whose slot is at hand.
Held takeOutSole(KeyTable* top, KeyEntry* e, IndexSlot* slot);
void release(const Held& h);

// Frees every entry and table and the indexes, releasing what the entries
// hold, chain by chain without recursion.
void destroy(KeyTable* top);

// Counts every structural removal and every Clear, in any instance, so that a
// walk that called out to user code can tell whether its place may be gone.
std::uint32_t structureEpoch();
void noteStructureChange();

// ---- entry blocks (entrypool.cpp) ---------------------------------------

// A block for an entry, or nil without memory.
EntryBlock* takeBlock(EntryPool& pool);
// Gives an entry's block back to its slab.
void giveBack(EntryPool& pool, EntryBlock* block);
// Gives the spare slab back; the others go with their last entries.
void freePool(EntryPool& pool);

// ---- entry list (entrylist.cpp) ------------------------------------------

inline bool inList(const CollectionData& d, std::int32_t i) {
    return i >= 0 && i < d.count && d.entries;
}
// Makes room for an insertion at `where` (0..count) without changing what
// the list holds; false without memory.
bool roomAt(CollectionData& d, std::int32_t where);
// Puts the entry at `where`, after roomAt; capacity rises by 40 when the list was full.
void insertAt(CollectionData& d, std::int32_t where, KeyEntry* e);
void removeAt(CollectionData& d, std::int32_t i);
// The position of a listed entry.
std::int32_t positionOf(const CollectionData& d, const KeyEntry* e);
void freeList(StoreSide& side);

// ---- the store as a whole (store.cpp) ------------------------------------

// The class constructor's work; false without memory (the store then stays empty).
bool open(CollectionData& d);
// The class destructor's work.
void close(CollectionData& d);
// Empties the store, keeping EnableMultiKeys; without memory it changes nothing.
void clear(CollectionData& d);
// Sets EnableMultiKeys: the top table's flag.
void setMultiKeys(CollectionData& d, bool on);

} // namespace vell::collection
