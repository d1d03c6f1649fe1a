// GDI32 and User32 drawing primitives: lines, rectangles, pixels, fills and frames.
#include "paint.h"

#include <algorithm>
#include <cstdlib>

namespace vellwin32 {
namespace {

// Paints one step of a line: a single pixel for widths up to 1, otherwise a square of width by
// width pixels around (x, y).
void stamp(Painter& p, int x, int y, int width, std::uint32_t pixel) {
    if (width <= 1) {
        p.put(x, y, pixel);
        return;
    }
    // An even width has no middle pixel, so the extra one goes to the right and bottom: width 4
    // gives lo = 1 and covers x - 1 to x + 2, width 3 covers x - 1 to x + 1.
    const int lo = (width - 1) / 2;
    p.fill(RECT{x - lo, y - lo, x - lo + width, y - lo + width}, pixel);
}

// The pixels from (x0, y0) towards (x1, y1), the end point excluded. Pixel k
// of the major axis is found directly, so only the part that can reach the
// clip is walked, however far away the ends lie.
void line(Painter& p, int x0, int y0, int x1, int y1, int width, std::uint32_t pixel) {
    if (!p.ok()) return;
    for (int v : {x0, y0, x1, y1})
        if (v < -kCoordLimit || v > kCoordLimit) return; // beyond GDI's space
    // The limit just checked keeps each difference within 2^28, so 2 * k * minor below is at most
    // 2^57 and fits in 64 bits.
    const long long dx = static_cast<long long>(x1) - x0, dy = static_cast<long long>(y1) - y0;
    const long long adx = std::llabs(dx), ady = std::llabs(dy);
    if (adx == 0 && ady == 0) return;
    const int sx = dx < 0 ? -1 : 1, sy = dy < 0 ? -1 : 1;
    // Widened by the pen's width, because a square centred just outside the clip can still paint
    // inside it.
    const RECT reach = p.reach(width);
    const bool xMajor = adx >= ady;
    const long long n = xMajor ? adx : ady, minor = xMajor ? ady : adx;
    const long long start = xMajor ? x0 : y0;
    const int dir = xMajor ? sx : sy;
    const long long lo = xMajor ? reach.left : reach.top, hi = xMajor ? reach.right : reach.bottom;
    // Steps k with start + dir * k inside [lo, hi).
    long long kFrom = dir > 0 ? lo - start : start - (hi - 1);
    // Going backwards swaps the roles of the ends: with start 25, dir -1 and [10, 20), kFrom is 6
    // (pixel 19) and kTo is 15 (pixel 10).
    long long kTo = dir > 0 ? hi - 1 - start : start - lo;
    kFrom = std::max(kFrom, 0LL);
    // Stopping at n - 1 leaves out the end point.
    kTo = std::min(kTo, n - 1);
    for (long long k = kFrom; k <= kTo; ++k) {
        // With n = 4 and minor = 2, k = 1, 2, 3 give m = 0, 1, 1: the halves at k = 1 and k = 3 go
        // down.
        const long long m = (2 * k * minor + n - 1) / (2 * n); // rounded, halves down
        const long long a = start + dir * k;
        const long long b = (xMajor ? y0 : x0) + (xMajor ? sy : sx) * m;
        const long long px = xMajor ? a : b, py = xMajor ? b : a;
        // The range of k bounds the major axis only; the minor one can still lie outside. This
        // test also ensures that both values fit an int.
        if (py < reach.top || py >= reach.bottom || px < reach.left || px >= reach.right) continue;
        stamp(p, static_cast<int>(px), static_cast<int>(py), width, pixel);
    }
}

void penLine(DcObj& d, int x0, int y0, int x1, int y1) {
    std::uint32_t pixel;
    // A null pen draws nothing. Success also means that the pen pointer is set, which the use of
    // its width below relies on.
    if (!penPixel(d.state, pixel)) return;
    Painter p(d);
    line(p, x0, y0, x1, y1, d.state.pen->width, pixel);
}

} // namespace
} // namespace vellwin32

