// The selection in both models: SelectedIndex, the flags, the collection of
// the multiple model, and "SelectionChanged()" exactly where it is raised.
#include "checker.h"
#include "tree_fixture.h"

namespace vell::test {
namespace {

// The tests change the selection by SelectedIndex or by the add and remove calls and compare three
// readings of it: selectedRows() for the flagged rows, collected() for the collection, and
// selectedIndex() for the anchor, the row selected last or -1. In the multiple model the flags and
// the collection must agree; the single model does not fill the collection. Events pile up until
// takeEvents(), so setup steps are often followed by a call that drops theirs.
class Selection : public OpenTreeTest {
  protected:
    // Top-level nodes r0 .. r<n-1>.
    void addRows(int n) {
        for (int i = 0; i < n; ++i) addTop("r" + std::to_string(i));
    }
    void setMulti(bool on) { host.set(tree, "MultiSelection", on); }
    void add(std::int32_t r) { host.call(tree, "AddToSelection(index as Integer)", r); }
    void remove(std::int32_t r) { host.call(tree, "RemoveFromSelection(index as Integer)", r); }
    void select(std::int32_t r) { host.set(tree, "SelectedIndex", r); }
    // The texts of the collection's nodes, in its order.
    std::string collected() {
        HostObject set = host.call<HostObject>(tree, "SelectedNodes() as ObjectCollection");
        std::string out;
        // The control answers null when its collection could not be made; that reads as an empty
        // selection.
        std::int32_t n = set ? host.call<std::int32_t>(set, "Count() as Integer") : 0;
        for (std::int32_t i = 0; i < n; ++i) {
            HostObject o = host.call<HostObject>(set, "Item(Index as Integer) as Object", i);
            out += (i ? " " : "") + text(o);
            // Each Item call hands over a reference, which has to be given back or the node would
            // outlive its tree.
            host.unlock(o);
        }
        if (set) host.unlock(set);
        return out;
    }
};

TEST_F(Selection, SelectedIndexIgnoresRowsOutsideTheList) {
    addRows(3);
    select(1);
    EXPECT_EQ(takeEvents(), "SelectionChanged");
    // -1 does not clear the selection: like row 3, one past the last, it is ignored, and row 1
    // stays selected without an event.
    for (std::int32_t bad : {-1, 3}) select(bad);
    EXPECT_EQ(selectedIndex(), 1);
    EXPECT_EQ(takeEvents(), "");
    HostObject n = host.call<HostObject>(tree, "SelectedNode() as TreeViewNode");
    EXPECT_EQ(text(n), "r1");
    host.unlock(n);
    EXPECT_EQ(collected(), ""); // the single model leaves the collection empty
}

TEST_F(Selection, TheSelectedRowFollowsItsNodeWhenRowsAreInsertedAbove) {
    addRows(6);
    select(5);
    HostObject n = makeNode("new");
    host.call(tree, "InsertNode(position as Integer,node as TreeViewNode)", 2, n);
    host.unlock(n);
    // The new row at 2 lies above the selected row 5, so the index goes to 6 and still names r5.
    EXPECT_EQ(selectedIndex(), 6);
    EXPECT_EQ(text(row(6)), "r5");
}

TEST_F(Selection, CollapsingAwayASelectedGrandchildRaisesSelectionChangedOnce) {
    HostObject a = addNestedTree();
    select(2);
    takeEvents();
    expand(a, false);
    EXPECT_EQ(takeEvents(), "BeforeNodeCollapsing a 0; BeforeNodeCollapsing a1 1; "
                            "SelectionChanged; NodeCollapsed a1 1; NodeCollapsed a 0");
    EXPECT_EQ(selectedIndex(), -1);
    EXPECT_EQ(rows(), "a b");
}

TEST_F(Selection, TheRowsBelowACollapseMoveUpUnderTheSelection) {
    HostObject a = addTop("a");
    for (int i = 0; i < 4; ++i) addChild(a, "a" + std::to_string(i));
    addTop("b");
    expand(a);
    // a is row 0 and its children rows 1 to 4, so row 5 is b, below everything that will go.
    select(5);
    // What a handler sees while the rows go: one of them selected, the rest not.
    host.set(tree, "MultiSelection", false);
    std::vector<std::string> seen;
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e == "SelectionChanged")
            seen.push_back(rows() + " @" + std::to_string(selectedIndex()));
    };
    expand(a, false);
    EXPECT_EQ(rows(), "a b");
    // Four rows went from above b, so 5 becomes 1. The index changed but the selected node did
    // not, which is why no SelectionChanged was seen.
    EXPECT_EQ(selectedIndex(), 1);
    EXPECT_TRUE(seen.empty());
}

