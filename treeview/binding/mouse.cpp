// The mouse and the focus. Every callback holds the control and the node it
// works on across the events it raises; after an event it looks at the node
// again, so a handler that moved or removed it leaves the callback acting on
// what is there now.
#include "treeview/binding/mouse.h"

#include "treeview/core/controltable.h"
#include "treeview/core/data.h"
#include "treeview/core/events.h"
#include "treeview/core/processwide.h"
#include "treeview/display/redraw.h"
#include "treeview/display/selectioncolor.h"
#include "treeview/input/checkmouse.h"
#include "treeview/input/header.h"
#include "treeview/input/hittest.h"
#include "treeview/input/nodedrag.h"
#include "treeview/input/rename.h"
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
bool clickNode(HostControl c, HostObject n, std::int32_t r, std::int32_t modifiers,
               std::uint32_t t) {
    TreeViewData& d = view(c);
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
    endCheckBoxPress(c);
    endNodeDrag(c);
    mousePressed();
    disarmRename(c);
    const Point at = toControl(c, x, y);
    // Renaming a node in place: a press in the editor is its own; one
    // elsewhere ends the edit and goes on (and starts no edit itself).
    const bool wasRenaming = isRenaming(c);
    if (editorMouseDown(c, at.x, at.y, modifiers)) return 1;
    const bool focused = view(c).hasFocus != 0;
    if (!d.hasFocus) host::REALSetControlFocus(c, 1);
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
    if (hit.part == kOnCheckBox) {
        // The box takes the press, unless the "MouseDown" handler took it
        // (answered True): the release decides.
        if (!answer) checkBoxMouseDown(c, n, r);
        return 1;
    }
    switch (hit.part) {
    case kOnExpander:
        toggleRow(c, r);
        break;
    case kOnNode: {
        const std::uint32_t t = GetTickCount();
        const bool slow = !wasRenaming && slowClickMayRename(c, n.get(), focused, t);
        if (!clickNode(c, n, r, modifiers, t)) return answer;
        if (slow) armRename(c, n.get(), x, y);
        // A press that may start a node drag answers True: the host then
        // sends the drag and release callbacks.
        if (rowNow(c, n) >= 0 && nodePressed(c, n, at.x, at.y)) answer = 1;
        break;
    }
    default:
        break;
    }
    r = rowNow(c, n);
    raiseAfterMouseDown(c, r >= 0 ? n.get() : nullptr, r);
    // The host sends the release of an armed press only when it is taken.
    return renameArmed(c) ? 1 : answer;
}

void mouseDrag(HostControl c, std::int32_t x, std::int32_t y) {
    const Point at = toControl(c, x, y);
    armedMouseDrag(c, x, y);
    if (editorMouseDrag(c, at.x, at.y)) return;
    if (nodeDragMoved(c, at.x, at.y)) return;
    if (checkBoxTracking(c))
        checkBoxMouseDrag(c, at.x, at.y);
    else if (resizingColumn(c))
        columnEdgeMouseDrag(c, at.x);
    else if (headerTracking(c))
        headerMouseDrag(c, at.x, at.y);
}

void mouseUp(HostControl c, std::int32_t x, std::int32_t y) {
    const Point at = toControl(c, x, y);
    if (editorMouseUp(c)) return;
    if (nodeDragReleased(c)) return;
    if (renameArmed(c)) {
        armedMouseUp(c);
    } else if (checkBoxTracking(c)) {
        ControlHold hold(c);
        checkBoxMouseUp(c, at.x, at.y);
    } else if (resizingColumn(c)) {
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
    disarmRename(c);
    endRename(c, true);
    computeSelectionColor(c);
    redraw(c);
    raiseEvent(c, kLostFocusEvent);
}

void onMouseMove(HostControl c, std::int32_t x, std::int32_t y) {
    ControlHold hold(c);
    headerMouseMove(c, x, y);
    checkBoxHover(c, x, y);
    raiseEvent(c, kMouseMoveEvent, x, y);
}

void onMouseExit(HostControl c) {
    ControlHold hold(c);
    headerMouseExit(c);
    checkBoxExit(c);
    raiseEvent(c, kMouseExitEvent);
}

HostBool onMouseDown(HostControl, std::int32_t, std::int32_t) {
    return 0;
}

} // namespace vell::tree
