// Which part of the control a point is on: the header, a row and the part of
// its node, the scroll bar, or nothing.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

enum HitPart : std::int32_t {
    kOnRow = 0,       // on a row, on no part of its node
    kOnExpander = 1,  // the node's expander
    kOnNode = 2,      // the node itself
    kOnScrollBar = 6, // the vertical scroll bar
    kOnNothing = 7,   // no node under the point
    kOnHeader = 8,    // the header; the index is a column
};

struct Hit {
    std::int32_t index = -1; // a row, or a column for the header
    std::int32_t part = kOnNothing;
};

// Header and rows, by the scroll position of the last paint; a row found is
// part kOnNothing with its index.
Hit hitTest(HostControl c, std::int32_t x, std::int32_t y);
// The part of the node in row r under a point of the control.
std::int32_t nodePart(HostControl c, HostObject node, std::int32_t r, std::int32_t x,
                      std::int32_t y);

} // namespace vell::tree
