// Mouse and keyboard handling. Until it comes, the control takes no clicks
// or keys.
#include "input.h"

namespace vell::tree {

HostBool mouseDown(HostControl, std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}
void mouseDrag(HostControl, std::int32_t, std::int32_t) {}
void mouseUp(HostControl, std::int32_t, std::int32_t) {}
void gotFocus(HostControl) {}
void lostFocus(HostControl) {}
HostBool keyDown(HostControl, std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}

void onMouseMove(HostControl, std::int32_t, std::int32_t) {}
void onMouseExit(HostControl) {}
HostBool onMouseDown(HostControl, std::int32_t, std::int32_t) {
    return 0;
}

HostObject nodeFromPoint(HostControl, std::int32_t, std::int32_t, std::int32_t* nodeIndex,
                         std::int32_t* part) {
    if (nodeIndex) *nodeIndex = -1;
    if (part) *part = 0;
    return nullptr;
}

} // namespace vell::tree
