// Filing keys in the index and taking them out: growth and rebuilding,
// joining and leaving a key's entries.
#include "keyindex.h"

#include "hostbinding/alloc.h"

namespace vell::collection {

namespace {

using namespace indexing;

// Sizes double from here and so stay powers of two, which the masks in `after` and `erase` and the
// shift in `home` need.
constexpr std::uint32_t kFirstSize = 16;
constexpr std::uint32_t kLargestSize = 1u << 30;

// Into the first free or gone slot from the tag's home, for a key not in the
// index.
void put(KeyIndex& x, std::uint32_t tag, KeyEntry* first) {
    std::uint32_t i = home(x, tag);
    while (x.slots[i].first && x.slots[i].first != gone()) i = after(x, i);
    x.slots[i] = IndexSlot{tag, first};
    linksOf(first).slot = i;
}

// The live keys in a new block of `size` slots, without gone ones.
bool rebuild(KeyIndex& x, std::uint32_t size) {
    auto* slots = static_cast<IndexSlot*>(heap::allocateZeroed(size, sizeof(IndexSlot)));
    if (!slots) return false;
    KeyIndex built{slots,   size, x.used, 0, static_cast<std::uint32_t>(__builtin_clz(size)) + 1,
                   x.nearby};
    for (std::uint32_t i = 0; i < x.size; ++i)
        if (x.slots[i].first && x.slots[i].first != gone())
            put(built, x.slots[i].tag, x.slots[i].first);
    heap::release(x.slots);
    x = built;
    return true;
}

// Twice the room when the live keys alone fill half the index, else the
// same room without the gone slots.
bool grow(KeyIndex& x) {
    if (!x.size) return rebuild(x, kFirstSize);
    const bool full = std::uint64_t{x.used + 1} * 4 > x.size;
    if (full && x.size >= kLargestSize) return false;
    return rebuild(x, full ? x.size * 2 : x.size);
}

} // namespace

bool roomForKey(StoreSide& side, const Key& k) {
    KeyIndex& x = indexOf(side, k);
    return std::uint64_t{x.used + x.gone + 1} * 2 <= x.size || grow(x);
}

// The first entry's prevSame is the key's last entry, so appending walks nothing; the last entry's
// nextSame stays nil.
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

void leave(StoreSide& side, const Key& k, KeyEntry* e, IndexSlot* slot) {
    KeyIndex& x = indexOf(side, k);
    IndexSlot* s = slot ? slot : slotIn(x, k);
    EntryLinks& links = linksOf(e);
    if (e == s->first) {
        if (links.nextSame) {
            s->first = links.nextSame;
            linksOf(links.nextSame).prevSame = links.prevSame;
            linksOf(links.nextSame).slot = static_cast<std::uint32_t>(s - x.slots);
        } else {
            vacate(x, s);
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
