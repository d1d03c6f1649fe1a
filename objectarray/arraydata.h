// ArrayData, the InstanceData of ObjectArray and VariantArray, and the
// operations on it that the two classes share.
//
// The array holds one reference on every stored item other than nil (a
// Variant is held like an object); every item it hands out carries a new
// reference for the receiver. The block's free room (capacity minus count
// references) lies where the last insertion or removal happened, so that a run
// of them at one place moves no items: items before `gap` lie at their
// positions, the others that many places further on. Positions, sizes and counts that lie outside
// the array are answered with nil or ignored, so nothing reads or writes outside the block, and an
// allocation that fails leaves the array as it was.
#pragma once

#include "hostbinding/records.h"

#include <cstddef>
#include <cstdint>

namespace vell::array {

struct ArrayData {
    HostObject* items;      // room for at least `capacity` references, never less than one
    std::int32_t count;     // positions 0 to count - 1 are in use
    std::int32_t capacity;  // room counted before the next growth
    Routine compareRoutine; // the comparer's Compare routine, from the last Sort that found one
    HostObject comparer;    // the comparer of that Sort, held without a reference
    std::int32_t growRate;  // references of room each growth adds
    std::int32_t cursor;    // the position GetNext and PeekNext deliver next
    std::int32_t gap;       // the position at which the free room lies, 0 to count
};

// The data size both class records declare.
inline constexpr std::int32_t kArrayDataSize = 32;
inline constexpr std::int32_t kDefaultGrowRate = 40;

static_assert(sizeof(ArrayData) <= kArrayDataSize);
#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(ArrayData) == 32);
static_assert(offsetof(ArrayData, items) == 0);
static_assert(offsetof(ArrayData, count) == 4);
static_assert(offsetof(ArrayData, capacity) == 8);
static_assert(offsetof(ArrayData, compareRoutine) == 12);
static_assert(offsetof(ArrayData, comparer) == 16);
static_assert(offsetof(ArrayData, growRate) == 20);
static_assert(offsetof(ArrayData, cursor) == 24);
static_assert(offsetof(ArrayData, gap) == 28);
#endif

// Where in the block the item at position n (0 to count - 1) lies.
inline std::int32_t placeOf(const ArrayData& a, std::int32_t n) {
    return n < a.gap ? n : n + (a.capacity - a.count);
}
inline HostObject& stored(const ArrayData& a, std::int32_t n) {
    return a.items[placeOf(a, n)];
}
// Puts the free room at position `at`, moving the items between.
void moveGap(ArrayData& a, std::int32_t at);

// Life of an instance.
void construct(ArrayData& a);
void destruct(ArrayData& a);
void setGrowRate(ArrayData& a, std::int32_t growRate);

// Storage. append answers false when the block could not grow; nothing is
// stored then and no reference is taken.
bool append(ArrayData& a, HostObject item);
void insert(ArrayData& a, std::int32_t where, HostObject item);
void removeAt(ArrayData& a, std::int32_t where);
void removeRange(ArrayData& a, std::int32_t where, std::int32_t count);
void resize(ArrayData& a, std::int32_t newCount);
void swap(ArrayData& a, std::int32_t x, std::int32_t y);
HostObject getAt(const ArrayData& a, std::int32_t n);
void setAt(ArrayData& a, std::int32_t n, HostObject item);

// Iteration from the cursor.
HostObject next(ArrayData& a, bool advance);

// Ordering through a comparer's Compare routine found under `iface`, and bulk
// appending from an IIterator; `self` is the array's own instance.
void sort(ArrayData& a, bool ascending, HostObject comparer, const char* iface);
void addItems(ArrayData& a, HostObject self, HostObject iter);

} // namespace vell::array
