/*
 * Registers the user classes once per host, taking KeyedThing's presence to mean all are defined.
 */
#include "collection_users.h"

namespace vell::test::collectionworld {

void defineClasses(Host& host) {
    if (host.findClass("KeyedThing")) return;
    host.defineClass(UserClass{"KeyedThing", 4});
    defineComparers(host, "KeyedComparer", "KeyedVariantComparer");
}

} // namespace vell::test::collectionworld
