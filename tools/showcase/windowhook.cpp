/*
 * Puts a window procedure on top of the host window's own and takes it off again. Scroll messages
 * go to the Showcase, before and after the trees' turn; others are offered to the front end's
 * handler and, if it declines, passed to the saved procedure. The state is one set of globals, so
 * one window is hooked at a time.
 */
#include "windowhook.h"

#include "showcase.h"

namespace vell::showcase {

namespace {

Showcase* app = nullptr;
WNDPROC previous = nullptr;
MessageHandler frontEnd = nullptr;

LRESULT CALLBACK showcaseProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_VSCROLL && app) {
        HWND bar = reinterpret_cast<HWND>(lp);
        const int code = LOWORD(wp);
        if (app->logBarScrolled(bar, code)) return 0;
        app->treeBarScrolling(bar, code, false);
        const LRESULT r = CallWindowProcA(previous, hwnd, msg, wp, lp);
        app->treeBarScrolling(bar, code, true);
        return r;
    }
    LRESULT result = 0;
    if (frontEnd && frontEnd(hwnd, msg, wp, lp, result)) return result;
    return CallWindowProcA(previous, hwnd, msg, wp, lp);
}

} // namespace

void hookWindow(HWND window, Showcase& a) {
    // A second hook would save showcaseProc as its own predecessor and make it call itself without
    // end.
    if (!window || previous) return;
    app = &a;
    previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(showcaseProc)));
}

void unhookWindow(HWND window) {
    if (!window || !previous) return;
    SetWindowLongPtrA(window, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    previous = nullptr;
    app = nullptr;
}

void setMessageHandler(MessageHandler handler) {
    frontEnd = handler;
}

} // namespace vell::showcase
