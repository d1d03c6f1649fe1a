// A stand-in for the tree view's mouse and keyboard handling, in a test build
// of the tree view: the mouse goes to the header operations and nothing else,
// and the focus callbacks only recompute the selection colour and redraw.
#include "treeview/data.h"
#include "treeview/header.h"
#include "treeview/input.h"
#include "treeview/redraw.h"
#include "treeview/window.h"

namespace vell::tree {
namespace {

ControlBounds boundsOf(HostControl c) {
    ControlBounds b{0, 0, 0, 0};
    host::GetControlBounds(c, &b);
    return b;
}

} // namespace

HostBool mouseDown(HostControl c, std::int32_t x, std::int32_t y, std::int32_t) {
    const ControlBounds b = boundsOf(c);
    return headerMouseDown(c, x - b.left, y - b.top) ? 1 : 0;
}

void mouseDrag(HostControl c, std::int32_t x, std::int32_t y) {
    const ControlBounds b = boundsOf(c);
    if (headerTracking(c)) headerMouseDrag(c, x - b.left, y - b.top);
}

void mouseUp(HostControl c, std::int32_t x, std::int32_t y) {
    const ControlBounds b = boundsOf(c);
    if (headerTracking(c)) headerMouseUp(c, x - b.left, y - b.top);
}

void gotFocus(HostControl c) {
    view(c).hasFocus = 1;
    computeSelectionColor(c);
    redraw(c);
}

void lostFocus(HostControl c) {
    view(c).hasFocus = 0;
    computeSelectionColor(c);
    redraw(c);
}

HostBool keyDown(HostControl, std::int32_t, std::int32_t, std::int32_t) {
    return 0;
}

void onMouseMove(HostControl c, std::int32_t x, std::int32_t y) {
    headerMouseMove(c, x, y);
}

void onMouseExit(HostControl c) {
    headerMouseExit(c);
}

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
