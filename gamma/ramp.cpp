// Curves computed from a Color.
#include "ramp.h"

#include <cmath>

namespace vell::gamma {

float channelExponent(std::uint8_t channel) {
    // The factor spreads 4.175 over the 255 steps of a channel byte.
    return static_cast<float>((255 - channel) * 0.016372549019607843 + 0.225);
}

void rampFromColor(std::uint32_t color, RampBlock block) {
    const std::uint8_t channels[3] = {static_cast<std::uint8_t>(color >> 16),
                                      static_cast<std::uint8_t>(color >> 8),
                                      static_cast<std::uint8_t>(color)};
    for (int c = 0; c < 3; ++c) {
        const double e = channelExponent(channels[c]);
        std::uint16_t* curve = block + c * kRampLevels;
        // Dividing by 256 keeps the top entry below 65536 for every exponent.
        for (int i = 0; i < kRampLevels; ++i)
            curve[i] = static_cast<std::uint16_t>(std::pow(i / 256.0, e) * 65536.0);
    }
}

void identityRamp(RampBlock block) {
    for (int c = 0; c < 3; ++c)
        for (int i = 0; i < kRampLevels; ++i)
            block[c * kRampLevels + i] = static_cast<std::uint16_t>(i * 257);
}

} // namespace vell::gamma
