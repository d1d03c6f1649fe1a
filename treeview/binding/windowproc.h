// The replacement of a window's procedure that brings the tree views' scroll
// bar messages to them. Any number of tree views may share one window: the
// window's procedure is replaced once, each bar's WM_VSCROLL goes to the
// control that owns the bar, and every other message goes on, once, to the
// procedure the window had.
#pragma once

#include "hostbinding/records.h"

#include <windows.h>

namespace vell::tree {

// Counts the control among the tree views of the window, replacing the
// window's procedure for the first one. False when that cannot be done (the
// window-long functions are missing, the window is not one, no memory).
bool subclassWindow(HostControl c, HWND window);
// Takes the control out of its window's tree views. The window gets its own
// procedure back with the last of them, unless something else replaced the
// procedure after them: then the replacement stays and passes every message
// on until the window ends.
void unsubclassWindow(HostControl c);

} // namespace vell::tree
