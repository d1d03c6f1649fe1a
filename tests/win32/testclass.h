// A window class of a test's own. A class lives for the whole run, on
// Windows as on our layer, so each is registered once, from a static:
//     static const ATOM atom = registerTestClass("VellSomething", proc);
#pragma once

#include <windows.h>

namespace vell::test {

// The new class's atom; 0 when the system refused it.
inline ATOM registerTestClass(const char* name, WNDPROC proc, int wndExtra = 0) {
    WNDCLASSA wc{};
    wc.lpfnWndProc = proc;
    wc.cbWndExtra = wndExtra;
    wc.lpszClassName = name;
    return RegisterClassA(&wc);
}

} // namespace vell::test
