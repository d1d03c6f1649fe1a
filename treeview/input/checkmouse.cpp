// A press on a box is the control's alone: no selection, no node event, and
// no double click, however quick the next press is.
#include "treeview/input/checkmouse.h"

#include "treeview/core/controltable.h"
#include "treeview/core/data.h"
#include "treeview/core/events.h"
#include "treeview/core/processwide.h"
#include "treeview/display/redraw.h"
#include "treeview/input/hittest.h"
#include "treeview/rows/checks.h"

#include "hostbinding/refs.h"

namespace vell::tree {
namespace {

// The control's box press while it is the last press of the process.
CheckBoxes* pressed(HostControl c) {
    ControlExtras* x = findControl(c);
    if (!x || !x->checks.pressedNode || x->checks.press != process().presses) return nullptr;
    return &x->checks;
}

// Whether the point is on the box of the node in the row.
bool onBox(HostControl c, std::int32_t x, std::int32_t y, HostObject n, std::int32_t r) {
    const Hit hit = hitTest(c, x, y);
    const NewRef at(hit.node);
    return hit.part == kOnCheckBox && at == n && hit.index == r;
}

} // namespace

void checkBoxMouseDown(HostControl c, HostObject n, std::int32_t r) {
    ControlExtras* x = findControl(c);
    if (!x) return;
    x->checks.pressedNode = n;
    x->checks.pressedRow = r;
    x->checks.pressedInside = true;
    x->checks.press = process().presses;
    // The next press on the node's content is a first click again.
    view(c).lastClickRow = -1;
    requestRedraw(c);
}

bool checkBoxTracking(HostControl c) {
    return pressed(c) != nullptr;
}

void checkBoxMouseDrag(HostControl c, std::int32_t x, std::int32_t y) {
    CheckBoxes* b = pressed(c);
    if (!b) return;
    const bool inside = onBox(c, x, y, b->pressedNode, b->pressedRow);
    if (inside == b->pressedInside) return;
    b->pressedInside = inside;
    requestRedraw(c);
}

void checkBoxMouseUp(HostControl c, std::int32_t x, std::int32_t y) {
    CheckBoxes* b = pressed(c);
    if (!b) return;
    HostObject n = b->pressedNode;
    const bool toggles = onBox(c, x, y, n, b->pressedRow);
    b->pressedNode = nullptr;
    b->pressedRow = -1;
    b->pressedInside = false;
    requestRedraw(c);
    // The node is in the control: the hit test found it in its row.
    if (toggles) toggleByUser(c, n, false);
}

void endCheckBoxPress(HostControl c) {
    ControlExtras* x = findControl(c);
    if (!x || !x->checks.pressedNode) return;
    x->checks.pressedNode = nullptr;
    x->checks.pressedRow = -1;
    x->checks.pressedInside = false;
    requestRedraw(c);
}

void checkBoxHover(HostControl c, std::int32_t x, std::int32_t y) {
    ControlExtras* e = findControl(c);
    if (!e || !e->checks.shown) return;
    const Hit hit = hitTest(c, x, y);
    const NewRef at(hit.node);
    HostObject hot = hit.part == kOnCheckBox ? at.get() : nullptr;
    if (hot == e->checks.hotNode) return;
    e->checks.hotNode = hot;
    requestRedraw(c);
}

void checkBoxExit(HostControl c) {
    ControlExtras* e = findControl(c);
    if (!e || !e->checks.hotNode) return;
    e->checks.hotNode = nullptr;
    requestRedraw(c);
}

} // namespace vell::tree
