// The storage of both array classes: a heap block of references that grows by
// a fixed step, with positional insertion, removal, resizing and reading. The
// block's free room moves to where an item is inserted or removed, so the
// items between the last such place and the next one move, not the whole
// tail; reading a position stays one look at the block.
//
// Releasing an item may run its destructor, which is the user's code and may
// call back into this array; so every operation first brings the array into
// its new state and releases what it removed afterwards.
#include "arraydata.h"

#include "hostbinding/alloc.h"
#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <algorithm>
#include <cstring>

namespace vell::array {
namespace {

// Gives the block room for `room` references. A room that cannot be had, in
// bytes or from the heap, leaves the block as it was and answers false.
bool setRoom(ArrayData& a, std::int64_t room) {
    const std::uint64_t bytes =
        static_cast<std::uint64_t>(std::max<std::int64_t>(room, 1)) * sizeof(HostObject);
    if (bytes > static_cast<std::uint64_t>(PTRDIFF_MAX)) return false;
    void* block = heap::reallocate(a.items, static_cast<std::size_t>(bytes));
    if (!block) return false;
    a.items = static_cast<HostObject*>(block);
    return true;
}

// Makes room for one more item, growing by the step when the array is full.
// A full array has no free room, so its items lie at their positions and the
// new room comes after them.
bool roomForOne(ArrayData& a) {
    if (a.count < a.capacity) return true;
    const std::int64_t grown =
        std::min<std::int64_t>(std::int64_t{a.capacity} + a.growRate, INT32_MAX);
    if (grown <= a.count || !setRoom(a, grown)) return false;
    a.capacity = static_cast<std::int32_t>(grown);
    a.gap = a.count;
    return true;
}

// References taken out of the block, released when this goes out of scope, in
// rising order. Without memory to keep them aside nothing is kept (held()
// answers false) and the caller must leave the block as it is: releasing them
// while they still lay in the block would let a destructor that reads the
// array meet an item already released.
class SetAside {
  public:
    SetAside(const HostObject* from, std::int32_t n) : n_(n) {
        refs_ =
            n <= kLocal ? local_ : static_cast<HostObject*>(heap::allocate(n * sizeof(HostObject)));
        if (refs_) std::memcpy(refs_, from, n * sizeof(HostObject));
    }
    ~SetAside() {
        if (!refs_) return;
        for (std::int32_t k = 0; k < n_; ++k) unlockRef(refs_[k]);
        if (refs_ != local_) heap::release(refs_);
    }
    SetAside(const SetAside&) = delete;
    SetAside& operator=(const SetAside&) = delete;
    bool held() const { return refs_ != nullptr; }

  private:
    static constexpr std::int32_t kLocal = 16;
    HostObject local_[kLocal];
    HostObject* refs_;
    std::int32_t n_;
};

} // namespace

void moveGap(ArrayData& a, std::int32_t at) {
    const std::int32_t room = a.capacity - a.count;
    if (room > 0 && at < a.gap)
        std::memmove(a.items + at + room, a.items + at, (a.gap - at) * sizeof(HostObject));
    else if (room > 0 && at > a.gap)
        std::memmove(a.items + a.gap, a.items + a.gap + room, (at - a.gap) * sizeof(HostObject));
    a.gap = at;
}

void construct(ArrayData& a) {
    a.items = static_cast<HostObject*>(heap::allocate(sizeof(HostObject)));
    if (a.items) a.items[0] = nullptr;
    a.count = 0;
    a.capacity = 0;
    a.compareRoutine = nullptr;
    a.comparer = nullptr;
    a.growRate = kDefaultGrowRate;
    a.cursor = 0;
    a.gap = 0;
}

void destruct(ArrayData& a) {
    // Detached first: anything a released item's destructor appends to the
    // array lands in a new block, which the next round releases.
    while (a.items) {
        const ArrayData was = a;
        a.items = nullptr;
        a.count = 0;
        a.capacity = 0;
        a.gap = 0;
        for (std::int32_t k = 0; k < was.count; ++k) unlockRef(stored(was, k));
        heap::release(was.items);
    }
}

void setGrowRate(ArrayData& a, std::int32_t growRate) {
    // A step below one adds no room; such a value keeps the step the array has.
    if (growRate >= 1) a.growRate = growRate;
}

bool append(ArrayData& a, HostObject item) {
    if (!roomForOne(a)) return false;
    moveGap(a, a.count);
    a.items[a.gap++] = item;
    lockRef(item);
    ++a.count;
    return true;
}

void insert(ArrayData& a, std::int32_t where, HostObject item) {
    if (where >= a.count) {
        append(a, item);
        return;
    }
    where = std::max(where, 0);
    if (!roomForOne(a)) return;
    moveGap(a, where);
    a.items[a.gap++] = item;
    lockRef(item);
    ++a.count;
}

// The removed items lie right after the free room, which takes them in.
void removeAt(ArrayData& a, std::int32_t where) {
    if (where < 0 || where >= a.count) return;
    moveGap(a, where);
    HostObject removed = stored(a, where);
    --a.count;
    unlockRef(removed);
}

void removeRange(ArrayData& a, std::int32_t where, std::int32_t count) {
    if (where < 0 || where >= a.count || count <= 0) return;
    const std::int32_t n = std::min(count, a.count - where);
    moveGap(a, where);
    SetAside removed(&stored(a, where), n);
    if (!removed.held()) return;
    a.count -= n;
}

// Resize leaves no free room, so the items go to their positions first.
void resize(ArrayData& a, std::int32_t newCount) {
    if (newCount < 0) return;
    moveGap(a, a.count);
    if (newCount < a.count) {
        SetAside removed(a.items + newCount, a.count - newCount);
        if (!removed.held()) return;
        setRoom(a, std::int64_t{newCount} + 1); // a block that cannot shrink still has the room
        a.count = a.capacity = a.gap = newCount;
        return;
    }
    if (newCount > a.count) {
        if (!setRoom(a, std::int64_t{newCount} + 1)) return;
        std::fill(a.items + a.count, a.items + newCount, nullptr);
    }
    a.count = a.capacity = a.gap = newCount;
}

void swap(ArrayData& a, std::int32_t x, std::int32_t y) {
    if (x < 0 || x >= a.count || y < 0 || y >= a.count) return;
    std::swap(stored(a, x), stored(a, y));
}

HostObject getAt(const ArrayData& a, std::int32_t n) {
    if (n < 0 || n >= a.count) return nullptr;
    HostObject item = stored(a, n);
    lockRef(item);
    return item;
}

void setAt(ArrayData& a, std::int32_t n, HostObject item) {
    if (n < 0 || n >= a.count) return;
    replaceRef(stored(a, n), item);
}

HostObject next(ArrayData& a, bool advance) {
    if (a.cursor < 0 || a.cursor >= a.count) return nullptr;
    HostObject item = getAt(a, a.cursor);
    if (advance) ++a.cursor;
    return item;
}

} // namespace vell::array
