// User32: the window tree (parents, owners, children and identifiers) and
// its coordinates: a window's place on the screen and in its top-level
// window's pixels.
#include "paint.h"
#include "state.h"
#include "window.h"

namespace vellwin32 {

// Answers questions about the window tree by following parent handles upwards or a parent's child
// list downwards. Positions are stored relative to the parent, so a place on the screen or in the
// pixels is a sum along the chain, ending at the first window without WS_CHILD. windowTarget finds
// the part of the top-level window's pixels that a window draws to. ScreenToClient and
// GetWindowRect both build on ClientToScreen.
bool within(HWND h, std::uintptr_t root) {
    for (std::shared_ptr<WindowObj> w = findWindow(h); w; w = findWindow(w->parent))
        if (w->handle == root) return true;
    return false;
}

// `out` is written only on success; a missing parent or missing pixels leave it untouched.
bool windowTarget(std::uintptr_t hwnd, Target& out) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) return false;
    RECT bounds{0, 0, w->width, w->height};
    long long ox = 0, oy = 0;
    std::shared_ptr<WindowObj> top = w;
    // Each step moves origin and bounds into the parent's coordinates and clips the bounds to the
    // parent. A child 100 wide at x 80 in a parent 120 wide keeps 80 to 120. The top-level
    // window's own x and y are not added, since its pixels begin at its own corner.
    while (top->style & WS_CHILD) {
        ox += top->x;
        oy += top->y;
        std::shared_ptr<WindowObj> p = findWindow(top->parent);
        if (!p) return false;
        // The part of the window inside its parent's client area.
        bounds = intersection(RECT{coord(bounds.left + top->x), coord(bounds.top + top->y),
                                   coord(bounds.right + top->x), coord(bounds.bottom + top->y)},
                              RECT{0, 0, p->width, p->height});
        top = p;
    }
    // May replace the buffer, so the pixel pointer and sizes are read only afterwards.
    fitPixels(*top);
    if (!top->pixels) return false;
    out.surface.row0 = top->pixels;
    // The pitch counts pixels, not bytes.
    out.surface.pitch = top->pixelsWidth;
    out.surface.width = top->pixelsWidth;
    out.surface.height = top->pixelsHeight;
    out.origin = POINT{coord(ox), coord(oy)};
    out.bounds = bounds;
    // The full size, which can be larger than the clipped bounds.
    out.width = w->width;
    out.height = w->height;
    return true;
}

} // namespace vellwin32

using namespace vellwin32;

BOOL WINAPI ClientToScreen(HWND hwnd, LPPOINT point) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || !point) return FALSE;
    // Summed in 64 bits and narrowed once at the end, so a deep chain does not overflow on the
    // way.
    long long x = point->x, y = point->y;
    for (; w; w = findWindow(w->parent)) {
        x += w->x;
        y += w->y;
        if (!(w->style & WS_CHILD)) break;
    }
    point->x = coord(x);
    point->y = coord(y);
    return TRUE;
}

BOOL WINAPI ScreenToClient(HWND hwnd, LPPOINT point) {
    // Finds where the client corner lies on the screen and subtracts it: with the corner at (100,
    // 50), the screen point (130, 60) becomes (30, 10).
    POINT origin{0, 0};
    if (!point || !ClientToScreen(hwnd, &origin)) return FALSE;
    point->x = coord(static_cast<long long>(point->x) - origin.x);
    point->y = coord(static_cast<long long>(point->y) - origin.y);
    return TRUE;
}

BOOL WINAPI GetWindowRect(HWND hwnd, LPRECT rect) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    POINT origin{0, 0};
    if (!w || !rect || !ClientToScreen(hwnd, &origin)) return FALSE;
    *rect = RECT{origin.x, origin.y, coord(static_cast<long long>(origin.x) + w->width),
                 coord(static_cast<long long>(origin.y) + w->height)};
    return TRUE;
}

BOOL WINAPI GetClientRect(HWND hwnd, LPRECT rect) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || !rect) return FALSE;
    *rect = RECT{0, 0, w->width, w->height};
    return TRUE;
}

HWND WINAPI GetParent(HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) return nullptr;
    if (w->style & WS_CHILD) return reinterpret_cast<HWND>(w->parent);
    // An owner is reported for popups only; other top-level windows answer null.
    return (w->style & WS_POPUP) ? reinterpret_cast<HWND>(w->owner) : nullptr;
}

BOOL WINAPI IsChild(HWND parent, HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || !parent) return FALSE;
    // The walk stops at the first window that is not a child, so ownership does not count, and a
    // window is not its own child.
    while (w && (w->style & WS_CHILD)) {
        if (w->parent == reinterpret_cast<std::uintptr_t>(parent)) return TRUE;
        w = findWindow(w->parent);
    }
    return FALSE;
}

HWND WINAPI GetDlgItem(HWND parent, int id) {
    std::shared_ptr<WindowObj> p = findWindow(parent);
    if (!p) return nullptr;
    for (std::uintptr_t c : p->children) {
        std::shared_ptr<WindowObj> w = findWindow(c);
        // Looks at direct children only; with duplicate identifiers the one highest in the sibling
        // order wins.
        if (w && w->id == id) return hwndOf(*w);
    }
    return nullptr;
}

HWND WINAPI FindWindowExA(HWND parent, HWND after, LPCSTR className, LPCSTR title) {
    std::shared_ptr<WindowObj> p = findWindow(parent);
    if (!p) return nullptr;
    // Without `after` the search starts at the first child. Otherwise children are skipped up to
    // and including `after`, and if it is not among them nothing is found.
    bool past = after == nullptr;
    for (std::uintptr_t c : p->children) {
        if (!past) {
            past = c == reinterpret_cast<std::uintptr_t>(after);
            continue;
        }
        std::shared_ptr<WindowObj> w = findWindow(c);
        // A null class name or title matches anything. A window without a class can match only
        // when no class name is given.
        if (!w || (className && (!w->cls || !sameName(w->cls->name, className)))) continue;
        if (title && w->text != title) continue;
        return hwndOf(*w);
    }
    return nullptr;
}

int WINAPI GetDlgCtrlID(HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    // Top-level windows answer 0, whatever their stored id is.
    return w && (w->style & WS_CHILD) ? static_cast<int>(w->id) : 0;
}
