// User32: where the "SCROLLBAR" control's parts are along the bar, for its
// value, and the value a thumb's place stands for.
#include "scrollbar.h"

#include <algorithm>

namespace vellwin32 {
namespace {

constexpr int kMinThumb = 8;
constexpr int kMinTrack = 4;

// a * b / c rounded half away from zero, as MulDiv, for positive values of
// any size the bar's range can take.
long long mulDivRounded(long long a, long long b, long long c) {
    return (a * b + c / 2) / c;
}

// The positions the thumb travels over, from the range's start.
long long travelOf(const ScrollState& s) {
    return static_cast<long long>(topPos(s)) - s.min;
}

} // namespace

Geometry geometry(const WindowObj& w, int pos) {
    Geometry g;
    const ScrollState& s = w.scroll[SB_CTL];
    const bool v = vertical(w);
    g.length = v ? w.height : w.width;
    g.across = v ? w.width : w.height;
    const int size = GetSystemMetrics(v ? SM_CYVSCROLL : SM_CXHSCROLL);
    g.arrow = g.length - 2 * size >= kMinTrack ? size : std::max(0, (g.length - kMinTrack) / 2);
    g.trackFrom = g.arrow;
    g.trackLength = g.length - 2 * g.arrow;
    if ((w.style & WS_DISABLED) || g.trackLength <= 0) return g;
    const long long span = static_cast<long long>(s.max) - s.min + 1;
    long long len = s.page > 0 ? MulDiv(g.trackLength, static_cast<int>(s.page),
                                        static_cast<int>(std::min<long long>(span, 0x7FFFFFFF)))
                               : GetSystemMetrics(v ? SM_CYVTHUMB : SM_CXHTHUMB);
    len = std::max<long long>(len, kMinThumb);
    if (len > g.trackLength) return g;
    g.thumb = true;
    g.thumbLength = static_cast<int>(len);
    const long long travel = travelOf(s);
    const int room = g.trackLength - g.thumbLength;
    const long long at = std::clamp<long long>(static_cast<long long>(pos) - s.min, 0, travel);
    g.thumbFrom =
        g.trackFrom + (travel > 0 ? static_cast<int>(mulDivRounded(room, at, travel)) : 0);
    return g;
}

int positionAt(const WindowObj& w, const Geometry& g, int from) {
    const ScrollState& s = w.scroll[SB_CTL];
    const long long room = g.trackLength - g.thumbLength;
    const long long travel = travelOf(s);
    if (room <= 0 || travel <= 0) return s.min;
    const long long off = std::clamp<long long>(from - g.trackFrom, 0, room);
    return static_cast<int>(s.min + mulDivRounded(off, travel, room));
}

} // namespace vellwin32
