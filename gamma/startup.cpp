// VellGammaLib start-up: no version gate; GammaRamp first, since Gamma's
// methods name it.
#include "gamma.h"
#include "gammaramp.h"

#include "hostbinding/entries.h"
#include "hostbinding/plugin.h"

namespace vell {

const std::int32_t kPluginVersion = 5;

void startUp() {
    host::PluginRegisterClass(&gamma::gammaRampClass);
    host::PluginRegisterClass(&gamma::gammaClass);
}

} // namespace vell
