// Filing keys in the index and taking them out: growth, joining and leaving
// a key's entries, and the removal of a key without tombstones.
#include "keyindex.h"

#include "hostbinding/alloc.h"

namespace vell::collection {

namespace {

using namespace indexing;

constexpr std::uint32_t kFirstSize = 16;
constexpr std::uint32_t kLargestSize = 1u << 30;

void put(KeyIndex& x, std::uint32_t tag, KeyEntry* first) {
    std::uint32_t i = home(x, tag);
    while (x.slots[i].first) i = after(x, i);
    x.slots[i] = IndexSlot{tag, first};
}

// Empties slot i and moves back every later slot of its run whose home does
// not lie between i and it.
void erase(KeyIndex& x, std::uint32_t i) {
    const std::uint32_t mask = x.size - 1;
    for (std::uint32_t j = after(x, i); x.slots[j].first; j = after(x, j)) {
        const std::uint32_t h = home(x, x.slots[j].tag);
        if (((j - h) & mask) >= ((j - i) & mask)) {
            x.slots[i] = x.slots[j];
            i = j;
        }
    }
    x.slots[i] = IndexSlot{0, nullptr};
    --x.used;
}

bool grow(KeyIndex& x) {
    if (x.size >= kLargestSize) return false;
    const std::uint32_t size = x.size ? x.size * 2 : kFirstSize;
    auto* slots = static_cast<IndexSlot*>(heap::allocateZeroed(size, sizeof(IndexSlot)));
    if (!slots) return false;
    KeyIndex grown{slots, size, x.used, static_cast<std::uint32_t>(__builtin_clz(size)) + 1,
                   x.nearby};
    for (std::uint32_t i = 0; i < x.size; ++i)
        if (x.slots[i].first) put(grown, x.slots[i].tag, x.slots[i].first);
    heap::release(x.slots);
    x = grown;
    return true;
}

} // namespace

bool roomForKey(StoreSide& side, const Key& k) {
    KeyIndex& x = indexOf(side, k);
    return std::uint64_t{x.used + 1} * 2 <= x.size || grow(x);
}

void join(StoreSide& side, const Key& k, KeyEntry* e, KeyEntry* first) {
    EntryLinks& links = linksOf(e);
    links.nextSame = nullptr;
    if (!first) {
        KeyIndex& x = indexOf(side, k);
        links.prevSame = e;
        put(x, k.tag, e);
        ++x.used;
        return;
    }
    EntryLinks& head = linksOf(first);
    linksOf(head.prevSame).nextSame = e;
    links.prevSame = head.prevSame;
    head.prevSame = e;
}

void leave(StoreSide& side, const Key& k, KeyEntry* e) {
    KeyIndex& x = indexOf(side, k);
    IndexSlot* s = slotIn(x, k);
    EntryLinks& links = linksOf(e);
    if (e == s->first) {
        if (links.nextSame) {
            s->first = links.nextSame;
            linksOf(links.nextSame).prevSame = links.prevSame;
        } else {
            erase(x, static_cast<std::uint32_t>(s - x.slots));
        }
    } else {
        linksOf(links.prevSame).nextSame = links.nextSame;
        linksOf(links.nextSame ? links.nextSame : s->first).prevSame = links.prevSame;
    }
    links.nextSame = nullptr;
    links.prevSame = nullptr;
}

std::uint32_t keysFiled(const StoreSide& side) {
    return side.objects.used + side.texts.used;
}

void freeIndexes(StoreSide& side) {
    heap::release(side.objects.slots);
    heap::release(side.texts.slots);
    side.objects = KeyIndex{};
    side.objects.nearby = true;
    side.texts = KeyIndex{};
}

} // namespace vell::collection
