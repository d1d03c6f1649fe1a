/*
 * Turns pointer, wheel, key and focus input into calls on the two tree controls and on native
 * scroll bar windows. A press picks its target, a bar or a control, and moves go to that target
 * until the release clears it; without one, moves drive the enter, move and exit events. The clock
 * is set before a press or a key is passed on, so that what handles it can read the time of the
 * input.
 */
#include "desk.h"

#include "keys.h"
#include "scrollbars.h"

#if !defined(_WIN32)
#include "vell/switches.h"
#endif

namespace vell::showcase {

namespace {

// The right and bottom edges are outside: left 10 and width 5 take x from 10 to 14.
bool contains(const Rect& r, std::int32_t x, std::int32_t y) {
    return x >= r.left && y >= r.top && x < r.left + r.width && y < r.top + r.height;
}

} // namespace

void setSystemClock(std::uint32_t milliseconds) {
#if defined(_WIN32)
    (void)milliseconds;
#else
    vellwin32::switches().tickCount = milliseconds;
#endif
}

void deliverQueuedMessages() {
#if defined(_WIN32)
    MSG m;
    // PeekMessageA does not wait, so the loop ends as soon as the queue is empty.
    while (PeekMessageA(&m, nullptr, 0, 0, PM_REMOVE)) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
#endif
}

HostControl Desk::controlAt(std::int32_t x, std::int32_t y) {
    for (HostControl c : {app_.explorer(), app_.large()})
        if (contains(app_.host().controlBounds(c), x, y)) return c;
    return nullptr;
}

HostControl Desk::focused() {
    for (HostControl c : {app_.explorer(), app_.large()})
        if (app_.host().controlFocus(c)) return c;
    return nullptr;
}

std::int32_t Desk::scrollValue(HostControl tree) {
    return app_.host().get<std::int32_t>(tree, "VerticalScrollbarValue");
}

// The caller has to read the old value ahead of the change, as the new one is read here.
void Desk::noteScroll(HostControl tree, const std::string& what, std::int32_t before) {
    Host& host = app_.host();
    app_.log(tree, "(" + what + ": VerticalScrollbarValue " + std::to_string(before) + " -> " +
                       std::to_string(scrollValue(tree)) + ", VerticalScrollbarMax " +
                       std::to_string(host.get<std::int32_t>(tree, "VerticalScrollbarMax")) + ")");
}

void Desk::press(std::int32_t x, std::int32_t y, std::int32_t modifiers, std::uint32_t time) {
    setSystemClock(time);
    if (HWND bar = scrollBarAt(static_cast<HWND>(app_.handle()), x, y)) {
        // Leaving the controls first sends the hovered one its MouseExit before the bar takes the
        // press.
        hover(nullptr, x, y);
        pressedBar_ = bar;
        barDown(bar, x, y);
    } else if (HostControl c = controlAt(x, y)) {
        // A control that answers false is not held, so later moves hover instead of dragging and
        // no mouseUp follows.
        if (app_.host().mouseDown(c, x, y, modifiers)) pressed_ = c;
    }
    app_.showLog();
}

void Desk::move(std::int32_t x, std::int32_t y) {
    if (pressedBar_) {
        barMove(static_cast<HWND>(pressedBar_), x, y);
    } else if (pressed_) {
        app_.host().mouseDrag(pressed_, x, y);
    } else {
        const bool onBar = scrollBarAt(static_cast<HWND>(app_.handle()), x, y) != nullptr;
        hover(onBar ? nullptr : controlAt(x, y), x, y);
        pointAt(x, y);
    }
    app_.showLog();
}

void Desk::release(std::int32_t x, std::int32_t y) {
    if (pressedBar_)
        barUp(static_cast<HWND>(pressedBar_), x, y);
    else if (pressed_)
        app_.host().mouseUp(pressed_, x, y);
    pressed_ = nullptr;
    pressedBar_ = nullptr;
    // Moves during a drag skip pointAt, so the cursor is brought up to date for the place of the
    // release.
    pointAt(x, y);
    app_.showLog();
}

void Desk::pointAt(std::int32_t x, std::int32_t y) {
#if defined(_WIN32)
    (void)x;
    (void)y;
#else
    // Over a scroll bar the bar is asked, and asks its parent first.
    HWND window = static_cast<HWND>(app_.handle());
    HWND bar = scrollBarAt(window, x, y);
    HWND over = bar ? bar : window;
    POINT at{x, y};
    // SetCursorPos takes screen coordinates, while x and y are relative to the window's client
    // area.
    ClientToScreen(window, &at);
    SetCursorPos(at.x, at.y);
    SendMessageA(over, WM_SETCURSOR, reinterpret_cast<WPARAM>(over),
                 MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
#endif
}

void Desk::hover(HostControl c, std::int32_t x, std::int32_t y) {
    Host& host = app_.host();
    if (c != hovered_) {
        // The old control hears MouseExit before the new one hears MouseEnter.
        if (hovered_) host.controlEvent(hovered_, "MouseExit");
        hovered_ = c;
        if (c) host.controlEvent(c, "MouseEnter");
    }
    if (!c) return;
    const Rect r = host.controlBounds(c);
    host.controlEvent(c, "MouseMove", x - r.left, y - r.top);
}

void Desk::wheel(std::int32_t x, std::int32_t y, std::int32_t steps) {
    if (steps == 0) return;
    if (contains(app_.panel().area(), x, y)) {
        app_.panel().scrollBy(steps);
        return;
    }
    HostControl c = controlAt(x, y);
    if (!c) return;
    const std::int32_t before = scrollValue(c);
    const std::int32_t one = steps > 0 ? 1 : -1;
    // The control gets one step per call, and counting by sign serves both directions: for -3, i
    // runs through 0, -1 and -2.
    for (std::int32_t i = 0; i != steps; i += one) app_.host().mouseWheel(c, x, y, one);
    const std::int32_t n = steps > 0 ? steps : -steps;
    noteScroll(c,
               "wheel " + std::to_string(n) + (n == 1 ? " step " : " steps ") +
                   (steps > 0 ? "down" : "up"),
               before);
    app_.showLog();
}

void Desk::key(std::int32_t first, std::int32_t keyCode, std::int32_t modifiers,
               std::uint32_t time) {
    setSystemClock(time);
    if (HostControl c = focused()) app_.host().keyDown(c, first, keyCode, modifiers);
    app_.showLog();
}

void Desk::focus(bool in) {
    Host& host = app_.host();
    if (in) {
        hadFocus_ = true;
        // A control that takes the focus itself (a click) may bring the
        // window's focus along while it does: that one keeps it.
        if (!focused()) host.setControlFocus(lastFocus_ ? lastFocus_ : app_.explorer(), true);
    } else if (!hadFocus_) {
        // The window losing a focus it never had (a window manager taking
        // over the display at start): the explorer keeps the focus it was
        // given as the window opened.
        return;
    } else if (HostControl c = focused()) {
        // Remembered before the focus is taken away, so that the next focus(true) can give it back
        // to the same control; until there is one, the explorer gets it.
        lastFocus_ = c;
        host.setControlFocus(c, false);
    }
    app_.showLog();
}

void Desk::leave() {
    // While something is pressed the pointer still belongs to it, so leaving the window does not
    // end the hover. The zeros go unused, as hover returns before reading them when there is no
    // control.
    if (!pressed_ && !pressedBar_) hover(nullptr, 0, 0);
    app_.showLog();
}

bool Desk::clickBar(HostControl tree, std::int32_t x, std::int32_t y) {
    return clickBarWindow(
        findScrollBar(static_cast<HWND>(app_.handle()), app_.host().controlBounds(tree)), x, y);
}

bool Desk::clickBarWindow(NativeHandle window, std::int32_t x, std::int32_t y) {
    HWND bar = static_cast<HWND>(window);
    if (!bar) return false;
    const Rect b = barBounds(bar);
    // A negative y counts up from the bottom: with a height of 100, y -5 is 95 below the top.
    barClick(bar, b.left + x, b.top + (y < 0 ? b.height + y : y));
    app_.showLog();
    return true;
}

} // namespace vell::showcase
