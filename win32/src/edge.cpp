// User32: DrawEdge, the two-pixel bevels of the classic look.
#include "paint.h"

namespace vellwin32 {
namespace {

struct Ring {
    int topLeft = -1; // system colour indexes; -1 draws nothing
    int bottomRight = -1;
};

// Outer ring from BDR_RAISEDOUTER / BDR_SUNKENOUTER, inner ring from the
// inner bits, each side in its documented colour.
void rings(UINT edge, UINT flags, Ring& outer, Ring& inner) {
    if (flags & BF_MONO) {
        if (edge & BDR_OUTER) outer = Ring{COLOR_WINDOWFRAME, COLOR_WINDOWFRAME};
        if (edge & BDR_INNER) inner = Ring{COLOR_WINDOW, COLOR_WINDOW};
        return;
    }
    if (flags & BF_FLAT) {
        if (edge & BDR_OUTER) outer = Ring{COLOR_3DSHADOW, COLOR_3DSHADOW};
        if (edge & BDR_INNER) inner = Ring{COLOR_3DFACE, COLOR_3DFACE};
        return;
    }
    if (edge & BDR_RAISEDOUTER)
        outer = Ring{COLOR_3DLIGHT, COLOR_3DDKSHADOW};
    else if (edge & BDR_SUNKENOUTER)
        outer = Ring{COLOR_3DSHADOW, COLOR_3DHILIGHT};
    if (edge & BDR_RAISEDINNER)
        inner = Ring{COLOR_3DHILIGHT, COLOR_3DSHADOW};
    else if (edge & BDR_SUNKENINNER)
        inner = Ring{COLOR_3DDKSHADOW, COLOR_3DLIGHT};
}

// One ring on the sides in flags; the top and left lines stop a pixel short,
// so the bottom-left and top-right corners take the bottom-right colour.
// Returns the rectangle inside the ring.
RECT drawRing(Painter& p, RECT r, const Ring& ring, UINT flags) {
    if (ring.topLeft < 0) return r;
    const std::uint32_t tl = sysPixel(ring.topLeft), br = sysPixel(ring.bottomRight);
    if (flags & BF_TOP) p.fill(RECT{r.left, r.top, r.right - 1, r.top + 1}, tl);
    if (flags & BF_LEFT) p.fill(RECT{r.left, r.top, r.left + 1, r.bottom - 1}, tl);
    if (flags & BF_BOTTOM) p.fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, br);
    if (flags & BF_RIGHT) p.fill(RECT{r.right - 1, r.top, r.right, r.bottom}, br);
    if (flags & BF_LEFT) ++r.left;
    if (flags & BF_TOP) ++r.top;
    if (flags & BF_RIGHT) --r.right;
    if (flags & BF_BOTTOM) --r.bottom;
    return r;
}

} // namespace
} // namespace vellwin32

using namespace vellwin32;

BOOL WINAPI DrawEdge(HDC dc, LPRECT rect, UINT edge, UINT flags) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d || !rect) return FALSE;
    Painter p(*d);
    Ring outer, inner;
    rings(edge, flags, outer, inner);
    RECT r = coordRect(*rect);
    if (!(flags & BF_DIAGONAL)) {
        r = drawRing(p, r, outer, flags);
        r = drawRing(p, r, inner, flags);
    }
    if ((flags & BF_MIDDLE) && !emptyRect(r))
        p.fill(r, sysPixel((flags & BF_MONO) ? COLOR_WINDOW : COLOR_3DFACE));
    if (flags & BF_ADJUST) *rect = r;
    return TRUE;
}
