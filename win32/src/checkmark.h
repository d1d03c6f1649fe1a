// The check mark a check box shows, shared by the classic look and the
// visual style so that both put it on the same pixels.
#pragma once

#include "paint.h"

namespace vellwin32 {

// The mark of a box `side` pixels square whose top-left pixel is (x, y), in
// logical coordinates: a stroke side / 4 pixels high that falls one pixel a
// column from column 3 to its two lowest columns, at (side - 1) / 3 and the
// one after, then rises one pixel a column to column side - 4, whose top is
// row 3. In the usual 13-pixel box that is the 7 x 7 mark at columns and
// rows 3 to 9. Boxes too small to hold a stroke get none.
void drawCheckMark(Painter& p, int x, int y, int side, std::uint32_t pixel);

} // namespace vellwin32
