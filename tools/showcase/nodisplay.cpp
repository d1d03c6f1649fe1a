// Built without Xlib: no interactive front end, the script alone.
#include "frontend.h"

namespace vell::showcase {

bool displayAvailable() {
    return false;
}

void runInteractive(Showcase&, Desk&) {}

} // namespace vell::showcase
