// User32: device contexts for windows and the screen, and painting.
#include "window.h"

#include <algorithm>

using namespace vellwin32;

// Contexts for windows and the screen are made anew on each request and must be released, while
// painting runs on state kept in the window. Invalidating gathers one bounding rectangle and an
// erase request there, updating sends WM_PAINT if the window is dirty, and BeginPaint takes both
// over, clears them and clips its context to the rectangle. A handler that never calls BeginPaint
// leaves the window dirty.
HDC WINAPI GetDC(HWND hwnd) {
    if (!hwnd) return newDisplayDc(DcType::Screen, 0);
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return nullptr;
    }
    return newDisplayDc(DcType::Window, w->handle);
}

// No non-client area: the window's device context is its client's.
HDC WINAPI GetWindowDC(HWND hwnd) {
    return GetDC(hwnd);
}

int WINAPI ReleaseDC(HWND hwnd, HDC dc) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d || d->type == DcType::Memory) return 0;
    // A null hwnd skips this check, while a wrong window keeps the context alive.
    if (d->type == DcType::Window && hwnd && reinterpret_cast<std::uintptr_t>(hwnd) != d->window)
        return 0;
    if (d->type == DcType::Screen && hwnd) return 0;
    return removeObject(dc) ? 1 : 0;
}

HWND WINAPI WindowFromDC(HDC dc) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d || d->type != DcType::Window || !findWindow(d->window)) return nullptr;
    return reinterpret_cast<HWND>(d->window);
}

BOOL WINAPI InvalidateRect(HWND hwnd, const RECT* rect, BOOL erase) {
    if (!hwnd) return TRUE;
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) return FALSE;
    RECT client{0, 0, w->width, w->height};
    RECT r = rect ? intersection(*rect, client) : client;
    // Nothing of the client is touched, so the window isn't marked and the erase request is
    // dropped too.
    if (emptyRect(r)) return TRUE;
    if (!w->dirty) {
        w->invalid = r;
    } else {
        // One rectangle covers everything: (0, 0, 10, 10) and (50, 50, 60, 60) give (0, 0, 60,
        // 60).
        w->invalid =
            RECT{std::min(w->invalid.left, r.left), std::min(w->invalid.top, r.top),
                 std::max(w->invalid.right, r.right), std::max(w->invalid.bottom, r.bottom)};
    }
    w->dirty = true;
    // Once asked for, erasing stays due until BeginPaint, even if later calls pass FALSE.
    w->eraseDue = w->eraseDue || erase;
    return TRUE;
}

BOOL WINAPI UpdateWindow(HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) return FALSE;
    if (w->dirty) SendMessageA(hwnd, WM_PAINT, 0, 0);
    return TRUE;
}

HDC WINAPI BeginPaint(HWND hwnd, LPPAINTSTRUCT paint) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || !paint) return nullptr;
    HDC dc = GetDC(hwnd);
    if (!dc) return nullptr;
    *paint = PAINTSTRUCT{};
    paint->hdc = dc;
    paint->rcPaint = w->dirty ? w->invalid : RECT{0, 0, w->width, w->height};
    const bool erase = w->eraseDue;
    // Cleared before WM_ERASEBKGND goes out, so that an invalidation made by its handler counts
    // towards the next paint.
    w->dirty = false;
    w->eraseDue = false;
    IntersectClipRect(dc, paint->rcPaint.left, paint->rcPaint.top, paint->rcPaint.right,
                      paint->rcPaint.bottom);
    // A zero answer means the background was not erased, and fErase leaves that to the caller.
    if (erase)
        paint->fErase =
            SendMessageA(hwnd, WM_ERASEBKGND, reinterpret_cast<WPARAM>(dc), 0) ? FALSE : TRUE;
    return dc;
}

BOOL WINAPI EndPaint(HWND hwnd, const PAINTSTRUCT* paint) {
    if (!paint) return FALSE;
    ReleaseDC(hwnd, paint->hdc);
    return TRUE;
}
