/*
 * Cuts blocks out of large malloc'd chunks and answers whether an address lies in one of them.
 * take() reuses the oldest returned block of a size once more than kHeldBack of them wait;
 * otherwise it cuts from the newest chunk, which newChunk() replaces when too little is left.
 * give() spoils a block and queues it by size, while chunks return to the C heap only in clear().
 * Chunks stay sorted by address and size classes by size, since both are found by binary search.
 */
#include "blocks.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vell::hostrt {
namespace {

// Under the address sanitizer every block is followed by bytes nobody may
// touch, so a write past a block's end is caught as it happens.
#if defined(__SANITIZE_ADDRESS__)
constexpr std::size_t kRedZone = kBlockAlign;
#else
constexpr std::size_t kRedZone = 0;
#endif
// Doubling from 64 KiB stops here after eight chunks; a larger single request still gets a chunk
// of its own size.
constexpr std::size_t kLargestChunk = std::size_t{16} << 20;
constexpr unsigned char kSpoilt = 0xDD;

void poison(std::uintptr_t p, std::size_t n, bool on) {
#if defined(__SANITIZE_ADDRESS__)
    if (on)
        ASAN_POISON_MEMORY_REGION(reinterpret_cast<void*>(p), n);
    else
        ASAN_UNPOISON_MEMORY_REGION(reinterpret_cast<void*>(p), n);
#else
    (void)p, (void)n, (void)on;
#endif
}

} // namespace

BlockPool::~BlockPool() {
    clear();
}

void BlockPool::clear() {
    for (const Chunk& c : chunks_) {
        // The C heap may hand this memory out again, so no poison may stay on it.
        poison(c.begin, c.end - c.begin, false);
        std::free(c.allocation);
    }
    chunks_.clear();
    // A stale copy would let holds() vouch for freed memory.
    lastHit_ = Chunk{};
    classes_.clear();
    next_ = limit_ = 0;
}

BlockPool::SizeClass& BlockPool::sizeClass(std::size_t size) {
    // The remembered index may be out of date after an insertion or clear(), hence both tests.
    if (lastClass_ < classes_.size() && classes_[lastClass_].size == size)
        return classes_[lastClass_];
    auto it = std::lower_bound(classes_.begin(), classes_.end(), size,
                               [](const SizeClass& c, std::size_t s) { return c.size < s; });
    if (it == classes_.end() || it->size != size) it = classes_.insert(it, SizeClass{size, {}});
    lastClass_ = static_cast<std::size_t>(it - classes_.begin());
    return *it;
}

bool BlockPool::newChunk(std::size_t atLeast) {
    const std::size_t size = std::max(chunkSize_, atLeast);
    void* allocation = std::malloc(size + kBlockAlign);
    if (!allocation) return false;
    const auto at = reinterpret_cast<std::uintptr_t>(allocation);
    // Rounds up to the boundary, 0x1008 to 0x1010; the extra kBlockAlign bytes requested cover
    // what is skipped.
    const std::uintptr_t begin = (at + kBlockAlign - 1) & ~std::uintptr_t{kBlockAlign - 1};
    const Chunk chunk{begin, begin + size, allocation};
    poison(begin, size, true);
    auto place = std::lower_bound(chunks_.begin(), chunks_.end(), begin,
                                  [](const Chunk& c, std::uintptr_t b) { return c.begin < b; });
    chunks_.insert(place, chunk);
    next_ = begin;
    limit_ = begin + size;
    if (chunkSize_ < kLargestChunk) chunkSize_ *= 2;
    return true;
}

void* BlockPool::take(std::size_t size) {
    SizeClass& c = sizeClass(size);
    std::uintptr_t block = 0;
    if (c.given.size() > kHeldBack) {
        block = reinterpret_cast<std::uintptr_t>(c.given.front());
        c.given.pop_front();
    } else {
        const std::size_t room = size + kRedZone;
        if (limit_ - next_ < room && !newChunk(room)) return nullptr;
        block = next_;
        next_ += room;
    }
    // Only the block itself is opened; the red zone behind it keeps the poison newChunk() laid.
    poison(block, size, false);
    return reinterpret_cast<void*>(block);
}

void BlockPool::give(void* block, std::size_t size, std::size_t readable) {
    const auto at = reinterpret_cast<std::uintptr_t>(block);
    // Spoiling comes before poisoning, as the sanitizer would report the write. `readable` must
    // not exceed `size`, or the subtraction wraps.
    std::memset(static_cast<unsigned char*>(block) + readable, kSpoilt, size - readable);
    poison(at + readable, size - readable, true);
    sizeClass(size).given.push_back(block);
}

const BlockPool::Chunk* BlockPool::chunkAt(std::uintptr_t at) const {
    auto after = std::upper_bound(chunks_.begin(), chunks_.end(), at,
                                  [](std::uintptr_t a, const Chunk& c) { return a < c.begin; });
    // The candidate is the last chunk beginning at or before the address; its end is exclusive.
    if (after == chunks_.begin() || at >= (after - 1)->end) return nullptr;
    return &*(after - 1);
}

bool BlockPool::within(const void* p) const {
    return chunkAt(reinterpret_cast<std::uintptr_t>(p)) != nullptr;
}

bool BlockPool::holdsElsewhere(const void* p, std::size_t n) const {
    const auto at = reinterpret_cast<std::uintptr_t>(p);
    const Chunk* c = chunkAt(at);
    if (!c || c->end - at < n || !readable(p, n)) return false;
    lastHit_ = *c;
    return true;
}

} // namespace vell::hostrt
