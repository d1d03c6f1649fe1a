// The TreeView control record: its properties, methods, events and
// callbacks, with one-line handlers. The work is in the files each names.
#include "treeview/binding/api.h"
#include "treeview/binding/keys.h"
#include "treeview/binding/lifecycle.h"
#include "treeview/binding/mouse.h"
#include "treeview/binding/windowslots.h"
#include "treeview/core/data.h"
#include "treeview/display/redraw.h"
#include "treeview/display/scroll.h"
#include "treeview/input/hittest.h"
#include "treeview/input/nodedrag.h"
#include "treeview/input/rename.h"
#include "treeview/rows/checks.h"
#include "treeview/rows/nodemove.h"
#include "treeview/rows/rowlist.h"
#include "treeview/view/geometry.h"

#include "hostbinding/instance.h"
#include "hostbinding/rows.h"

#include <cstddef>
#include <iterator>

namespace vell::tree {

// Builds the record that tells the host what a TreeView is. Small adapters come first, fitting the
// control's routines to the shapes the host calls; tables of properties, methods, events, handled
// events and callbacks then pair them, or the routines directly, with declarations or slots, and
// treeViewControl ties the tables together at the end. The same record is the key by which view
// finds a control's TreeViewData, so each routine that calls view depends on it. Properties reach
// that data by byte offset or through a getter and setter, and the size checks must change along
// with the tables.
TreeViewData& view(HostControl c) {
    return *instanceData<TreeViewData>(treeViewControl, c);
}

namespace {

using namespace rows;

// Narrows an offset to the 32 bits that a property's param has; constexpr, so offsets can be
// worked out at compile time.
constexpr auto at(std::size_t offset) {
    return static_cast<std::uint32_t>(offset);
}
// Names a field of TreeViewData by its byte offset, so a property entry can point at storage
// without knowing the control. It is undefined again after the property table, its only user.
#define FIELD(f) at(offsetof(TreeViewData, f))

// Custom property writes, after the host's (param, value) shape.
void setColourFlag(HostControl c, std::uint32_t param, HostBool on) {
    // Here param is the field's byte offset from the start of TreeViewData, which lets one setter
    // serve both HasSelectionColor and HasInactiveSelectionColor. The field must be a single byte;
    // whatever nonzero value comes in, say 5, is stored as 1.
    reinterpret_cast<std::uint8_t*>(&view(c))[param] = on ? 1 : 0;
    selectionColorsChanged(c);
}
// The counterpart of setColourFlag for the colours themselves: it writes four bytes at the offset,
// so it may only be paired with a 32-bit field. A narrower one would have its neighbours
// overwritten.
void setColour(HostControl c, std::uint32_t param, std::uint32_t colour) {
    *reinterpret_cast<std::uint32_t*>(reinterpret_cast<char*>(&view(c)) + param) = colour;
    // Comes after the store, so that whatever reacts to the change finds the new colour already in
    // the record.
    selectionColorsChanged(c);
}
// From here on the setters leave param unused: each serves one property and hands the value to the
// routine that knows what else must change with it.
void textFontSetter(HostControl c, std::uint32_t, HostString font) {
    setTextFont(c, font);
}
void textSizeSetter(HostControl c, std::uint32_t, std::int32_t size) {
    setTextSize(c, size);
}
// Reading SelectedIndex takes the field directly, but writing goes through setSelectedIndex
// instead of a bare store. The field is -1 when no row is selected, as construct leaves it.
void selectedIndexSetter(HostControl c, std::uint32_t, std::int32_t row) {
    setSelectedIndex(c, row);
}
void lockDrawingSetter(HostControl c, std::uint32_t, HostBool on) {
    setLockDrawing(c, on);
}
void hasHeaderSetter(HostControl c, std::uint32_t, HostBool on) {
    setHasHeader(c, on);
}
// Every row has the same height, so neither the control nor param matters. Page Up and Page Down
// divide by this same constant to count the rows in a page, and the vertical tree-line picture is
// made this tall.
std::int32_t nodeHeight(HostControl, std::uint32_t) {
    return kRowHeight;
}
std::int32_t rootNodeCount(HostControl c, std::uint32_t) {
    return topNodeCount(c);
}
std::int32_t scrollbarMax(HostControl c, std::uint32_t) {
    return verticalScrollbarMax(c);
}
std::int32_t scrollbarValue(HostControl c, std::uint32_t) {
    return verticalScrollbarValue(c);
}
// Passes the value on as it came, with no range check here; limits are a matter for
// setVerticalScrollbarValue.
void scrollbarValueSetter(HostControl c, std::uint32_t, std::int32_t v) {
    setVerticalScrollbarValue(c, v);
}

// Renaming a node in place
HostBool allowRenameGetter(HostControl c, std::uint32_t) {
    // The rename, check box and tri-state routines work with bool, while the host's type is
    // HostBool; getters therefore answer exactly 1 or 0, and setters take any nonzero value as
    // true.
    return allowRename(c) ? 1 : 0;
}
void allowRenameSetter(HostControl c, std::uint32_t, HostBool on) {
    setAllowRename(c, on != 0);
}
HostBool isRenamingGetter(HostControl c, std::uint32_t) {
    return isRenaming(c) ? 1 : 0;
}
void renameNode(HostControl c, HostObject n) {
    startRename(c, n);
}
// A True here ends the edit the same way as losing the focus does, since lostFocus calls endRename
// with true.
void endRenameMethod(HostControl c, HostBool keep) {
    endRename(c, keep != 0);
}
HostBool checkBoxes(HostControl c, std::uint32_t) {
    return hasCheckBoxes(c) ? 1 : 0;
}
void checkBoxesSetter(HostControl c, std::uint32_t, HostBool on) {
    setHasCheckBoxes(c, on != 0);
}
HostBool autoTri(HostControl c, std::uint32_t) {
    return autoTriState(c) ? 1 : 0;
}
void autoTriSetter(HostControl c, std::uint32_t, HostBool on) {
    setAutoTriState(c, on != 0);
}

// Shared by MacExpanderStyle and LinuxExpanderStyle, so a change to the list or its order affects
// both properties.
const char* const expanderStyles[] = {"Native Triangles", "Plus"};

// Three kinds of entry: stored reads and writes the field itself, storedWithSetter keeps the field
// but sends writes through a routine, and accessed names routines for both ways, with none where
// there is no setter, as for NodeHeight. Choose a plain stored entry only if nothing needs to
// happen at the moment of the write. The type text must agree with the field's C++ type, because
// FIELD carries only an offset.
const PropertyEntry properties[] = {
    inGroup(nullptr, stored("CancelEventAction", "Boolean", FIELD(cancelEventAction))),
    inGroup("Colors", storedWithSetter("HasSelectionColor", "Boolean", FIELD(hasSelectionColor),
                                       routine(setColourFlag))),
    inGroup("Colors",
            storedWithSetter("SelectionColor", "Color", FIELD(selectionColor), routine(setColour))),
    inGroup("Colors", storedWithSetter("HasInactiveSelectionColor", "Boolean",
                                       FIELD(hasInactiveSelectionColor), routine(setColourFlag))),
    inGroup("Colors", storedWithSetter("InactiveSelectionColor", "Color",
                                       FIELD(inactiveSelectionColor), routine(setColour))),
    inGroup("Appearance", stored("MacHighlightFullRow", "Boolean", FIELD(macHighlightFullRow))),
    inGroup("Appearance", enumerated(stored("MacExpanderStyle", "Integer", FIELD(macExpanderStyle)),
                                     expanderStyles)),
    inGroup("Appearance", stored("MacDrawTreeLines", "Boolean", FIELD(macDrawTreeLines))),
    inGroup("Appearance", stored("WinHighlightFullRow", "Boolean", FIELD(winHighlightFullRow))),
    inGroup("Appearance", stored("WinDrawTreeLines", "Boolean", FIELD(winDrawTreeLines))),
    inGroup("Appearance", stored("LinuxHighlightFullRow", "Boolean", FIELD(linuxHighlightFullRow))),
    inGroup("Appearance",
            enumerated(stored("LinuxExpanderStyle", "Integer", FIELD(linuxExpanderStyle)),
                       expanderStyles)),
    inGroup("Appearance", stored("LinuxDrawTreeLines", "Boolean", FIELD(linuxDrawTreeLines))),
    inGroup("Behavior", stored("MultiSelection", "Boolean", FIELD(multiSelection))),
    inGroup("Colors", stored("BackColor", "Color", FIELD(backColor))),
    inGroup("Font",
            storedWithSetter("TextFont", "String", FIELD(textFont), routine(textFontSetter))),
    inGroup("Font",
            storedWithSetter("TextSize", "Integer", FIELD(textSize), routine(textSizeSetter))),
    inGroup("Behavior",
            accessed("ColumnCount", "Integer", routine(columnCount), routine(setColumnCount))),
    inGroup(nullptr, storedWithSetter("SelectedIndex", "Integer", FIELD(selectedIndex),
                                      routine(selectedIndexSetter))),
    inGroup(nullptr, storedWithSetter("LockDrawing", "Boolean", FIELD(lockDrawing),
                                      routine(lockDrawingSetter))),
    inGroup(nullptr, accessed("NodeHeight", "Integer", routine(nodeHeight), none)),
    inGroup(nullptr, accessed("RootNodeCount", "Integer", routine(rootNodeCount), none)),
    inGroup("Behavior",
            storedWithSetter("HasHeader", "Boolean", FIELD(hasHeader), routine(hasHeaderSetter))),
    inGroup(nullptr, accessed("VerticalScrollbarMax", "Integer", routine(scrollbarMax), none)),
    inGroup(nullptr, accessed("VerticalScrollbarValue", "Integer", routine(scrollbarValue),
                              routine(scrollbarValueSetter))),
    inGroup("Colors", stored("NodeEvenColor", "Color", FIELD(nodeEvenColor))),
    inGroup("Colors", stored("NodeOddColor", "Color", FIELD(nodeOddColor))),
    // Renaming a node in place
    inGroup("Behavior", accessed("AllowRename", "Boolean", routine(allowRenameGetter),
                                 routine(allowRenameSetter))),
    inGroup(nullptr, accessed("IsRenaming", "Boolean", routine(isRenamingGetter), none)),
    // Check boxes.
    inGroup("Behavior",
            accessed("HasCheckBoxes", "Boolean", routine(checkBoxes), routine(checkBoxesSetter))),
    inGroup("Behavior",
            accessed("AutoTriState", "Boolean", routine(autoTri), routine(autoTriSetter))),
    // Node drag.
    inGroup("Behavior", accessed("AllowNodeDrag", "Boolean", routine(allowNodeDrag),
                                 routine(setAllowNodeDrag))),
    inGroup(nullptr, accessed("IsDraggingNodes", "Boolean", routine(isDraggingNodes), none)),
};

#undef FIELD

// The declaration text must match its routine's parameters and result by hand. AppendNode and
// InsertNode each appear twice, told apart by their parameters: the form without parentIndex goes
// to the top-level routine, the other to the one that adds under a parent. The assignable entries
// pair a reader with a writer, so ColumnWidth(2) can stand on either side of an assignment.
const MethodEntry methods[] = {
    method(routine(redraw), "Refresh()"),
    method(routine(selectedNodes), "SelectedNodes() as ObjectCollection"),
    method(routine(nodesOnScreen), "NodesOnScreen() as ObjectArray"),
    method(routine(appendTopNode), "AppendNode(node as TreeViewNode)"),
    method(routine(appendNodeUnder), "AppendNode(parentIndex as Integer,node as TreeViewNode)"),
    method(routine(insertTopNode), "InsertNode(position as Integer,node as TreeViewNode)"),
    method(routine(insertNodeUnder),
           "InsertNode(parentIndex as Integer,position as Integer,node as TreeViewNode)"),
    method(routine(addToSelection), "AddToSelection(index as Integer)"),
    method(routine(removeFromSelection), "RemoveFromSelection(index as Integer)"),
    method(routine(nodeParent), "GetNodeParent(childNode as TreeViewNode) as TreeViewNode"),
    method(routine(removeNodeAtRow), "RemoveNode(index as Integer)"),
    method(routine(removeAllNodes), "RemoveAllNodes()"),
    method(routine(nodeFromPoint), "NodeFromPoint(x as Integer,y as Integer,ByRef nodeIndex as "
                                   "Integer,ByRef part as Integer) as TreeViewNode"),
    method(routine(topNode), "RootNodes(index as Integer) as TreeViewNode"),
    method(routine(selectedNode), "SelectedNode() as TreeViewNode"),
    method(routine(scrollNodeToView), "ScrollNodeToView(index as Integer)"),
    method(routine(getMeasure), "GetMeasure(part as Integer) as Integer"),
    assignable(routine(columnWidth), routine(setColumnWidth),
               "ColumnWidth(index as Integer) as Integer"),
    assignable(routine(columnHeaderText), routine(setColumnHeaderText),
               "ColumnHeaderText(index as Integer) as String"),
    // Renaming a node in place
    method(routine(renameNode), "RenameNode(node As TreeViewNode)"),
    method(routine(endRenameMethod), "EndRename(keep As Boolean)"),
    // Node drag.
    method(routine(cancelNodeDrag), "CancelNodeDrag()"),
    method(
        routine(moveNode),
        "MoveNode(node As TreeViewNode, target As TreeViewNode, position As Integer) As Boolean"),
};

// Row order matters: open looks up the handler for row i through that row's hostWord and keeps it
// in eventHandlers[i]. A row put in the middle would shift the handlers of those after it, so the
// event constants must keep step with this table.
EventEntry events[] = {
    event("MouseExit"),
    event("MouseDown(x as Integer,y as Integer) as Boolean"),
    event("SelectionChanged()"),
    event("BeforeNodeCollapsing(node as TreeViewNode,nodeIndex as Integer)"),
    event("BeforeNodeExpanding(node as TreeViewNode,nodeIndex as Integer)"),
    event("NodeCollapsed(node as TreeViewNode,nodeIndex as Integer)"),
    event("NodeExpanded(node as TreeViewNode,nodeIndex as Integer)"),
    event("NodeMouseDown(node as TreeViewNode,nodeIndex as Integer)"),
    event("NodeDoubleClick(node as TreeViewNode,nodeIndex as Integer)"),
    event("MouseMove(x as Integer,y as Integer)"),
    event("AfterMouseDown(node as TreeViewNode,nodeIndex as Integer)"),
    event("GotFocus()"),
    event("LostFocus()"),
    event("KeyDown(charCode as Integer, keyCode as Integer, modifiers as Integer) as Boolean"),
    event("HeaderClick(headerIndex as Integer)"),
    // Renaming a node in place
    event("BeforeNodeRename(node As TreeViewNode) As Boolean"),
    event("AfterNodeRename(node As TreeViewNode, newText As String) As Boolean"),
    // Check boxes.
    event("NodeCheckChanging(node As TreeViewNode, newState As Integer) As Boolean"),
    event("NodeCheckChanged(node As TreeViewNode)"),
    // Node drag.
    event("NodeDragStart(node As TreeViewNode) As Boolean"),
    event("NodeDragOver(target As TreeViewNode, position As Integer) As Boolean"),
    event("NodeDrop(target As TreeViewNode, position As Integer) As Boolean"),
};

// Events that the control itself receives from the host. onMouseMove and onMouseExit update the
// header and check box hover before raising the control's own events; onMouseDown just answers 0,
// as presses are worked on by mouseDown in the callback table.
const EventInstanceEntry handled[] = {
    handles("MouseMove", routine(onMouseMove)),
    handles("MouseExit", routine(onMouseExit)),
    handles("MouseDown(x as Integer,y as Integer) as Boolean", routine(onMouseDown)),
};

// Each pair puts a routine in a named slot; the routine's signature has to be the one that slot is
// called with. The answer of mouseDown bears on the others: the host sends the drag and release
// callbacks for a press that was taken, so mouseDrag and mouseUp rely on it returning 1.
const ControlBehaviour callbacks = behaviourTable({
    {kConstructSlot, routine(construct)},
    {kDestroySlot, routine(destroy)},
    {kPaintSlot, routine(paintSlot)},
    {kMouseDownSlot, routine(mouseDown)},
    {kMouseDragSlot, routine(mouseDrag)},
    {kMouseUpSlot, routine(mouseUp)},
    {kGotFocusSlot, routine(gotFocus)},
    {kLostFocusSlot, routine(lostFocus)},
    {kKeyDownSlot, routine(keyDown)},
    {kOpenSlot, routine(open)},
    {kCloseSlot, routine(close)},
    {kDrawIntoSlot, routine(drawIntoSlot)},
    {kStateChangedSlot, routine(stateChanged)},
    {kMouseWheelSlot, routine(mouseWheel)},
});

// The sums keep each feature's share apart: 27 basic properties and three pairs make 33. Adding a
// property without raising its term stops the build.
static_assert(std::size(properties) == 27 + 2 + 2 + 2); // + renaming, check boxes, node drag
// Entries are counted, not names, so both forms of AppendNode count: 19 + 2 + 2 = 23.
static_assert(std::size(methods) == 19 + 2 + 2);        // + renaming, node drag
// Ties the table's length to the constant; it catches a missing or extra row, but not two rows
// that changed places.
static_assert(std::size(events) == kEventRows);
static_assert(std::size(handled) == 3);

} // namespace

// Defined last because it refers to all the tables above, which within one source file are
// initialised in order of definition. They live as long as the process, as the record does.
// kTreeViewDataSize goes in as the size of the data that view returns, so it must cover the whole
// of TreeViewData.
ControlDefinition treeViewControl =
    controlRecord({6, "TreeView", kTreeViewDataSize, {321, 169, 170, 171, 200}}, properties,
                  methods, events, callbacks, handled);

} // namespace vell::tree
