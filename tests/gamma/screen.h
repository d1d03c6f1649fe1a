// The screen's gamma ramp as a test sees it: on Linux the simulated display of
// our Win32 layer, whose switches make it refuse reads or writes; on Windows
// the real display, read through GDI, which may refuse both.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

namespace vell::test {

using Ramp = std::vector<std::uint16_t>; // 768 entries: red, green, blue

// The ramp on the screen now; nothing when the screen refuses to be read.
std::optional<Ramp> screenRamp();

// Whether the screen lets its ramp be read and written back, asked directly.
bool screenTakesRamps();

// Puts the screen back as a test found it.
void resetScreen();

} // namespace vell::test
