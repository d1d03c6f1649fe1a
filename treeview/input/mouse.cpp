// The mouse and the focus. Every callback holds the control and the node it
// works on across the events it raises; after an event it looks at the node
// again, so a handler that moved or removed it leaves the callback acting on
// what is there now.
#include "treeview/input/mouse.h"

#include "treeview/core/data.h"
#include "treeview/core/events.h"
#include "treeview/core/processwide.h"
#include "treeview/display/redraw.h"
#include "treeview/display/selectioncolor.h"
#include "treeview/input/header.h"
#include "treeview/input/hittest.h"
#include "treeview/input/nodedrag.h"
#include "treeview/input/userselect.h"
#include "treeview/model/node.h"
#include "treeview/model/visiblerows.h"
#include "treeview/rows/expansion.h"
#include "treeview/rows/nodedragstate.h"
#include "treeview/view/geometry.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <windows.h>

namespace vell::tree {
namespace {

void raiseAfterMouseDown(HostControl c, HostObject n, std::int32_t r) {
    raiseEvent(c, kAfterMouseDownEvent, n, r);
}

// Where the node stands now: its row when it still belongs to the control.
std::int32_t rowNow(HostControl c, HostObject n) {
    return node(n).ownerTree == c ? rowOfNode(c, n) : -1;
}

// A click on the content of row r: double click or plain, then the
// selection unless a handler cancelled. False when cancelled.
bool clickNode(HostControl c, HostObject n, std::int32_t r, std::int32_t modifiers) {
    TreeViewData& d = view(c);
    const std::uint32_t t = GetTickCount();
    // Unsigned: still right when the tick count wraps around.
    const bool twice = r == d.lastClickRow &&
                       t - static_cast<std::uint32_t>(d.lastClickTime) < process().doubleClickTime;
    raiseNodeEvent(c, twice ? kNodeDoubleClickEvent : kNodeMouseDownEvent, n, r);
    d.lastClickRow = r;
    d.lastClickTime = static_cast<std::int32_t>(t);
    if (d.cancelEventAction) return false;
    const std::int32_t now = rowNow(c, n);
    if (now >= 0 && !busy(c)) selectByClick(c, n, now, modifiers);
    return true;
}

} // namespace

HostBool mouseDown(HostControl c, std::int32_t x, std::int32_t y, std::int32_t modifiers) {
    ControlHold hold(c);
    TreeViewData& d = view(c);
    // A press starts anew: whatever a press before it left going ends.
    endPresses(c);
    endNodeDrag(c);
    mousePressed();
    if (!d.hasFocus) host::REALSetControlFocus(c, 1);
    const Point at = toControl(c, x, y);
    HostBool answer = 0;
    d.cancelEventAction = 0;
    if (hasHandler(c, kMouseDownEvent)) {
        answer = askEvent(c, kMouseDownEvent, at.x, at.y);
        if (view(c).cancelEventAction) return answer;
    }
    const Hit hit = hitTest(c, at.x, at.y);
    if (hit.part == kOnHeader) {
        // On a column's edge it resizes the column; on an item it presses it.
        if (columnEdgeMouseDown(c, at.x, at.y)) return 1;
        if (hit.index >= 0 && headerMouseDown(c, at.x, at.y)) return 1;
    }
    const NewRef n(hit.node);
    if (!n) {
        raiseAfterMouseDown(c, nullptr, -1);
        return answer;
    }
    std::int32_t r = hit.index;
    switch (hit.part) {
    case kOnExpander:
        toggleRow(c, r);
        break;
    case kOnNode:
        if (!clickNode(c, n, r, modifiers)) return answer;
        // A press that may start a node drag answers True: the host then
        // sends the drag and release callbacks.
        if (rowNow(c, n) >= 0 && nodePressed(c, n, at.x, at.y)) answer = 1;
        break;
    default:
        break;
    }
    r = rowNow(c, n);
    raiseAfterMouseDown(c, r >= 0 ? n.get() : nullptr, r);
    return answer;
}

void mouseDrag(HostControl c, std::int32_t x, std::int32_t y) {
    const Point at = toControl(c, x, y);
    if (nodeDragMoved(c, at.x, at.y)) return;
    if (resizingColumn(c))
        columnEdgeMouseDrag(c, at.x);
    else if (headerTracking(c))
        headerMouseDrag(c, at.x, at.y);
}

void mouseUp(HostControl c, std::int32_t x, std::int32_t y) {
    const Point at = toControl(c, x, y);
    if (nodeDragReleased(c)) return;
    if (resizingColumn(c)) {
        endColumnResize(c);
    } else if (headerTracking(c)) {
        ControlHold hold(c);
        headerMouseUp(c, at.x, at.y);
    }
}

void gotFocus(HostControl c) {
    ControlHold hold(c);
    view(c).hasFocus = 1;
    computeSelectionColor(c);
    redraw(c);
    if (HWND w = static_cast<HWND>(host::REALGetWindowHandle(host::getControlWindow(c))))
        SetFocus(w);
    raiseEvent(c, kGotFocusEvent);
}

void lostFocus(HostControl c) {
    ControlHold hold(c);
    endNodeDrag(c);
    view(c).hasFocus = 0;
    computeSelectionColor(c);
    redraw(c);
    raiseEvent(c, kLostFocusEvent);
}

void onMouseMove(HostControl c, std::int32_t x, std::int32_t y) {
    ControlHold hold(c);
    headerMouseMove(c, x, y);
    raiseEvent(c, kMouseMoveEvent, x, y);
}

void onMouseExit(HostControl c) {
    ControlHold hold(c);
    headerMouseExit(c);
    raiseEvent(c, kMouseExitEvent);
}

HostBool onMouseDown(HostControl, std::int32_t, std::int32_t) {
    return 0;
}

} // namespace vell::tree
