// The control's columns: 1 to 19, column 0 holding the tree.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

inline constexpr std::int32_t kMaxColumns = 19;

// Sets the columns up again for n: titles dropped, widths from the bounds.
// Without room for the new records the columns stay as they were.
void setUpColumns(HostControl c, std::int32_t n);
// Grows the last column so the columns fill the rows area; never narrows.
void widenLastColumn(HostControl c);
// Releases every title and the records.
void freeColumns(HostControl c);

} // namespace vell::tree
