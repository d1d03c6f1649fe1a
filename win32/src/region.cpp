// Region arithmetic on lists of disjoint rectangles.
#include "region.h"

#include <algorithm>

namespace vellwin32 {

// Does set arithmetic on pixel areas held as lists of half-open rectangles. Differences come from
// splitting rectangles around each hole, and union, exclusive-or and equality are built on that
// same step. Rectangles within a region must stay disjoint and non-empty, which lets areas be
// summed and lists appended without merging. Pieces are not joined again, so equal areas can be
// held as different lists.
RECT intersection(const RECT& a, const RECT& b) {
    RECT r{std::max(a.left, b.left), std::max(a.top, b.top), std::min(a.right, b.right),
           std::min(a.bottom, b.bottom)};
    if (emptyRect(r)) r = RECT{0, 0, 0, 0};
    return r;
}

namespace {

// The pieces of a that lie outside b: up to four rectangles.
void cut(const RECT& a, const RECT& b, std::vector<RECT>& out) {
    RECT i = intersection(a, b);
    if (emptyRect(i)) {
        out.push_back(a);
        return;
    }
    // The bands above and below take a's full width and the side pieces only i's height, so no
    // pixel lands in two pieces. Cutting (3,3,6,6) out of (0,0,10,10) gives (0,0,10,3),
    // (0,6,10,10), (0,3,3,6) and (6,3,10,6).
    if (a.top < i.top) out.push_back(RECT{a.left, a.top, a.right, i.top});
    if (i.bottom < a.bottom) out.push_back(RECT{a.left, i.bottom, a.right, a.bottom});
    if (a.left < i.left) out.push_back(RECT{a.left, i.top, i.left, i.bottom});
    if (i.right < a.right) out.push_back(RECT{i.right, i.top, a.right, i.bottom});
}

// Each hole cuts what the earlier holes left, so the result lies outside them all; with no holes
// the pieces come back unchanged.
std::vector<RECT> minus(std::vector<RECT> pieces, const std::vector<RECT>& holes) {
    for (const RECT& h : holes) {
        std::vector<RECT> next;
        next.reserve(pieces.size() + 4);
        for (const RECT& p : pieces) cut(p, h, next);
        pieces.swap(next);
    }
    return pieces;
}

long long area(const std::vector<RECT>& rs) {
    long long a = 0;
    for (const RECT& r : rs)
        a += static_cast<long long>(r.right - r.left) * static_cast<long long>(r.bottom - r.top);
    return a;
}

} // namespace

Region::Region(const RECT& r) {
    // Swapped corners are put in order, so (10,10,0,0) becomes (0,0,10,10); a rectangle without
    // width or height leaves the region empty.
    RECT n{std::min(r.left, r.right), std::min(r.top, r.bottom), std::max(r.left, r.right),
           std::max(r.top, r.bottom)};
    if (!emptyRect(n)) rects_.push_back(n);
}

RECT boundingBox(const std::vector<RECT>& rects) {
    if (rects.empty()) return RECT{0, 0, 0, 0};
    RECT b = rects.front();
    for (const RECT& r : rects) {
        b.left = std::min(b.left, r.left);
        b.top = std::min(b.top, r.top);
        b.right = std::max(b.right, r.right);
        b.bottom = std::max(b.bottom, r.bottom);
    }
    return b;
}

RECT Region::box() const {
    return boundingBox(rects_);
}

int Region::complexity() const {
    if (rects_.empty()) return NULLREGION;
    if (rects_.size() == 1) return SIMPLEREGION;
    // Pieces that together fill their bounding box still make a rectangle.
    RECT b = box();
    long long boxArea =
        static_cast<long long>(b.right - b.left) * static_cast<long long>(b.bottom - b.top);
    // Equal areas prove a full box only because the pieces are disjoint: (0,0,5,10) and
    // (5,0,10,10) sum to 100, the area of their box.
    return area(rects_) == boxArea ? SIMPLEREGION : COMPLEXREGION;
}

bool Region::contains(int x, int y) const {
    for (const RECT& r : rects_)
        if (x >= r.left && x < r.right && y >= r.top && y < r.bottom) return true;
    return false;
}

namespace {

// Coordinates stay within 29 bits however often a region is moved.
LONG moved(LONG v, int d) {
    constexpr long long kLimit = 1LL << 28;
    return static_cast<LONG>(std::clamp(static_cast<long long>(v) + d, -kLimit, kLimit));
}

} // namespace

void Region::offset(int dx, int dy) {
    std::vector<RECT> kept;
    for (RECT r : rects_) {
        r = RECT{moved(r.left, dx), moved(r.top, dy), moved(r.right, dx), moved(r.bottom, dy)};
        // Clamping can flatten a rectangle against the limit; it is dropped for good, and moving
        // back does not restore it.
        if (!emptyRect(r)) kept.push_back(r);
    }
    rects_.swap(kept);
}

Region Region::intersect(const Region& other) const {
    Region out;
    // Pairs from two disjoint lists overlap in disjoint pieces, so the results need no further
    // cutting.
    for (const RECT& a : rects_)
        for (const RECT& b : other.rects_) {
            RECT i = intersection(a, b);
            if (!emptyRect(i)) out.rects_.push_back(i);
        }
    return out;
}

Region Region::subtract(const Region& other) const {
    Region out;
    out.rects_ = minus(rects_, other.rects_);
    return out;
}

Region Region::unite(const Region& other) const {
    Region out;
    out.rects_ = rects_;
    // Only the other region's pixels not already held are appended, which keeps the list disjoint.
    std::vector<RECT> extra = minus(other.rects_, rects_);
    out.rects_.insert(out.rects_.end(), extra.begin(), extra.end());
    return out;
}

Region Region::exclusive(const Region& other) const {
    Region out = subtract(other);
    std::vector<RECT> extra = minus(other.rects_, rects_);
    out.rects_.insert(out.rects_.end(), extra.begin(), extra.end());
    return out;
}

// Lists are not compared directly, since one area can be split in several ways.
bool Region::operator==(const Region& other) const {
    // Same pixels: nothing of either lies outside the other.
    return minus(rects_, other.rects_).empty() && minus(other.rects_, rects_).empty();
}

} // namespace vellwin32