TEST_F(Selection, HandlersSeeEachRowGoOneAtATime) {
    setMulti(true);
    HostObject a = addTop("a");
    for (int i = 0; i < 5; ++i) addChild(a, "a" + std::to_string(i));
    addTop("b");
    expand(a);
    // The children a0 to a4 are rows 1 to 5 and b is row 6, so these three calls select a1, a3 and
    // b, with b as the anchor.
    add(2);
    add(4);
    add(6);
    takeEvents();
    std::vector<std::string> seen;
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e == "SelectionChanged")
            seen.push_back(rows() + " @" + std::to_string(selectedIndex()) + " {" + collected() +
                           "}");
    };
    expand(a, false);
    // At each event the child has left the collection but still has its row. When a1 is reached,
    // a0 is gone and the anchor has come from 6 to 5; when a3 is reached, three rows are gone and
    // it is 3. A handler may read rows, index and collection here, so they must agree before each
    // event is raised.
    EXPECT_EQ(seen, (std::vector<std::string>{"a a1 a2 a3 a4 b @5 {a3 b}", "a a3 a4 b @3 {b}"}));
    EXPECT_EQ(rows(), "a b");
    EXPECT_EQ(selectedIndex(), 1);
    EXPECT_EQ(collected(), "b");
}

// A collapse deals with each expanded or selected child wherever it stands
// among plain ones, with its events in order, and lets the plain ones go;
// the anchor below comes up by the rows that went.
TEST_F(Selection, ACollapseMeetsEveryExpandedAndSelectedChildWhereverItStands) {
    setMulti(true);
    // The children go from the top down, so events follow their order, not the order of the calls
    // that selected them. In the last case c0 collapses, c1 and c6 each raise SelectionChanged,
    // then c7 collapses. A child both expanded and selected, as c3, collapses before it is
    // deselected.
    struct Case {
        const char* expanded; // children (digits) expanded before the collapse
        const char* selected; // children selected before the collapse
        const char* events;
    } cases[] = {
        {"", "", ""},
        {"0", "", "BeforeNodeCollapsing c0 1; NodeCollapsed c0 1"},
        {"", "7", "SelectionChanged"},
        {"2", "5", "BeforeNodeCollapsing c2 1; NodeCollapsed c2 1; SelectionChanged"},
        {"3", "3", "BeforeNodeCollapsing c3 1; NodeCollapsed c3 1; SelectionChanged"},
        {"07", "16",
         "BeforeNodeCollapsing c0 1; NodeCollapsed c0 1; SelectionChanged; "
         "SelectionChanged; BeforeNodeCollapsing c7 1; NodeCollapsed c7 1"},
    };
    // Rows have to be looked up by text because each expansion pushes later children down: with c0
    // expanded, its g takes row 2 and c1 moves to row 3. A text without a row gives -1.
    auto rowOf = [this](const std::string& t) {
        for (std::int32_t r = 0; r < rowCount(); ++r)
            if (text(row(r)) == t) return r;
        return -1;
    };
    for (const Case& c : cases) {
        host.call(tree, "RemoveAllNodes()");
        HostObject p = addTop("p");
        // Each child gets one node g of its own, so that expanding it really adds a row.
        for (int i = 0; i < 8; ++i) addChild(addChild(p, "c" + std::to_string(i)), "g");
        addTop("q");
        expand(p);
        for (const char* e = c.expanded; *e; ++e) expand(row(rowOf(std::string("c") + *e)));
        for (const char* e = c.selected; *e; ++e) add(rowOf(std::string("c") + *e));
        // q is added last and so is the anchor. It stands below all the rows that go, and must end
        // at row 1 in each case.
        add(rowOf("q"));
        takeEvents();
        expand(p, false);
        // p's own two events enclose those of its children; the separator is added just when there
        // are any.
        const std::string inner = *c.events ? std::string(c.events) + "; " : "";
        EXPECT_EQ(takeEvents(), "BeforeNodeCollapsing p 0; " + inner + "NodeCollapsed p 0")
            << c.expanded << " / " << c.selected;
        EXPECT_EQ(rows(), "p q");
        EXPECT_EQ(collected(), "q");
        EXPECT_EQ(selectedIndex(), 1);
        // The flags must be off on all eight children, also on those that lost both an expansion
        // and a selection in one collapse.
        for (int i = 0; i < 8; ++i) {
            HostObject child =
                host.call<HostObject>(p, "Node(index as Integer) as TreeViewNode", i);
            EXPECT_EQ(node(child).isExpanded, 0) << i;
            EXPECT_EQ(node(child).isSelected, 0) << i;
            host.unlock(child);
        }
        // Shown again, the children come back each collapsed.
        expand(p);
        EXPECT_EQ(rows(), "p c0 c1 c2 c3 c4 c5 c6 c7 q");
        takeEvents();
    }
}

