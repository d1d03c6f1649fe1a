// The showcase's own window procedure on the host window, put in on top of
// the one the trees put in at their first paint: scroll bar notifications
// reach the log panel (its own bar) and the showcase's log (a tree's bar, on
// Linux and Windows alike), and the Windows front end sees the window's
// other messages first.
#pragma once

#include <windows.h>

namespace vell::showcase {

class Showcase;

// A front end's look at a message before the window's procedures: true
// when it handled it, with the result.
using MessageHandler = bool (*)(HWND, UINT, WPARAM, LPARAM, LRESULT& result);

void hookWindow(HWND window, Showcase& app);
// Gives the window back the procedure it had before hookWindow.
void unhookWindow(HWND window);
void setMessageHandler(MessageHandler handler);

} // namespace vell::showcase
