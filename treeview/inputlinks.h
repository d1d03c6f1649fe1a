// What the mouse and keyboard handling needs of the header and of the
// scroll bar window.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree::links {

// The header's column under a point of the header band (x from RowsLeft, y
// from the band's top), or -1.
std::int32_t headerColumnAt(HostControl c, std::int32_t x, std::int32_t y);
// A press on a header column, its moves and its release (control
// coordinates); hot tracking and its end.
void headerPress(HostControl c, std::int32_t column);
void headerDrag(HostControl c, std::int32_t x, std::int32_t y);
void headerRelease(HostControl c, std::int32_t x, std::int32_t y);
void headerHotTrack(HostControl c, std::int32_t x, std::int32_t y);
void headerClearHot(HostControl c);

// The scroll bar window: whether it exists and is shown, its position and
// maximum; setting the position then taking ScrollValue from it and redrawing.
bool scrollBarExists(HostControl c);
bool scrollBarShown(HostControl c);
std::int32_t scrollBarPosition(HostControl c);
std::int32_t scrollBarMaximum(HostControl c);
void scrollTo(HostControl c, std::int32_t position);

} // namespace vell::tree::links
