#include "checkmark.h"

#include <algorithm>

namespace vellwin32 {

void drawCheckMark(Painter& p, int x, int y, int side, std::uint32_t pixel) {
    const int thick = side / 4, valley = (side - 1) / 3, last = side - 4;
    if (thick < 1 || valley < 3 || valley + 1 > last || !p.ok()) return;
    // The bottom row of the two lowest columns.
    const int lowest = thick + 2 + last - (valley + 1);
    // Only the columns the clip can reach are walked, however large the box.
    const RECT reach = p.reach();
    const int from = std::max<int>(3, reach.left - x);
    const int to = std::min<int>(last, reach.right - 1 - x);
    for (int c = from; c <= to; ++c) {
        const int bottom = c <= valley ? lowest - (valley - c) : lowest - (c - valley - 1);
        p.fill(RECT{x + c, y + bottom - thick + 1, x + c + 1, y + bottom + 1}, pixel);
    }
}

} // namespace vellwin32