// Without a "SelectionChanged()" handler no code of the user's runs while a
// collapse takes selected children away, so they may leave the selection in
// another order: what is left (the collection's items in order, the anchor,
// the flags, the rows) is what a collapse that is heard leaves.
class QuietCollapse : public TreeTest {
  protected:
    struct Case {
        // Added in this order: c<digit>, "q", "r", "+" (a foreign object), or
        // "-" and a digit: that child taken out of the collection by the program.
        const char* selected;
        const char* expanded; // children expanded before
    };
    // p (children c0 to c7, each with a child) between r and q; expanded,
    // the selection made, p collapsed: the state it leaves.
    std::string collapse(const Case& c, bool heard) {
        if (window) host.unlock(window);
        handled.clear();
        if (!heard)
            for (const char* e : {"MouseExit", "MouseDown", "BeforeNodeCollapsing",
                                  "BeforeNodeExpanding", "NodeCollapsed", "NodeExpanded"})
                handled.insert(e);
        // A foreign object in the collection, or a selected node taken out of
        // it, is against the checker's rules.
        checkInsideEvents = std::string(c.selected).find_first_of("+-") == std::string::npos;
        if (!openTree()) return "no tree";
        host.set(tree, "MultiSelection", true);
        addTop("r");
        HostObject p = addTop("p");
        for (int i = 0; i < 8; ++i) addChild(addChild(p, "c" + std::to_string(i)), "g");
        addTop("q");
        expand(p);
        auto rowOf = [this](const std::string& t) {
            for (std::int32_t r = 0; r < rowCount(); ++r)
                if (text(row(r)) == t) return r;
            return -1;
        };
        for (const char* e = c.expanded; *e; ++e) expand(row(rowOf(std::string("c") + *e)));
        HostObject set = host.call<HostObject>(tree, "SelectedNodes() as ObjectCollection");
        HostObject foreign = makeNode("foreign");
        for (const char* e = c.selected; *e; ++e) {
            if (*e == '+')
                host.call(set, "Add(item as Object,key as Object)", foreign, foreign);
            else if (*e == '-')
                host.call(set, "Remove(key as Object)", row(rowOf(std::string("c") + *++e)));
            else
                host.call(
                    tree, "AddToSelection(index as Integer)",
                    rowOf(*e == 'q' || *e == 'r' ? std::string(1, *e) : std::string("c") + *e));
        }
        host.unlock(foreign);
        expand(p, false);
        std::string out = rows() + " @" + std::to_string(selectedIndex()) + " error " +
                          std::to_string(host.get<std::int32_t>(set, "LastError")) + " {";
        const std::int32_t n = host.call<std::int32_t>(set, "Count() as Integer");
        for (std::int32_t i = 0; i < n; ++i) {
            HostObject o = host.call<HostObject>(set, "Item(Index as Integer) as Object", i);
            out += (i ? " " : "") + text(o);
            host.unlock(o);
        }
        host.unlock(set);
        expand(p);
        out += "} flags " + selectedRows();
        if (checkInsideEvents) {
            EXPECT_EQ(brokenInvariant(host, tree), "") << c.selected;
        }
        takeEvents();
        return out;
    }
};

