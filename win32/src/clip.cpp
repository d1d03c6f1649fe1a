// GDI32: regions and the clip of a device context. The clip is kept in
// device coordinates; rectangles given in logical coordinates are moved by the
// viewport origin in force when they are given, as GDI does.
#include "paint.h"

namespace vellwin32 {
namespace {

// Regions live as objects in the handle table, while a device context holds its clip as an
// optional region inside its own state, so giving a clip to a context or reading it back copies
// the region. No stored clip means the whole surface. Cutting a rectangle in or out starts from
// the clip in force, combines it with the rectangle moved to device coordinates and stores the
// result, which turns an unset clip into a set one. The int results of the clip and combine calls
// are region complexities, with ERROR for a bad handle.
std::shared_ptr<RegionObj> regionOf(HRGN h) {
    return find<RegionObj>(h);
}

RECT toDevice(const DcObj& d, int left, int top, int right, int bottom) {
    // The sums are made in long long so that an origin plus a far coordinate can't overflow before
    // coord narrows it. With the origin at (10, 5), the rectangle (0, 0, 20, 20) becomes (10, 5,
    // 30, 25).
    const long long vx = d.state.viewport.x, vy = d.state.viewport.y;
    return RECT{coord(vx + left), coord(vy + top), coord(vx + right), coord(vy + bottom)};
}

Region currentClip(const DcObj& d) {
    // With no clip set the whole surface stands in for it. A context without a surface gives an
    // empty rectangle here, so nothing can be added to its clip by intersecting.
    return d.state.clip ? *d.state.clip : Region(deviceRect(d));
}

int setClip(DcObj& d, Region r) {
    // Read before the move below, which leaves r with no content to rely on.
    int c = r.complexity();
    d.state.clip = std::move(r);
    return c;
}

} // namespace
} // namespace vellwin32

using namespace vellwin32;

HRGN WINAPI CreateRectRgn(int left, int top, int right, int bottom) {
    auto r = std::make_shared<RegionObj>();
    r->region = Region(coordRect(RECT{left, top, right, bottom}));
    return toHandle<HRGN>(addObject(r));
}

HRGN WINAPI CreateRectRgnIndirect(const RECT* rect) {
    if (!rect) return nullptr;
    return CreateRectRgn(rect->left, rect->top, rect->right, rect->bottom);
}

BOOL WINAPI SetRectRgn(HRGN rgn, int left, int top, int right, int bottom) {
    std::shared_ptr<RegionObj> r = regionOf(rgn);
    if (!r) return FALSE;
    r->region = Region(coordRect(RECT{left, top, right, bottom}));
    return TRUE;
}

int WINAPI CombineRgn(HRGN dst, HRGN a, HRGN b, int mode) {
    std::shared_ptr<RegionObj> d = regionOf(dst), ra = regionOf(a);
    // The destination must already be a region, although its old content is replaced.
    if (!d || !ra) return ERROR;
    // Copying uses one source only, so b is not even looked up and may be null.
    if (mode == RGN_COPY) {
        d->region = ra->region;
        return d->region.complexity();
    }
    std::shared_ptr<RegionObj> rb = regionOf(b);
    if (!rb) return ERROR;
    switch (mode) {
    case RGN_AND:
        d->region = ra->region.intersect(rb->region);
        break;
    case RGN_OR:
        d->region = ra->region.unite(rb->region);
        break;
    case RGN_XOR:
        d->region = ra->region.exclusive(rb->region);
        break;
    case RGN_DIFF:
        d->region = ra->region.subtract(rb->region);
        break;
    default:
        // An unknown mode leaves the destination as it was.
        return ERROR;
    }
    return d->region.complexity();
}

int WINAPI OffsetRgn(HRGN rgn, int dx, int dy) {
    std::shared_ptr<RegionObj> r = regionOf(rgn);
    if (!r) return ERROR;
    r->region.offset(dx, dy);
    return r->region.complexity();
}

int WINAPI GetRgnBox(HRGN rgn, LPRECT rect) {
    std::shared_ptr<RegionObj> r = regionOf(rgn);
    if (!r || !rect) return ERROR;
    *rect = r->region.box();
    return r->region.complexity();
}

BOOL WINAPI PtInRegion(HRGN rgn, int x, int y) {
    std::shared_ptr<RegionObj> r = regionOf(rgn);
    return r && r->region.contains(x, y) ? TRUE : FALSE;
}

int WINAPI SelectClipRgn(HDC dc, HRGN rgn) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return ERROR;
    if (!rgn) {
        // Dropping the clip, rather than storing the surface's rectangle, lets the context follow
        // a surface that later changes size.
        d->state.clip.reset();
        return SIMPLEREGION;
    }
    std::shared_ptr<RegionObj> r = regionOf(rgn);
    if (!r) return ERROR;
    return setClip(*d, r->region); // a copy: the region stays the caller's
}

int WINAPI GetClipRgn(HDC dc, HRGN rgn) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    std::shared_ptr<RegionObj> r = regionOf(rgn);
    // Three results: -1 for a bad handle, 0 for no clip, with the caller's region left untouched,
    // and 1 for a copy, which is in device coordinates.
    if (!d || !r) return -1;
    if (!d->state.clip) return 0;
    r->region = *d->state.clip;
    return 1;
}

int WINAPI IntersectClipRect(HDC dc, int left, int top, int right, int bottom) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return ERROR;
    return setClip(*d, currentClip(*d).intersect(Region(toDevice(*d, left, top, right, bottom))));
}

int WINAPI ExcludeClipRect(HDC dc, int left, int top, int right, int bottom) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return ERROR;
    return setClip(*d, currentClip(*d).subtract(Region(toDevice(*d, left, top, right, bottom))));
}

int WINAPI OffsetClipRgn(HDC dc, int dx, int dy) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return ERROR;
    // An unset clip is the whole surface, and that does not move.
    if (!d->state.clip) return SIMPLEREGION;
    d->state.clip->offset(dx, dy);
    return d->state.clip->complexity();
}

int WINAPI GetClipBox(HDC dc, LPRECT rect) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d || !rect) return ERROR;
    // A selected region may reach past the surface, so the stored clip is cut to it before its box
    // is taken.
    Region clip = currentClip(*d).intersect(Region(deviceRect(*d)));
    RECT box = clip.box();
    // The box goes back to logical coordinates, the reverse of toDevice: with the origin at (10,
    // 5), (10, 5, 30, 25) becomes (0, 0, 20, 20). An empty box is passed on unmoved.
    if (!clip.empty()) {
        const int vx = d->state.viewport.x, vy = d->state.viewport.y;
        box = RECT{coord(static_cast<long long>(box.left) - vx),
                   coord(static_cast<long long>(box.top) - vy),
                   coord(static_cast<long long>(box.right) - vx),
                   coord(static_cast<long long>(box.bottom) - vy)};
    }
    *rect = box;
    return clip.complexity();
}
