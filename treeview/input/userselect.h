// Selecting as the user does, with the mouse and the keys: a click's
// selection by its modifier bits, a key's move of the selection to a row,
// and the one way the anchor's row is brought into view.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// A click on node n of row r: with MultiSelection, Control (0x1000) adds it
// to the selection or takes it out and Shift (0x200) extends from the
// anchor to it (the anchor ending at the last row newly selected); else it
// is selected alone, unless it is selected already. A change is redrawn and
// raises "SelectionChanged()" once.
void selectByClick(HostControl c, HostObject n, std::int32_t r, std::int32_t modifiers);

// A key's move of the selection to row r: `extend` (Shift, with
// MultiSelection and an anchor) as a Shift-click on r, but with the anchor
// ending at r; otherwise r alone (with MultiSelection every other node is
// deselected), even when it is selected already. Either way r is the
// anchor, the row is brought into view, and "SelectionChanged()" is raised
// once when the selection or the anchor changed. False when there is no
// node in row r.
bool selectRowByKey(HostControl c, std::int32_t r, bool extend);

// Brings the anchor's row into view through the scroll bar by the least
// scroll, whichever way the row lies from the view (a handler or the bar
// may have moved the view away from the selection). Without a bar, or with
// nothing to scroll, a redraw is requested instead.
void bringAnchorIntoView(HostControl c);

} // namespace vell::tree
