// The ordering the arrays' and the collections' sort must produce, worked out
// on plain values: a middle pivot held as an item, scans passing on exactly d,
// the same exchanges. It answers for comparers that give the same answer for
// the same pair and never answer d for an item against itself; for any other
// comparer its scans may leave the range. And the comparers the tests write
// "as a user would", right and wrong.
#pragma once

#include <cstdint>
#include <utility>
#include <vector>

namespace vell::test {

template <class T, class Compare>
void referenceSort(std::vector<T>& v, int lo, int hi, int d, Compare compare) {
    T pivot = v[(lo + hi) / 2];
    int i = lo, j = hi;
    while (i <= j) {
        while (compare(v[i], pivot) == d) ++i;
        while (compare(pivot, v[j]) == d) --j;
        if (i <= j) {
            if (i != j) std::swap(v[i], v[j]);
            ++i;
            --j;
        }
    }
    if (lo < j) referenceSort(v, lo, j, d, compare);
    if (i < hi) referenceSort(v, i, hi, d, compare);
}

// How a user's comparer answers for items whose values are a and b.
enum class Order : std::int32_t {
    Sign,             // -1, 0 or 1
    LessOnly,         // -1 when a < b, else 0: never 1, so not antisymmetric
    GreaterOnly,      // 1 when a > b, else 0: never -1
    Difference,       // a - b
    MinusOneForEqual, // -1 when a <= b, else 1: the common mistake
    AlwaysBefore,     // -1 whatever the items
    Random,           // -2 to 2, differently each time
};
inline constexpr int kOrders = 7;

inline std::int32_t answer(Order order, std::int32_t a, std::int32_t b, std::uint32_t& state) {
    switch (order) {
    case Order::Sign:
        return a < b ? -1 : a > b ? 1 : 0;
    case Order::LessOnly:
        return a < b ? -1 : 0;
    case Order::GreaterOnly:
        return a > b ? 1 : 0;
    case Order::Difference:
        return a - b;
    case Order::MinusOneForEqual:
        return a <= b ? -1 : 1;
    case Order::AlwaysBefore:
        return -1;
    case Order::Random:
        state = state * 1103515245u + 12345u;
        return static_cast<std::int32_t>((state >> 16) % 5) - 2;
    }
    return 0;
}

// Whether referenceSort predicts the order a comparer of this kind leaves for
// the direction d.
inline bool predictable(Order order, std::int32_t d) {
    std::uint32_t unused = 0;
    return order != Order::Random && answer(order, 0, 0, unused) != d;
}

} // namespace vell::test
