// The host's modifier bits, as the tests pass them with presses and keys.
#pragma once

#include <cstdint>

namespace vell::test {

inline constexpr std::int32_t kShift = 0x200, kControl = 0x1000;

} // namespace vell::test
