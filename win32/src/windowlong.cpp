// User32: the longs of a window (its procedure, instance, parent, identifier,
// styles, user data and extra bytes), in the narrow and the wide forms. A
// procedure of the other character set reads back as a handle that only
// CallWindowProc takes.
#include "state.h"
#include "window.h"
#include "winproc.h"

#include <cstring>

namespace vellwin32 {
namespace {

// The window's procedure as a caller of one set sees it.
LONG_PTR procFor(const WindowObj& w, bool wide) {
    WNDPROC p = w.unicode == wide ? w.proc : procHandle(w.proc, w.unicode);
    return reinterpret_cast<LONG_PTR>(p);
}

LONG_PTR getLong(HWND hwnd, int index, bool wide) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    switch (index) {
    case GWL_WNDPROC:
        return procFor(*w, wide);
    case GWL_HINSTANCE:
        return reinterpret_cast<LONG_PTR>(w->instance);
    case GWL_HWNDPARENT:
        return static_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent : w->owner);
    case GWL_ID:
        return w->id;
    case GWL_STYLE:
        return static_cast<LONG_PTR>(w->style);
    case GWL_EXSTYLE:
        return static_cast<LONG_PTR>(w->exStyle);
    case GWL_USERDATA:
        return w->userData;
    default:
        break;
    }
    if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG) > w->extra.size()) {
        SetLastError(ERROR_INVALID_INDEX);
        return 0;
    }
    LONG v;
    std::memcpy(&v, &w->extra[static_cast<std::size_t>(index)], sizeof v);
    return v;
}

LONG_PTR setLong(HWND hwnd, int index, LONG_PTR value, bool wide) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return 0;
    }
    LONG_PTR old = 0;
    switch (index) {
    case GWL_WNDPROC: {
        old = procFor(*w, wide);
        // A handle gives the window back the procedure and the set it stands for.
        WNDPROC proc = reinterpret_cast<WNDPROC>(value);
        bool unicode = wide;
        resolveProcHandle(proc, proc, unicode);
        w->proc = proc;
        w->unicode = unicode;
        break;
    }
    case GWL_HINSTANCE:
        old = reinterpret_cast<LONG_PTR>(w->instance);
        w->instance = reinterpret_cast<HINSTANCE>(value);
        break;
    case GWL_HWNDPARENT:
        old = static_cast<LONG_PTR>((w->style & WS_CHILD) ? w->parent : w->owner);
        if (!(w->style & WS_CHILD)) w->owner = static_cast<std::uintptr_t>(value);
        break;
    case GWL_ID:
        old = w->id;
        w->id = value;
        break;
    case GWL_STYLE:
        old = static_cast<LONG_PTR>(w->style);
        // A window stays what it was made: child or top-level.
        w->style = (static_cast<DWORD>(value) & ~static_cast<DWORD>(WS_CHILD)) |
                   (w->style & static_cast<DWORD>(WS_CHILD));
        break;
    case GWL_EXSTYLE:
        old = static_cast<LONG_PTR>(w->exStyle);
        w->exStyle = static_cast<DWORD>(value);
        break;
    case GWL_USERDATA:
        old = w->userData;
        w->userData = value;
        break;
    default: {
        if (index < 0 || static_cast<std::size_t>(index) + sizeof(LONG) > w->extra.size()) {
            SetLastError(ERROR_INVALID_INDEX);
            return 0;
        }
        LONG o, v = static_cast<LONG>(value);
        std::memcpy(&o, &w->extra[static_cast<std::size_t>(index)], sizeof o);
        std::memcpy(&w->extra[static_cast<std::size_t>(index)], &v, sizeof v);
        old = o;
    }
    }
    SetLastError(0);
    return old;
}

} // namespace
} // namespace vellwin32

using namespace vellwin32;

LONG WINAPI SetWindowLongA(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(setLong(hwnd, index, value, false));
}
LONG WINAPI SetWindowLongW(HWND hwnd, int index, LONG value) {
    return static_cast<LONG>(setLong(hwnd, index, value, true));
}
LONG WINAPI GetWindowLongA(HWND hwnd, int index) {
    return static_cast<LONG>(getLong(hwnd, index, false));
}
LONG WINAPI GetWindowLongW(HWND hwnd, int index) {
    return static_cast<LONG>(getLong(hwnd, index, true));
}
LONG_PTR WINAPI SetWindowLongPtrA(HWND hwnd, int index, LONG_PTR value) {
    return setLong(hwnd, index, value, false);
}
LONG_PTR WINAPI SetWindowLongPtrW(HWND hwnd, int index, LONG_PTR value) {
    return setLong(hwnd, index, value, true);
}
LONG_PTR WINAPI GetWindowLongPtrA(HWND hwnd, int index) {
    return getLong(hwnd, index, false);
}
LONG_PTR WINAPI GetWindowLongPtrW(HWND hwnd, int index) {
    return getLong(hwnd, index, true);
}

BOOL WINAPI IsWindowUnicode(HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    return w && w->unicode ? TRUE : FALSE;
}

// A procedure's own address is taken to be of the caller's set; a handle
// stands for a procedure of the other.
