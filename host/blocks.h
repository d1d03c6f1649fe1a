// The memory of the host's objects and strings, and its list of what is alive.
//
// Every object and string block comes from chunks the host takes from the C
// heap and keeps until it ends, so the words in front of any address inside a
// chunk can always be read: that is how the host finds an object's header from
// the object's address, and tells an address that was never one of its blocks
// from one that was. A block given back is held back for a while before it is
// handed out again, so a stale release of it finds it dead instead of landing
// on a newer object.
#pragma once

#include <cstddef>
#include <cstdint>
#include <deque>
#include <vector>

namespace vell::hostrt {

// Blocks start on this boundary, and their sizes are multiples of it.
inline constexpr std::size_t kBlockAlign = 16;

class BlockPool {
  public:
    BlockPool() = default;
    ~BlockPool();
    BlockPool(const BlockPool&) = delete;
    BlockPool& operator=(const BlockPool&) = delete;

    // A block of `size` bytes (a multiple of kBlockAlign), its bytes
    // unspecified; null when the heap has no room.
    void* take(std::size_t size);
    // Gives back a block taken with `size`. Its first `readable` bytes keep
    // what they hold and stay readable; the rest is spoilt (and, under the
    // address sanitizer, poisoned). It is handed out again only after
    // kHeldBack more blocks of its size have been given back.
    void give(void* block, std::size_t size, std::size_t readable);
    // Whether the n bytes at p lie inside one of the chunks and may be read.
    bool holds(const void* p, std::size_t n) const {
        const auto at = reinterpret_cast<std::uintptr_t>(p);
        if (at - lastHit_.begin < lastHit_.end - lastHit_.begin && lastHit_.end - at >= n &&
            readable(p, n))
            return true;
        return holdsElsewhere(p, n);
    }
    // Frees every chunk: every block taken is gone.
    void clear();

    static constexpr std::size_t kHeldBack = 1024;

  private:
    struct Chunk {
        std::uintptr_t begin; // the first usable byte, aligned
        std::uintptr_t end;
        void* allocation;
    };
    struct SizeClass {
        std::size_t size;
        std::deque<void*> given; // oldest first
    };
    SizeClass& sizeClass(std::size_t size);
    bool holdsElsewhere(const void* p, std::size_t n) const;
    static bool readable(const void* p, std::size_t n);
    bool newChunk(std::size_t atLeast);

    std::vector<Chunk> chunks_; // by address
    mutable Chunk lastHit_{};   // the chunk holds() found last
    std::uintptr_t next_ = 0;   // the unused rest of the newest chunk
    std::uintptr_t limit_ = 0;
    std::size_t chunkSize_ = std::size_t{64} << 10;
    std::vector<SizeClass> classes_; // by size
    std::size_t lastClass_ = 0;      // the one sizeClass() found last
};

// The live objects or strings, each of which knows its place in the list.
// Adding and removing take constant time; the order is not kept.
template <class Header>
class LiveList {
  public:
    void add(Header* h) {
        h->slot = static_cast<std::uint32_t>(live_.size());
        live_.push_back(h);
    }
    // False, and nothing changes, when h is not where its slot says.
    bool remove(Header* h) {
        if (h->slot >= live_.size() || live_[h->slot] != h) return false;
        Header* last = live_.back();
        live_[h->slot] = last;
        last->slot = h->slot;
        live_.pop_back();
        return true;
    }
    bool contains(const Header* h) const { return h->slot < live_.size() && live_[h->slot] == h; }
    const std::vector<Header*>& all() const { return live_; }
    void clear() { live_.clear(); }

  private:
    std::vector<Header*> live_;
};

} // namespace vell::hostrt
