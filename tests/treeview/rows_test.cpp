// Rows follow the tree: appending, inserting, expanding, collapsing and
// removing, with the expansion events in their order and what a handler sees.
#include "checker.h"
#include "tree_fixture.h"

namespace vell::test {
namespace {

// Each test drives the control through the host's calls, then compares rows(), the texts of the
// shown nodes from top to bottom, and takeEvents(), which hands over the events raised since it
// was last asked. Some also read a node's fields directly, to check state that the rows do not
// show. Ownership matters throughout: makeNode() and calls that return an object leave the test a
// reference to unlock, while the nodes from addTop() and addChild() are held by the tree or their
// parent and need a lock to outlive a removal.
class Rows : public OpenTreeTest {};

TEST_F(Rows, AppendedNodesTakeRowsInTheirOrderAndChildrenShowOnceExpanded) {
    HostObject a = addTop("a");
    addTop("b");
    addTop("c");
    EXPECT_EQ(rows(), "a b c");
    addChild(a, "a1");
    EXPECT_EQ(rows(), "a b c"); // a is collapsed
    expand(a);
    EXPECT_EQ(rows(), "a a1 b c");
    EXPECT_EQ(takeEvents(), "BeforeNodeExpanding a 0; NodeExpanded a 0");
}

TEST_F(Rows, ExpandingShowsOnlyTheDirectChildrenEachCollapsed) {
    HostObject a = addTop("a");
    HostObject a1 = addChild(a, "a1");
    addChild(a1, "a11");
    expand(a);
    expand(a1);
    EXPECT_EQ(rows(), "a a1 a11");
    // Collapsing a first collapses its expanded child, so the events nest: a1's pair stands
    // between a's BeforeNodeCollapsing and its NodeCollapsed.
    expand(a, false);
    EXPECT_EQ(rows(), "a");
    EXPECT_EQ(takeEvents(),
              "BeforeNodeExpanding a 0; NodeExpanded a 0; BeforeNodeExpanding a1 1; "
              "NodeExpanded a1 1; BeforeNodeCollapsing a 0; BeforeNodeCollapsing a1 1; "
              "NodeCollapsed a1 1; NodeCollapsed a 0");
    EXPECT_EQ(node(a1).isExpanded, 0);
    // The collapse cleared a1's flag too, so a11 stays away until a1 is expanded again.
    expand(a);
    EXPECT_EQ(rows(), "a a1");
}

TEST_F(Rows, AnExpandedSubtreeAppendedUnderAnExpandedRowLandsBeforeTheNextSibling) {
    HostObject a = addTop("a");
    addChild(a, "a1");
    addChild(a, "a2");
    addTop("b");
    expand(a);
    EXPECT_EQ(rows(), "a a1 a2 b");
    HostObject x = makeNode("x");
    addChild(x, "x1");
    addChild(x, "x2");
    expand(x); // belongs to no control: only its flag changes
    EXPECT_EQ(takeEvents(), "BeforeNodeExpanding a 0; NodeExpanded a 0");
    // Parent row 0 is a. The new rows go after a2, the last row of a's subtree, and x's flag
    // brings x1 and x2 along, so b moves from row 3 to row 6.
    host.call(tree, "AppendNode(parentIndex as Integer,node as TreeViewNode)", 0, x);
    host.unlock(x);
    EXPECT_EQ(rows(), "a a1 a2 x x1 x2 b");
    // Top-level nodes have level 2, so a child of one has level 3.
    EXPECT_EQ(node(x).level, 3);
    EXPECT_EQ(takeEvents(), "");
}

// A subtree made outside the control, expanded here and collapsed there at
// every depth, gets rows for exactly the nodes its expanded ancestors show,
// in depth-first order: below a collapsed node nothing shows, however
// expanded its own descendants are, and its next sibling shows again.
TEST_F(Rows, AnAppendedSubtreeShowsWhatItsExpandedNodesShowAtEveryDepth) {
    HostObject x = makeNode("x");
    HostObject x1 = addChild(x, "x1");
    HostObject x11 = addChild(x1, "x11");
    addChild(x11, "x111");
    HostObject x2 = addChild(x, "x2");
    HostObject x21 = addChild(x2, "x21");
    addChild(x21, "x211");
    addChild(x2, "x22");
    addChild(x, "x3");
    // The flag of x11 is set below the collapsed x1 on purpose: x11 must get no row from the
    // append, whatever its own flag says.
    for (HostObject n : {x, x11, x2, x21}) expand(n); // x1 stays collapsed
    addTop("a");
    host.call(tree, "AppendNode(node as TreeViewNode)", x);
    addTop("b");
    host.unlock(x);
    EXPECT_EQ(rows(), "a x x1 x2 x21 x211 x22 x3 b");
    EXPECT_EQ(takeEvents(), "");
    // Appending honours the flags already set, but expanding a node resets those of the children
    // it shows. x11 was expanded before the append, yet x111 gets no row here.
    expand(x1);
    EXPECT_EQ(rows(), "a x x1 x11 x2 x21 x211 x22 x3 b") << "x11 shows collapsed";
}

TEST_F(Rows, InsertingPlacesANodeAmongItsSiblings) {
    HostObject a = addTop("a");
    addChild(a, "a1");
    addChild(a, "a3");
    addTop("b");
    expand(a);
    // The cases build on each other: each inserts one node into the rows the previous case left,
    // so their order and the order of the names matter.
    struct Case {
        const char* name;
        // The position counts siblings, not rows. In the last case position 1 puts w before b, the
        // second top-level node, although b stands at row 6 by then.
        std::int32_t parentRow, position;
        const char* rows;
    } cases[] = {
        {"between the children", 0, 1, "a a1 x a3 b"},
        {"past the last child: after it", 0, 99, "a a1 x a3 y b"},
        {"first child", 0, 0, "a z a1 x a3 y b"},
        {"a top-level position", -1, 1, "a z a1 x a3 y w b"},
    };
    const char* names[] = {"x", "y", "z", "w"};
    int i = 0;
    for (const Case& c : cases) {
        HostObject n = makeNode(names[i++]);
        // A negative parentRow is only the table's mark for the overload without a parent; it is
        // never passed to the control.
        if (c.parentRow < 0)
            host.call(tree, "InsertNode(position as Integer,node as TreeViewNode)", c.position, n);
        else
            host.call(tree,
                      "InsertNode(parentIndex as Integer,position as Integer,node as "
                      "TreeViewNode)",
                      c.parentRow, c.position, n);
        host.unlock(n);
        EXPECT_EQ(rows(), c.rows) << c.name;
    }
}

// A parent's children as its rows show them, after each change at the front,
// in the middle and at the end: collapsed and expanded again, the rows follow
// the order that "Node(index)" answers.
TEST_F(Rows, ChildrenKeepTheirOrderThroughInsertsAndRemovalsAtEveryPlace) {
    HostObject p = addTop("p");
    addTop("q");
    expand(p);
    // The steps are cumulative too: each one starts from the children that the step before it
    // lists.
    struct Step {
        const char* what;
        std::int32_t position; // where a node is inserted; -1 appends; -2 removes `row`
        // p is row 0 and its children are collapsed, so child k stands at row k + 1. Removing row
        // 5 of "c a d b e" takes e, and row 2 of "a d b f" is d.
        std::int32_t row;
        const char* children;
    } steps[] = {
        {"appended to none", -1, 0, "a"},
        {"appended", -1, 0, "a b"},
        {"inserted first", 0, 0, "c a b"},
        {"inserted between", 2, 0, "c a d b"},
        {"inserted past the end", 9, 0, "c a d b e"},
        {"the last removed", -2, 5, "c a d b"},
        {"appended after the last went", -1, 0, "c a d b f"},
        {"the first removed", -2, 1, "a d b f"},
        {"a middle one removed", -2, 2, "a b f"},
        {"inserted first again", 0, 0, "g a b f"},
    };
    const char* names = "abcdefg";
    // Only inserting steps use up a letter. Seven of the ten steps insert, which takes exactly "a"
    // to "g", so a further inserting step needs a longer string.
    int made = 0;
    for (const Step& s : steps) {
        if (s.position == -2) {
            host.call(tree, "RemoveNode(index as Integer)", s.row);
        } else {
            HostObject n = makeNode(std::string(1, names[made++]));
            host.call(tree,
                      "InsertNode(parentIndex as Integer,position as Integer,node as "
                      "TreeViewNode)",
                      0, s.position < 0 ? 99 : s.position, n);
            // The parent keeps its own reference, so the node lives on in the tree until a later
            // step removes it.
            host.unlock(n);
        }
        std::string byIndex;
        const auto count = host.call<std::int32_t>(p, "NodeCount() as Integer");
        for (std::int32_t i = 0; i < count; ++i) {
            HostObject c = host.call<HostObject>(p, "Node(index as Integer) as TreeViewNode", i);
            byIndex += (i ? " " : "") + text(c);
            host.unlock(c);
        }
        EXPECT_EQ(byIndex, s.children) << s.what;
        EXPECT_EQ(rows(), "p " + std::string(s.children) + " q") << s.what;
        // Collapsing drops the children's rows and expanding makes them anew from p's children, so
        // this checks the stored order and not just the rows that the single change touched.
        expand(p, false);
        expand(p);
        EXPECT_EQ(rows(), "p " + std::string(s.children) + " q") << s.what << ", shown again";
    }
}

TEST_F(Rows, BadRowsAndPositionsAreIgnored) {
    addTop("a");
    HostObject n = makeNode("n");
    // Row 1 is just past the only row, a at row 0. The same n serves all the refused calls, since
    // a refusal leaves it unlinked.
    host.call(tree, "AppendNode(parentIndex as Integer,node as TreeViewNode)", 1, n);
    host.call(tree, "AppendNode(parentIndex as Integer,node as TreeViewNode)", -1, n);
    host.call(tree, "InsertNode(position as Integer,node as TreeViewNode)", -1, n);
    host.call(tree, "InsertNode(parentIndex as Integer,position as Integer,node as TreeViewNode)",
              0, -1, n);
    host.call(tree, "RemoveNode(index as Integer)", 5);
    host.call(tree, "RemoveNode(index as Integer)", -1);
    host.call(tree, "AppendNode(node as TreeViewNode)", nullptr);
    EXPECT_EQ(rows(), "a");
    // Level 0 shows that n was never linked: a top-level node would have 2.
    EXPECT_EQ(node(n).level, 0);
    host.unlock(n);
}

TEST_F(Rows, ANodeLinkedOnceCannotBeLinkedAgain) {
    HostObject a = addTop("a");
    host.call(tree, "AppendNode(node as TreeViewNode)", a);
    HostObject b = addTop("b");
    host.call(b, "AppendNode(node as TreeViewNode)", a);
    EXPECT_EQ(rows(), "a b");
    // The removal gives up the tree's reference, and a is read and passed on afterwards, so the
    // test needs one of its own.
    host.lock(a);
    host.call(tree, "RemoveNode(index as Integer)", 0);
    EXPECT_EQ(rows(), "b");
    EXPECT_EQ(node(a).ownerTree, nullptr);
    EXPECT_EQ(node(a).parentNode, nullptr);
    // The owner and parent are both null by now and the append is still refused, so null links
    // alone do not mean that a node can be linked.
    host.call(tree, "AppendNode(node as TreeViewNode)", a); // a removed node stays out
    EXPECT_EQ(rows(), "b");
    host.unlock(a);
}

TEST_F(Rows, ANodeHangingBelowACollapsedNodeOnlyRecordsItsFlag) {
    HostObject a = addTop("a");
    HostObject a1 = addChild(a, "a1");
    addChild(a1, "a11");
    expand(a1);
    EXPECT_EQ(node(a1).isExpanded, 1);
    EXPECT_EQ(takeEvents(), "");
    expand(a);
    EXPECT_EQ(rows(), "a a1"); // the flag was reset as a1 got its row
    EXPECT_EQ(node(a1).isExpanded, 0);
}

TEST_F(Rows, AHandlerOfNodeExpandedStillReadsTheOldFlag) {
    HostObject a = addTop("a");
    addChild(a, "a1");
    std::vector<std::string> seen;
    // The handler records what the user's code would find in the middle of a change: the node's
    // flag, the drawing lock and the number of rows.
    onEvent = [&](const std::string& e, HostObject n, std::int32_t) {
        seen.push_back(e + "=" + std::to_string(host.call<bool>(n, "Expanded() as Boolean")) +
                       " lock=" + std::to_string(host.get<bool>(tree, "LockDrawing")) +
                       " rows=" + std::to_string(rowCount()));
    };
    expand(a);
    expand(a, false);
    // The rows change before the closing event and the flag after it. In NodeExpanded there are
    // already 2 rows while Expanded() still answers false; in NodeCollapsed 1 row is left while it
    // answers true. Drawing is locked during the two "Before" events only.
    EXPECT_EQ(seen, (std::vector<std::string>{
                        "BeforeNodeExpanding=0 lock=1 rows=1", "NodeExpanded=0 lock=0 rows=2",
                        "BeforeNodeCollapsing=1 lock=1 rows=2", "NodeCollapsed=1 lock=0 rows=1"}));
    EXPECT_EQ(node(a).isExpanded, 0);
}

TEST_F(Rows, RemovingANodeTakesItsSubtreeWithItAndKeepsItsFields) {
    HostObject a = addNestedTree();
    HostObject a1 = row(1);
    // Locking a is enough for a1 as well, because a removed node keeps its children.
    host.lock(a);
    takeEvents();
    host.call(tree, "RemoveNode(index as Integer)", 0);
    EXPECT_EQ(rows(), "b");
    EXPECT_EQ(takeEvents(), "BeforeNodeCollapsing a 0; BeforeNodeCollapsing a1 1; "
                            "NodeCollapsed a1 1; NodeCollapsed a 0");
    EXPECT_EQ(node(a).level, 2);
    // Only the removed node itself loses its owner, so a descendant's ownerTree does not prove
    // that it is still among the rows.
    EXPECT_EQ(node(a1).ownerTree, tree); // the subtree keeps its owner
    EXPECT_EQ(host.call<std::int32_t>(a, "NodeCount() as Integer"), 1);
    host.unlock(a);
}

TEST_F(Rows, RemoveAllNodesStartsAfreshWithoutEvents) {
    HostObject a = addTop("a");
    addChild(a, "a1");
    expand(a);
    // With a1 selected, the clearing has a selection to drop, and it must do so without
    // SelectionChanged.
    host.call(tree, "AddToSelection(index as Integer)", 1);
    HostObject keep = row(1);
    host.lock(keep);
    takeEvents();
    host.call(tree, "RemoveAllNodes()");
    EXPECT_EQ(rows(), "");
    EXPECT_EQ(takeEvents(), "");
    EXPECT_EQ(host.get<std::int32_t>(tree, "RootNodeCount"), 0);
    EXPECT_EQ(selectedIndex(), -1);
    // A node kept by the user's code outlived its parent: it links to nothing.
    EXPECT_EQ(node(keep).parentNode, nullptr);
    EXPECT_EQ(host.call<HostObject>(
                  tree, "GetNodeParent(childNode as TreeViewNode) as TreeViewNode", keep),
              nullptr);
    addTop("n");
    EXPECT_EQ(rows(), "n");
    host.unlock(keep);
}

TEST_F(Rows, TheHiddenRootIgnoresSetExpanded) {
    // The root never appears among the rows; asking for the parent of a top-level node is how the
    // test reaches it.
    HostObject a = addTop("a");
    HostObject root =
        host.call<HostObject>(tree, "GetNodeParent(childNode as TreeViewNode) as TreeViewNode", a);
    ASSERT_NE(root, nullptr);
    EXPECT_EQ(host.call<std::int32_t>(root, "Depth() as Integer"), 0);
    // Were this obeyed, a would lose its row and the control would show nothing.
    expand(root, false);
    EXPECT_EQ(rows(), "a");
    EXPECT_EQ(takeEvents(), "");
    host.unlock(root);
}

TEST_F(Rows, ADeepExpandedChainShowsCollapsesAndGoesWithoutRecursion) {
    // The depth is chosen so that code using a stack frame or more per level would risk running
    // out of stack.
    constexpr int kDepth = 30000;
    std::vector<HostObject> chain{makeNode("c0")};
    for (int i = 1; i < kDepth; ++i) chain.push_back(addChild(chain.back(), "c"));
    for (int i = kDepth - 1; i >= 0; --i) expand(chain[i]); // free: flags only
    host.call(tree, "AppendNode(node as TreeViewNode)", chain[0]);
    EXPECT_EQ(rowCount(), kDepth);
    // c0 has level 2 and each link adds one, so the last of the kDepth nodes has kDepth + 1.
    EXPECT_EQ(node(chain.back()).level, kDepth + 1);
    host.call(chain[0], "SetExpanded(value as Boolean,refresh as Boolean)", false, false);
    EXPECT_EQ(rowCount(), 1);
    // Even the last node, which has no children, was flagged as expanded, so all 30000 levels
    // raise their pair: 60000 events.
    EXPECT_EQ(events.size(), 2u * kDepth); // every level's two collapse events
    events.clear();
    // The test's reference must go first; otherwise c0 would survive RemoveAllNodes() and the
    // chain would not be destroyed there.
    host.unlock(chain[0]);
    host.call(tree, "RemoveAllNodes()"); // the chain dies in a loop
}

TEST_F(Rows, ReadingTheTree) {
    addTop("a");
    addTop("b");
    EXPECT_EQ(host.get<std::int32_t>(tree, "RootNodeCount"), 2);
    EXPECT_EQ(host.get<std::int32_t>(tree, "NodeHeight"), 18);
    HostObject second =
        host.call<HostObject>(tree, "RootNodes(index as Integer) as TreeViewNode", 1);
    EXPECT_EQ(text(second), "b");
    host.unlock(second);
    // With two top-level nodes, 2 is the first index past the end.
    for (std::int32_t bad : {2, -1})
        EXPECT_EQ(host.call<HostObject>(tree, "RootNodes(index as Integer) as TreeViewNode", bad),
                  nullptr);
    HostObject list = host.call<HostObject>(tree, "NodesOnScreen() as ObjectArray");
    EXPECT_EQ(list, view().visibleNodes); // the control's own array
    // Though the array is the control's own, the call returned it with a reference that the caller
    // must release.
    host.unlock(list);
}

TEST_F(Rows, GetNodeParentAnswersForTheControlsOwnNodesOnly) {
    const char* decl = "GetNodeParent(childNode as TreeViewNode) as TreeViewNode";
    HostObject a = addTop("a");
    HostObject a1 = addChild(a, "a1");
    HostObject parent = host.call<HostObject>(tree, decl, a1);
    EXPECT_EQ(parent, a);
    host.unlock(parent);
    HostObject root = host.call<HostObject>(tree, decl, a);
    EXPECT_EQ(host.call<std::int32_t>(root, "Depth() as Integer"), 0) << "the hidden root";
    host.unlock(root);
    // A node of no control, and nodes of another control, have no parent here.
    HostObject lone = makeNode("lone");
    EXPECT_EQ(host.call<HostObject>(tree, decl, lone), nullptr);
    HostControl other = host.placeControl(window, "TreeView", Rect{10, 10, 100, 100});
    host.openControl(other);
    HostObject b = makeNode("b");
    host.call(other, "AppendNode(node as TreeViewNode)", b);
    // This makes lone a child of b inside the other control, so the loop covers both a top-level
    // node and a nested one there.
    host.call(b, "AppendNode(node as TreeViewNode)", lone);
    for (HostObject theirs : {b, lone}) {
        EXPECT_EQ(host.call<HostObject>(tree, decl, theirs), nullptr) << text(theirs);
        // The other control does answer for both, which shows that the null above comes from
        // asking the wrong control and not from a missing parent.
        HostObject own = host.call<HostObject>(other, decl, theirs);
        EXPECT_NE(own, nullptr) << text(theirs);
        host.unlock(own);
    }
    host.unlock(lone);
    host.unlock(b);
}

} // namespace
} // namespace vell::test
