// A node's expander, drawn into the row buffer.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

struct RowGeometry;

// The expander of a node's row, into the row buffer of width w: the visual
// style's glyph in its box, or a box drawn at the row's indent.
void drawExpander(HostControl c, bool expanded, const RowGeometry& row, std::int32_t w);

} // namespace vell::tree
