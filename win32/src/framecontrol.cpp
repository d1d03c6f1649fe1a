// User32: DrawFrameControl's check boxes, in the classic look: a square with
// a sunken two-pixel edge, a face in the window colour (button face while
// pushed or inactive, a halftone of button face and highlight while mixed)
// and the mark (window text, or shadow while inactive or mixed).
#include "checkmark.h"

#include <algorithm>

namespace vellwin32 {
namespace {

constexpr UINT kButtonKinds = DFCS_BUTTONRADIOIMAGE | DFCS_BUTTONRADIOMASK | DFCS_BUTTONRADIO |
                              DFCS_BUTTON3STATE | DFCS_BUTTONPUSH;

// Button face and highlight as a checkerboard fixed to the device context's
// origin, as the system's halftone brush lies: face where x + y is even.
void halftone(Painter& p, const RECT& r, POINT viewport) {
    const RECT reach = p.reach();
    const int left = std::max<int>(r.left, reach.left), right = std::min<int>(r.right, reach.right);
    const int top = std::max<int>(r.top, reach.top), bottom = std::min<int>(r.bottom, reach.bottom);
    const std::uint32_t face = sysPixel(COLOR_3DFACE), light = sysPixel(COLOR_3DHILIGHT);
    const unsigned phase = static_cast<unsigned>(viewport.x) + static_cast<unsigned>(viewport.y);
    for (int y = top; y < bottom; ++y)
        for (int x = left; x < right; ++x) {
            const unsigned odd = (static_cast<unsigned>(x) + static_cast<unsigned>(y) + phase) & 1u;
            p.put(x, y, odd ? light : face);
        }
}

// The box is the largest square the rectangle holds, centred in it (a half
// pixel left over goes to the right and bottom).
void checkBox(HDC dc, const DcObj& d, const RECT& rect, UINT state) {
    const RECT r = coordRect(rect);
    const int w = r.right - r.left, h = r.bottom - r.top;
    const int side = std::min(w, h);
    if (side <= 0) return;
    const int x = r.left + (w - side) / 2, y = r.top + (h - side) / 2;
    RECT face{x, y, x + side, y + side};
    const UINT look = (state & DFCS_FLAT ? BF_FLAT : 0) | (state & DFCS_MONO ? BF_MONO : 0);
    DrawEdge(dc, &face, EDGE_SUNKEN, BF_RECT | BF_ADJUST | look);

    Painter p(d);
    const bool mixed = (state & DFCS_BUTTON3STATE) && (state & DFCS_CHECKED);
    if (!(state & DFCS_TRANSPARENT)) {
        if (state & (DFCS_PUSHED | DFCS_INACTIVE))
            p.fill(face, sysPixel(COLOR_3DFACE));
        else if (mixed)
            halftone(p, face, d.state.viewport);
        else
            p.fill(face, sysPixel(COLOR_WINDOW));
    }
    if (state & DFCS_CHECKED) {
        const bool grey = mixed || (state & DFCS_INACTIVE);
        drawCheckMark(p, x, y, side, sysPixel(grey ? COLOR_3DSHADOW : COLOR_WINDOWTEXT));
    }
}

} // namespace
} // namespace vellwin32

using namespace vellwin32;

BOOL WINAPI DrawFrameControl(HDC dc, LPRECT rect, UINT type, UINT state) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d || !rect || type != DFC_BUTTON) return FALSE;
    const UINT kind = state & kButtonKinds;
    if (kind != DFCS_BUTTONCHECK && kind != DFCS_BUTTON3STATE) return FALSE;
    checkBox(dc, *d, *rect, state);
    return TRUE;
}
