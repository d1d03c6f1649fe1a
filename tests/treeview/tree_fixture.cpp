/*
 * Raises no events itself, but records those a tree view raises and answers them as the test asks.
 * The handlers that handleEvents attaches all pass through note, which logs a line, asks for
 * cancellation if the test wants it, checks the invariants and then runs the test's onEvent hook.
 * The handlers are plain functions without a fixture pointer, so they share namespace-level
 * variables with the test, which SetUp resets. A test calls loadPlugins before openTree, and
 * handleOnly before openTree too, since the handlers are attached between placing the control and
 * opening it.
 */
#include "tree_fixture.h"

#include "checker.h"

#if !defined(_WIN32)
#include "vell/switches.h"
#endif

#include <algorithm>
#include <iterator>
#include <map>

namespace vell::test {

std::vector<std::string> events;
std::function<void(const std::string&, HostObject, std::int32_t)> onEvent;
bool handlerAnswer = false;
std::string cancelIn;
bool refuseRename = false;
bool rejectRename = false;
bool keepCheckState = false;

// The text is copied into t before the string is unlocked, as that unlock may end the string's
// life.
std::string nodeText(HostObject n) {
    if (!n) return "nil";
    Host& h = Host::current();
    HostString s = h.get<HostString>(n, "Text");
    std::string t = h.text(s);
    h.unlock(s);
    return t;
}

namespace {

#ifndef VELL_TREE_VIEW_BUILD
#define VELL_TREE_VIEW_BUILD "VellTreeView"
#endif

// Set in SetUp and cleared in TearDown, so that a handler can ask the running test whether the
// invariants hold. Null means no check inside events.
const TreeTest* runningTest = nullptr;
// A list and not a set: a node goes in at each "Before" event, even one whose expansion comes to
// nothing, and so may be in it twice.
std::map<HostControl, std::vector<HostObject>> moving;

bool opens(const std::string& event) {
    return event == "BeforeNodeExpanding" || event == "BeforeNodeCollapsing";
}
bool closes(const std::string& event) {
    return event == "NodeExpanded" || event == "NodeCollapsed";
}

// The invariants as the handler finds them; the test's code may hold nodes
// it cannot name. Large trees are left to the checks between operations.
void checkInside(HostControl c, const std::string& line) {
    constexpr std::size_t kMostNodes = 200;
    std::vector<HostObject>& nodes = moving[c];
    // The size tested here is that of the list of moving nodes, not of the tree, whose limit goes
    // to the checker as nodeLimit.
    if (!runningTest || !runningTest->invariantsHold() || nodes.size() > kMostNodes) return;
    CheckOptions options;
    options.exactReferences = false;
    options.nodeLimit = kMostNodes;
    // The list is lent to the options by a swap and taken back after the check, which saves a
    // copy.
    options.moving.swap(nodes);
    const std::string broken = brokenInvariant(Host::current(), c, options);
    nodes.swap(options.moving);
    // ADD_FAILURE marks the test as failed without leaving it, so the event and the operation
    // around it run to their end.
    if (!broken.empty()) ADD_FAILURE() << "inside \"" << line << "\": " << broken;
}

// The order of steps matters. A "Before" event's node joins the moving list ahead of the check and
// a closing event's node leaves after it, so both checks allow for that node. The hook comes last,
// so the check sees the tree before the hook changes it.
void note(HostControl c, const std::string& what, const std::string& args, HostObject n = nullptr,
          std::int32_t index = -1) {
    const std::string line = args.empty() ? what : what + " " + args;
    events.push_back(line);
    // cancelIn is matched with the event's name without its arguments, and stays set, so this
    // applies to each event of that name until the test clears it.
    if (cancelIn == what) Host::current().set(c, "CancelEventAction", true);
    if (opens(what)) moving[c].push_back(n);
    checkInside(c, line);
    if (closes(what)) {
        std::vector<HostObject>& m = moving[c];
        auto it = std::find(m.rbegin(), m.rend(), n);
        // The search runs from the back to drop the latest entry. A reverse iterator's base is one
        // past its element, hence the step by next: in {a, b, a} with a closing, it.base() is the
        // end and next(it).base() is the last a.
        if (it != m.rend()) m.erase(std::next(it).base());
    }
    if (onEvent) onEvent(what, n, index);
}

// The order follows the tree::k…Event rows. The templates below look their names up by row, and
// handleEvents uses one index for name, declaration and handler, so a name out of place would log
// one event as another.
const char* const eventNames[] = {
    "MouseExit",           "MouseDown",     "SelectionChanged", "BeforeNodeCollapsing",
    "BeforeNodeExpanding", "NodeCollapsed", "NodeExpanded",     "NodeMouseDown",
    "NodeDoubleClick",     "MouseMove",     "AfterMouseDown",   "GotFocus",
    "LostFocus",           "KeyDown",       "HeaderClick"};

// The host's call carries no event name, so the row is a template parameter, which gives each
// event a function of its own.
template <int Row>
void nodeEvent(HostControl c, HostObject n, std::int32_t index) {
    note(c, eventNames[Row], nodeText(n) + " " + std::to_string(index), n, index);
}
template <int Row>
void plainEvent(HostControl c) {
    note(c, eventNames[Row], "");
}
template <int Row>
void pointEvent(HostControl c, std::int32_t x, std::int32_t y) {
    note(c, eventNames[Row], std::to_string(x) + " " + std::to_string(y));
}
HostBool mouseDownEvent(HostControl c, std::int32_t x, std::int32_t y) {
    note(c, "MouseDown", std::to_string(x) + " " + std::to_string(y));
    // The answer is read after note, so a hook in onEvent can still set it for this very event.
    return handlerAnswer ? 1 : 0;
}
HostBool keyDownEvent(HostControl c, std::int32_t a, std::int32_t b, std::int32_t m) {
    note(c, "KeyDown", std::to_string(a) + " " + std::to_string(b) + " " + std::to_string(m));
    return handlerAnswer ? 1 : 0;
}
void headerClickEvent(HostControl c, std::int32_t column) {
    note(c, "HeaderClick", std::to_string(column));
}
// Check boxes.
HostBool checkChangingEvent(HostControl c, HostObject n, std::int32_t state) {
    // The index passed to the hook is the proposed state here, not a row.
    note(c, "NodeCheckChanging", nodeText(n) + " " + std::to_string(state), n, state);
    return keepCheckState ? 1 : 0;
}
void checkChangedEvent(HostControl c, HostObject n) {
    Host& h = Host::current();
    // This event brings no state, so it is read from the node before the hook can change it, and
    // is passed on where other events pass a row.
    const std::int32_t state = h.get<std::int32_t>(n, "CheckState");
    note(c, "NodeCheckChanged", nodeText(n) + " " + std::to_string(state), n, state);
}

// Renaming a node in place
HostBool beforeNodeRenameEvent(HostControl c, HostObject n) {
    note(c, "BeforeNodeRename", nodeText(n), n);
    return refuseRename ? 1 : 0;
}
HostBool afterNodeRenameEvent(HostControl c, HostObject n, HostString newText) {
    note(c, "AfterNodeRename", nodeText(n) + " " + Host::current().text(newText), n);
    return rejectRename ? 1 : 0;
}
// Kept apart from the table in handleEvents because a control's definition may lack these rows:
// one at or beyond its eventCount is skipped.
const struct {
    const char* name;
    tree::EventRow row;
    Routine handler;
} furtherEvents[] = {
    {"BeforeNodeRename", tree::kBeforeNodeRenameEvent, routine(beforeNodeRenameEvent)},
    {"AfterNodeRename", tree::kAfterNodeRenameEvent, routine(afterNodeRenameEvent)},
    // Check boxes.
    {"NodeCheckChanging", tree::kNodeCheckChangingEvent, routine(checkChangingEvent)},
    {"NodeCheckChanged", tree::kNodeCheckChangedEvent, routine(checkChangedEvent)},
};

} // namespace

void forgetMovingNodes() {
    moving.clear();
}

void TreeTest::SetUp() {
    runningTest = this;
    moving.clear();
    events.clear();
    onEvent = nullptr;
    handlerAnswer = false;
    cancelIn.clear();
    refuseRename = rejectRename = false;
    keepCheckState = false;
}

void TreeTest::TearDown() {
    // The hook may capture locals of a test body that is over by now, so it goes before the window
    // is released, in case that raises events.
    onEvent = nullptr;
    runningTest = nullptr;
    moving.clear();
    if (window) host.unlock(window);
    window = nullptr;
    HostTest::TearDown();
}

void CheckedTreeTest::TearDown() {
    onEvent = nullptr;
    if (window) {
        // An empty string means that nothing is broken. The check must come before
        // TreeTest::TearDown, which gives up the window.
        EXPECT_EQ(brokenInvariant(host, tree), "");
    }
#ifndef _WIN32
    vellwin32::reset();
#endif
    TreeTest::TearDown();
}

void OpenTreeTest::SetUp() {
    TreeTest::SetUp();
    loadPlugins();
    // A fatal failure in SetUp keeps the test's body from running on a null tree.
    ASSERT_NE(openTree(), nullptr);
}

void OpenTreeTest::TearDown() {
    if (checkAtEnd && window) {
        EXPECT_EQ(brokenInvariant(host, tree), "");
    }
    TreeTest::TearDown();
}

void TreeTest::loadPlugins(bool withContainers) {
    load("VellInterfaces");
    if (withContainers) {
        load("VellObjectArray");
        load("VellObjectCollection");
    }
    load(VELL_TREE_VIEW_BUILD);
}

HostControl TreeTest::openTree(Rect bounds) {
    // Leaves 20 units beyond the control's right and bottom edges: left 10 and width 200 make a
    // window 230 wide.
    window = host.newWindow(bounds.left + bounds.width + 20, bounds.top + bounds.height + 20);
    tree = host.placeControl(window, "TreeView", bounds);
    if (!tree) return nullptr;
    handleEvents(tree);
    host.openControl(tree);
    return tree;
}

void TreeTest::handleEvents(HostControl c) {
    const ControlDefinition* def = host.findClass("TreeView")->controlDef;
    const Routine handlers[tree::kEventCount] = {
        routine(plainEvent<tree::kMouseExitEvent>),
        routine(mouseDownEvent),
        routine(plainEvent<tree::kSelectionChangedEvent>),
        routine(nodeEvent<tree::kBeforeNodeCollapsingEvent>),
        routine(nodeEvent<tree::kBeforeNodeExpandingEvent>),
        routine(nodeEvent<tree::kNodeCollapsedEvent>),
        routine(nodeEvent<tree::kNodeExpandedEvent>),
        routine(nodeEvent<tree::kNodeMouseDownEvent>),
        routine(nodeEvent<tree::kNodeDoubleClickEvent>),
        routine(pointEvent<tree::kMouseMoveEvent>),
        routine(nodeEvent<tree::kAfterMouseDownEvent>),
        routine(plainEvent<tree::kGotFocusEvent>),
        routine(plainEvent<tree::kLostFocusEvent>),
        routine(keyDownEvent),
        routine(headerClickEvent),
    };
    for (int row = 0; row < tree::kEventCount; ++row)
        if (handled.empty() || handled.count(eventNames[row]))
            host.setEventHandler(c, def->events[row].declaration, handlers[row]);
    for (const auto& e : furtherEvents)
        if (e.row < def->eventCount && (handled.empty() || handled.count(e.name)))
            host.setEventHandler(c, def->events[e.row].declaration, e.handler);
}

HostObject TreeTest::makeNode(const std::string& t) {
    HostString s = host.newString(t);
    HostObject n = host.construct("TreeViewNode", "TreeViewNode(text as String)", s);
    host.unlock(s);
    return n;
}

HostObject TreeTest::addTop(const std::string& t) {
    HostObject n = makeNode(t);
    host.call(tree, "AppendNode(node as TreeViewNode)", n);
    host.unlock(n);
    return n;
}

HostObject TreeTest::addUnder(std::int32_t r, const std::string& t) {
    HostObject n = makeNode(t);
    host.call(tree, "AppendNode(parentIndex as Integer,node as TreeViewNode)", r, n);
    host.unlock(n);
    return n;
}

HostObject TreeTest::addChild(HostObject parent, const std::string& t) {
    HostObject n = makeNode(t);
    host.call(parent, "AppendNode(node as TreeViewNode)", n);
    host.unlock(n);
    return n;
}

HostObject TreeTest::addNestedTree() {
    HostObject a = addTop("a");
    HostObject a1 = addChild(a, "a1");
    addChild(a1, "a11");
    addTop("b");
    // The outer node goes first. By the rules TreeModel keeps, expanding a node shows its children
    // collapsed, so a1 expanded earlier would be closed again here.
    expand(a);
    expand(a1);
    return a;
}

void TreeTest::handleOnly(std::set<std::string> names) {
    handled = std::move(names);
}

std::string TreeTest::text(HostObject n) {
    return nodeText(n);
}

HostObject TreeTest::row(std::int32_t r) {
    // visibleNodes may be null, which counts as no rows here and in rowCount.
    HostObject n = view().visibleNodes ? host.call<HostObject>(view().visibleNodes,
                                                               "GetAt(n as Integer) as Object", r)
                                       : nullptr;
    if (n) host.unlock(n); // the list holds it
    return n;
}

std::int32_t TreeTest::rowCount() {
    return view().visibleNodes ? host.call<std::int32_t>(view().visibleNodes, "Count() as Integer")
                               : 0;
}

std::string TreeTest::rows() {
    std::string out;
    for (std::int32_t r = 0; r < rowCount(); ++r) out += (r ? " " : "") + text(row(r));
    return out;
}

// The separator depends on out being empty, not on r as in rows, since the first selected row need
// not be row 0: rows 1 and 3 give "1 3".
std::string TreeTest::selectedRows() {
    std::string out;
    for (std::int32_t r = 0; r < rowCount(); ++r)
        if (node(row(r)).isSelected) out += (out.empty() ? "" : " ") + std::to_string(r);
    return out;
}

std::int32_t TreeTest::selectedIndex() {
    return host.get<std::int32_t>(tree, "SelectedIndex");
}

void TreeTest::expand(HostObject n, bool value) {
    host.call(n, "SetExpanded(value as Boolean,refresh as Boolean)", value, true);
}

std::string TreeTest::takeEvents() {
    std::string out;
    for (auto& e : events) out += (out.empty() ? "" : "; ") + e;
    events.clear();
    return out;
}

} // namespace vell::test
