/*
 * Receives the events of the showcase's trees as plain functions, writes each one to the log with
 * its arguments, and passes some on to the program. handleTreeEvents stores the program's
 * TreeWindow in a file-wide pointer and registers the functions from one table; from then on each
 * event arrives with its control, which tells the trees apart. Filling, picture changes, sorting
 * and drops are left to the TreeWindow. In the handlers that answer a HostBool, 0 lets the control
 * go on and 1 stops its own action. forgetTreeWindow cuts the link, after which events still
 * arrive but have no effect.
 */
#include "handlers.h"

#include "keys.h"
#include "nodes.h"

#include <cstdio>

namespace vell::showcase {

namespace {

// Not owned. The handlers are free functions with no object of their own, so this is their way to
// the program; it is null before handleTreeEvents and after forgetTreeWindow, and each use checks
// it.
TreeWindow* window = nullptr;

// nil is written without quotation marks, which keeps a missing node apart from one whose text is
// "nil". A drop target can be missing.
std::string quoted(Host& host, HostObject node) {
    return node ? "\"" + nodeText(host, node) + "\"" : "nil";
}

// args("x", 12, "y", 40) gives "(x=12, y=40)".
std::string args(const std::string& a, std::int32_t x, const std::string& b, std::int32_t y) {
    return "(" + a + "=" + std::to_string(x) + ", " + b + "=" + std::to_string(y) + ")";
}

std::string nodeArgs(Host& host, HostObject node, std::int32_t index) {
    return "(node=" + quoted(host, node) + ", nodeIndex=" + std::to_string(index) + ")";
}

// Without a window the line is dropped, so a late event does not reach a window that is gone.
void log(HostControl c, const std::string& text) {
    if (window) window->log(c, text);
}

// ---- the handlers -----------------------------------------------------------

void mouseExit(HostControl c) {
    log(c, "MouseExit");
}

HostBool mouseDown(HostControl c, std::int32_t x, std::int32_t y) {
    log(c, "MouseDown" + args("x", x, "y", y));
    return 0; // the control goes on with its own handling
}

void selectionChanged(HostControl c) {
    log(c, "SelectionChanged()  " + describeSelection(Host::current(), c));
}

void beforeCollapsing(HostControl c, HostObject node, std::int32_t index) {
    log(c, "BeforeNodeCollapsing" + nodeArgs(Host::current(), node, index));
}

// The control raises this before it opens the node, so children added here are there when it
// expands. The fill's answer joins the same line: BeforeNodeExpanding(node="src", nodeIndex=0)
// added 5 entries of src/.
void beforeExpanding(HostControl c, HostObject node, std::int32_t index) {
    std::string line = "BeforeNodeExpanding" + nodeArgs(Host::current(), node, index);
    std::string done = window ? window->fillNode(c, node) : "";
    log(c, done.empty() ? line : line + "  " + done);
}

void nodeCollapsed(HostControl c, HostObject node, std::int32_t index) {
    log(c, "NodeCollapsed" + nodeArgs(Host::current(), node, index));
    // The new state is passed along because the node's own Expanded() may not tell it yet.
    if (window) window->nodeOpened(c, node, false);
}

void nodeExpanded(HostControl c, HostObject node, std::int32_t index) {
    log(c, "NodeExpanded" + nodeArgs(Host::current(), node, index));
    if (window) window->nodeOpened(c, node, true);
}

void nodeMouseDown(HostControl c, HostObject node, std::int32_t index) {
    log(c, "NodeMouseDown" + nodeArgs(Host::current(), node, index));
}

void nodeDoubleClick(HostControl c, HostObject node, std::int32_t index) {
    log(c, "NodeDoubleClick" + nodeArgs(Host::current(), node, index));
}

void mouseMove(HostControl c, std::int32_t x, std::int32_t y) {
    log(c, "MouseMove" + args("x", x, "y", y));
}

void afterMouseDown(HostControl c, HostObject node, std::int32_t index) {
    log(c, "AfterMouseDown" + nodeArgs(Host::current(), node, index));
}

void gotFocus(HostControl c) {
    log(c, "GotFocus()");
}

void lostFocus(HostControl c) {
    log(c, "LostFocus()");
}

// Modifiers are written in hexadecimal because they are bits: Shift 0x200 with Control 0x1000
// reads 0x1200. The longest text, "0x" with eight digits and the closing zero, takes 11 of the 16
// characters.
HostBool keyDown(HostControl c, std::int32_t charCode, std::int32_t keyCode,
                 std::int32_t modifiers) {
    char mods[16];
    std::snprintf(mods, sizeof mods, "0x%X", static_cast<unsigned>(modifiers));
    log(c, "KeyDown(charCode=" + std::to_string(charCode) + ", keyCode=" + std::to_string(keyCode) +
               ", modifiers=" + mods + ")  " + keyName(keyCode, modifiers));
    // The key is only logged; the control still acts on it.
    return 0;
}

void headerClick(HostControl c, std::int32_t column) {
    Host& host = Host::current();
    HostString title =
        host.call<HostString>(c, "ColumnHeaderText(index as Integer) as String", column);
    // The title is copied into t before the host's string is unlocked.
    std::string t = title ? "\"" + Host::text(title) + "\"" : "no title";
    host.unlock(title);
    // Logged before the window is told, because sorting rewrites the column titles: the line shows
    // the title as it was when clicked.
    log(c, "HeaderClick(headerIndex=" + std::to_string(column) + ")  " + t);
    if (window) window->headerClicked(c, column);
}

// Renaming a node in place: every edit may start; an empty name is
// refused, as a file manager refuses one.
HostBool beforeNodeRename(HostControl c, HostObject node) {
    log(c, "BeforeNodeRename(node=" + quoted(Host::current(), node) + ")");
    return 0;
}

HostBool afterNodeRename(HostControl c, HostObject node, HostString newText) {
    const std::string t = Host::text(newText);
    // Spaces alone count as empty: "" and "   " are refused, " a" is accepted as typed.
    const bool empty = t.find_first_not_of(' ') == std::string::npos;
    log(c, "AfterNodeRename(node=" + quoted(Host::current(), node) + ", newText=\"" + t + "\")" +
               (empty ? "  refused: empty" : ""));
    // 1 refuses the new name.
    return empty ? 1 : 0;
}

// Check boxes.
HostBool checkChanging(HostControl c, HostObject node, std::int32_t newState) {
    log(c, "NodeCheckChanging(node=" + quoted(Host::current(), node) +
               ", newState=" + std::to_string(newState) + ")");
    return 0; // the box changes
}

void checkChanged(HostControl c, HostObject node) {
    Host& host = Host::current();
    // The state is read back from the node, so the line shows what the box holds after the change,
    // where NodeCheckChanging shows what was announced.
    log(c, "NodeCheckChanged(node=" + quoted(host, node) + ")  CheckState " +
               std::to_string(host.get<std::int32_t>(node, "CheckState")));
}

// Node drag: nothing goes into a file (a node without an expander), as the
// guide's NodeDragOver and NodeDrop refuse it.
bool intoFile(Host& host, HostObject target, std::int32_t position) {
    // Position 1 is the drop into the target itself; other positions and a nil target pass.
    // HasExpander is set on folders even before they are filled, so a folder never opened still
    // takes a drop.
    return position == 1 && target && !host.get<bool>(target, "HasExpander");
}

std::string placeArgs(Host& host, HostObject target, std::int32_t position) {
    return "(target=" + quoted(host, target) + ", position=" + std::to_string(position) + ")";
}

HostBool nodeDragStart(HostControl c, HostObject node) {
    log(c, "NodeDragStart(node=" + quoted(Host::current(), node) + ")");
    return 0;
}

HostBool nodeDragOver(HostControl c, HostObject target, std::int32_t position) {
    Host& host = Host::current();
    const bool refused = intoFile(host, target, position);
    log(c, "NodeDragOver" + placeArgs(host, target, position) +
               (refused ? "  refused: a file holds nothing" : ""));
    // The answer holds for this target and position only; the question comes again as the drag
    // moves on.
    return refused ? 1 : 0;
}

HostBool nodeDrop(HostControl c, HostObject target, std::int32_t position) {
    Host& host = Host::current();
    // The rule is applied again at the drop itself, so it does not depend on what NodeDragOver
    // answered before.
    if (intoFile(host, target, position)) {
        log(c, "NodeDrop" + placeArgs(host, target, position) + "  refused");
        return 1;
    }
    log(c, "NodeDrop" + placeArgs(host, target, position));
    const bool moved = window && window->dropNodes(c, target, position);
    if (!moved) log(c, "(the control moves the nodes)");
    // 1 also goes back after a successful move: the window has placed the nodes already, and the
    // control must not move them a second time. With 0 the control does the move.
    return moved ? 1 : 0;
}

// Pairs an event's declaration with the function that takes it.
struct Handler {
    const char* event;
    Routine routine;
};

// Nothing here checks the text against the C++ function, so the two must be changed together: the
// parameters in the same order, and a HostBool result exactly where the event is declared "as
// Boolean".
const Handler kHandlers[] = {
    {"MouseExit", routine(mouseExit)},
    {"MouseDown(x as Integer,y as Integer) as Boolean", routine(mouseDown)},
    {"SelectionChanged()", routine(selectionChanged)},
    {"BeforeNodeCollapsing(node as TreeViewNode,nodeIndex as Integer)", routine(beforeCollapsing)},
    {"BeforeNodeExpanding(node as TreeViewNode,nodeIndex as Integer)", routine(beforeExpanding)},
    {"NodeCollapsed(node as TreeViewNode,nodeIndex as Integer)", routine(nodeCollapsed)},
    {"NodeExpanded(node as TreeViewNode,nodeIndex as Integer)", routine(nodeExpanded)},
    {"NodeMouseDown(node as TreeViewNode,nodeIndex as Integer)", routine(nodeMouseDown)},
    {"NodeDoubleClick(node as TreeViewNode,nodeIndex as Integer)", routine(nodeDoubleClick)},
    {"MouseMove(x as Integer,y as Integer)", routine(mouseMove)},
    {"AfterMouseDown(node as TreeViewNode,nodeIndex as Integer)", routine(afterMouseDown)},
    {"GotFocus()", routine(gotFocus)},
    {"LostFocus()", routine(lostFocus)},
    {"KeyDown(charCode as Integer, keyCode as Integer, modifiers as Integer) as Boolean",
     routine(keyDown)},
    {"HeaderClick(headerIndex as Integer)", routine(headerClick)},
    // Renaming a node in place
    {"BeforeNodeRename(node As TreeViewNode) As Boolean", routine(beforeNodeRename)},
    {"AfterNodeRename(node As TreeViewNode, newText As String) As Boolean",
     routine(afterNodeRename)},
    // Check boxes.
    {"NodeCheckChanging(node As TreeViewNode, newState As Integer) As Boolean",
     routine(checkChanging)},
    {"NodeCheckChanged(node As TreeViewNode)", routine(checkChanged)},
    // Node drag.
    {"NodeDragStart(node As TreeViewNode) As Boolean", routine(nodeDragStart)},
    {"NodeDragOver(target As TreeViewNode, position As Integer) As Boolean", routine(nodeDragOver)},
    {"NodeDrop(target As TreeViewNode, position As Integer) As Boolean", routine(nodeDrop)},
};

} // namespace

// The link is set before the first handler, so an event raised during registration finds its
// window. A call with another TreeWindow redirects the trees registered earlier as well.
void handleTreeEvents(Host& host, HostControl tree, TreeWindow& w) {
    window = &w;
    for (const Handler& h : kHandlers) host.setEventHandler(tree, h.event, h.routine);
}

// Has to be called before the TreeWindow is destroyed. The handlers stay registered on their
// controls.
void forgetTreeWindow() {
    window = nullptr;
}

std::string describeSelection(Host& host, HostControl tree) {
    // Limits the names, not the count: six selected nodes read "6 selected: " with four names and
    // then ", ...".
    constexpr std::int32_t kNamesShown = 4;
    const std::int32_t index = host.get<std::int32_t>(tree, "SelectedIndex");
    std::string out = "SelectedIndex " + std::to_string(index);
    std::vector<std::string> names;
    std::int32_t count = 0;
    // With MultiSelection off, the single SelectedNode is read instead and the count is 0 or 1.
    if (host.get<bool>(tree, "MultiSelection")) {
        HostObject set = host.call<HostObject>(tree, "SelectedNodes() as ObjectCollection");
        count = set ? host.call<std::int32_t>(set, "Count() as Integer") : 0;
        for (std::int32_t i = 0; i < count && i < kNamesShown; ++i) {
            HostObject n = host.call<HostObject>(set, "Item(Index as Integer) as Object", i);
            names.push_back(quoted(host, n));
            // quoted has copied the text by now, so the node's reference can go back at once.
            host.unlock(n);
        }
        host.unlock(set);
    } else if (HostObject n = host.call<HostObject>(tree, "SelectedNode() as TreeViewNode")) {
        count = 1;
        names.push_back(quoted(host, n));
        host.unlock(n);
    }
    // The index is still reported when nothing is selected.
    if (count == 0) return out + "; nothing selected";
    out += "; " + std::to_string(count) + " selected: ";
    for (std::size_t i = 0; i < names.size(); ++i) out += (i ? ", " : "") + names[i];
    if (count > kNamesShown) out += ", ...";
    return out;
}

} // namespace vell::showcase
