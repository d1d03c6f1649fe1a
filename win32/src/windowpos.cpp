// User32: showing, enabling, moving and sizing windows, their place among
// their siblings, and the pixels a top-level window keeps at its size.
#include "paint.h"
#include "window.h"

#include <algorithm>
#include <cstdlib>
#include <cstring>

namespace vellwin32 {
namespace {

// Shows, enables, moves, sizes and reorders windows, and keeps the pixel buffer of top-level
// windows in step with their size. SetWindowPos stores the new geometry, refits the pixels and
// reorders the siblings before it sends any message, and MoveWindow goes through it. Sending a
// message runs a window procedure, which may destroy the window, so alive is tested before the
// window is used for a further state change or message.
void fillBackground(WindowObj& w, std::uint32_t* from, std::size_t count) {
    std::uint32_t pixel = 0xFFFFFF;
    if (w.cls && w.cls->background) {
        DcState none;
        std::uint32_t p;
        if (brushHandlePixel(none, w.cls->background, p)) pixel = p;
    }
    std::fill(from, from + count, pixel);
}

// The front of the parent's list is the top of the order. A window whose parent is not found is
// left alone.
void moveInZOrder(WindowObj& w, HWND after) {
    std::shared_ptr<WindowObj> p = findWindow(w.parent);
    if (!p) return;
    auto& c = p->children;
    c.erase(std::remove(c.begin(), c.end(), w.handle), c.end());
    const auto a = reinterpret_cast<std::uintptr_t>(after);
    if (after == HWND_BOTTOM) {
        c.push_back(w.handle);
        return;
    }
    auto it = std::find(c.begin(), c.end(), a);
    // The window goes right behind `after`, or to the front when `after` is null or no sibling.
    // Moving A behind B in {A, B, C} first leaves {B, C}, then gives {B, A, C}. The erase has to
    // come before the search, because it would invalidate the iterator.
    c.insert(it == c.end() ? c.begin() : it + 1, w.handle);
}

} // namespace

// Child windows own no pixels. A top-level window gets at least 1 by 1, so one of zero size still
// has a buffer.
void fitPixels(WindowObj& w) {
    if (w.style & WS_CHILD) return;
    const int nw = std::max(w.width, 1), nh = std::max(w.height, 1);
    if (w.pixels && nw == w.pixelsWidth && nh == w.pixelsHeight) return;
    // The product is taken in 64 bits so that it cannot overflow an int. 8192 by 8192 is exactly
    // the limit and still passes; above it the old buffer and its recorded size stay.
    if (static_cast<long long>(nw) * nh > 64LL * 1024 * 1024) return;
    const std::size_t count = static_cast<std::size_t>(nw) * static_cast<std::size_t>(nh);
    auto* p = static_cast<std::uint32_t*>(std::malloc(count * 4));
    if (!p) return; // keep the old pixels
    fillBackground(w, p, count);
    // Copies the shared top-left part row by row, because the row lengths differ. Going from
    // 100x50 to 120x40 copies 40 rows of 100 pixels and leaves 20 columns of background on the
    // right.
    for (int y = 0; y < std::min(nh, w.pixelsHeight); ++y)
        std::memcpy(p + static_cast<std::ptrdiff_t>(y) * nw,
                    w.pixels + static_cast<std::ptrdiff_t>(y) * w.pixelsWidth,
                    static_cast<std::size_t>(std::min(nw, w.pixelsWidth)) * 4);
    std::free(w.pixels);
    w.pixels = p;
    w.pixelsWidth = nw;
    w.pixelsHeight = nh;
}

} // namespace vellwin32

using namespace vellwin32;

