// The records in one growable block, and an open-addressing table from a
// node's address to its record's place, both in the plug-in's own heap.
// Deleted entries of the table are marked and reused, and the table doubles
// at 1/2 full; the places of dead records are kept in a list and used again.
#include "nodetable.h"

#include "growbuffer.h"

#include "hostbinding/alloc.h"

#include <cstdint>
#include <cstdlib>

namespace vell::tree {
namespace {

struct Entry {
    HostObject key; // null: empty; kGone: deleted
    std::int32_t place;
};

HostObject const kGone = reinterpret_cast<HostObject>(std::uintptr_t{1});

GrowBuffer<NodeExtras> records;
std::int32_t freePlace = kNoRecord; // the first free record; each links the next

Entry* entries = nullptr;
std::uint32_t capacity = 0; // a power of two, or 0
std::uint32_t used = 0;     // live and deleted entries
std::uint32_t live = 0;     // live entries

// Nodes made one after another lie close together in memory, and the walks
// over a node's children meet them in that order. Within 1 KB of addresses
// the entry keeps the address's order, so such a look-up reads the table from
// one entry to the next instead of at random; the block number is mixed, so
// that blocks (and objects a block apart) spread over the whole table. Larger
// blocks than that overlap in the table, in clusters that linear probing
// walked for thousands of entries.
std::uint32_t hashOf(HostObject n) {
    const auto a = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(n));
    std::uint32_t block = a >> 10;
    block ^= block >> 16;
    block *= 0x45D9F3Bu;
    block ^= block >> 16;
    return block + ((a >> 4) & 0x3Fu);
}

// The node found last, asked for again and again (a parent while its
// children come and go); forgotten whenever a node is dropped.
HostObject lastFound = nullptr;
std::int32_t lastPlace = kNoRecord;

Entry* lookUp(HostObject n) {
    if (!capacity || !n || n == kGone) return nullptr;
    for (std::uint32_t i = hashOf(n) & (capacity - 1);; i = (i + 1) & (capacity - 1)) {
        if (entries[i].key == n) return &entries[i];
        if (!entries[i].key) return nullptr;
    }
}

// Makes room for one more: a table mostly full of deleted entries is rebuilt
// at its size, else at twice its size.
bool grow() {
    std::uint32_t bigger = !capacity ? 64 : (live + 1) * 4 > capacity ? capacity * 2 : capacity;
    if (bigger < capacity) return false;
    auto* fresh = static_cast<Entry*>(heap::allocateZeroed(bigger, sizeof(Entry)));
    if (!fresh) return false;
    for (std::uint32_t i = 0; i < capacity; ++i) {
        HostObject k = entries[i].key;
        if (!k || k == kGone) continue;
        std::uint32_t j = hashOf(k) & (bigger - 1);
        while (fresh[j].key) j = (j + 1) & (bigger - 1);
        fresh[j] = entries[i];
    }
    heap::release(entries);
    entries = fresh;
    capacity = bigger;
    used = live;
    return true;
}

// A free record's place, or kNoRecord when there is no room for one.
std::int32_t takeRecord() {
    if (freePlace != kNoRecord) {
        const std::int32_t place = freePlace;
        freePlace = records[place].nextSibling;
        return place;
    }
    if (!records.push(NodeExtras{})) return kNoRecord;
    return records.size() - 1;
}

// With no node left the blocks go back too.
void releaseIfEmpty() {
    if (live > 0) return;
    heap::release(entries);
    entries = nullptr;
    capacity = used = 0;
    records.reset();
    freePlace = kNoRecord;
}

} // namespace

bool addNode(HostObject n) {
    if (!n || n == kGone) return false;
    if (lookUp(n)) return true;
    const std::int32_t place = (used + 1) * 2 > capacity && !grow() ? kNoRecord : takeRecord();
    if (place == kNoRecord) {
        releaseIfEmpty();
        return false;
    }
    std::uint32_t i = hashOf(n) & (capacity - 1);
    while (entries[i].key && entries[i].key != kGone) i = (i + 1) & (capacity - 1);
    if (!entries[i].key) ++used;
    ++live;
    entries[i] = Entry{n, place};
    records[place] = NodeExtras{};
    records[place].self = n;
    return true;
}

void dropNode(HostObject n) {
    lastFound = nullptr;
    Entry* e = lookUp(n);
    if (!e) return;
    e->key = kGone;
    NodeExtras& r = records[e->place];
    r = NodeExtras{};
    r.nextSibling = freePlace;
    freePlace = e->place;
    --live;
    releaseIfEmpty();
}

NodeExtras* findNode(HostObject n) {
    if (n && n == lastFound) return &records[lastPlace];
    Entry* e = lookUp(n);
    if (!e) return nullptr;
    lastFound = n;
    lastPlace = e->place;
    return &records[e->place];
}

NodeExtras* recordAt(std::int32_t place) {
    return place == kNoRecord ? nullptr : &records[place];
}

std::int32_t placeOf(const NodeExtras* e) {
    return static_cast<std::int32_t>(e - records.data());
}

void forEachNode(void (*f)(HostObject, void*), void* context) {
    for (std::int32_t i = 0; i < records.size(); ++i)
        if (HostObject n = records[i].self) f(n, context);
}

} // namespace vell::tree
