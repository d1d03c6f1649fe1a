// Scroll bars as the user's mouse meets them: the "SCROLLBAR" child windows
// in the host window (each tree's, made by the control, and the log's), and
// presses on them delivered as the window messages a mouse makes.
#pragma once

#include "host/host.h"

#include <windows.h>

namespace vell::showcase {

using hostrt::Rect;

// The visible scroll bar window inside a control's bounds (window
// coordinates), or null.
HWND findScrollBar(HWND window, Rect controlBounds);
// The visible scroll bar window under a point (window coordinates), or null.
HWND scrollBarAt(HWND window, std::int32_t x, std::int32_t y);
// Where a scroll bar lies in its parent's client area.
Rect barBounds(HWND bar);

// Button down, mouse moves and button up on a bar; x, y in the parent's
// client coordinates.
void barDown(HWND bar, std::int32_t x, std::int32_t y);
void barMove(HWND bar, std::int32_t x, std::int32_t y);
void barUp(HWND bar, std::int32_t x, std::int32_t y);
// A whole click, down and up, as one step of the script. A system scroll
// bar follows a press in a loop of its own until the button comes up, so
// on Windows the up is queued before the down is sent.
void barClick(HWND bar, std::int32_t x, std::int32_t y);

} // namespace vell::showcase
