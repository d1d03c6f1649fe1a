// "MoveNode": a node moved with its subtree to before, into or after another
// (or after the last top-level node), the same object throughout; the places
// it refuses change nothing; the moved node ends selected, the anchor and in
// view, with "SelectionChanged()" only where the set of selected nodes changed.
#include "checker.h"
#include "tree_fixture.h"

namespace vell::test {
namespace {

constexpr const char* kMoveNode =
    "MoveNode(node As TreeViewNode, target As TreeViewNode, position As Integer) As Boolean";

class MoveNode : public OpenTreeTest {
  protected:
    // a (a1, a2) b c (c1) d, a and c expanded.
    void SetUp() override {
        OpenTreeTest::SetUp();
        build();
    }
    // The tree anew, for each case of a table.
    void build() {
        host.call(tree, "RemoveAllNodes()");
        host.set(tree, "MultiSelection", false);
        a = addTop("a");
        a1 = addChild(a, "a1");
        a2 = addChild(a, "a2");
        b = addTop("b");
        c = addTop("c");
        c1 = addChild(c, "c1");
        d = addTop("d");
        expand(a);
        expand(c);
        takeEvents();
    }
    bool move(HostObject n, HostObject target, std::int32_t position) {
        return host.call<bool>(tree, kMoveNode, n, target, position);
    }
    HostObject byName(const std::string& name) {
        const std::pair<const char*, HostObject> all[] = {{"a", a}, {"a1", a1},      {"a2", a2},
                                                          {"b", b}, {"c", c},        {"c1", c1},
                                                          {"d", d}, {"nil", nullptr}};
        for (const auto& [n, o] : all)
            if (name == n) return o;
        return nullptr;
    }
    HostObject a = nullptr, a1 = nullptr, a2 = nullptr, b = nullptr, c = nullptr, c1 = nullptr,
               d = nullptr;
};

TEST_F(MoveNode, PlacesTheNodeWithItsSubtreeBeforeIntoOrAfterTheTarget) {
    struct Case {
        const char *node, *target;
        std::int32_t position;
        const char* rows;
        std::int16_t level; // the moved node's
    } cases[] = {
        {"b", "a", 0, "b a a1 a2 c c1 d", 2},    {"d", "a1", 2, "a a1 d a2 b c c1", 3},
        {"a", "c", 1, "b c c1 a a1 a2 d", 3},    // expanded, it stays so
        {"a", "c1", 0, "b c a a1 a2 c1 d", 3},   // its children one deeper
        {"c1", "nil", 2, "a a1 a2 b c d c1", 2}, // the last top-level node
        {"b", "a2", 2, "a a1 a2 b c c1 d", 3},   // the same rows, another parent
        {"d", "c", 1, "a a1 a2 b c c1 d", 3},    {"a1", "d", 2, "a a2 b c c1 d a1", 2},
        {"c", "b", 0, "a a1 a2 c c1 b d", 2},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.node) + " to " + k.target + " " + std::to_string(k.position));
        build();
        HostObject n = byName(k.node);
        EXPECT_TRUE(move(n, byName(k.target), k.position));
        EXPECT_EQ(rows(), k.rows);
        EXPECT_EQ(node(n).level, k.level);
        EXPECT_EQ(brokenInvariant(host, tree), "");
    }
}

TEST_F(MoveNode, RefusesPlacesThatAreNotAllowedAndChangesNothing) {
    HostObject stranger = makeNode("x");     // in no control
    HostObject hidden = addChild(a1, "a11"); // below the collapsed a1
    struct Case {
        HostObject node, target;
        std::int32_t position;
    } cases[] = {
        {a, a1, 0},      {a, a1, 1},       {a, a, 1},        {a, a, 2},       // on or into itself
        {b, c, 0},       {b, a, 2},        {c1, c, 1},       {d, nullptr, 2}, // where it is already
        {a1, a2, 0},                                                          // a1 is before a2
        {b, c, 3},       {b, c, -1},       {b, nullptr, 0},  {b, nullptr, 1}, // positions
        {nullptr, c, 0}, {stranger, c, 0}, {b, stranger, 0}, {hidden, b, 0},
        {b, hidden, 0},  {tree, c, 0},     {b, tree, 0}, // not nodes at all
    };
    takeEvents();
    for (const Case& k : cases) {
        EXPECT_FALSE(move(k.node, k.target, k.position)) << text(k.node) << " " << k.position;
        EXPECT_EQ(rows(), "a a1 a2 b c c1 d");
    }
    EXPECT_EQ(takeEvents(), "");
    host.unlock(stranger);
    (void)hidden;
}

