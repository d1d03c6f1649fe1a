// Typing to select: the characters typed in quick succession form a prefix,
// and the row whose text starts with it becomes the selection.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Whether a key types a character, its first value: 32 to 126, or 160 and
// above, without Control (0x1000). A key whose two values are the same
// virtual-key code types only where that code is also the character the
// key types (space, digits, capital letters): F1 (112) types no "p" and
// Delete (46) no ".".
bool typesText(std::int32_t first, std::int32_t second, std::int32_t modifiers);

// One typed character: it starts a new prefix more than 1,000 ms after the
// last one (or after a key typed into another control), else it extends
// the prefix; a control without its own record types nothing. The
// selection moves to the match as a plain click would select it; false
// when no row matches (then nothing changes).
bool typeToSelect(HostControl c, std::int32_t character);

} // namespace vell::tree
