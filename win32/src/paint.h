// Painter: one drawing call's view of a device context: the surface, the
// logical-to-surface offset and the clip as rectangles in surface coordinates.
#pragma once

#include "objects.h"

#include <type_traits>

namespace vellwin32 {

// GDI's coordinate space: 28 bits each way. Coordinates beyond it are held at
// its edge, so no arithmetic on them can overflow.
constexpr int kCoordLimit = 1 << 27;
inline int coord(long long v) {
    return v < -kCoordLimit ? -kCoordLimit : v > kCoordLimit ? kCoordLimit : static_cast<int>(v);
}
inline RECT coordRect(const RECT& r) {
    return RECT{coord(r.left), coord(r.top), coord(r.right), coord(r.bottom)};
}

class Painter {
  public:
    explicit Painter(const DcObj& dc);

    bool ok() const { return ok_; }
    // Logical to surface coordinates.
    int sx(int x) const { return coord(dx_ + x); }
    int sy(int y) const { return coord(dy_ + y); }
    const std::vector<RECT>& clips() const { return clips_; }
    const Surface& surface() const { return target_.surface; }

    bool visible(int sx, int sy) const;
    // The logical rectangle the clip can reach, widened by a margin: what a
    // primitive need walk at most, however large its figure.
    RECT reach(int margin = 0) const;
    // Logical coordinates.
    void fill(const RECT& r, std::uint32_t pixel);
    void put(int x, int y, std::uint32_t pixel);
    void frame(const RECT& r, std::uint32_t pixel);
    // Surface coordinates; alpha 0 to 255.
    void blend(int sx, int sy, std::uint32_t pixel, int alpha);
    // Narrows the clip to a logical rectangle for the rest of this call.
    void restrict(const RECT& r);

  private:
    Target target_;
    std::vector<RECT> clips_;
    long long dx_ = 0;
    long long dy_ = 0;
    bool ok_ = false;
};

// The colour a brush or the selected pen paints with; false when it paints
// nothing (a null brush or pen).
bool brushPixel(const DcState& s, const BrushObj* brush, std::uint32_t& out);
bool penPixel(const DcState& s, std::uint32_t& out);
// A brush handle as User32 takes it: a brush, or a system colour index plus one.
bool brushHandlePixel(const DcState& s, HBRUSH brush, std::uint32_t& out);

// One setting of a device context's state: the old value is answered and the
// new one kept; a bad handle answers `fail`.
template <class T>
T exchangeState(HDC dc, T DcState::*field, std::type_identity_t<T> value,
                std::type_identity_t<T> fail) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    if (!d) return fail;
    T old = d->state.*field;
    d->state.*field = value;
    return old;
}

template <class T>
T readState(HDC dc, T DcState::*field, std::type_identity_t<T> fail) {
    std::shared_ptr<DcObj> d = find<DcObj>(dc);
    return d ? d->state.*field : fail;
}

} // namespace vellwin32
