// The scroll bar's parts as its files share them: the rules of its values,
// where its parts are along the bar, and its classic look.
#pragma once

#include "window.h"

namespace vellwin32 {

// The highest position the thumb can take: the page's last line at the end.
int topPos(const ScrollState& s);
// SetScrollInfo's rules; false when nothing valid was asked.
bool applyInfo(ScrollState& s, const SCROLLINFO& info, bool tracking);
// GetScrollInfo's answer; false for a size or a mask it does not take.
bool readInfo(const ScrollState& s, SCROLLINFO& info);

inline bool vertical(const WindowObj& w) {
    return (w.style & SBS_VERT) != 0;
}

// Along the bar: an arrow box at each end, the track between them and, in
// the track, the thumb. The arrow boxes are as long as the system's scroll
// bar size and leave a track of at least 4 pixels (shorter bars share their
// length out between the boxes); the thumb is the system's thumb size, or
// the page's share of the track with a page, at least 8, and shows only
// where the track has room for it.
struct Geometry {
    int length = 0; // along the bar
    int across = 0; // the bar's thickness
    int arrow = 0;  // each arrow box's length
    int trackFrom = 0;
    int trackLength = 0;
    bool thumb = false;
    int thumbFrom = 0;
    int thumbLength = 0;
};

// The control's parts with its thumb at `pos`.
Geometry geometry(const WindowObj& w, int pos);
// The position a thumb starting at `from` stands for.
int positionAt(const WindowObj& w, const Geometry& g, int from);

// Draws the control in its classic look into any device context, the bar's
// client at (0, 0).
void drawBar(HDC dc, const WindowObj& w);

} // namespace vellwin32
