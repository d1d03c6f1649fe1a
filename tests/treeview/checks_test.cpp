// Check boxes: CheckState on the nodes, AutoTriState giving a state to the
// descendants and the ancestors following their children, the two events
// with handlers that change things inside them, the mouse on a box and the
// Space key.
#include "checker.h"
#include "tree_fixture.h"

#ifndef _WIN32
#include "vell/switches.h"
#endif

#include <map>

namespace vell::test {
namespace {

constexpr std::int32_t kLeft = 10, kTop = 10; // the control's place in its window
constexpr const char* kNodeFromPoint = "NodeFromPoint(x as Integer,y as Integer,ByRef nodeIndex "
                                       "as Integer,ByRef part as Integer) as TreeViewNode";

class Checks : public CheckedTreeTest {
  protected:
    void SetUp() override {
        CheckedTreeTest::SetUp();
        loadPlugins();
        ASSERT_NE(openTree(Rect{kLeft, kTop, 200, 150}), nullptr);
        // a (a1 (a11 a12) a2) b, all expanded.
        a = addTop("a");
        a1 = addChild(a, "a1");
        a11 = addChild(a1, "a11");
        a12 = addChild(a1, "a12");
        a2 = addChild(a, "a2");
        b = addTop("b");
        expand(a);
        expand(a1);
        for (HostObject n : {a, a1, a11, a12, a2, b}) names[n] = text(n);
        host.setControlFocus(tree, true);
        takeEvents();
    }
    std::int32_t state(HostObject n) { return host.get<std::int32_t>(n, "CheckState"); }
    void setState(HostObject n, std::int32_t s) { host.set(n, "CheckState", s); }
    void setFlag(const char* name, bool on) { host.set(tree, name, on); }
    // "a:1 a1:1 ..." for the nodes of the fixture's tree still known.
    std::string states() {
        std::string out;
        for (HostObject n : {a, a1, a11, a12, a2, b})
            out += (out.empty() ? "" : " ") + names[n] + ":" + std::to_string(state(n));
        return out;
    }
    // A point of row r, x from the rows' left (y in the middle of the row by
    // default), in window coordinates.
    std::int32_t wx(std::int32_t x) { return kLeft + 2 + x; }
    std::int32_t wy(std::int32_t r, std::int32_t y = 9) { return kTop + 2 + r * 18 + y; }
    // A top-level node's box lies at x 23 to 35 of its row, a child's 18 further.
    static std::int32_t boxX(std::int32_t depth) { return 28 + (depth - 1) * 18; }
    void clickBox(std::int32_t r, std::int32_t depth = 1) {
        host.mouseDown(tree, wx(boxX(depth)), wy(r));
        host.mouseUp(tree, wx(boxX(depth)), wy(r));
    }
    bool space(std::int32_t modifiers = 0) { return host.keyDown(tree, 32, 32, modifiers); }
    void advanceClock(std::uint32_t ms) {
#ifndef _WIN32
        vellwin32::switches().tickCount += ms;
#else
        (void)ms;
#endif
    }
    HostObject a = nullptr, a1 = nullptr, a11 = nullptr, a12 = nullptr, a2 = nullptr, b = nullptr;
    std::map<HostObject, std::string> names;
};

TEST_F(Checks, CheckStateTakesZeroToTwoAndIsKeptWithoutBoxes) {
    EXPECT_FALSE(host.get<bool>(tree, "HasCheckBoxes"));
    EXPECT_FALSE(host.get<bool>(tree, "AutoTriState"));
    EXPECT_EQ(state(a), 0);
    struct Step {
        std::int32_t assigned, after;
        const char* events;
    } steps[] = {
        {1, 1, "NodeCheckChanged a 1"},
        {1, 1, ""},
        {3, 1, ""},
        {-1, 1, ""},
        {2, 2, "NodeCheckChanged a 2"},
        {0, 0, "NodeCheckChanged a 0"},
    };
    for (const Step& s : steps) {
        setState(a, s.assigned);
        EXPECT_EQ(state(a), s.after) << s.assigned;
        EXPECT_EQ(takeEvents(), s.events) << s.assigned;
    }
    EXPECT_EQ(states(), "a:0 a1:0 a11:0 a12:0 a2:0 b:0") << "without AutoTriState, a's alone";
    // A node of no control keeps its state too, with no event, and keeps it
    // when it is linked into the tree and when it is removed from it.
    HostObject loose = makeNode("loose");
    setState(loose, 2);
    host.call(tree, "AppendNode(node as TreeViewNode)", loose);
    EXPECT_EQ(state(loose), 2);
    host.call(tree, "RemoveNode(index as Integer)", rowCount() - 1);
    EXPECT_EQ(state(loose), 2);
    setState(loose, 1);
    EXPECT_EQ(state(loose), 1);
    host.unlock(loose);
    EXPECT_EQ(takeEvents(), "");
}

TEST_F(Checks, AutoTriStateGivesTheStateDownAndTheAncestorsFollowTheirChildren) {
    struct Case {
        const char* name;
        std::vector<std::pair<const char*, std::int32_t>> assigned;
        const char* states;
        const char* events; // of the last assignment
    } cases[] = {
        {"a parent's state goes to every descendant",
         {{"a", 1}},
         "a:1 a1:1 a11:1 a12:1 a2:1 b:0",
         "NodeCheckChanged a 1"},
        {"one child of two checked: mixed up to the top",
         {{"a11", 1}},
         "a:2 a1:2 a11:1 a12:0 a2:0 b:0",
         "NodeCheckChanged a11 1"},
        {"all children checked: the parent is checked",
         {{"a11", 1}, {"a12", 1}, {"a2", 1}},
         "a:1 a1:1 a11:1 a12:1 a2:1 b:0",
         "NodeCheckChanged a2 1"},
        {"one unchecked again",
         {{"a", 1}, {"a2", 0}},
         "a:2 a1:1 a11:1 a12:1 a2:0 b:0",
         "NodeCheckChanged a2 0"},
        {"all unchecked again",
         {{"a", 1}, {"a1", 0}, {"a2", 0}},
         "a:0 a1:0 a11:0 a12:0 a2:0 b:0",
         "NodeCheckChanged a2 0"},
        {"a mixed state is the node's alone",
         {{"a1", 1}, {"a1", 2}},
         "a:2 a1:2 a11:1 a12:1 a2:0 b:0",
         "NodeCheckChanged a1 2"},
        {"mixed on a leaf makes its parents mixed",
         {{"a2", 2}},
         "a:2 a1:0 a11:0 a12:0 a2:2 b:0",
         "NodeCheckChanged a2 2"},
        {"unchecking a mixed parent clears its subtree",
         {{"a11", 1}, {"a", 0}},
         "a:0 a1:0 a11:0 a12:0 a2:0 b:0",
         "NodeCheckChanged a 0"},
    };
    for (const Case& c : cases) {
        for (HostObject n : {a, a1, a11, a12, a2, b}) setState(n, 0);
        setFlag("AutoTriState", true);
        takeEvents();
        for (const auto& [name, s] : c.assigned) {
            for (auto& [n, t] : names)
                if (t == name) setState(n, s);
            if (&name == &c.assigned.back().first) continue;
            takeEvents();
        }
        EXPECT_EQ(states(), c.states) << c.name;
        EXPECT_EQ(takeEvents(), c.events) << c.name;
        EXPECT_EQ(brokenInvariant(host, tree), "") << c.name;
        setFlag("AutoTriState", false);
    }
}

TEST_F(Checks, AddingAndRemovingChildrenMovesTheAncestorsWithAutoTriState) {
    setFlag("AutoTriState", true);
    setState(a, 1);
    // An unchecked child makes its checked parents mixed; checking it makes
    // them checked again.
    HostObject a13 = addChild(a1, "a13");
    EXPECT_EQ(states(), "a:2 a1:2 a11:1 a12:1 a2:1 b:0");
    setState(a13, 1);
    EXPECT_EQ(states(), "a:1 a1:1 a11:1 a12:1 a2:1 b:0");
    setState(a13, 0);
    // Removing the one unchecked child leaves the rest checked.
    host.call(tree, "RemoveNode(index as Integer)", 4); // a13
    EXPECT_EQ(states(), "a:1 a1:1 a11:1 a12:1 a2:1 b:0");
    // A subtree built apart, its states as the user left them: linked in,
    // its parents follow its leaves, and its ancestors follow it.
    HostObject x = makeNode("x");
    HostObject x1 = makeNode("x1");
    HostObject x2 = makeNode("x2");
    host.call(x, "AppendNode(node as TreeViewNode)", x1);
    host.call(x, "AppendNode(node as TreeViewNode)", x2);
    setState(x1, 1);
    setState(x2, 1);
    EXPECT_EQ(state(x), 0) << "no control, no AutoTriState";
    host.call(tree, "AppendNode(parentIndex as Integer,node as TreeViewNode)", 4, x); // under a2
    EXPECT_EQ(state(x), 1);
    EXPECT_EQ(states(), "a:1 a1:1 a11:1 a12:1 a2:1 b:0");
    setState(x2, 0);
    EXPECT_EQ(state(x), 2);
    EXPECT_EQ(states(), "a:2 a1:1 a11:1 a12:1 a2:2 b:0");
    // The last child removed: its parent keeps the state it had.
    expand(a2);
    expand(x);
    EXPECT_EQ(rows(), "a a1 a11 a12 a2 x x1 x2 b");
    host.call(tree, "RemoveNode(index as Integer)", 7); // x2
    EXPECT_EQ(states(), "a:1 a1:1 a11:1 a12:1 a2:1 b:0");
    host.call(tree, "RemoveNode(index as Integer)", 6); // x1
    EXPECT_EQ(state(x), 1);
    for (HostObject n : {x, x1, x2}) host.unlock(n);
    // Adding and removing give no event.
    EXPECT_EQ(takeEvents(), "NodeCheckChanged a 1; NodeCheckChanged a13 1; NodeCheckChanged a13 0; "
                            "NodeCheckChanged x2 0; BeforeNodeExpanding a2 4; NodeExpanded a2 4; "
                            "BeforeNodeExpanding x 5; NodeExpanded x 5");
}

TEST_F(Checks, HandlersMaySetStatesInsideTheEventsWithoutEndlessRepeats) {
    setFlag("AutoTriState", true);
    onEvent = [&](const std::string& e, HostObject n, std::int32_t) {
        // Each handler sets a's state to 1 again: once it is, nothing more.
        if (e == "NodeCheckChanged" && n != b) {
            setState(b, 1);
            setState(a, 1);
        }
    };
    setState(a11, 1);
    EXPECT_EQ(takeEvents(), "NodeCheckChanged a11 1; NodeCheckChanged b 1; NodeCheckChanged a 1");
    EXPECT_EQ(states(), "a:1 a1:1 a11:1 a12:1 a2:1 b:1");
}

TEST_F(Checks, ClicksOnTheBoxToggleItAfterNodeCheckChangingAllowsIt) {
    setFlag("HasCheckBoxes", true);
    host.set(tree, "SelectedIndex", std::int32_t{5});
    takeEvents();
    // The press: MouseDown only, no selection, no node event.
    EXPECT_TRUE(host.mouseDown(tree, wx(28), wy(0)));
    EXPECT_EQ(takeEvents(), "MouseDown 30 11");
    EXPECT_EQ(state(a), 0);
    host.mouseUp(tree, wx(28), wy(0));
    EXPECT_EQ(takeEvents(), "NodeCheckChanging a 1; NodeCheckChanged a 1");
    EXPECT_EQ(state(a), 1);
    EXPECT_EQ(selectedIndex(), 5);
    // A second quick click is a second toggle, not a double click; a click
    // on the text right after it is a first click.
    clickBox(0);
    EXPECT_EQ(state(a), 0);
    host.mouseDown(tree, wx(55), wy(0));
    EXPECT_EQ(takeEvents(), "MouseDown 30 11; NodeCheckChanging a 0; NodeCheckChanged a 0; "
                            "MouseDown 57 11; NodeMouseDown a 0; SelectionChanged; "
                            "AfterMouseDown a 0");
    // Released off the box, or on another row's box: nothing.
    advanceClock(2000);
    for (std::int32_t offX : {55, 28}) {
        host.mouseDown(tree, wx(28), wy(0));
        host.mouseDrag(tree, wx(offX), wy(1));
        host.mouseUp(tree, wx(offX), wy(offX == 28 ? 5 : 0));
    }
    EXPECT_EQ(state(a), 0);
    EXPECT_EQ(takeEvents(), "MouseDown 30 11; MouseDown 30 11");
    // Mixed toggles to checked; a handler answering True keeps the state.
    setState(a1, 2);
    clickBox(1, 2);
    EXPECT_EQ(state(a1), 1);
    keepCheckState = true;
    clickBox(1, 2);
    EXPECT_EQ(state(a1), 1);
    EXPECT_EQ(takeEvents(), "NodeCheckChanged a1 2; MouseDown 48 29; NodeCheckChanging a1 1; "
                            "NodeCheckChanged a1 1; MouseDown 48 29; NodeCheckChanging a1 0");
}

TEST_F(Checks, AMouseDownHandlerThatTakesThePressStopsTheBox) {
    setFlag("HasCheckBoxes", true);
    struct Case {
        const char* how;
        bool cancels, answers;
        std::int32_t after;
    } cases[] = {
        {"cancels", true, false, 0},
        {"answers True", false, true, 0},
        {"answers True and cancels", true, true, 0},
        {"leaves it", false, false, 1},
    };
    for (const Case& c : cases) {
        setState(a, 0);
        takeEvents();
        cancelIn = c.cancels ? "MouseDown" : "";
        handlerAnswer = c.answers;
        EXPECT_TRUE(host.mouseDown(tree, wx(28), wy(0)) || (c.cancels && !c.answers)) << c.how;
        host.mouseUp(tree, wx(28), wy(0));
        EXPECT_EQ(state(a), c.after) << c.how;
        EXPECT_EQ(selectedIndex(), -1) << c.how;
    }
}

TEST_F(Checks, TheBoxIsPartThreeAndWhatFollowsItLies16PixelsFurtherRight) {
    struct Case {
        bool boxes;
        std::int32_t x, y, part;
    } cases[] = {
        // x, y from the row's left and top, on the top-level node a.
        {true, 10, 9, 1}, {true, 22, 9, 0},  {true, 23, 9, 3},  {true, 35, 9, 3},  {true, 36, 9, 0},
        {true, 28, 2, 0}, {true, 28, 3, 3},  {true, 28, 15, 3}, {true, 28, 16, 0}, {true, 47, 9, 0},
        {true, 48, 9, 2}, {false, 28, 9, 0}, {false, 32, 9, 2}, {false, 10, 9, 1},
    };
    for (const Case& c : cases) {
        setFlag("HasCheckBoxes", c.boxes);
        std::int32_t index = -9, part = -9;
        HostObject n = host.call<HostObject>(tree, kNodeFromPoint, 2 + c.x, 2 + c.y, &index, &part);
        EXPECT_EQ(n, a) << c.x << ", " << c.y;
        EXPECT_EQ(index, 0);
        EXPECT_EQ(part, c.part) << (c.boxes ? "boxes " : "") << c.x << ", " << c.y;
        if (n) host.unlock(n);
    }
    setFlag("HasCheckBoxes", true);
    setFlag("WinHighlightFullRow", true);
    std::int32_t index = -1, part = -1;
    HostObject n = host.call<HostObject>(tree, kNodeFromPoint, 2 + 28, 2 + 9, &index, &part);
    EXPECT_EQ(part, 3) << "with full-row highlight too";
    host.unlock(n);
}

TEST_F(Checks, SpaceTogglesTheAnchorAndTheSelectedNodesWithBoxes) {
    // Without boxes it types.
    host.set(tree, "SelectedIndex", std::int32_t{1});
    takeEvents();
    space();
    EXPECT_EQ(takeEvents(), "KeyDown 32 32 0");
    EXPECT_EQ(state(a1), 0);
    setFlag("HasCheckBoxes", true);
    EXPECT_TRUE(space());
    EXPECT_EQ(takeEvents(), "KeyDown 32 32 0; NodeCheckChanging a1 1; NodeCheckChanged a1 1");
    EXPECT_EQ(states(), "a:0 a1:1 a11:0 a12:0 a2:0 b:0");
    // A KeyDown handler that cancels keeps it.
    cancelIn = "KeyDown";
    space();
    cancelIn.clear();
    EXPECT_EQ(state(a1), 1);
    takeEvents();
}

TEST_F(Checks, SpaceWithMultiSelectionGivesEverySelectedNodeTheAnchorsNewState) {
    setFlag("HasCheckBoxes", true);
    setFlag("MultiSelection", true);
    setState(a12, 1);
    // a1, a11 and b selected, b the anchor; a12 checked but not selected.
    host.mouseDown(tree, wx(73), wy(1));
    advanceClock(2000);
    host.mouseDown(tree, wx(91), wy(2), kControl);
    host.mouseDown(tree, wx(55), wy(5), kControl);
    EXPECT_EQ(selectedRows(), "1 2 5");
    EXPECT_EQ(selectedIndex(), 5);
    takeEvents();
    // Asked once, for the anchor; told for each one that changed, in row order.
    space();
    EXPECT_EQ(takeEvents(), "KeyDown 32 32 0; NodeCheckChanging b 1; NodeCheckChanged a1 1; "
                            "NodeCheckChanged a11 1; NodeCheckChanged b 1");
    EXPECT_EQ(states(), "a:0 a1:1 a11:1 a12:1 a2:0 b:1");
    setState(a11, 0);
    takeEvents();
    space();
    EXPECT_EQ(takeEvents(), "KeyDown 32 32 0; NodeCheckChanging b 0; NodeCheckChanged a1 0; "
                            "NodeCheckChanged b 0")
        << "a11 was unchecked already";
    EXPECT_EQ(states(), "a:0 a1:0 a11:0 a12:1 a2:0 b:0");
    // With AutoTriState a node that a selected parent's state reached first
    // is told too, once; the ancestors follow without being told.
    setFlag("AutoTriState", true);
    space();
    EXPECT_EQ(takeEvents(), "KeyDown 32 32 0; NodeCheckChanging b 1; NodeCheckChanged a1 1; "
                            "NodeCheckChanged a11 1; NodeCheckChanged b 1");
    EXPECT_EQ(states(), "a:2 a1:1 a11:1 a12:1 a2:0 b:1");
    // A handler that keeps the state keeps every one.
    keepCheckState = true;
    space();
    EXPECT_EQ(takeEvents(), "KeyDown 32 32 0; NodeCheckChanging b 0");
    EXPECT_EQ(states(), "a:2 a1:1 a11:1 a12:1 a2:0 b:1");
}

TEST_F(Checks, NodeCheckChangingRefusesChangesOfRowsButTakesStates) {
    setFlag("HasCheckBoxes", true);
    onEvent = [&](const std::string& e, HostObject n, std::int32_t) {
        if (e != "NodeCheckChanging") return;
        host.call(tree, "RemoveNode(index as Integer)", 5); // refused
        addTop("c");                                        // refused
        setState(b, 1);
        EXPECT_EQ(state(b), 1);
        EXPECT_EQ(n, a);
    };
    clickBox(0);
    EXPECT_EQ(rows(), "a a1 a11 a12 a2 b");
    EXPECT_EQ(takeEvents(), "MouseDown 30 11; NodeCheckChanging a 1; NodeCheckChanged b 1; "
                            "NodeCheckChanged a 1");
    // NodeCheckChanged may change anything: the node removed in it keeps its state.
    onEvent = [&](const std::string& e, HostObject n, std::int32_t) {
        if (e == "NodeCheckChanged" && n == a) host.call(tree, "RemoveNode(index as Integer)", 0);
    };
    host.lock(a);
    clickBox(0);
    EXPECT_EQ(rows(), "b");
    EXPECT_EQ(state(a), 0);
    host.unlock(a);
}

} // namespace
} // namespace vell::test
