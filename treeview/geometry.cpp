// The control's geometry, worked out in one place.
#include "geometry.h"

#include "scrollbarwindow.h"

#include "hostbinding/entries.h"

#include <algorithm>
#include <limits>

namespace vell::tree {

// Works out the boxes of the header band, the rows area and the scroll bar from a control's size,
// and finds columns by adding up widths. frameFor uses nothing but its arguments; viewLayout takes
// the header and bar boxes from it, but the rows area and scroll state from the control's record,
// as last stored there. The clamps bring 64-bit sums back into the host's field sizes.
std::int32_t clampToInt(std::int64_t v) {
    return static_cast<std::int32_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int32_t>::min(), std::numeric_limits<std::int32_t>::max()));
}

std::int16_t clampToShort(std::int64_t v) {
    return static_cast<std::int16_t>(std::clamp<std::int64_t>(
        v, std::numeric_limits<std::int16_t>::min(), std::numeric_limits<std::int16_t>::max()));
}

Frame frameFor(std::int32_t w, std::int32_t h, bool hasHeader, bool barNeeded,
               std::int32_t barWidth) {
    Frame f;
    f.width = w;
    f.height = h;
    f.hasHeader = hasHeader;
    f.barNeeded = barNeeded;
    const std::int32_t top = hasHeader ? kHeaderBottom : kFrameWidth;
    if (hasHeader) f.header = Box{kFrameWidth, kFrameWidth, w - 2 * kFrameWidth, kHeaderHeight};
    const std::int64_t barBox = std::int64_t{barWidth} + kFrameWidth;
    f.rows.left = kFrameWidth;
    f.rows.top = top;
    f.rows.height = h - kFrameWidth - top;
    // With w 200 and barWidth 15, barBox is 17 and the rows are 179 wide, ending at 181, just
    // where the bar box starts.
    f.rows.width = clampToInt(w - 2 * kFrameWidth - (barNeeded ? barBox : 0));
    // Only the width is zeroed; a height of 0 or less stays as computed.
    if (f.rows.height <= 0 || f.rows.width <= 0) f.rows.width = 0;
    f.bar =
        Box{clampToInt(w - kFrameWidth - barBox), top, clampToInt(barBox), h - kFrameWidth - top};
    return f;
}

ControlSize controlSize(HostControl c) {
    ControlBounds b{0, 0, 0, 0};
    host::GetControlBounds(c, &b);
    ControlSize s{b.left, b.top, b.right - b.left, b.bottom - b.top};
    if (s.width < 0) s.width = 0;
    if (s.height < 0) s.height = 0;
    return s;
}

ViewLayout viewLayout(HostControl c) {
    const TreeViewData& d = view(c);
    const ControlSize s = controlSize(c);
    // Passing true for the bar affects only the frame's rows width and flag, which are not read
    // here.
    const Frame f = frameFor(s.width, s.height, d.hasHeader != 0, true, d.scrollBarWidth);
    ViewLayout v;
    v.rows = Box{d.rowsLeft, d.rowsTop, d.rowsWidth, d.rowsHeight};
    v.hasHeader = d.hasHeader != 0;
    v.header = f.header;
    v.scrollValue = d.scrollValue;
    v.firstVisibleRow = std::max(d.firstVisibleRow, 0);
    v.firstRowOffset = d.firstRowOffset;
    if (const ScrollBarWindow* bar = d.scrollBar) {
        v.barShown = bar->shown();
        v.bar = f.bar;
    }
    return v;
}

std::int64_t columnLeft(const TreeViewData& d, std::int32_t i) {
    std::int64_t x = 0;
    if (!d.columns) return x;
    // An i past the last column gives the total width.
    for (std::int32_t k = 0; k < i && k < d.columnCount; ++k) x += d.columns[k].width;
    return x;
}

std::int32_t columnAtX(const TreeViewData& d, std::int32_t x) {
    if (x < 0 || !d.columns) return -1;
    std::int64_t end = 0;
    for (std::int32_t i = 0; i < d.columnCount; ++i) {
        end += d.columns[i].width;
        // With widths 50 and 30, x 50 gives column 0, 51 gives 1 and 81 gives -1.
        if (x <= end) return i;
    }
    return -1;
}

} // namespace vell::tree
