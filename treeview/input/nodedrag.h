// Dragging nodes inside the control with the mouse: a press on a node arms
// it, a drag past the system's drag rectangle starts it, the place under
// the pointer is followed (scrolling near the edges, expanding a collapsed
// node the pointer rests on), and the release drops the nodes there.
#pragma once

#include "hostbinding/entries.h"

#include <cstdint>

namespace vell::tree {

// A press on node n at (x, y), control coordinates, after the press's
// selection: with AllowNodeDrag, a drag from here may move it (true).
bool nodePressed(HostControl c, HostObject n, std::int32_t x, std::int32_t y);
// The mouse's drag and release callbacks, in control coordinates: true
// when they were the node drag's.
bool nodeDragMoved(HostControl c, std::int32_t x, std::int32_t y);
bool nodeDragReleased(HostControl c);

// "IsDraggingNodes", "CancelNodeDrag()" and "AllowNodeDrag".
HostBool isDraggingNodes(HostControl c, std::uint32_t);
void cancelNodeDrag(HostControl c);
HostBool allowNodeDrag(HostControl c, std::uint32_t);
void setAllowNodeDrag(HostControl c, std::uint32_t, HostBool on);

// The cursor a drag of one of the window's tree views wants, or null when
// none is dragging nodes: the arrow over an allowed place, IDC_NO elsewhere.
const char* nodeDragCursor(HostControl c);

} // namespace vell::tree
