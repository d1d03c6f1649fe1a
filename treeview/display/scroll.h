// The vertical scroll model, in pixels: the rows move up by ScrollValue. With
// a scroll bar window the bar's range is 1 to the maximum; without one (at
// design time, or before the first paint) the maximum is kept in
// ScrollMaxWithoutBar and the value may go down to 0.
#pragma once

#include "hostbinding/entries.h"

#include <windows.h>

#include <cstdint>

namespace vell::tree {

// A WM_VSCROLL notification from the control's own bar.
LRESULT barScrolled(HostControl c, int code);

// ScrollValue from the bar's position, then a redraw (for the keyboard and
// the wheel). Nothing without a bar.
void syncFromBar(HostControl c);

// The mouse wheel's behaviour slot: one line step whatever the delta.
HostBool mouseWheel(HostControl c, std::int32_t, std::int32_t, std::int32_t delta);

// "VerticalScrollbarMax", "VerticalScrollbarValue" and its setter,
// "GetMeasure" and "ScrollNodeToView".
std::int32_t verticalScrollbarMax(HostControl c);
std::int32_t verticalScrollbarValue(HostControl c);
void setVerticalScrollbarValue(HostControl c, std::int32_t v);
std::int32_t getMeasure(HostControl c, std::int32_t part);
void scrollNodeToView(HostControl c, std::int32_t index);

// Scrolls the shown bar by whole rows (up for a negative count) within its
// range; false, with nothing redrawn, when it cannot move that way.
bool scrollRowsBy(HostControl c, std::int32_t rows);

} // namespace vell::tree
