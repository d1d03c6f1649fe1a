// Window procedures and their character sets. A window's procedure is narrow
// or wide, by the form of the function that set it; asked for in the other
// form it is answered as a handle that only CallWindowProc of that form can
// call, and set back from such a handle it takes its own set again. Text
// messages are translated between the sets on their way.
#pragma once

#include <windows.h>

namespace vellwin32 {

// The handle that stands for a procedure of one set to callers of the other.
WNDPROC procHandle(WNDPROC proc, bool unicode);
// The procedure and set a handle stands for; false for anything that is not
// one of our handles (a procedure's own address).
bool resolveProcHandle(WNDPROC value, WNDPROC& proc, bool& unicode);

// Calls a procedure of one set with a message sent in the caller's set; a
// null procedure is the default one of its set.
LRESULT deliver(WNDPROC proc, bool procUnicode, bool callerUnicode, HWND hwnd, UINT msg,
                WPARAM wParam, LPARAM lParam);

} // namespace vellwin32
