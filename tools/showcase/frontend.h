// The interactive front end: the host window shown and worked on an X11
// display (Linux, x11.cpp) or as a real window of the system (Windows,
// win32.cpp).
#pragma once

#include "desk.h"

namespace vell::showcase {

// Whether there is a display to show the window on.
bool displayAvailable();

// Shows the window and turns the user's input into the host's callbacks
// until the window is closed or the program is interrupted.
void runInteractive(Showcase& app, Desk& desk);

} // namespace vell::showcase
