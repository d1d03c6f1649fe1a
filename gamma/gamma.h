// Gamma: captures the screen's ramp, loads ramps computed from a Color and
// puts the captured ramp back.
#pragma once

#include "ramp.h"

#include "hostbinding/records.h"

namespace vell::gamma {

// InstanceData of Gamma: 16 bytes, the host reads both flags from their low byte.
struct GammaData {
    std::int32_t successful;  // 1 after construction; then whether the last write was accepted
    RampBlock savedRamp;      // the screen's ramp as captured at construction
    std::int16_t canSetGamma; // 1 when the capture could read the ramp and write it back
    std::uint16_t unused[3];  // the rest of the block
};

#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(GammaData) == 16);
static_assert(offsetof(GammaData, successful) == 0);
static_assert(offsetof(GammaData, savedRamp) == 4);
static_assert(offsetof(GammaData, canSetGamma) == 8);
static_assert(offsetof(GammaData, unused) == 10);
#endif

extern ClassDefinition gammaClass;

} // namespace vell::gamma