TEST_F(QuietCollapse, LeavesTheSelectionAsAHeardCollapse) {
    loadPlugins();
    const Case cases[] = {
        {"01234567", ""},  // the anchor on the last child
        {"01234567q", ""}, // the collection ends with a row that stays, and so does the anchor
        {"q01234567", ""}, {"r51q72", ""},  {"7654321", ""}, {"012+", ""}, // a foreign object last
        {"01+234", ""},                                                    // and among them
        {"0123", "1"},                      // an expanded child among the selected ones
        {"3456", "02"},                     // expanded children before them
        {"0", ""},         {"01234-2", ""}, // a selected child the program took out: not found as
                                            // it leaves
        {"0123-3", ""},
    };
    for (const Case& c : cases) {
        const std::string heard = collapse(c, true);
        EXPECT_EQ(collapse(c, false), heard) << c.selected << " / " << c.expanded;
    }
}

TEST_F(Selection, TheMultipleModelKeepsEveryNodeSelectedButTheAnchorOnAPlainSelect) {
    setMulti(true);
    addRows(7);
    add(1);
    add(3);
    EXPECT_EQ(takeEvents(), "SelectionChanged; SelectionChanged");
    // A plain select drops just the anchor, row 3; row 1 stays selected beside the new row 5.
    select(5);
    EXPECT_EQ(selectedRows(), "1 5");
    EXPECT_EQ(collected(), "r1 r5");
    EXPECT_EQ(selectedIndex(), 5);
    remove(2); // not selected: still an event, the anchor stays
    EXPECT_EQ(takeEvents(), "SelectionChanged; SelectionChanged");
    EXPECT_EQ(selectedIndex(), 5);
    remove(5);
    // Removing the anchor leaves no selected index, even though r1 is still selected.
    EXPECT_EQ(selectedIndex(), -1);
    EXPECT_EQ(collected(), "r1");
    add(1); // already selected: the collection refuses it, the anchor moves
    EXPECT_EQ(collected(), "r1");
    EXPECT_EQ(selectedIndex(), 1);
}

TEST_F(Selection, RemovingTheSelectedRowRaisesSelectionChangedAfterTheLayoutWasMarked) {
    addRows(3);
    select(1);
    takeEvents();
    // The mark is cleared first, so the 1 the handler reads can come from RemoveNode alone.
    view().layoutDirty = 0;
    std::string seen;
    onEvent = [&](const std::string&, HostObject, std::int32_t) {
        seen = "dirty=" + std::to_string(view().layoutDirty) + " rows=" + rows();
    };
    host.call(tree, "RemoveNode(index as Integer)", 1);
    EXPECT_EQ(takeEvents(), "SelectionChanged");
    // Here the row is already gone when the event is raised, unlike in a collapse, where the
    // deselected row still stands.
    EXPECT_EQ(seen, "dirty=1 rows=r0 r2");
    EXPECT_EQ(selectedIndex(), -1);
    host.call(tree, "RemoveNode(index as Integer)", 0); // not selected: no event
    EXPECT_EQ(takeEvents(), "");
}

TEST_F(Selection, MultipleSelectionsSurviveSwitchingTheModelOff) {
    checkAtEnd = false; // the invariants hold only while the model stays
    setMulti(true);
    addRows(4);
    add(0);
    add(2);
    setMulti(false);
    // Switching the model off deselects nothing; both rows keep their flags.
    EXPECT_EQ(selectedRows(), "0 2");
    select(3); // deselects only the anchor
    EXPECT_EQ(selectedRows(), "0 3");
    // The single model moved the flags from row 2 to row 3 but left the collection as it was, so
    // the two no longer match.
    EXPECT_EQ(collected(), "r0 r2");
}