BOOL WINAPI ShowWindow(HWND hwnd, int command) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) return FALSE;
    const bool was = (w->style & WS_VISIBLE) != 0;
    const bool show = command != SW_HIDE;
    // The message goes out only on a real change, and before the style bit is updated, so the
    // procedure still sees the old state.
    if (show != was) {
        send(w, WM_SHOWWINDOW, show ? TRUE : FALSE, 0);
        if (!alive(*w)) return was;
        if (show)
            w->style |= WS_VISIBLE;
        else
            w->style &= ~static_cast<DWORD>(WS_VISIBLE);
        if (show) repaintBar(hwnd);
    }
    return was ? TRUE : FALSE;
}

BOOL WINAPI IsWindowVisible(HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) return FALSE;
    // A window counts as visible only if it and each ancestor up to its top-level window have
    // WS_VISIBLE. A chain that breaks off earlier gives FALSE.
    for (; w; w = findWindow(w->parent)) {
        if (!(w->style & WS_VISIBLE)) return FALSE;
        if (!(w->style & WS_CHILD)) return TRUE;
    }
    return FALSE;
}

BOOL WINAPI EnableWindow(HWND hwnd, BOOL enable) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) return FALSE;
    const bool wasDisabled = (w->style & WS_DISABLED) != 0;
    // `!enable` is the disabled state asked for, so equality means nothing changes and no message
    // is sent.
    if (wasDisabled == !enable) return wasDisabled ? TRUE : FALSE;
    if (enable)
        w->style &= ~static_cast<DWORD>(WS_DISABLED);
    else
        w->style |= WS_DISABLED;
    // A disabled window cannot keep the keyboard focus.
    if (!enable && focusWithin(w->handle)) SetFocus(nullptr);
    // SetFocus can itself run window procedures, so the window may be gone by now.
    if (alive(*w)) send(w, WM_ENABLE, enable ? TRUE : FALSE, 0);
    repaintBar(hwnd);
    return wasDisabled ? TRUE : FALSE;
}

BOOL WINAPI IsWindowEnabled(HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    return w && !(w->style & WS_DISABLED) ? TRUE : FALSE;
}

BOOL WINAPI SetWindowPos(HWND hwnd, HWND insertAfter, int x, int y, int cx, int cy, UINT flags) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w) {
        SetLastError(ERROR_INVALID_WINDOW_HANDLE);
        return FALSE;
    }
    // Compares the values as they would be stored, so a call that changes nothing sends no WM_MOVE
    // or WM_SIZE.
    const bool moved = !(flags & SWP_NOMOVE) && (coord(x) != w->x || coord(y) != w->y);
    const bool sized = !(flags & SWP_NOSIZE) &&
                       (std::max(0, coord(cx)) != w->width || std::max(0, coord(cy)) != w->height);
    if (moved) {
        w->x = coord(x);
        w->y = coord(y);
    }
    if (sized) {
        w->width = std::max(0, coord(cx));
        w->height = std::max(0, coord(cy));
        // Done before WM_SIZE, so that the procedure finds the refitted pixels when it draws.
        fitPixels(*w);
    }
    if (!(flags & SWP_NOZORDER)) moveInZOrder(*w, insertAfter);
    if (flags & SWP_SHOWWINDOW) w->style |= WS_VISIBLE;
    // Tested last, so hiding wins when both flags are given.
    if (flags & SWP_HIDEWINDOW) w->style &= ~static_cast<DWORD>(WS_VISIBLE);
    if (sized) send(w, WM_SIZE, 0, MAKELPARAM(w->width, w->height));
    if (moved && alive(*w)) send(w, WM_MOVE, 0, MAKELPARAM(w->x, w->y));
    if (!(flags & SWP_NOREDRAW)) repaintBar(hwnd);
    return TRUE;
}

BOOL WINAPI MoveWindow(HWND hwnd, int x, int y, int width, int height, BOOL repaint) {
    // The null insertAfter has no effect, because SWP_NOZORDER skips the reordering.
    return SetWindowPos(hwnd, nullptr, x, y, width, height,
                        SWP_NOZORDER | SWP_NOACTIVATE | (repaint ? 0u : SWP_NOREDRAW));
}