using namespace vellwin32;

BOOL WINAPI MoveToEx(HDC dc, int x, int y, LPPOINT previous) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return FALSE;
    if (previous) *previous = d->state.position;
    d->state.position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI LineTo(HDC dc, int x, int y) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return FALSE;
    // The end pixel is not painted here; as the position moves onto it, a following LineTo starts
    // with it. The position moves even when the pen paints nothing.
    penLine(*d, d->state.position.x, d->state.position.y, x, y);
    d->state.position = POINT{x, y};
    return TRUE;
}

BOOL WINAPI Polyline(HDC dc, const POINT* points, int count) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    // The current position is neither used nor moved, and the last point's own pixel stays
    // unpainted.
    if (!d || !points || count < 2) return FALSE;
    for (int i = 1; i < count; ++i)
        penLine(*d, points[i - 1].x, points[i - 1].y, points[i].x, points[i].y);
    return TRUE;
}

BOOL WINAPI Rectangle(HDC dc, int left, int top, int right, int bottom) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return FALSE;
    // Held to the coordinate limit before anything else, so that the pen's width can be added and
    // subtracted without overflow.
    left = coord(left);
    top = coord(top);
    right = coord(right);
    bottom = coord(bottom);
    if (left > right) std::swap(left, right);
    if (top > bottom) std::swap(top, bottom);
    Painter p(*d);
    std::uint32_t fill, pen;
    const bool hasFill = brushPixel(d->state, d->state.brush.get(), fill);
    if (!penPixel(d->state, pen)) {
        // Without a pen the figure is one pixel smaller on the right and bottom.
        if (hasFill) p.fill(RECT{left, top, right - 1, bottom - 1}, fill);
        return TRUE;
    }
    const int w = d->state.pen->width;
    // The outline lies wholly inside the rectangle: for 0 to 10 and a width of 2, the rings start
    // at 0 and 1 and the fill covers 2 to 8, the 8 excluded.
    if (hasFill) p.fill(RECT{left + w, top + w, right - w, bottom - w}, fill);
    for (int i = 0; i < w; ++i) p.frame(RECT{left + i, top + i, right - i, bottom - i}, pen);
    return TRUE;
}

COLORREF WINAPI SetPixel(HDC dc, int x, int y, COLORREF color) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return CLR_INVALID;
    Painter p(*d);
    // A pixel outside the clip counts as a failure, not as a silent success.
    if (!p.ok() || !p.visible(p.sx(x), p.sy(y))) return CLR_INVALID;
    p.put(x, y, toPixel(color & 0xFFFFFF));
    return color & 0xFFFFFF;
}

BOOL WINAPI SetPixelV(HDC dc, int x, int y, COLORREF color) {
    // SetPixel masks its answer to 24 bits, so no colour can be mistaken for CLR_INVALID.
    return SetPixel(dc, x, y, color) != CLR_INVALID;
}

COLORREF WINAPI GetPixel(HDC dc, int x, int y) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return CLR_INVALID;
    Painter p(*d);
    const int px = p.sx(x), py = p.sy(y);
    if (!p.ok() || !p.visible(px, py)) return CLR_INVALID;
    return toColor(*p.surface().at(px, py) & 0xFFFFFF);
}

int WINAPI FillRect(HDC dc, const RECT* rect, HBRUSH brush) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    std::uint32_t pixel;
    // A null brush fails like a bad handle, while a rectangle wholly clipped away still answers 1.
    if (!d || !rect || !brushHandlePixel(d->state, brush, pixel)) return 0;
    Painter p(*d);
    p.fill(*rect, pixel);
    return 1;
}

int WINAPI FrameRect(HDC dc, const RECT* rect, HBRUSH brush) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    std::uint32_t pixel;
    if (!d || !rect || !brushHandlePixel(d->state, brush, pixel)) return 0;
    Painter p(*d);
    // The frame is one pixel wide whatever the brush, and the inside is left as it was.
    p.frame(coordRect(*rect), pixel);
    return 1;
}
