// An open-addressing table keyed by the node's address, in the plug-in's own
// heap. Deleted places are marked and reused; the table doubles at 1/2 full.
#include "nodetable.h"

#include "hostbinding/alloc.h"

#include <cstdint>
#include <cstdlib>

namespace vell::tree {
namespace {

struct Place {
    HostObject key; // null: empty; kGone: deleted
    NodeExtras extras;
};

HostObject const kGone = reinterpret_cast<HostObject>(std::uintptr_t{1});

Place* places = nullptr;
std::uint32_t capacity = 0; // a power of two, or 0
std::uint32_t used = 0;     // live and deleted places
std::uint32_t live = 0;     // live places

// Nodes made one after another lie close together in memory, and the walks
// over a node's children meet them in that order. Within 64 KB of addresses
// the place keeps the address's order, so such a walk reads the table from
// one place to the next instead of at random; the block number is mixed, so
// that blocks (and objects a block apart) spread over the whole table.
std::uint32_t hashOf(HostObject n) {
    const auto a = static_cast<std::uint32_t>(reinterpret_cast<std::uintptr_t>(n));
    std::uint32_t block = a >> 16;
    block ^= block >> 16;
    block *= 0x45D9F3Bu;
    block ^= block >> 16;
    return block + ((a >> 4) & 0xFFFu);
}

Place* lookUp(HostObject n) {
    if (!capacity || !n || n == kGone) return nullptr;
    for (std::uint32_t i = hashOf(n) & (capacity - 1);; i = (i + 1) & (capacity - 1)) {
        if (places[i].key == n) return &places[i];
        if (!places[i].key) return nullptr;
    }
}

// Makes room for one more: a table mostly full of deleted places is rebuilt
// at its size, else at twice its size.
bool grow() {
    std::uint32_t bigger = !capacity ? 64 : (live + 1) * 4 > capacity ? capacity * 2 : capacity;
    if (bigger < capacity) return false;
    auto* fresh = static_cast<Place*>(heap::allocateZeroed(bigger, sizeof(Place)));
    if (!fresh) return false;
    for (std::uint32_t i = 0; i < capacity; ++i) {
        HostObject k = places[i].key;
        if (!k || k == kGone) continue;
        std::uint32_t j = hashOf(k) & (bigger - 1);
        while (fresh[j].key) j = (j + 1) & (bigger - 1);
        fresh[j] = places[i];
    }
    heap::release(places);
    places = fresh;
    capacity = bigger;
    used = live;
    return true;
}

} // namespace

bool addNode(HostObject n) {
    if (!n || n == kGone) return false;
    if (lookUp(n)) return true;
    if ((used + 1) * 2 > capacity && !grow()) return false;
    std::uint32_t i = hashOf(n) & (capacity - 1);
    while (places[i].key && places[i].key != kGone) i = (i + 1) & (capacity - 1);
    if (!places[i].key) ++used;
    ++live;
    places[i].key = n;
    places[i].extras = NodeExtras{};
    return true;
}

void dropNode(HostObject n) {
    if (Place* p = lookUp(n)) {
        p->key = kGone;
        if (--live == 0) {
            // No node is left: the table's block goes back too.
            heap::release(places);
            places = nullptr;
            capacity = used = 0;
        }
    }
}

NodeExtras* findNode(HostObject n) {
    Place* p = lookUp(n);
    return p ? &p->extras : nullptr;
}

void forEachNode(void (*f)(HostObject, void*), void* context) {
    for (std::uint32_t i = 0; i < capacity; ++i) {
        HostObject k = places[i].key;
        if (k && k != kGone) f(k, context);
    }
}

} // namespace vell::tree
