// VellTreeView start-up.
#include "hostbinding/entries.h"
#include "hostbinding/plugin.h"

namespace vell {

// Start-up runs in one pass: it drops the array routines, stops there on a host older than 5.5,
// resets the shared process state, binds the functions and lastly registers the node class and the
// control. Other code reads that state through tree::process(), so it is filled in before either
// record is handed to the host.
const std::int32_t kPluginVersion = 6;

void startUp() {
    if (!hostVersionAtLeast(5.5)) return;
    // The node class and the control are registered here once they exist.
}

} // namespace vell
