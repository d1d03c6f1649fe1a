// The store behind the three collection classes: a key structure (a top table
// of 4000 slots, each occupied slot heading one chain of entries) that serves
// every lookup by key, and an entry list in collection order for access by
// position. ObjectDictionary uses the key structure alone.
#pragma once

#include "hostbinding/records.h"

#include <cstddef>
#include <cstdint>

namespace vell::collection {

inline constexpr std::int32_t kTopSlots = 4000;
inline constexpr std::int32_t kChildSlots = 10;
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

// One level of the key structure. A slot holds at most one entry.
struct KeyTable {
    KeyEntry** slots;
    std::int32_t slotCount;
    std::uint8_t multiKeys; // the top table's flag decides; a child table keeps a copy
};

// One stored item. An entry with nothing below it has no child table; one made
// hollow by a removal has released its item and key but keeps its kind and its
// child table, so that the entries below it stay reachable.
struct KeyEntry {
    HostObject item; // one counted reference when not nil
    void* key;       // the HostString or HostObject; one counted reference; nil when hollow
    KeyTable* child; // owned; made in the entry's own block when one is placed below it
    std::uint8_t keyKind;
    // Kept in the entry at the head of a chain only: the table that holds the
    // chain's last entry, so that an entry joins the end without walking the chain.
    KeyTable* endTable;
};

// The InstanceData of ObjectCollection, VariantCollection and ObjectDictionary.
struct CollectionData {
    KeyTable* table;    // the top table; owned
    KeyEntry** entries; // the entry list; the array is owned, its entries are the key structure's
    std::int32_t count; // items in the list (collections), live entries (dictionary)
    std::int32_t capacity; // room in the entry list, a multiple of 40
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

static_assert(sizeof(KeyEntry) == 20);
static_assert(offsetof(KeyEntry, item) == 0);
static_assert(offsetof(KeyEntry, key) == 4);
static_assert(offsetof(KeyEntry, child) == 8);
static_assert(offsetof(KeyEntry, keyKind) == 12);
static_assert(offsetof(KeyEntry, endTable) == 16);
#endif

// A key as the caller gave it, read once: its kind, its reference, and for a
// String key the bytes that count (by the record's length, up to a NUL).
struct Key {
    KeyKind kind;
    void* ref;
    const char* text;
    std::int32_t length;
    std::uint32_t hash; // the String hash, or the Object's identity
};

// h = h * 5 + b over the bytes, each read as signed, with 32-bit wrap-around.
std::uint32_t hashText(const char* text, std::int32_t length);

Key stringKey(HostString s); // a nil string reads as empty text
Key objectKey(HostObject o);

inline HostString asString(void* key) {
    return static_cast<HostString>(key);
}
inline HostObject asObject(void* key) {
    return static_cast<HostObject>(key);
}

// ---- key structure (keytable.cpp) ---------------------------------------

// A top table of 4000 empty slots with multiKeys 0, or nil without memory.
KeyTable* newTopTable();

// The text of a stored String key equals the key's bytes, up to its own NUL.
bool sameText(HostString stored, const Key& k);
// Hollow entries match nothing; String and Object keys never match each other.
inline bool matches(const KeyEntry& e, const Key& k) {
    if (!e.key || e.keyKind != k.kind) return false;
    return k.kind == ObjectKey ? e.key == k.ref : sameText(asString(e.key), k);
}
// The first live entry on the key's path that matches it.
KeyEntry* lookup(const KeyTable* top, const Key& k);
// The entry after e on the key's path, or nil at its end.
KeyEntry* nextOnPath(const KeyEntry* e, const Key& k);
KeyEntry* headOfPath(const KeyTable* top, const Key& k);

enum class Placed { Done, Refused, NoMemory };
// Places a new entry at the end of the key's chain, taking references on the
// key and on a non-nil item. Refused when multiKeys is off and the key is present.
Placed place(KeyTable* top, const Key& k, HostObject item, KeyEntry** made);

// What a removed entry held; released by release() once the store is consistent.
struct Held {
    HostObject item;
    void* key;
    std::uint8_t keyKind;
};
// Takes exactly this entry out of the key structure: hollow when entries lie
// below it, else freed and its slot emptied.
Held takeOut(KeyTable* top, KeyEntry* e);
void release(const Held& h);

// Frees every entry and table, releasing what the entries hold, chain by chain
// without recursion.
void destroy(KeyTable* top);

// Counts every structural removal and every Clear, in any instance, so that a
// walk that called out to user code can tell whether its place may be gone.
std::uint32_t structureEpoch();
void noteStructureChange();

// ---- entry list (entrylist.cpp) ------------------------------------------

inline bool inList(const CollectionData& d, std::int32_t i) {
    return i >= 0 && i < d.count && d.entries;
}
// Makes room for one more reference (40 more when full); false without memory.
bool roomForOne(CollectionData& d);
void insertAt(CollectionData& d, std::int32_t where, KeyEntry* e); // needs room
void removeAt(CollectionData& d, std::int32_t i);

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
