// The column header's share of the mouse, its columns' edges, and what draws
// it again. Points are control coordinates unless said otherwise. The
// picture itself is drawing/headerpicture.h's.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// Something the header shows changed: it is drawn again, and a redraw is
// requested.
void headerChanged(HostControl c);

// The mouse on the header. A press on a column starts tracking it and
// answers true (the mouse-down callback then answers true, so that drag and
// up follow); drag and up act only while a press is tracked; up raises
// "HeaderClick(headerIndex as Integer)" for the item still pressed. Move
// tracks the item under the mouse while visual styles are in use; exit
// clears it.
bool headerMouseDown(HostControl c, std::int32_t x, std::int32_t y);
void headerMouseDrag(HostControl c, std::int32_t x, std::int32_t y);
void headerMouseUp(HostControl c, std::int32_t x, std::int32_t y);
void headerMouseMove(HostControl c, std::int32_t x, std::int32_t y);
void headerMouseExit(HostControl c);
// A press on the header is going on.
bool headerTracking(HostControl c);
// A new press on the control: what the presses before it left going (an
// item pressed, an edge dragged) ends without a click, as a release that
// was lost (a handler opened a dialog during the press) would have ended it.
void endPresses(HostControl c);

// A column's new width, as "ColumnWidth" sets it: stored unchecked, the
// last column widened, the header drawn again. Nothing for a column that
// is not there.
void changeColumnWidth(HostControl c, std::int32_t index, std::int32_t width);

// Column edges: a press on the header band within 3 pixels of a column's
// last pixel, on either side, takes that column's edge and answers true
// (no pressed look, no "HeaderClick"). Each drag step then gives the
// column its width at the press plus how far the mouse went right (left:
// less), never below 8; the release, or the next press in any tree view
// (mousePressed), ends it. The edge is kept in the control's own record:
// a control without one drags none.
void mousePressed();
bool columnEdgeMouseDown(HostControl c, std::int32_t x, std::int32_t y);
bool resizingColumn(HostControl c);
void columnEdgeMouseDrag(HostControl c, std::int32_t x);
void endColumnResize(HostControl c);
// Whether the west-east sizing cursor belongs at a point of the control's
// window (window coordinates): over an edge of the control's header while
// the control can be seen and used, or anywhere while one of its edges is
// dragged.
bool wantsSizingCursor(HostControl c, std::int32_t windowX, std::int32_t windowY);

} // namespace vell::tree
