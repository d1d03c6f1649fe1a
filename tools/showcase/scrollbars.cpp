/*
 * Finds the scroll bar windows among a window's direct children and sends mouse messages to them.
 * Both searches walk the children in FindWindowExA's order, skip hidden windows and those that
 * give no scroll range, and return the first whose barBounds match. The mouse calls take points in
 * the parent's client area, and clientPoint makes them relative to the bar before they are packed
 * into the message.
 */
#include "scrollbars.h"

namespace vell::showcase {

namespace {

// A drag may leave the bar, so the result can be negative: -5 is packed as 0xFFFB, which
// GET_X_LPARAM reads back as -5.
LPARAM clientPoint(HWND bar, std::int32_t x, std::int32_t y) {
    const Rect r = barBounds(bar);
    return MAKELPARAM(static_cast<WORD>(x - r.left), static_cast<WORD>(y - r.top));
}

bool inside(const Rect& inner, const Rect& outer) {
    // The size test rejects the empty Rect that barBounds returns on failure; shared edges still
    // count as inside.
    return inner.width > 0 && inner.height > 0 && inner.left >= outer.left &&
           inner.top >= outer.top && inner.left + inner.width <= outer.left + outer.width &&
           inner.top + inner.height <= outer.top + outer.height;
}

bool isScrollBar(HWND w) {
    int lo = 0, hi = 0;
    return GetScrollRange(w, SB_CTL, &lo, &hi) != 0;
}

} // namespace

Rect barBounds(HWND bar) {
    RECT r{};
    if (!GetWindowRect(bar, &r)) return Rect{};
    POINT topLeft{r.left, r.top};
    ScreenToClient(GetParent(bar), &topLeft);
    return Rect{topLeft.x, topLeft.y, r.right - r.left, r.bottom - r.top};
}

HWND findScrollBar(HWND window, Rect controlBounds) {
    auto fits = [&](HWND w) {
        return w && IsWindowVisible(w) && isScrollBar(w) && inside(barBounds(w), controlBounds);
    };
    for (HWND w = FindWindowExA(window, nullptr, "SCROLLBAR", nullptr); w;
         w = FindWindowExA(window, w, "SCROLLBAR", nullptr))
        if (fits(w)) return w;
    return nullptr;
}

HWND scrollBarAt(HWND window, std::int32_t x, std::int32_t y) {
    for (HWND w = FindWindowExA(window, nullptr, "SCROLLBAR", nullptr); w;
         w = FindWindowExA(window, w, "SCROLLBAR", nullptr)) {
        const Rect r = barBounds(w);
        // Right and bottom edges are exclusive: a bar at left 100 with width 16 covers x 100 to
        // 115.
        if (IsWindowVisible(w) && isScrollBar(w) && x >= r.left && y >= r.top &&
            x < r.left + r.width && y < r.top + r.height)
            return w;
    }
    return nullptr;
}

void barDown(HWND bar, std::int32_t x, std::int32_t y) {
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, clientPoint(bar, x, y));
}

void barMove(HWND bar, std::int32_t x, std::int32_t y) {
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, clientPoint(bar, x, y));
}

void barUp(HWND bar, std::int32_t x, std::int32_t y) {
    SendMessageA(bar, WM_LBUTTONUP, 0, clientPoint(bar, x, y));
}

void barClick(HWND bar, std::int32_t x, std::int32_t y) {
#if defined(_WIN32)
    PostMessageA(bar, WM_LBUTTONUP, 0, clientPoint(bar, x, y));
    barDown(bar, x, y);
#else
    barDown(bar, x, y);
    barUp(bar, x, y);
#endif
}

} // namespace vell::showcase
