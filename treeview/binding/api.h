// What the TreeView's methods and custom properties do, for the rows, the
// selection and the columns; the control record (controlclass.cpp) names these.
#pragma once

#include "hostbinding/entries.h"

#include <cstdint>

namespace vell::tree {

void appendTopNode(HostControl c, HostObject n);
void appendNodeUnder(HostControl c, std::int32_t parentRow, HostObject n);
void insertTopNode(HostControl c, std::int32_t position, HostObject n);
void insertNodeUnder(HostControl c, std::int32_t parentRow, std::int32_t position, HostObject n);
void addToSelection(HostControl c, std::int32_t row);
void removeFromSelection(HostControl c, std::int32_t row);
HostObject nodeParent(HostControl c, HostObject child);
HostObject topNode(HostControl c, std::int32_t index);
std::int32_t topNodeCount(HostControl c);
HostObject selectedNode(HostControl c);
HostObject selectedNodes(HostControl c);
HostObject nodesOnScreen(HostControl c);

void setSelectedIndex(HostControl c, std::int32_t row);
void setLockDrawing(HostControl c, HostBool on);
void setHasHeader(HostControl c, HostBool on);
void setTextFont(HostControl c, HostString font);
void setTextSize(HostControl c, std::int32_t size);
// A colour property of the selection was stored.
void selectionColorsChanged(HostControl c);

// "ColumnCount", "ColumnWidth" and "ColumnHeaderText"; changes draw the
// header again.
std::int32_t columnCount(HostControl c, std::uint32_t);
void setColumnCount(HostControl c, std::uint32_t, std::int32_t n);
std::int32_t columnWidth(HostControl c, std::int32_t index);
void setColumnWidth(HostControl c, std::int32_t index, std::int32_t width);
HostString columnHeaderText(HostControl c, std::int32_t index);
void setColumnHeaderText(HostControl c, std::int32_t index, HostString title);

} // namespace vell::tree
