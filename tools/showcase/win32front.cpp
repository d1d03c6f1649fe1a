// The Windows front end: the host window itself, given a caption, with its
// window procedure wrapped so that the user's mouse, keys and focus on it
// reach the Desk. Presses on a tree's scroll bar go to the bar window
// directly, as on any window.
#include "frontend.h"

#include "keys.h"

#include <windows.h>
#include <windowsx.h>

namespace vell::showcase {

namespace {

Showcase* running = nullptr;
Desk* desk = nullptr;
WNDPROC previous = nullptr;
bool trackingLeave = false;
DWORD mainThread = 0;

std::int32_t modifiersOf(WPARAM buttons) {
    return ((buttons & MK_SHIFT) ? kShiftBit : 0) | ((buttons & MK_CONTROL) ? kControlBit : 0);
}

std::int32_t modifiersNow() {
    return ((GetKeyState(VK_SHIFT) & 0x8000) ? kShiftBit : 0) |
           ((GetKeyState(VK_CONTROL) & 0x8000) ? kControlBit : 0);
}

LRESULT CALLBACK showcaseProc(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp) {
    const std::int32_t x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    switch (msg) {
    case WM_LBUTTONDOWN:
        SetCapture(hwnd);
        desk->press(x, y, modifiersOf(wp), static_cast<std::uint32_t>(GetMessageTime()));
        return 0;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) ReleaseCapture();
        desk->release(x, y);
        return 0;
    case WM_MOUSEMOVE:
        if (!trackingLeave) {
            TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, hwnd, 0};
            trackingLeave = TrackMouseEvent(&t) != 0;
        }
        desk->move(x, y);
        return 0;
    case WM_MOUSELEAVE:
        trackingLeave = false;
        desk->leave();
        return 0;
    case WM_MOUSEWHEEL: {
        POINT at{x, y}; // screen coordinates for this message
        ScreenToClient(hwnd, &at);
        const int delta = GET_WHEEL_DELTA_WPARAM(wp);
        int steps = -delta / WHEEL_DELTA; // away from the user scrolls up
        if (steps == 0) steps = delta > 0 ? -1 : 1;
        desk->wheel(at.x, at.y, steps);
        return 0;
    }
    case WM_KEYDOWN:
        if (wp == VK_SHIFT || wp == VK_CONTROL || wp == VK_MENU) break;
        desk->key(static_cast<std::int32_t>(wp), modifiersNow());
        return 0;
    case WM_SETFOCUS:
        desk->focus(true);
        break;
    case WM_KILLFOCUS:
        desk->focus(false);
        break;
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        running->paintAll();
        return 0;
    }
    case WM_CLOSE:
        PostQuitMessage(0);
        return 0;
    default:
        break;
    }
    return CallWindowProcA(previous, hwnd, msg, wp, lp);
}

BOOL WINAPI onConsoleBreak(DWORD) {
    PostThreadMessageA(mainThread, WM_QUIT, 0, 0);
    return TRUE;
}

} // namespace

bool displayAvailable() {
    return true;
}

void runInteractive(Showcase& app, Desk& d) {
    HWND hwnd = static_cast<HWND>(app.handle());
    if (!hwnd) return;
    running = &app;
    desk = &d;
    mainThread = GetCurrentThreadId();
    SetConsoleCtrlHandler(onConsoleBreak, TRUE);

    // A window the user can move and close, with the same client area.
    const DWORD style = WS_OVERLAPPED | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN;
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(style));
    RECT frame{0, 0, kWindowWidth, kWindowHeight};
    AdjustWindowRect(&frame, style, FALSE);
    SetWindowPos(hwnd, nullptr, 40, 40, frame.right - frame.left, frame.bottom - frame.top,
                 SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    SetWindowTextA(hwnd, "Vell showcase");
    previous = reinterpret_cast<WNDPROC>(
        SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(showcaseProc)));
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    app.paintAll();

    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    SetWindowLongPtrA(hwnd, GWLP_WNDPROC, reinterpret_cast<LONG_PTR>(previous));
    SetConsoleCtrlHandler(onConsoleBreak, FALSE);
    running = nullptr;
    desk = nullptr;
}

} // namespace vell::showcase
