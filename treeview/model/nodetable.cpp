// The records in one growable block, and a table from a node's address to
// its record's place, both in the plug-in's own heap; the places of dead
// records are kept in a list and used again.
#include "treeview/model/nodetable.h"

#include "treeview/core/addresstable.h"
#include "treeview/core/growbuffer.h"

#include <cstdint>
#include <new>

namespace vell::tree {
namespace {

// The records are never destroyed: a process runs the library's static
// destructors as it ends, and a tree still alive then (destroyed by a later
// one, or with its host window after them) still finds its nodes' records.
// Their block goes back with the last node, so none is left over.
alignas(GrowBuffer<NodeExtras>) unsigned char recordsRoom[sizeof(GrowBuffer<NodeExtras>)];
GrowBuffer<NodeExtras>& records = *new (recordsRoom) GrowBuffer<NodeExtras>;
std::int32_t freePlace = kNoRecord; // the first free record; each links the next
AddressTable<std::int32_t, kNoRecord> places;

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
    if (places.size() > 0) return;
    places.reset();
    records.reset();
    freePlace = kNoRecord;
}

} // namespace

bool addNode(HostObject n) {
    if (!places.fileable(n)) return false;
    if (places.find(n) != kNoRecord) return true;
    const std::int32_t place = places.reserve() ? takeRecord() : kNoRecord;
    if (place == kNoRecord) {
        releaseIfEmpty();
        return false;
    }
    places.add(n, place);
    records[place] = NodeExtras{};
    records[place].self = n;
    return true;
}

namespace {

// The node found last, asked for again and again (a parent while its
// children come and go); forgotten whenever a node is dropped.
HostObject lastFound = nullptr;
std::int32_t lastPlace = kNoRecord;

} // namespace

void dropNode(HostObject n) {
    lastFound = nullptr;
    const std::int32_t place = places.remove(n);
    if (place == kNoRecord) return;
    NodeExtras& r = records[place];
    r = NodeExtras{};
    r.nextSibling = freePlace;
    freePlace = place;
    releaseIfEmpty();
}

NodeExtras* findNode(HostObject n) {
    if (n && n == lastFound) return &records[lastPlace];
    const std::int32_t place = places.find(n);
    if (place == kNoRecord) return nullptr;
    lastFound = n;
    lastPlace = place;
    return &records[place];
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
