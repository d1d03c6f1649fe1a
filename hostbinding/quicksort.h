// The quicksort the arrays and the collections order their items with: a
// middle pivot held as an item (not as a position), two scans that pass an item
// only while the comparer answers exactly the direction, and exchanges of the
// items the scans stop at.
//
// The sorted thing is reached through an accessor `a` with
//   a.item(i)          the item at position i, by value (the pivot is a copy);
//   a.compare(x, y)    the comparer's answer for two items, an int32;
//   a.exchange(i, j)   exchanges the items at positions i and j (i != j);
//   a.hold(x), a.drop(x)  keep the pivot alive for its pass: a comparer that
//                      removes the pivot from the list while the pass runs
//                      must still be handed a live object.
//
// The comparer is user code and may answer anything. For a comparer that
// answers the same for the same pair and does not answer the direction for an
// item against itself, the guards below never change what happens: every scan
// stops at an item inside the range, and both parts are smaller than the range.
// For any other comparer the scans still stay inside lo..hi and every pass
// shrinks the range, so the sort ends. The smaller part is sorted by recursion
// and the larger one by the loop, so the depth stays below log2 of the count.
#pragma once

#include <cstdint>
#include <utility>

namespace vell {

// Sorts positions lo to hi. direction is -1 for ascending (items that compare
// as -1 against the pivot go first) and 1 for descending. Requires
// lo > INT32_MIN and hi < INT32_MAX, which any count of items meets.
template <class Access>
void quickSort(Access& a, std::int32_t lo, std::int32_t hi, std::int32_t direction) {
    while (lo < hi) {
        // (lo + hi) / 2 rounded down, written so that it cannot overflow.
        auto pivot = a.item(lo + (hi - lo) / 2);
        a.hold(pivot);
        std::int32_t i = lo;
        std::int32_t j = hi;
        while (i <= j) {
            while (i <= hi && a.compare(a.item(i), pivot) == direction) ++i;
            while (j >= lo && a.compare(pivot, a.item(j)) == direction) --j;
            if (i <= j) {
                if (i != j) a.exchange(i, j);
                ++i;
                --j;
            }
        }
        a.drop(pivot);
        // Only a comparer that contradicts itself leaves a part as large as
        // the range; taking one item off it keeps the sort finite.
        if (j >= hi) j = hi - 1;
        if (i <= lo) i = lo + 1;
        if (j - lo < hi - i) {
            quickSort(a, lo, j, direction);
            lo = i;
        } else {
            quickSort(a, i, hi, direction);
            hi = j;
        }
    }
}

} // namespace vell