TEST_F(MoveNode, RefusesANodeOfAnotherControl) {
    HostWindow w = host.newWindow(300, 200);
    HostControl other = host.placeControl(w, "TreeView", Rect{10, 10, 200, 150});
    host.openControl(other);
    HostObject x = makeNode("x");
    host.call(other, "AppendNode(node as TreeViewNode)", x);
    EXPECT_FALSE(move(x, b, 0));
    EXPECT_FALSE(move(b, x, 0));
    EXPECT_EQ(rows(), "a a1 a2 b c c1 d");
    host.unlock(x);
    host.removeControl(other);
    host.unlock(w);
}

TEST_F(MoveNode, KeepsTheNodesThemselvesAndWhatTheProgramHoldsOfThem) {
    host.lock(a1); // the program's own reference
    EXPECT_TRUE(move(a, d, 2));
    EXPECT_EQ(rows(), "b c c1 d a a1 a2");
    EXPECT_EQ(row(4), a);
    EXPECT_EQ(row(5), a1);
    EXPECT_EQ(host.call<HostObject>(a, "Node(index as Integer) as TreeViewNode", 0), a1);
    host.unlock(a1); // the one Node answered with
    EXPECT_EQ(host.call<std::int32_t>(a1, "Depth() as Integer"), 2);
    EXPECT_TRUE(move(a1, b, 0));
    EXPECT_EQ(host.call<std::int32_t>(a1, "Depth() as Integer"), 1);
    host.unlock(a1);
}

TEST_F(MoveNode, KeepsTheExpansionBelowTheMovedNode) {
    HostObject a21 = addChild(a2, "a21");
    addChild(a21, "a211");
    expand(a2);
    expand(a21);
    addChild(a1, "a11"); // a1 stays collapsed
    EXPECT_EQ(rows(), "a a1 a2 a21 a211 b c c1 d");
    takeEvents();
    EXPECT_TRUE(move(a, c1, 1));
    EXPECT_EQ(takeEvents(), "BeforeNodeExpanding c1 7; NodeExpanded c1 7; SelectionChanged");
    EXPECT_EQ(rows(), "b c c1 a a1 a2 a21 a211 d");
    EXPECT_EQ(node(a).level, 4);
}

TEST_F(MoveNode, IntoACollapsedTargetExpandsItFirstWhichMayFillItsChildren) {
    expand(c, false);
    takeEvents();
    onEvent = [&](const std::string& e, HostObject n, std::int32_t) {
        if (e == "BeforeNodeExpanding" && n == c) addChild(c, "c2");
    };
    EXPECT_TRUE(move(b, c, 1));
    EXPECT_EQ(takeEvents(), "BeforeNodeExpanding c 4; NodeExpanded c 4; SelectionChanged");
    EXPECT_EQ(rows(), "a a1 a2 c c1 c2 b d");
    EXPECT_EQ(node(c).isExpanded, 1);
}

TEST_F(MoveNode, AnExpansionHandlerThatTakesTheNodeAwayLeavesItUnmoved) {
    expand(c, false);
    takeEvents();
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e == "BeforeNodeExpanding") host.call(tree, "RemoveNode(index as Integer)", 3);
    };
    EXPECT_FALSE(move(b, c, 1));
    onEvent = nullptr;
    EXPECT_EQ(rows(), "a a1 a2 c c1 d");
}

