// GammaRamp: an opaque holder of one ramp block.
#pragma once

#include "ramp.h"

#include "hostbinding/records.h"

namespace vell::gamma {

// InstanceData of GammaRamp.
struct GammaRampData {
    RampBlock ramp; // the instance's own block; null when it could not be allocated
};

#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(GammaRampData) == 4);
static_assert(offsetof(GammaRampData, ramp) == 0);
#endif

extern ClassDefinition gammaRampClass;

// The ramp block of a live GammaRamp; null for nil, for an object of any other
// class and for a GammaRamp without a block.
RampBlock rampBlockOf(HostObject object);

} // namespace vell::gamma
