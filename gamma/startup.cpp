// VellGammaLib start-up.
#include "hostbinding/entries.h"
#include "hostbinding/plugin.h"

namespace vell {

const std::int32_t kPluginVersion = 5;

void startUp() {
    // GammaRamp and Gamma are registered here once they exist.
}

} // namespace vell
