// What each deliverable supplies to the shared entry sequence.
#pragma once

#include <cstdint>

namespace vell {

// The plug-in interface version declared through "RegisterPluginVersion".
extern const std::int32_t kPluginVersion;

// Binds what the deliverable binds at start-up, applies its version gate and
// registers its records in their fixed order.
void startUp();

} // namespace vell
