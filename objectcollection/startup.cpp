// VellObjectCollection start-up: the reference entries are bound before the
// version gate; from 5.0 on the three classes are registered.
#include "classes.h"

#include "hostbinding/entries.h"
#include "hostbinding/plugin.h"

namespace vell {

const std::int32_t kPluginVersion = 5;

void startUp() {
    bindEager({Entry::REALUnlockObject, Entry::REALLockObject, Entry::REALLockString,
               Entry::REALUnlockString});
    if (!hostVersionAtLeast(5.0)) return;
    host::PluginRegisterClass(&collection::objectCollectionClass);
    host::PluginRegisterClass(&collection::objectDictionaryClass);
    host::PluginRegisterClass(&collection::variantCollectionClass);
}

} // namespace vell
