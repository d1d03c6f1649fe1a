// The tree view's one growable buffer: items of a plain type in a block of
// the plug-in's heap that doubles as it fills, optionally starting in room
// of its own so that the first items need no block at all. A buffer that
// cannot grow refuses the item (push answers false) and keeps what it holds.
#pragma once

#include "hostbinding/alloc.h"

#include <cstdint>
#include <cstring>
#include <type_traits>

namespace vell::tree {

template <class T, std::int32_t Inline = 0>
class GrowBuffer {
    static_assert(std::is_trivially_copyable_v<T>, "items are moved as bytes");

  public:
    constexpr GrowBuffer() = default;
    ~GrowBuffer() { reset(); }
    GrowBuffer(const GrowBuffer&) = delete;
    GrowBuffer& operator=(const GrowBuffer&) = delete;

    std::int32_t size() const { return count_; }
    bool empty() const { return count_ == 0; }
    T* data() { return items(); }
    T& operator[](std::int32_t i) { return items()[i]; }
    T& back() { return items()[count_ - 1]; }

    // False when there was no room and none could be had.
    bool push(const T& item) {
        if (count_ == room() && !grow()) return false;
        items()[count_++] = item;
        return true;
    }
    // Room for n items in all, had at once; false when it cannot be had.
    bool reserve(std::int32_t n) { return n <= room() || growTo(n); }
    void pop() { --count_; }
    void clear() { count_ = 0; }
    // Takes item i out by moving the last one into its place.
    void removeSwap(std::int32_t i) { items()[i] = items()[--count_]; }
    // Empty, with the heap block given back.
    void reset() {
        heap::release(heap_);
        heap_ = nullptr;
        heapRoom_ = 0;
        count_ = 0;
    }

  private:
    static constexpr std::int32_t kInline = Inline > 0 ? Inline : 1;
    static constexpr std::int32_t kFirstBlock = Inline > 0 ? Inline * 2 : 16;

    T* items() { return heap_ ? heap_ : inline_; }
    std::int32_t room() const { return heap_ ? heapRoom_ : Inline; }
    bool grow() {
        if (heapRoom_ > INT32_MAX / 2) return false;
        return growTo(heap_ ? heapRoom_ * 2 : kFirstBlock);
    }
    bool growTo(std::int32_t bigger) {
        if (static_cast<std::size_t>(bigger) > SIZE_MAX / sizeof(T)) return false;
        auto* more = static_cast<T*>(heap::reallocate(heap_, sizeof(T) * bigger));
        if (!more) return false;
        if (!heap_ && count_ > 0) std::memcpy(more, inline_, sizeof(T) * count_);
        heap_ = more;
        heapRoom_ = bigger;
        return true;
    }

    T inline_[kInline]{};
    T* heap_ = nullptr;
    std::int32_t heapRoom_ = 0;
    std::int32_t count_ = 0;
};

} // namespace vell::tree
