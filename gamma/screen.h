// The screen's gamma ramp, through the screen device context. Each call takes
// the context and releases it before returning.
#pragma once

#include "ramp.h"

namespace vell::gamma {

// Reads the screen's ramp into a block; false when the screen refuses.
bool readScreenRamp(RampBlock block);

// Loads a block into the display; false when the screen refuses it.
bool writeScreenRamp(RampBlock block);

} // namespace vell::gamma
