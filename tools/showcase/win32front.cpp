// The Windows front end: the host window itself, given a caption and a
// sizing frame, with the showcase's window procedure (windowhook.h) handing
// the user's mouse, keys, focus and new sizes to the Desk and the Showcase.
// Presses on a scroll bar go to the bar window directly, as on any window.
#include "frontend.h"

#include "keys.h"
#include "windowhook.h"

#include <windows.h>
#include <windowsx.h>

namespace vell::showcase {

namespace {

Showcase* running = nullptr;
Desk* desk = nullptr;
bool trackingLeave = false;
DWORD mainThread = 0;
constexpr DWORD kStyle = WS_OVERLAPPEDWINDOW | WS_CLIPCHILDREN;

std::int32_t modifiersOf(WPARAM buttons) {
    return ((buttons & MK_SHIFT) ? kShiftBit : 0) | ((buttons & MK_CONTROL) ? kControlBit : 0);
}

std::int32_t modifiersNow() {
    return ((GetKeyState(VK_SHIFT) & 0x8000) ? kShiftBit : 0) |
           ((GetKeyState(VK_CONTROL) & 0x8000) ? kControlBit : 0);
}

// The window's size for a client area of the size given.
SIZE frameFor(std::int32_t width, std::int32_t height) {
    RECT frame{0, 0, width, height};
    AdjustWindowRect(&frame, kStyle, FALSE);
    return SIZE{frame.right - frame.left, frame.bottom - frame.top};
}

bool onMessage(HWND hwnd, UINT msg, WPARAM wp, LPARAM lp, LRESULT& result) {
    const std::int32_t x = GET_X_LPARAM(lp), y = GET_Y_LPARAM(lp);
    result = 0;
    switch (msg) {
    case WM_LBUTTONDOWN:
        SetCapture(hwnd);
        desk->press(x, y, modifiersOf(wp), static_cast<std::uint32_t>(GetMessageTime()));
        return true;
    case WM_LBUTTONUP:
        if (GetCapture() == hwnd) ReleaseCapture();
        desk->release(x, y);
        return true;
    case WM_MOUSEMOVE:
        if (!trackingLeave) {
            TRACKMOUSEEVENT t{sizeof t, TME_LEAVE, hwnd, 0};
            trackingLeave = TrackMouseEvent(&t) != 0;
        }
        desk->move(x, y);
        return true;
    case WM_MOUSELEAVE:
        trackingLeave = false;
        desk->leave();
        return true;
    case WM_MOUSEWHEEL: {
        POINT at{x, y}; // screen coordinates for this message
        ScreenToClient(hwnd, &at);
        const int delta = GET_WHEEL_DELTA_WPARAM(wp);
        int steps = -delta / WHEEL_DELTA; // away from the user scrolls up
        if (steps == 0) steps = delta > 0 ? -1 : 1;
        desk->wheel(at.x, at.y, steps);
        return true;
    }
    case WM_KEYDOWN: {
        if (wp == VK_SHIFT || wp == VK_CONTROL || wp == VK_MENU) return false;
        // The character the key types, which TranslateMessage has queued
        // before this message was dispatched.
        MSG typed;
        std::int32_t ch = 0;
        if (PeekMessageA(&typed, hwnd, WM_CHAR, WM_CHAR, PM_REMOVE))
            ch = static_cast<std::int32_t>(typed.wParam & 0xFF);
        const auto code = static_cast<std::int32_t>(wp);
        desk->key(firstKeyValue(code, ch), code, modifiersNow(),
                  static_cast<std::uint32_t>(GetMessageTime()));
        return true;
    }
    case WM_SETFOCUS:
        desk->focus(true);
        return false;
    case WM_KILLFOCUS:
        desk->focus(false);
        return false;
    case WM_SIZE:
        if (wp != SIZE_MINIMIZED) running->resize(LOWORD(lp), HIWORD(lp));
        return true;
    case WM_GETMINMAXINFO: {
        const SIZE least = frameFor(kMinWindowWidth, kMinWindowHeight);
        auto* info = reinterpret_cast<MINMAXINFO*>(lp);
        info->ptMinTrackSize = POINT{least.cx, least.cy};
        return true;
    }
    case WM_PAINT: {
        PAINTSTRUCT ps;
        BeginPaint(hwnd, &ps);
        EndPaint(hwnd, &ps);
        running->paintAll();
        return true;
    }
    case WM_CLOSE:
        PostQuitMessage(0);
        return true;
    default:
        return false;
    }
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
    setMessageHandler(onMessage);

    // A window the user can move, size and close, with the same client area.
    SetWindowLongA(hwnd, GWL_STYLE, static_cast<LONG>(kStyle));
    const SIZE size = frameFor(app.layout().width, app.layout().height);
    SetWindowPos(hwnd, nullptr, 40, 40, size.cx, size.cy,
                 SWP_NOZORDER | SWP_FRAMECHANGED | SWP_SHOWWINDOW);
    SetWindowTextA(hwnd, "Vell showcase");
    SetForegroundWindow(hwnd);
    SetFocus(hwnd);
    app.paintAll();

    MSG m;
    while (GetMessageA(&m, nullptr, 0, 0) > 0) {
        TranslateMessage(&m);
        DispatchMessageA(&m);
    }
    setMessageHandler(nullptr);
    SetConsoleCtrlHandler(onConsoleBreak, FALSE);
    running = nullptr;
    desk = nullptr;
}

} // namespace vell::showcase
