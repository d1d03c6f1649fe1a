// User32: the "SCROLLBAR" control's classic look, drawn into any device
// context with the bar's client at (0, 0).
#include "paint.h"
#include "scrollbar.h"

#include <algorithm>

namespace vellwin32 {
namespace {

// Draws the bar from its window state alone. The geometry for the current position splits the bar
// into arrow boxes, track and thumb; drawBar turns these spans into rectangles for either
// direction, and the helpers paint faces, arrows and the track's pattern. A repaint draws at once
// through a window device context instead of waiting for WM_PAINT, so a press or drag shows before
// the parent is told.
void arrowGlyph(HDC dc, const RECT& box, bool up, bool isVertical, bool disabled, bool pressed) {
    const int cx = (box.left + box.right) / 2 + (pressed ? 1 : 0);
    const int cy = (box.top + box.bottom) / 2 + (pressed ? 1 : 0);
    // A quarter of the box's shorter side, but at least one row: a 16 by 16 box gives 4 rows of 1,
    // 3, 5 and 7 pixels.
    const int size = static_cast<int>(
        std::max<LONG>(1, std::min(box.right - box.left, box.bottom - box.top) / 4));
    auto draw = [&](int ox, int oy, COLORREF color) {
        for (int i = 0; i < size; ++i) {
            // Row i of the triangle from its tip: 2i + 1 pixels.
            const int tip = up ? -size / 2 + i : size / 2 - i;
            for (int j = -i; j <= i; ++j) {
                if (isVertical)
                    SetPixelV(dc, cx + j + ox, cy + tip + oy, color);
                else
                    SetPixelV(dc, cx + tip + ox, cy + j + oy, color);
            }
        }
    };
    // The light copy, one pixel right and down, goes first so that the dark one covers it and
    // leaves an engraved edge.
    if (disabled) {
        draw(1, 1, GetSysColor(COLOR_3DHILIGHT));
        draw(0, 0, GetSysColor(COLOR_3DSHADOW));
    } else {
        draw(0, 0, GetSysColor(COLOR_BTNTEXT));
    }
}

void button(HDC dc, RECT r, bool pressed) {
    FillRect(dc, &r, GetSysColorBrush(COLOR_3DFACE));
    if (pressed)
        DrawEdge(dc, &r, BDR_SUNKENOUTER, BF_RECT | BF_FLAT);
    else
        DrawEdge(dc, &r, EDGE_RAISED, BF_RECT);
}

// A track's 50% pattern of two system colours, drawn straight into the
// device context's pixels.
void checker(HDC dc, const RECT& r, int colorA, int colorB) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return;
    Painter p(*d);
    if (!p.ok()) return;
    const std::uint32_t a = sysPixel(colorA), b = sysPixel(colorB);
    p.fill(r, a);
    // The second colour lands where x + y is odd: from left 0, row 0 starts at 1 and row 1 at 0.
    // Tying the pattern to coordinates and not to the rectangle makes the track's two parts match.
    for (int y = r.top; y < r.bottom; ++y)
        for (int x = r.left + ((r.left + y + 1) & 1); x < r.right; x += 2) p.put(x, y, b);
}

} // namespace

void drawBar(HDC dc, const WindowObj& w) {
    const bool v = vertical(w);
    const ScrollState& s = w.scroll[SB_CTL];
    const BarPress::Part pressed = w.press.part;
    // While dragged, the thumb is drawn at the tracked position, which can differ from pos until
    // the parent accepts it.
    const Geometry g = geometry(w, pressed == BarPress::Thumb ? s.trackPos : s.pos);
    // Takes a span along the bar and gives it the full thickness, as rows for a vertical bar and
    // columns for a horizontal one.
    auto box = [&](int from, int to) {
        return v ? RECT{0, from, g.across, to} : RECT{from, 0, to, g.across};
    };
    const bool disabled = (w.style & WS_DISABLED) != 0;
    const RECT first = box(0, g.arrow), last = box(g.length - g.arrow, g.length);
    button(dc, first, pressed == BarPress::LineUp);
    button(dc, last, pressed == BarPress::LineDown);
    arrowGlyph(dc, first, true, v, disabled || (s.arrowsDisabled & ESB_DISABLE_UP),
               pressed == BarPress::LineUp);
    arrowGlyph(dc, last, false, v, disabled || (s.arrowsDisabled & ESB_DISABLE_DOWN),
               pressed == BarPress::LineDown);
    if (g.trackLength <= 0) return;
    const int trackEnd = g.trackFrom + g.trackLength;
    // A disabled bar, or a track too short for the thumb, shows one unbroken pattern.
    if (!g.thumb) {
        checker(dc, box(g.trackFrom, trackEnd), COLOR_3DHILIGHT, COLOR_3DFACE);
        return;
    }
    const int thumbEnd = g.thumbFrom + g.thumbLength;
    checker(dc, box(g.trackFrom, g.thumbFrom),
            pressed == BarPress::PageUp ? COLOR_3DDKSHADOW : COLOR_3DHILIGHT, COLOR_3DFACE);
    checker(dc, box(thumbEnd, trackEnd),
            pressed == BarPress::PageDown ? COLOR_3DDKSHADOW : COLOR_3DHILIGHT, COLOR_3DFACE);
    button(dc, box(g.thumbFrom, thumbEnd), false);
}

// Looks the window up itself, so it can be called after a message that may have destroyed it.
void repaintBar(HWND hwnd) {
    std::shared_ptr<WindowObj> w = findWindow(hwnd);
    if (!w || !isScrollBar(*w) || !IsWindowVisible(hwnd)) return;
    if (HDC dc = GetDC(hwnd)) {
        drawBar(dc, *w);
        ReleaseDC(hwnd, dc);
    }
}

} // namespace vellwin32