TEST_F(MoveNode, SelectsTheMovedNodeAsTheAnchorWithWhatIsSelectedBelowIt) {
    struct Case {
        bool multi;
        std::vector<std::int32_t> selected; // rows, the last the anchor
        const char *node, *target;
        std::int32_t position;
        const char* selectedAfter;
        std::int32_t anchor;
        bool changed;
    } cases[] = {
        {false, {3}, "d", "a", 0, "0", 0, true},      // b was selected
        {false, {6}, "d", "a", 0, "0", 0, false},     // d itself
        {false, {}, "d", "a", 0, "0", 0, true},       // nothing was
        {false, {2}, "a", "d", 2, "4", 4, true},      // a2, below a, is not any more
        {true, {1, 6}, "a", "d", 2, "4 5", 4, true},  // a1 inside a stays, d goes
        {true, {0, 1}, "a", "d", 2, "4 5", 4, false}, // a and a1: the same set
        {true, {6}, "d", "a", 0, "0", 0, false},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.node) + (k.multi ? " with MultiSelection" : ""));
        build();
        host.set(tree, "MultiSelection", k.multi);
        for (std::int32_t r : k.selected) host.call(tree, "AddToSelection(index as Integer)", r);
        takeEvents();
        ASSERT_TRUE(move(byName(k.node), byName(k.target), k.position));
        EXPECT_EQ(selectedRows(), k.selectedAfter);
        EXPECT_EQ(selectedIndex(), k.anchor);
        EXPECT_EQ(takeEvents(), k.changed ? "SelectionChanged" : "");
    }
}

TEST_F(MoveNode, WithMultiSelectionOnlyAChangedSetRaisesSelectionChanged) {
    host.set(tree, "MultiSelection", true);
    host.call(tree, "AddToSelection(index as Integer)", 1); // a1
    host.call(tree, "AddToSelection(index as Integer)", 0); // a, the anchor
    takeEvents();
    EXPECT_TRUE(move(a, d, 2));
    EXPECT_EQ(takeEvents(), "");
    EXPECT_EQ(rows(), "b c c1 d a a1 a2");
    EXPECT_EQ(selectedRows(), "4 5");
    EXPECT_EQ(selectedIndex(), 4);
    host.call(tree, "AddToSelection(index as Integer)", 0); // b
    takeEvents();
    EXPECT_TRUE(move(c, b, 0));
    EXPECT_EQ(takeEvents(), "SelectionChanged"); // a and a1 deselected, c selected
    EXPECT_EQ(rows(), "c c1 b d a a1 a2");
    EXPECT_EQ(selectedRows(), "0");
}

TEST_F(MoveNode, ScrollsTheMovedNodeIntoView) {
    for (int i = 0; i < 30; ++i) addTop("n" + std::to_string(i));
    host.paintControl(tree);
    EXPECT_EQ(host.get<std::int32_t>(tree, "VerticalScrollbarValue"), 1);
    EXPECT_TRUE(move(b, nullptr, 2));
    EXPECT_EQ(selectedIndex(), rowCount() - 1);
    const std::int32_t h =
        host.call<std::int32_t>(tree, "GetMeasure(part as Integer) as Integer", 1);
    EXPECT_EQ(host.get<std::int32_t>(tree, "VerticalScrollbarValue"), rowCount() * 18 - h);
}

TEST_F(MoveNode, HandlersOfItsEventsMayMoveAndRemoveNodesAgain) {
    host.set(tree, "SelectedIndex", std::int32_t{3}); // b
    takeEvents();
    int calls = 0;
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e != "SelectionChanged" || calls++ > 0) return;
        EXPECT_TRUE(move(d, b, 0));
        host.call(tree, "RemoveNode(index as Integer)", 0); // c, just moved
    };
    EXPECT_TRUE(move(c, a, 0));
    onEvent = nullptr;
    EXPECT_EQ(rows(), "a a1 a2 d b");
}

TEST_F(MoveNode, IsRefusedWhileAnOperationOnTheRowsIsUnderWay) {
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        // "BeforeNodeCollapsing" comes before the rows move; "NodeCollapsed"
        // while they are still moving.
        if (e == "NodeCollapsed") {
            EXPECT_FALSE(move(d, b, 0));
        }
    };
    expand(a, false);
    onEvent = nullptr;
    EXPECT_EQ(rows(), "a b c c1 d");
}

} // namespace
} // namespace vell::test
