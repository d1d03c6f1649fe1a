// Until the header and the scroll bar window exist, there is no header press
// and no scroll bar.
#include "inputlinks.h"

namespace vell::tree::links {

std::int32_t headerColumnAt(HostControl, std::int32_t, std::int32_t) {
    return -1;
}
void headerPress(HostControl, std::int32_t) {}
void headerDrag(HostControl, std::int32_t, std::int32_t) {}
void headerRelease(HostControl, std::int32_t, std::int32_t) {}
void headerHotTrack(HostControl, std::int32_t, std::int32_t) {}
void headerClearHot(HostControl) {}
bool scrollBarExists(HostControl) {
    return false;
}
bool scrollBarShown(HostControl) {
    return false;
}
std::int32_t scrollBarPosition(HostControl) {
    return 0;
}
std::int32_t scrollBarMaximum(HostControl) {
    return 0;
}
void scrollTo(HostControl, std::int32_t) {}

} // namespace vell::tree::links