TEST_F(Selection, AddToSelectionWithoutTheMultipleModelReplacesTheSelection) {
    addRows(3);
    add(0);
    // In the single model this deselects row 0 before selecting row 2, with one event for each
    // add.
    add(2);
    EXPECT_EQ(selectedRows(), "2");
    EXPECT_EQ(takeEvents(), "SelectionChanged; SelectionChanged");
    // Row 3 is past the last of three and -1 is before the first. A row outside the list raises
    // nothing, whereas removing an unselected row inside it does raise the event.
    add(3);
    remove(-1);
    EXPECT_EQ(takeEvents(), "");
}

TEST_F(Selection, ARemovedSelectedNodeLeavesTheCollection) {
    setMulti(true);
    addRows(3);
    add(0);
    add(1);
    HostObject kept = row(1);
    host.lock(kept);
    host.call(tree, "RemoveNode(index as Integer)", 1);
    EXPECT_EQ(collected(), "r0");
    EXPECT_EQ(selectedIndex(), -1);
    // The one reference left is the test's own, so both the tree and the collection have released
    // the node.
    EXPECT_EQ(host.refCount(kept), 1);
    host.unlock(kept);
}

// These tests use a control that has no lists yet, either because the plugins that supply the
// containers are absent or because the control was not opened.
class WithoutContainers : public TreeTest {};

TEST_F(WithoutContainers, TheControlShowsNoRowsAndNothingBreaks) {
    // This has to come before loading, as the control's declarations name container classes that
    // will not be there.
    allowUnknownTypeNames();
    loadPlugins(false);
    ASSERT_NE(openTree(), nullptr);
    HostObject n = makeNode("n");
    host.call(tree, "AppendNode(node as TreeViewNode)", n);
    // Appending a node to itself must not loop or link anything either.
    host.call(n, "AppendNode(node as TreeViewNode)", n);
    host.set(n, "HasExpander", true);
    EXPECT_FALSE(host.get<bool>(n, "HasExpander"));
    EXPECT_EQ(host.get<std::int32_t>(tree, "RootNodeCount"), 0);
    // Without the containers the answer is null, not an empty collection, so a caller has to check
    // it.
    EXPECT_EQ(host.call<HostObject>(tree, "SelectedNodes() as ObjectCollection"), nullptr);
    EXPECT_EQ(host.call<HostObject>(tree, "NodesOnScreen() as ObjectArray"), nullptr);
    host.set(tree, "SelectedIndex", std::int32_t{0});
    host.call(tree, "AddToSelection(index as Integer)", 0);
    host.call(tree, "RemoveNode(index as Integer)", 0);
    host.call(tree, "RemoveAllNodes()");
    EXPECT_EQ(takeEvents(), "");
    host.unlock(n);
}

TEST_F(WithoutContainers, BeforeOpenTheTreeActsEmpty) {
    loadPlugins();
    window = host.newWindow(100, 100);
    tree = host.placeControl(window, "TreeView", Rect{0, 0, 80, 80});
    HostObject n = makeNode("n");
    // The append is dropped without linking n, which is why the same node can still be appended
    // after the open and the count is then 1.
    host.call(tree, "AppendNode(node as TreeViewNode)", n);
    EXPECT_EQ(host.get<std::int32_t>(tree, "RootNodeCount"), 0);
    EXPECT_EQ(host.call<HostObject>(tree, "SelectedNode() as TreeViewNode"), nullptr);
    EXPECT_EQ(host.call<HostObject>(tree, "RootNodes(index as Integer) as TreeViewNode", 0),
              nullptr);
    host.call(tree, "RemoveAllNodes()"); // makes the lists, as an open would
    host.openControl(tree);
    host.call(tree, "AppendNode(node as TreeViewNode)", n);
    EXPECT_EQ(host.get<std::int32_t>(tree, "RootNodeCount"), 1);
    host.unlock(n);
}

} // namespace
} // namespace vell::test
