// VellObjectCollection start-up.
#include "hostbinding/entries.h"
#include "hostbinding/plugin.h"

namespace vell {

const std::int32_t kPluginVersion = 5;

void startUp() {
    bindEager({Entry::REALUnlockObject, Entry::REALLockObject, Entry::REALLockString,
               Entry::REALUnlockString});
    if (!hostVersionAtLeast(5.0)) return;
    // The collection classes are registered here once they exist.
}

} // namespace vell
