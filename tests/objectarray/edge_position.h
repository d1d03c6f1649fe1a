// Positions for the differential tests of the arrays and the collections,
// drawn so that the edges come up often: -1, 0, count, count + 1, the
// extremes of the 32-bit range, or a position inside.
#pragma once

#include <cstdint>

namespace vell::test {

// pick(n) answers a number below n.
template <class Pick>
std::int32_t edgePosition(std::int32_t count, Pick pick) {
    switch (pick(12)) {
    case 0:
        return -1;
    case 1:
        return 0;
    case 2:
        return count;
    case 3:
        return count + 1;
    case 4:
        return pick(2) ? INT32_MAX : INT32_MIN;
    default:
        return count > 0 ? static_cast<std::int32_t>(pick(count)) : 0;
    }
}

} // namespace vell::test
