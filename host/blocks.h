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

#if defined(__SANITIZE_ADDRESS__)
#include <sanitizer/asan_interface.h>
#endif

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
    // Whether p lies inside one of the chunks, readable or not.
    bool within(const void* p) const;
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
    const Chunk* chunkAt(std::uintptr_t at) const; // the chunk holding at, or nil
    bool holdsElsewhere(const void* p, std::size_t n) const;
    // Under the address sanitizer, bytes the pool poisoned are not to be read.
    static bool readable(const void* p, std::size_t n) {
#if defined(__SANITIZE_ADDRESS__)
        return !__asan_region_is_poisoned(const_cast<void*>(p), n);
#else
        (void)p, (void)n;
        return true;
#endif
    }
    bool newChunk(std::size_t atLeast);

    std::vector<Chunk> chunks_; // by address
    mutable Chunk lastHit_{};   // the chunk holds() found last
    std::uintptr_t next_ = 0;   // the unused rest of the newest chunk
    std::uintptr_t limit_ = 0;
    std::size_t chunkSize_ = std::size_t{64} << 10;
    std::vector<SizeClass> classes_; // by size
    std::size_t lastClass_ = 0;      // the one sizeClass() found last
};

// The first words of a header: its place in a LiveList.
struct LiveLinks {
    LiveLinks* prev;
    LiveLinks* next;
};

// The live objects or strings, in the order they were made, as a list
// threaded through their headers. A link is followed only into the pool's
// own blocks, and a header is unlinked only when its neighbours point back at
// it, so words a plug-in overwrote never lead the host astray.
class LiveList {
  public:
    explicit LiveList(const BlockPool& pool) : pool_(pool) { head_.prev = head_.next = &head_; }
    LiveList(const LiveList&) = delete;
    LiveList& operator=(const LiveList&) = delete;

    void add(LiveLinks* l) {
        l->prev = head_.prev;
        l->next = &head_;
        head_.prev->next = l;
        head_.prev = l;
        ++size_;
    }
    bool contains(const LiveLinks* l) const {
        return linked(l->prev) && linked(l->next) && l->prev->next == l && l->next->prev == l;
    }
    // Unlinks l. When the links around it disagree, the list is first mended
    // from what the members' links agree on (members()), and `wrong` is called
    // with each other member whose own links were overwritten. False, and l
    // stays, when l's own links were overwritten or l is not found.
    template <class F>
    bool remove(LiveLinks* l, F wrong) {
        if (contains(l)) {
            unlink(l);
            return true;
        }
        const std::vector<LiveLinks*> m = members();
        bool sound = false;
        for (std::size_t i = 0; i < m.size(); ++i) {
            LiveLinks* before = i == 0 ? &head_ : m[i - 1];
            LiveLinks* after = i + 1 == m.size() ? &head_ : m[i + 1];
            const bool agrees = m[i]->prev == before && m[i]->next == after;
            if (m[i] == l)
                sound = agrees;
            else if (!agrees)
                wrong(m[i]);
        }
        clear();
        for (LiveLinks* x : m)
            if (x != l || !sound) add(x);
        return sound;
    }
    // l is linked where it says (with the host's checks off, trusted).
    void unlink(LiveLinks* l) {
        l->prev->next = l->next;
        l->next->prev = l->prev;
        --size_;
    }
    // The members, oldest first: as far as their links agree from the front,
    // then from the back, so that one overwritten link loses none of them. A
    // link is followed only into the pool's own blocks.
    std::vector<LiveLinks*> members() const {
        std::vector<LiveLinks*> front, back;
        for (const LiveLinks* at = &head_; front.size() < size_;) {
            LiveLinks* n = at->next;
            if (n == &head_ || !linked(n) || n->prev != at) break;
            front.push_back(n);
            at = n;
        }
        for (const LiveLinks* at = &head_; front.size() + back.size() < size_;) {
            LiveLinks* p = at->prev;
            if (p == &head_ || !linked(p) || p->next != at) break;
            back.push_back(p);
            at = p;
        }
        front.insert(front.end(), back.rbegin(), back.rend());
        return front;
    }
    // Calls f with each member, oldest first.
    template <class F>
    void each(F f) const {
        for (LiveLinks* l : members()) f(l);
    }
    void clear() {
        head_.prev = head_.next = &head_;
        size_ = 0;
    }

  private:
    bool linked(const LiveLinks* l) const {
        return l == &head_ || pool_.holds(l, sizeof(LiveLinks));
    }

    const BlockPool& pool_;
    LiveLinks head_{};
    std::size_t size_ = 0;
};

} // namespace vell::hostrt
