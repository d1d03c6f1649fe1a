// The keyboard: the host's key-down callback.
#pragma once

#include "hostbinding/entries.h"

#include <cstdint>

namespace vell::tree {

// Raises "KeyDown" with the two key values and the modifier bits, then acts
// on the key unless the handler set CancelEventAction: Up and Down always,
// the other keys and typed text only when the handler answered False.
HostBool keyDown(HostControl c, std::int32_t first, std::int32_t second, std::int32_t modifiers);

} // namespace vell::tree
