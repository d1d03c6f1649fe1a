// The fixture of the tree view's tests: a host with the four plug-ins the
// control needs (in the tree view's own suite, its test build, which also
// answers what it caches of each node), a window with a TreeView in it, nodes
// made as the user's code makes them, and the user's handlers recording every
// event and checking the invariants inside each one.
#pragma once

#include "modifiers.h"

#include "support/host_test.h"

#include "treeview/core/data.h"
#include "treeview/core/nodedata.h"

#include <functional>
#include <set>
#include <string>
#include <vector>

namespace vell::test {

using hostrt::Rect;
using tree::TreeViewData;
using tree::TreeViewNodeData;

// What the user's handlers saw, one line per event: "SelectionChanged",
// "BeforeNodeExpanding a 0", ... with the node's text and the row.
extern std::vector<std::string> events;
// Run inside a handler, after it has noted the event (nil: nothing).
extern std::function<void(const std::string& event, HostObject node, std::int32_t index)> onEvent;
// What the "MouseDown" and "KeyDown" handlers answer, and the event whose
// handler sets CancelEventAction ("" for none).
extern bool handlerAnswer;
extern std::string cancelIn;
// Renaming a node in place: what "BeforeNodeRename" and "AfterNodeRename"
// answer (True refuses the edit, rejects the new text).
extern bool refuseRename;
extern bool rejectRename;
// What the "NodeCheckChanging" handler answers (True keeps the state). It
// notes "NodeCheckChanging a 1" (the new state) and "NodeCheckChanged" with
// the node's state as its handler reads it.
extern bool keepCheckState;

// A node's Text, "nil" for none.
std::string nodeText(HostObject n);

// The handlers keep the nodes of a control between their "Before…" event and
// their "NodeExpanded" or "NodeCollapsed": the invariants checked inside the
// events allow for their rows being part-way moved. An operation that a
// handler cut short leaves its node there; a test forgets them between
// operations with this.
void forgetMovingNodes();

class TreeTest : public HostTest {
  protected:
    void SetUp() override;
    void TearDown() override;

    // Loads the plug-ins a tree view stands on; `withContainers` false
    // leaves out the arrays and collections.
    void loadPlugins(bool withContainers = true);
    // A window with a TreeView, placed and opened, with every event handled.
    HostControl openTree(Rect bounds = Rect{10, 10, 200, 150});
    // Registers the fixture's handlers for the events named (all by default)
    // on a control before it opens.
    void handleEvents(HostControl c);
    void handleOnly(std::set<std::string> names);

    // A new node with a text; the test holds its one reference.
    HostObject makeNode(const std::string& text);
    // Appends a new node as the last top-level node (or under a row) and
    // drops the test's reference: the tree holds it.
    HostObject addTop(const std::string& text);
    HostObject addUnder(std::int32_t row, const std::string& text);
    // A new node under a node, by the node's own "AppendNode".
    HostObject addChild(HostObject parent, const std::string& text);
    // The tree a (a1 (a11)), b with a and a1 expanded: the rows are
    // "a a1 a11 b". Answers a.
    HostObject addNestedTree();

    std::string text(HostObject node);
    // The texts of the rows, in order, joined by spaces.
    std::string rows();
    HostObject row(std::int32_t r); // borrowed; nil past the end
    std::int32_t rowCount();
    std::int32_t selectedIndex();
    // The rows whose nodes are selected, in order, joined by spaces.
    std::string selectedRows();
    TreeViewData& view() { return *host.data<TreeViewData>(tree); }
    TreeViewNodeData& node(HostObject n) { return *host.data<TreeViewNodeData>(n); }
    void expand(HostObject n, bool value = true);
    // The events recorded so far, joined by "; ", and forgotten.
    std::string takeEvents();

    HostWindow window = nullptr;
    HostControl tree = nullptr;
    std::set<std::string> handled; // empty: every event
    // Off for a test that breaks the invariants on purpose.
    bool checkInsideEvents = true;

  public:
    // Whether the invariants hold in this test, so that they are checked
    // inside every event the fixture handles.
    virtual bool invariantsHold() const { return checkInsideEvents; }
};

// A tree view open in its window from the start, whose invariants are checked
// at the end of the test unless the test turns that off.
class OpenTreeTest : public TreeTest {
  protected:
    void SetUp() override;
    void TearDown() override;
    bool checkAtEnd = true; // inside the events as well

  public:
    bool invariantsHold() const override { return checkAtEnd && checkInsideEvents; }
};

// A tree test whose end checks the tree view's invariants (when it made a
// window) and puts the Win32 layer's switches back.
class CheckedTreeTest : public TreeTest {
  protected:
    void TearDown() override;
};

} // namespace vell::test
