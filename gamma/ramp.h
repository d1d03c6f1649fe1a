// Gamma ramps: the 3 x 256 block of 16-bit output levels that the display
// hardware reads (red, then green, then blue), and the curves computed from a
// Color.
#pragma once

#include <cstddef>
#include <cstdint>

namespace vell::gamma {

inline constexpr int kRampLevels = 256;
inline constexpr int kRampEntries = 3 * kRampLevels;
inline constexpr std::size_t kRampBytes = kRampEntries * sizeof(std::uint16_t);
static_assert(kRampBytes == 1536);

// One ramp block, as GetDeviceGammaRamp fills it and SetDeviceGammaRamp takes it.
using RampBlock = std::uint16_t*;

// The exponent of one channel's curve for a Color byte: 0.225 for 255 (the
// brightest) up to 4.4 for 0 (the darkest).
float channelExponent(std::uint8_t channel);

// Fills a block with the three curves of a Color (0x00RRGGBB).
void rampFromColor(std::uint32_t color, RampBlock block);

// Fills a block with the identity: every channel passes its input through.
void identityRamp(RampBlock block);

} // namespace vell::gamma
