// Which part of the control a point is on: the header, a row and the part of
// its node, the scroll bar, or nothing; read off the geometry the paint
// draws by, with the rows where the last paint placed them.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

enum HitPart : std::int32_t {
    kOnRow = 0,       // on a row, on no part of its node
    kOnExpander = 1,  // the node's expander
    kOnNode = 2,      // the node itself
    kOnCheckBox = 3,  // the node's check box
    kOnScrollBar = 6, // the vertical scroll bar
    kOnNothing = 7,   // no node under the point
    kOnHeader = 8,    // the header; the index is a column
};

struct Hit {
    std::int32_t index = -1; // a row, or a column for the header
    std::int32_t part = kOnNothing;
    HostObject node = nullptr; // the row's node with a new reference, or nil
};

// The header and its column, or the row and the part of its node, under a
// point of the control; no node: index -1 and kOnNothing.
Hit hitTest(HostControl c, std::int32_t x, std::int32_t y);

// "NodeFromPoint": the node under a point of the control, with its row and
// part written through the caller's references (when they are not nil).
HostObject nodeFromPoint(HostControl c, std::int32_t x, std::int32_t y, std::int32_t* nodeIndex,
                         std::int32_t* part);

} // namespace vell::tree
