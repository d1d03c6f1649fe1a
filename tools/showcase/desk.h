// The user's mouse and keyboard on the showcase window, turned into what the
// host does with them: the control under the pointer gets the mouse-down,
// drag and up callbacks (drag and up only after a mouse-down it answered
// true), "MouseMove" and "MouseExit" through the host's control events, the
// wheel; the focused control gets the keys; a press on a scroll bar (a
// tree's or the log's) goes to the scroll bar window as window messages,
// and the wheel over the log scrolls it. Where Windows asks the window for
// its cursor itself, it does; on Linux the pointer's moves ask the host
// window with WM_SETCURSOR, as Windows would. Positions are window
// coordinates, modifier bits 0x200 Shift and 0x1000 Control.
#pragma once

#include "showcase.h"

namespace vell::showcase {

class Desk {
  public:
    explicit Desk(Showcase& app) : app_(app) {}

    // The time of each press, in milliseconds on the system's clock, for
    // the double-click rule (on Linux our layer's clock is set to it).
    void press(std::int32_t x, std::int32_t y, std::int32_t modifiers, std::uint32_t time);
    void move(std::int32_t x, std::int32_t y);
    void release(std::int32_t x, std::int32_t y);
    // steps > 0 scrolls down, one callback per step.
    void wheel(std::int32_t x, std::int32_t y, std::int32_t steps);
    // The two key values as the host passes them (keys.h), and the key's
    // time as a press's.
    void key(std::int32_t first, std::int32_t keyCode, std::int32_t modifiers, std::uint32_t time);
    // The window gained or lost the keyboard focus.
    void focus(bool in);
    // The pointer left the window.
    void leave();

    // A whole click on a tree's scroll bar, in one step of the script: x, y
    // relative to the bar's top-left, a negative y counting from its
    // bottom. False when the tree shows no scroll bar.
    bool clickBar(HostControl tree, std::int32_t x, std::int32_t y);
    // The same on any scroll bar window of the host window's.
    bool clickBarWindow(NativeHandle bar, std::int32_t x, std::int32_t y);

  private:
    // The tree whose bounds hold the point, or nil.
    HostControl controlAt(std::int32_t x, std::int32_t y);
    HostControl focused();
    void hover(HostControl c, std::int32_t x, std::int32_t y);
    // The pointer at a point of the window: the window is asked for the
    // cursor (Linux; Windows asks by itself).
    void pointAt(std::int32_t x, std::int32_t y);
    void noteScroll(HostControl tree, const std::string& what, std::int32_t before);
    std::int32_t scrollValue(HostControl tree);

    Showcase& app_;
    HostControl pressed_ = nullptr;     // gets drag and up
    NativeHandle pressedBar_ = nullptr; // the scroll bar window pressed
    HostControl hovered_ = nullptr;
    HostControl lastFocus_ = nullptr;
    bool hadFocus_ = false; // the window has had the keyboard focus
};

// Sets our Win32 layer's clock (Linux) to the time of the user's press or
// key, in milliseconds: what the tree view reads as the time of its input
// (double clicks, the pauses in typing to select). The system keeps its own
// clock on Windows.
void setSystemClock(std::uint32_t milliseconds);

// Delivers what the system queued for the thread's windows: Windows paints
// a child window (a tree's scroll bar) from its queue, which only a message
// loop empties. Our layer paints at once and queues nothing.
void deliverQueuedMessages();

} // namespace vell::showcase
