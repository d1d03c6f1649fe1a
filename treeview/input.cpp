// Mouse and keyboard. Every callback holds the control and the node it works
// on across the events it raises; after an event it looks at the node again,
// so a handler that moved or removed it leaves the callback acting on what
// is there now.
#include "input.h"

#include "data.h"
#include "events.h"
#include "expansion.h"
#include "geometry.h"
#include "header.h"
#include "hittest.h"
#include "node.h"
#include "processwide.h"
#include "redraw.h"
#include "scroll.h"
#include "scrollbarwindow.h"
#include "selection.h"
#include "visiblerows.h"
#include "window.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <windows.h>

#include <algorithm>

namespace vell::tree {
namespace {

constexpr std::int32_t kShift = 0x200;
constexpr std::int32_t kControl = 0x1000;

void raiseAfterMouseDown(HostControl c, HostObject n, std::int32_t r) {
    raiseEvent(c, kAfterMouseDownEvent, n, r);
}

// Where the node stands now: its row when it still belongs to the control.
std::int32_t rowNow(HostControl c, HostObject n) {
    return node(n).ownerTree == c ? rowOfNode(c, n) : -1;
}

// Selection by a click on a node's content in row r.
void selectByClick(HostControl c, HostObject n, std::int32_t r, std::int32_t modifiers) {
    TreeViewData& d = view(c);
    if ((modifiers & kControl) && d.multiSelection) {
        if (node(n).isSelected)
            deselectNode(c, n, r);
        else
            selectNode(c, n, r, true);
        requestRedraw(c);
        raiseSelectionChanged(c);
    } else if ((modifiers & kShift) && d.selectedIndex >= 0 && d.multiSelection) {
        const std::int32_t s = d.selectedIndex;
        if (r > s)
            selectRange(c, s + 1, r);
        else if (r < s)
            selectRange(c, r, s - 1);
    } else if (!node(n).isSelected) {
        if (d.multiSelection) clearSelection(c);
        selectNode(c, n, r, false);
        requestRedraw(c);
        raiseSelectionChanged(c);
    }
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

// Brings the selected row into view through the bar, scrolling only the way
// the selection moved: the bar's position moves by what the row lacks of
// being shown; without a scroll, a redraw.
void bringIntoViewOrRedraw(HostControl c, bool down) {
    TreeViewData& d = view(c);
    ScrollBarWindow* bar = d.scrollBar;
    const RowsView v = rowsView(c, d.scrollValue);
    const std::int64_t by = v.scrollToShow(d.selectedIndex) - v.scroll;
    if (!bar || (down ? by <= 0 : by >= 0)) {
        requestRedraw(c);
        return;
    }
    const std::int64_t to = std::int64_t{bar->position()} + by;
    bar->setPosition(clampToInt(std::clamp<std::int64_t>(to, 0, bar->maximum())));
    syncFromBar(c);
}

void moveSelection(HostControl c, bool down, bool extend) {
    TreeViewData& d = view(c);
    const std::int32_t s = d.selectedIndex;
    if (busy(c)) return;
    if (down ? (s < 0 || s >= rowCount(c) - 1) : s <= 0) return;
    const std::int32_t n = down ? s + 1 : s - 1;
    if (!d.multiSelection) {
        selectRow(c, n);
    } else if (extend) {
        HostObject target = nodeInRow(c, n);
        if (target) selectNode(c, target, n, true);
        unlockRef(target);
    } else {
        clearSelection(c);
        selectRow(c, n);
    }
    bringIntoViewOrRedraw(c, down);
    raiseSelectionChanged(c);
}

} // namespace

HostBool mouseDown(HostControl c, std::int32_t x, std::int32_t y, std::int32_t modifiers) {
    ControlHold hold(c);
    TreeViewData& d = view(c);
    if (!d.hasFocus) host::REALSetControlFocus(c, 1);
    const Point at = toControl(c, x, y);
    HostBool answer = 0;
    d.cancelEventAction = 0;
    if (hasHandler(c, kMouseDownEvent)) {
        answer = askEvent(c, kMouseDownEvent, at.x, at.y);
        if (view(c).cancelEventAction) return answer;
    }
    const Hit hit = hitTest(c, at.x, at.y);
    if (hit.part == kOnHeader && hit.index >= 0 && headerMouseDown(c, at.x, at.y)) return 1;
    HostObject n = hit.node;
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
        if (!clickNode(c, n, r, modifiers)) {
            unlockRef(n);
            return answer;
        }
        break;
    default:
        break;
    }
    r = rowNow(c, n);
    raiseAfterMouseDown(c, r >= 0 ? n : nullptr, r);
    unlockRef(n);
    return answer;
}

void mouseDrag(HostControl c, std::int32_t x, std::int32_t y) {
    const Point at = toControl(c, x, y);
    if (headerTracking(c)) headerMouseDrag(c, at.x, at.y);
}

void mouseUp(HostControl c, std::int32_t x, std::int32_t y) {
    const Point at = toControl(c, x, y);
    if (headerTracking(c)) {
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
    view(c).hasFocus = 0;
    computeSelectionColor(c);
    redraw(c);
    raiseEvent(c, kLostFocusEvent);
}

HostBool keyDown(HostControl c, std::int32_t charCode, std::int32_t keyCode,
                 std::int32_t modifiers) {
    ControlHold hold(c);
    HostBool answer = 0;
    if (hasHandler(c, kKeyDownEvent)) {
        view(c).cancelEventAction = 0;
        answer = askEvent(c, kKeyDownEvent, charCode, keyCode, modifiers);
        if (view(c).cancelEventAction) return answer;
    }
    if (charCode == VK_UP || charCode == VK_DOWN) {
        moveSelection(c, charCode == VK_DOWN, (modifiers & kShift) != 0);
        return 1;
    }
    return answer;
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
