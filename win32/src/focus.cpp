// User32: the keyboard focus and the mouse capture, one window each.
#include "window.h"

namespace vellwin32 {
namespace {

// Each of these holds one window handle for the whole layer, and the getters look it up again so
// that a destroyed window reads as null. Handlers run in the middle of a focus change, so the
// stored handle is updated before any message goes out.
HWND focusWindow = nullptr;
HWND captureWindow = nullptr;

} // namespace

bool focusWithin(std::uintptr_t root) {
    return focusWindow && within(focusWindow, root);
}

void dropFocusAndCapture(std::uintptr_t root) {
    if (focusWindow && within(focusWindow, root)) {
        HWND old = focusWindow;
        // Cleared before the message, so a handler that calls GetFocus gets null.
        focusWindow = nullptr;
        if (std::shared_ptr<WindowObj> f = findWindow(old)) send(f, WM_KILLFOCUS, 0, 0);
    }
    if (captureWindow && within(captureWindow, root)) captureWindow = nullptr;
}

} // namespace vellwin32

using namespace vellwin32;

HWND WINAPI SetFocus(HWND hwnd) {
    if (hwnd && !findWindow(hwnd)) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    HWND old = focusWindow;
    if (old == hwnd) return old;
    focusWindow = hwnd;
    if (std::shared_ptr<WindowObj> o = findWindow(old))
        send(o, WM_KILLFOCUS, reinterpret_cast<WPARAM>(hwnd), 0);
    // The WM_KILLFOCUS handler may have moved the focus again or destroyed this window, so both
    // are checked before WM_SETFOCUS is sent.
    if (std::shared_ptr<WindowObj> n = findWindow(hwnd); n && focusWindow == hwnd)
        send(n, WM_SETFOCUS, reinterpret_cast<WPARAM>(old), 0);
    return old;
}

HWND WINAPI GetFocus(void) {
    return findWindow(focusWindow) ? focusWindow : nullptr;
}

HWND WINAPI SetCapture(HWND hwnd) {
    HWND old = GetCapture();
    captureWindow = findWindow(hwnd) ? hwnd : nullptr;
    return old;
}

HWND WINAPI GetCapture(void) {
    return findWindow(captureWindow) ? captureWindow : nullptr;
}

BOOL WINAPI ReleaseCapture(void) {
    captureWindow = nullptr;
    return TRUE;
}
