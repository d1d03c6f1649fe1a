// A region: a set of pixels kept as disjoint, non-empty rectangles.
#pragma once

#include <windows.h>

#include <vector>

namespace vellwin32 {

inline bool emptyRect(const RECT& r) {
    return r.right <= r.left || r.bottom <= r.top;
}
RECT intersection(const RECT& a, const RECT& b);
// The smallest rectangle holding all of them; empty for none.
RECT boundingBox(const std::vector<RECT>& rects);

class Region {
  public:
    Region() = default;
    explicit Region(const RECT& r);

    // The order and the split of the rectangles carry no meaning; compare regions with operator==.
    const std::vector<RECT>& rects() const { return rects_; }
    bool empty() const { return rects_.empty(); }
    RECT box() const;
    // NULLREGION, SIMPLEREGION or COMPLEXREGION.
    int complexity() const;
    bool contains(int x, int y) const;
    void offset(int dx, int dy);

    Region intersect(const Region& other) const;
    Region unite(const Region& other) const;
    Region subtract(const Region& other) const;
    Region exclusive(const Region& other) const;
    bool operator==(const Region& other) const;

  private:
    std::vector<RECT> rects_;
};

} // namespace vellwin32
