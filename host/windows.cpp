// Host windows: the window class of our own, the windows' places on the
// screen, making and showing them. The controls placed in them are in
// controls.cpp, the desktop that keeps their native side in desktop.cpp.
#include "desktop.h"

#include <algorithm>

namespace vell::hostrt {

namespace {

constexpr const char* kWindowClass = "VellHostWindow";
constexpr std::uint32_t kWindowBackground = 0xFFFFFF;

// Windows by handle, for the window procedure; the procedure outlives any
// one Host, so this is process-wide.
std::unordered_map<HWND, WindowNative*>& windowsByHandle() {
    static std::unordered_map<HWND, WindowNative*> windows;
    return windows;
}

// Where the next window goes on the screen: windows are laid out in rows
// from the top-left corner so that the live ones do not cover each other,
// and the layout starts again once no window of the host is left.
POINT nextWindowPosition(std::int32_t width, std::int32_t height) {
    static POINT cursor{0, 0};
    static std::int32_t rowHeight = 0;
    if (windowsByHandle().empty()) {
        cursor = POINT{0, 0};
        rowHeight = 0;
    }
    const std::int32_t screenWidth = GetSystemMetrics(SM_CXSCREEN);
    const std::int32_t screenHeight = GetSystemMetrics(SM_CYSCREEN);
    if (cursor.x > 0 && std::int64_t{cursor.x} + width > screenWidth) {
        cursor = POINT{0, cursor.y + rowHeight};
        rowHeight = 0;
    }
    if (cursor.y > 0 && std::int64_t{cursor.y} + height > screenHeight) {
        cursor = POINT{0, 0};
        rowHeight = 0;
    }
    POINT at = cursor;
    cursor.x += width;
    rowHeight = std::max(rowHeight, height);
    return at;
}

bool windowClassRegistered() {
    static const bool registered = [] {
        WNDCLASSA wc{};
        wc.style = CS_OWNDC;
        wc.lpfnWndProc = hostWindowProc;
        // The arrow over the window, unless a control puts up its own.
        wc.hCursor = LoadCursorA(nullptr, IDC_ARROW);
        wc.lpszClassName = kWindowClass;
        return RegisterClassA(&wc) != 0;
    }();
    return registered;
}

} // namespace

// The window's pixels are kept in its own device context, so painting has
// nothing to add: the default procedure validates what needs painting.
LRESULT CALLBACK hostWindowProc(HWND hwnd, UINT message, WPARAM wParam, LPARAM lParam) {
    if (message == WM_ERASEBKGND) return 1; // erasing would wipe what was drawn
    return DefWindowProcA(hwnd, message, wParam, lParam);
}

WindowNative::~WindowNative() {
    if (!handle) return;
    surface.release();
    windowsByHandle().erase(handle);
    DestroyWindow(handle);
}

HostWindow Host::newWindow(std::int32_t width, std::int32_t height) {
    if (!sizeOffered(width, height)) {
        violation("newWindow: no window of " + std::to_string(width) + " x " +
                  std::to_string(height) + " pixels");
        return nullptr;
    }
    if (!windowClassRegistered()) {
        violation("newWindow: the system refused the host's window class");
        return nullptr;
    }
    auto native = std::make_unique<WindowNative>();
    POINT at = nextWindowPosition(width, height);
    native->handle = CreateWindowExA(0, kWindowClass, "", WS_POPUP, at.x, at.y, width, height,
                                     nullptr, nullptr, nullptr, nullptr);
    if (!native->handle) {
        violation("newWindow: the system refused a window");
        return nullptr;
    }
    windowsByHandle()[native->handle] = native.get();
    // Shown before anything is drawn: a window that is not shown may keep no pixels.
    ShowWindow(native->handle, SW_SHOWNOACTIVATE);
    if (!native->surface.attach(native->handle, width, height, kWindowBackground)) {
        violation("newWindow: the system refused the window's device context");
        return nullptr;
    }
    return desktop().make(DesktopClass::Window, std::move(native));
}

NativeHandle Host::windowHandle(HostWindow w) {
    WindowNative* native = desktop().require<WindowNative>(w, "windowHandle", "window");
    return native ? native->handle : nullptr;
}

void Host::showWindow(HostWindow w, bool shown) {
    if (WindowNative* native = desktop().require<WindowNative>(w, "showWindow", "window"))
        ShowWindow(native->handle, shown ? SW_SHOWNOACTIVATE : SW_HIDE);
}

// A window the user resized.
void Host::resizeWindow(HostWindow w, std::int32_t width, std::int32_t height) {
    WindowNative* native = desktop().require<WindowNative>(w, "resizeWindow", "window");
    if (!native) return;
    if (!sizeOffered(width, height)) {
        violation("resizeWindow: no window of " + std::to_string(width) + " x " +
                  std::to_string(height) + " pixels");
        return;
    }
    // A window the user resized has its size already; one without a frame
    // (the host's own) is given it here.
    RECT client{};
    GetClientRect(native->handle, &client);
    if (client.right != width || client.bottom != height)
        SetWindowPos(native->handle, nullptr, 0, 0, width, height,
                     SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    native->surface.resized(width, height);
}

namespace {

NativeHandle REALGetWindowHandle(HostWindow w) {
    WindowNative* native = hostFor("REALGetWindowHandle")
                               .desktop()
                               .require<WindowNative>(w, "REALGetWindowHandle", "window");
    return native ? native->handle : nullptr;
}

} // namespace

void addWindowEntries(EntryTable& table) {
    table.emplace("REALGetWindowHandle", entryAddress(REALGetWindowHandle));
}

} // namespace vell::hostrt
