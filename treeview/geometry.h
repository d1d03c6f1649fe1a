// Where everything of the control lies, as one value: the frame, the header
// band, the rows area and the scroll bar for a control of a given size, and
// the scroll state of the last paint. Painting, scrolling, the scroll bar and
// the hit test all read it from here. Coordinates are the control's own
// (0, 0 is its top-left pixel).
#pragma once

#include "data.h"

#include <cstdint>

namespace vell::tree {

inline constexpr std::int32_t kRowHeight = 18;
inline constexpr std::int32_t kFrameWidth = 2;
inline constexpr std::int32_t kHeaderHeight = 18;
// Bottom of the header band: points of the control at y 0 to this are on it.
inline constexpr std::int32_t kHeaderBottom = kFrameWidth + kHeaderHeight;

struct Box {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
    std::int32_t right() const { return left + width; }
    std::int32_t bottom() const { return top + height; }
};

// The parts of a control of width w and height h. The rows area is empty
// (width or height 0) when the frame, the header and the bar leave no room.
struct Frame {
    std::int32_t width = 0, height = 0;
    bool hasHeader = false;
    bool barNeeded = false;
    Box header; // the band above the rows; height 0 without a header
    Box rows;
    Box bar; // where the scroll bar window goes, whether it is shown or not
};

// barWidth is the scroll bar's own width less its margin (ScrollBarWidth).
Frame frameFor(std::int32_t w, std::int32_t h, bool hasHeader, bool barNeeded,
               std::int32_t barWidth);

// The control's size from the host: 0 for what is not positive.
struct ControlSize {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
};
ControlSize controlSize(HostControl c);

// What the last layout and the last paint left, for the hit test and the
// mouse: the rows area, the header band, the scroll position and the rows it
// put at the top, and the scroll bar.
struct ViewLayout {
    Box rows;
    bool hasHeader = false;
    Box header;
    std::int32_t scrollValue = 0;
    std::int32_t firstVisibleRow = 0; // first row at least partly in the rows area
    std::int32_t firstRowOffset = 0;  // its top, relative to rows.top (at most 0)
    bool barShown = false;
    Box bar;
};
ViewLayout viewLayout(HostControl c);

// The top of row r relative to the top of the rows area, for a scroll value.
inline std::int64_t rowTop(std::int64_t r, std::int32_t scrollValue) {
    return r * kRowHeight - scrollValue;
}

// Columns, from x = 0 at the rows area's left. The left edge of column i (the
// sum of the widths before it), and the column that x falls in (a point on a
// boundary belongs to the column on its left), -1 when x is left of every
// column or beyond them all.
std::int64_t columnLeft(const TreeViewData& d, std::int32_t i);
std::int32_t columnAtX(const TreeViewData& d, std::int32_t x);

// Values for the host's 32-bit and 16-bit fields, cut to their range.
std::int32_t clampToInt(std::int64_t v);
std::int16_t clampToShort(std::int64_t v);

} // namespace vell::tree
