// The TreeView's methods on rows and selection. A bad row or position does
// nothing or answers nil; while an operation on the rows is under way (its
// handlers running), the methods that would change rows or selection refuse.
#include "treeview/binding/api.h"

#include "treeview/binding/windowslots.h"
#include "treeview/core/data.h"
#include "treeview/core/events.h"
#include "treeview/display/redraw.h"
#include "treeview/display/selectioncolor.h"
#include "treeview/input/header.h"
#include "treeview/model/node.h"
#include "treeview/model/visiblerows.h"
#include "treeview/rows/rowlist.h"
#include "treeview/rows/selection.h"
#include "treeview/view/columns.h"

#include "hostbinding/refs.h"

namespace vell::tree {
namespace {

// Rows count from 0, so with 3 rows 0 to 2 are valid; in an empty tree none is.
bool validRow(HostControl c, std::int32_t row) {
    return row >= 0 && row < rowCount(c);
}

// Also false while the column array does not exist, so callers may index columns once this holds.
bool validColumn(const TreeViewData& d, std::int32_t index) {
    return d.columns && index >= 0 && index < d.columnCount;
}

} // namespace

// The checks run left to right and linkChild, which changes the tree, comes last, so a refused
// call leaves no trace. Position -1 links at the end; the -1 given to giveRowsAppended stands for
// the root, which has no row.
void appendTopNode(HostControl c, HostObject n) {
    HostObject root = view(c).rootNode;
    if (!n || busy(c) || !linkChild(root, n, -1)) return;
    giveRowsAppended(c, root, n, -1);
}

// nodeInRow returns a counted reference; NewRef keeps the parent through both the linking and the
// row update.
void appendNodeUnder(HostControl c, std::int32_t parentRow, HostObject n) {
    if (!n || busy(c)) return;
    const NewRef parent(nodeInRow(c, parentRow));
    if (parent && linkChild(parent, n, -1)) giveRowsAppended(c, parent, n, parentRow);
}

// Negative positions are refused here because linkChild takes -1 to mean the end, which is
// appendTopNode's job.
void insertTopNode(HostControl c, std::int32_t position, HostObject n) {
    HostObject root = view(c).rootNode;
    if (!n || position < 0 || busy(c) || !linkChild(root, n, position)) return;
    giveRowsInserted(c, root, n, -1);
}

void insertNodeUnder(HostControl c, std::int32_t parentRow, std::int32_t position, HostObject n) {
    if (!n || position < 0 || busy(c)) return;
    const NewRef parent(nodeInRow(c, parentRow));
    if (parent && linkChild(parent, n, position)) giveRowsInserted(c, parent, n, parentRow);
}

// The hold spans the whole change, including the event, whose handlers run user code. The node's
// reference is given back before the event, as n is not used after it.
void addToSelection(HostControl c, std::int32_t row) {
    if (busy(c)) return;
    HostObject n = nodeInRow(c, row);
    if (!n) return;
    ControlHold hold(c);
    selectNode(c, n, row, true);
    unlockRef(n);
    raiseSelectionChanged(c);
}

// The counterpart of addToSelection, with the same order of steps: change, give back the node,
// then raise the event.
void removeFromSelection(HostControl c, std::int32_t row) {
    if (busy(c)) return;
    HostObject n = nodeInRow(c, row);
    if (!n) return;
    ControlHold hold(c);
    deselectNode(c, n, row);
    unlockRef(n);
    raiseSelectionChanged(c);
}

// A node of another tree answers nil, as does something that is not a node. The parent is locked
// because the caller receives a reference of its own.
HostObject nodeParent(HostControl c, HostObject child) {
    if (!isNode(child) || node(child).ownerTree != c) return nullptr;
    HostObject parent = node(child).parentNode;
    lockRef(parent);
    return parent;
}

// Only negative indexes are caught here; the upper end is left to childAt.
HostObject topNode(HostControl c, std::int32_t index) {
    HostObject root = view(c).rootNode;
    return index < 0 || !isNode(root) ? nullptr : childAt(root, index);
}

std::int32_t topNodeCount(HostControl c) {
    HostObject root = view(c).rootNode;
    return isNode(root) ? childCount(root) : 0;
}

// The reference nodeInRow counted passes to the caller.
HostObject selectedNode(HostControl c) {
    return nodeInRow(c, view(c).selectedIndex);
}

// Hands out the control's own set with one more reference, not a copy.
HostObject selectedNodes(HostControl c) {
    lockRef(view(c).selectedNodeSet);
    return view(c).selectedNodeSet;
}

HostObject nodesOnScreen(HostControl c) {
    lockRef(view(c).visibleNodes);
    return view(c).visibleNodes;
}

// A row of -1 fails validRow, so this cannot be used to clear the selection.
void setSelectedIndex(HostControl c, std::int32_t row) {
    if (busy(c) || !validRow(c, row)) return;
    ControlHold hold(c);
    selectRow(c, row);
    raiseSelectionChanged(c);
    requestRedraw(c);
}

// A flag and not a count: one call with false ends the lock however many calls set it. Drawing is
// requested then, to show what changed meanwhile.
void setLockDrawing(HostControl c, HostBool on) {
    view(c).lockDrawing = on ? 1 : 0;
    if (!on) requestRedraw(c);
}

// Before the control is open only the flags are stored; afterwards the header's coming or going is
// treated as a change of bounds.
void setHasHeader(HostControl c, HostBool on) {
    TreeViewData& d = view(c);
    d.hasHeader = on ? 1 : 0;
    d.header.headerDirty = 1;
    if (d.isOpen) stateChanged(c, kBoundsChanged);
}

// A nil font keeps the current one.
void setTextFont(HostControl c, HostString font) {
    if (!font) return;
    replaceRef(view(c).textFont, font);
    fontChanged(c);
}

void setTextSize(HostControl c, std::int32_t size) {
    // 0 asks for the host's default size, which the control starts with
    // (and which the host may answer as 0 itself); other sizes below 6 are
    // ignored.
    if (size == 0)
        size = host::PluginDefaultControlFontSize();
    else if (size < 6)
        return;
    // The host's default is stored as it comes, without the lower limit: a caller's 5 is ignored
    // and 6 is taken, but a default of 0 stays 0.
    view(c).textSize = size;
    fontChanged(c);
}

void selectionColorsChanged(HostControl c) {
    computeSelectionColor(c);
}

std::int32_t columnCount(HostControl c, std::uint32_t) {
    return view(c).columnCount;
}

// Asking for the current count returns early, so the columns are not set up again for nothing.
void setColumnCount(HostControl c, std::uint32_t, std::int32_t n) {
    if (n == view(c).columnCount || n < 1 || n > kMaxColumns) return;
    setUpColumns(c, n);
    headerChanged(c);
}

// An invalid index answers 0.
std::int32_t columnWidth(HostControl c, std::int32_t index) {
    const TreeViewData& d = view(c);
    return validColumn(d, index) ? d.columns[index].width : 0;
}

void setColumnWidth(HostControl c, std::int32_t index, std::int32_t width) {
    changeColumnWidth(c, index, width);
}

// The title is locked for the caller, while the column keeps its own reference.
HostString columnHeaderText(HostControl c, std::int32_t index) {
    const TreeViewData& d = view(c);
    if (!validColumn(d, index)) return nullptr;
    lockRef(d.columns[index].title);
    return d.columns[index].title;
}

// replaceRef swaps the stored reference before headerChanged, so the header is drawn with the new
// title.
void setColumnHeaderText(HostControl c, std::int32_t index, HostString title) {
    TreeViewData& d = view(c);
    if (!validColumn(d, index)) return;
    replaceRef(d.columns[index].title, title);
    headerChanged(c);
}

} // namespace vell::tree
