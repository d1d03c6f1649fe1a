// Painter: every primitive draws through it, so every primitive respects the
// viewport origin and the clip.
#include "paint.h"

#include <algorithm>

namespace vellwin32 {

// Works out the clip list and the offset once, for the drawing methods to share. If no target is
// found, ok_ stays false and they paint nothing.
Painter::Painter(const DcObj& dc) {
    if (!resolveTarget(dc, target_)) return;
    // Cutting the bounds to the surface's size keeps every clip rectangle inside its memory; fill,
    // put and blend rely on that when they write.
    RECT bounds =
        intersection(target_.bounds, RECT{0, 0, target_.surface.width, target_.surface.height});
    if (dc.state.clip) {
        for (const RECT& r : dc.state.clip->rects()) {
            // The clip is in device coordinates, so only the target's origin is added, not the
            // viewport.
            RECT s{r.left + target_.origin.x, r.top + target_.origin.y, r.right + target_.origin.x,
                   r.bottom + target_.origin.y};
            RECT i = intersection(s, bounds);
            if (!emptyRect(i)) clips_.push_back(i);
        }
    } else if (!emptyRect(bounds)) {
        clips_.push_back(bounds);
    }
    // Logical to surface takes both shifts: viewport 5 and origin 20 put logical 3 at 28. The sum
    // is 64-bit, and sx and sy hold the result to the limit.
    dx_ = static_cast<long long>(dc.state.viewport.x) + target_.origin.x;
    dy_ = static_cast<long long>(dc.state.viewport.y) + target_.origin.y;
    ok_ = target_.surface.row0 != nullptr && !clips_.empty();
}

bool Painter::visible(int x, int y) const {
    for (const RECT& r : clips_)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

RECT Painter::reach(int margin) const {
    if (clips_.empty()) return RECT{0, 0, 0, 0};
    // The bounding box also covers gaps between clip rectangles, so what is drawn within reach
    // must still be tested against the clip itself.
    const RECT box = boundingBox(clips_);
    const int ox = sx(0), oy = sy(0);
    return RECT{box.left - ox - margin, box.top - oy - margin, box.right - ox + margin,
                box.bottom - oy + margin};
}

void Painter::fill(const RECT& logical, std::uint32_t pixel) {
    if (!ok_) return;
    const RECT r = coordRect(logical);
    RECT s{sx(r.left), sy(r.top), sx(r.right), sy(r.bottom)};
    // A pixel is written only where the figure meets a clip rectangle, so each one is filled
    // separately.
    for (const RECT& c : clips_) {
        RECT i = intersection(s, c);
        for (int y = i.top; y < i.bottom; ++y) {
            std::uint32_t* p = target_.surface.at(i.left, y);
            std::fill(p, p + (i.right - i.left), pixel);
        }
    }
}

void Painter::put(int x, int y, std::uint32_t pixel) {
    if (!ok_) return;
    int px = sx(x), py = sy(y);
    if (visible(px, py)) *target_.surface.at(px, py) = pixel;
}

void Painter::frame(const RECT& logical, std::uint32_t pixel) {
    const RECT r = coordRect(logical);
    if (emptyRect(r)) return;
    // The top and bottom rows take the corners; the two sides run only between them.
    fill(RECT{r.left, r.top, r.right, r.top + 1}, pixel);
    fill(RECT{r.left, r.bottom - 1, r.right, r.bottom}, pixel);
    fill(RECT{r.left, r.top + 1, r.left + 1, r.bottom - 1}, pixel);
    fill(RECT{r.right - 1, r.top + 1, r.right, r.bottom - 1}, pixel);
}

void Painter::blend(int x, int y, std::uint32_t pixel, int alpha) {
    // The position is already in surface coordinates, so sx and sy must not be applied again.
    if (!ok_ || alpha <= 0 || !visible(x, y)) return;
    std::uint32_t* p = target_.surface.at(x, y);
    if (alpha >= 255) {
        *p = pixel;
        return;
    }
    std::uint32_t d = *p, out = 0;
    for (int shift = 0; shift < 24; shift += 8) {
        int dc = static_cast<int>((d >> shift) & 0xFF);
        int sc = static_cast<int>((pixel >> shift) & 0xFF);
        // Moves each channel towards the new colour by alpha / 255: from 100 to 200 at alpha 128
        // is 12927 / 255 = 50, giving 150. The result stays between the two, so it cannot spill
        // into the next channel.
        int v = dc + ((sc - dc) * alpha + 127) / 255;
        out |= static_cast<std::uint32_t>(v) << shift;
    }
    *p = out;
}

// Can only narrow the clip, and changes this Painter alone, not the device context. Once nothing
// is left, ok_ turns false for good.
void Painter::restrict(const RECT& logical) {
    const RECT r = coordRect(logical);
    RECT s{sx(r.left), sy(r.top), sx(r.right), sy(r.bottom)};
    std::vector<RECT> kept;
    for (const RECT& c : clips_) {
        RECT i = intersection(c, s);
        if (!emptyRect(i)) kept.push_back(i);
    }
    clips_.swap(kept);
    ok_ = ok_ && !clips_.empty();
}

bool brushPixel(const DcState& s, const BrushObj* brush, std::uint32_t& out) {
    if (!brush || brush->style == BS_NULL) return false;
    // A system colour comes first and is looked up at each call, so the brush follows later
    // changes; next the device context's brush colour, then the brush's own.
    if (brush->sysColor >= 0)
        out = sysPixel(brush->sysColor);
    else
        out = toPixel(brush->dcColor ? s.dcBrushColor : brush->color);
    return true;
}

bool penPixel(const DcState& s, std::uint32_t& out) {
    const PenObj* pen = s.pen.get();
    if (!pen || pen->style == PS_NULL) return false;
    out = toPixel(pen->dcColor ? s.dcPenColor : pen->color);
    return true;
}

bool brushHandlePixel(const DcState& s, HBRUSH brush, std::uint32_t& out) {
    const auto value = reinterpret_cast<std::uintptr_t>(brush);
    // Values 1 to 31 mean system colours 0 to 30, so 6 is index 5. Handles from addObject start at
    // 0x10000 and cannot fall in this range.
    if (value >= 1 && value <= 31) {
        out = sysPixel(static_cast<int>(value) - 1);
        return true;
    }
    std::shared_ptr<BrushObj> b = find<BrushObj>(brush);
    // An unknown handle, or one of another kind, gives a null pointer here, which brushPixel
    // answers with false.
    return brushPixel(s, b.get(), out);
}

} // namespace vellwin32
