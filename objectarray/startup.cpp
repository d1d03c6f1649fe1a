// VellObjectArray start-up.
#include "classes.h"

#include "hostbinding/entries.h"
#include "hostbinding/plugin.h"

namespace vell {

// Binds the lock and unlock entries first, then registers the array classes if the host is at
// least 4.0.
const std::int32_t kPluginVersion = 5;

void startUp() {
    bindEager({Entry::REALUnlockObject, Entry::REALLockObject});
    if (!hostVersionAtLeast(4.0)) return;
    array::registerClasses();
}

} // namespace vell
