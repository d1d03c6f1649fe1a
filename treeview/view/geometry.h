// Where everything of the control lies, worked out as values in one place:
// the frame, the header band, the rows area and the scroll bar for a control
// of a given size (Frame); the rows as a scroll position places them, with
// the one rule that scrolls a row into view (RowsView); and the parts of one
// node's row (RowGeometry). The paint draws by these values and the hit test
// inverts them, so a click lands on what the drawing put there. Coordinates
// are the control's own (0, 0 is its top-left pixel) unless said otherwise.
//
// geometry.cpp holds the rules, from values alone (frameFor, rowsViewFor,
// rowGeometryFor); controlgeometry.cpp reads what they are worked out from
// off the host, the control and the node (controlSize, rowsView,
// rowGeometry).
#pragma once

#include "treeview/core/data.h"

#include <cstdint>

namespace vell::tree {

inline constexpr std::int32_t kRowHeight = 18;
inline constexpr std::int32_t kFrameWidth = 2;
inline constexpr std::int32_t kHeaderHeight = 18;
// Bottom of the header band: points of the control at y 0 to this are on it.
inline constexpr std::int32_t kHeaderBottom = kFrameWidth + kHeaderHeight;

// A box, right and bottom exclusive; 64-bit, as levels, picture and text
// widths the user gives reach past the 32-bit range when added up.
struct Box {
    std::int64_t left = 0, top = 0, width = 0, height = 0;
    std::int64_t right() const { return left + width; }
    std::int64_t bottom() const { return top + height; }
    bool contains(std::int64_t x, std::int64_t y) const {
        return x >= left && x < right() && y >= top && y < bottom();
    }
    friend bool operator==(const Box&, const Box&) = default;
};

// The parts of a control of width w and height h. The rows area is empty
// (width 0) when the frame, the header and the bar leave no room.
struct Frame {
    Box header; // the band above the rows; empty without a header
    Box rows;
    Box bar; // where the scroll bar window goes, whether it is shown or not
};

// barWidth is the scroll bar's own width less its margin (ScrollBarWidth).
Frame frameFor(std::int32_t w, std::int32_t h, bool hasHeader, bool barNeeded,
               std::int32_t barWidth);

// The control's place in its window from the host: 0 for a size that is not
// positive.
struct ControlSize {
    std::int32_t left = 0, top = 0, width = 0, height = 0;
};
ControlSize controlSize(HostControl c);

// Whether the host has the control enabled, and whether it can be seen (on
// a tab panel that is shown); a host without the entries has it so.
bool controlEnabled(HostControl c);
bool controlVisible(HostControl c);

// A point the host gives in window coordinates, in the control's.
struct Point {
    std::int32_t x = 0, y = 0;
};
Point toControl(HostControl c, std::int32_t x, std::int32_t y);

// The rows as a scroll position places them in the rows area.
struct RowsView {
    Box rows;                         // the rows area
    std::int32_t scroll = 0;          // pixels the rows are moved up by
    std::int32_t firstVisibleRow = 0; // the first row at least partly in the area
    std::int32_t firstRowOffset = 0;  // its top, relative to rows.top (at most 0)
    // Points at this x or right of it are on the scroll bar while it is
    // shown; nothing is without it.
    std::int64_t barFrom = INT64_MAX;

    // The top of row r, relative to rows.top.
    std::int64_t rowTop(std::int64_t r) const { return r * kRowHeight - scroll; }
    // The row under a point of the control at y, counted from the first
    // visible row down (x plays no part); -1 above it. The row may lie past
    // the last one.
    std::int64_t rowAt(std::int32_t y) const;
    // The least scroll that shows the whole of row r: the row's bottom meets
    // the area's bottom, or its top the area's top; the scroll as it is when
    // the row is in view. A row taller than the area is aligned by its bottom.
    std::int64_t scrollToShow(std::int64_t r) const;
};
// The rows at a scroll position (negative counts as 0) in a rows area, the
// scroll bar's left edge at barFrom while it is shown.
RowsView rowsViewFor(const Box& rows, std::int32_t scroll, std::int64_t barFrom = INT64_MAX);
// The rows at a scroll position, in the rows area of the last layout.
RowsView rowsView(HostControl c, std::int32_t scroll);
// The rows as the last paint placed them (before the first paint since the
// control opened: as the scroll position places them), for what the mouse
// points at.
RowsView paintedView(HostControl c);

// What a row's parts are worked out from: the node's level and what it
// shows, and the control's settings.
struct RowTraits {
    std::int32_t level = 2; // the hidden root has 1, the top-level nodes 2
    bool hasExpander = false;
    bool hasPicture = false;
    std::int32_t pictureWidth = 0, pictureHeight = 0; // ImageWidth, ImageHeight
    bool fullRow = false;                             // WinHighlightFullRow
    std::int64_t columnWidth = 0;                     // column 0's
    std::int64_t textWidth = 0; // for the highlight without full-row highlight
};

// The vertical tree line of a level, through a row: in the middle of that
// level's expander, the row's whole height. The line of every ancestor of a
// node below the top level runs there.
Box treeLine(std::int64_t level);

// The parts of a node's row, in drawing order: x from the rows area's left,
// y from the row's top, where the drawing puts them; a click is tested
// against the expander and the hit area.
struct RowGeometry {
    std::int64_t indent = 0; // e = (level - 2) x 18 + 3: the rest lies from here
    // Tree lines: the node's level's line (treeLine), the top 10 lines of it
    // for a last child; the two pieces towards the node; and the line that
    // joins an expanded node to its children's lines, from line 10 down.
    Box line, lineOfLastChild;
    Box branches[2];
    Box childLine;
    bool hasExpander = false;
    Box expander; // what a click toggles: e + 1 to e + 13, lines 2 to 14
    Box glyph;    // the visual style's glyph, lines 1 to 16
    Box box;      // the drawn box, 9 x 9, its edges and face inside it
    bool hasPicture = false;
    Box picture;            // after the expander's column, centred on line 9
    std::int64_t textX = 0; // after the picture, or where one would end
    bool fullRow = false;   // WinHighlightFullRow
    // The selection: column 0 with full-row highlight, else the text's box,
    // from 1 pixel left of the text to 1 past it, lines 2 to 15.
    Box highlight;
    // The node itself: the whole row with full-row highlight, else its
    // picture and text and the rest of the row right of them, lines 2 down.
    Box hitArea;
};
RowGeometry rowGeometryFor(const RowTraits& t);
// The same for a node of the control. `measure`: whether the text's width
// is wanted (for the highlight without full-row highlight); it is measured
// in the node's own style with the row buffer's font.
RowGeometry rowGeometry(HostControl c, HostObject node, bool measure);

// Columns, from x = 0 at the rows area's left. The left edge of column i (the
// sum of the widths before it), and the column that x falls in (a point on a
// boundary belongs to the column on its left), -1 when x is left of every
// column or beyond them all.
std::int64_t columnLeft(const TreeViewData& d, std::int32_t i);
std::int32_t columnAtX(const TreeViewData& d, std::int32_t x);

// The header band: the column at x (from the rows area's left) and y (from
// the band's top), -1 off the band or beyond every column; and whether a
// point of the control is on the header (HasHeader and y at most 20), with
// the column it names, which may be -1.
std::int32_t headerColumnAt(HostControl c, std::int32_t x, std::int32_t y);
bool onHeader(HostControl c, std::int32_t x, std::int32_t y, std::int32_t& column);

// Values for the host's 32-bit and 16-bit fields, cut to their range.
std::int32_t clampToInt(std::int64_t v);
std::int16_t clampToShort(std::int64_t v);

} // namespace vell::tree
