// Handlers that change the tree from inside the operation that raised them.
// A "Before" handler of the operation the user's code started may change
// anything: the operation then looks again at its node. Handlers raised while
// rows are part-way moved (the nested collapse events, "NodeExpanded",
// "NodeCollapsed", "SelectionChanged()" of a row going) may read everything,
// but changes of rows or selection are refused there. A "SelectionChanged()"
// raised at the end of an operation may change anything.
#include "checker.h"
#include "tree_fixture.h"

namespace vell::test {
namespace {

class Reentry : public TreeTest {
  protected:
    void SetUp() override {
        TreeTest::SetUp();
        loadPlugins();
        ASSERT_NE(openTree(), nullptr);
        a = addTop("a");
        a1 = addChild(a, "a1");
        addChild(a1, "a11");
        addChild(a, "a2");
        addTop("b");
    }
    void TearDown() override {
        onEvent = nullptr;
        EXPECT_EQ(brokenInvariant(host, tree), "");
        TreeTest::TearDown();
    }
    void removeRow(std::int32_t r) { host.call(tree, "RemoveNode(index as Integer)", r); }
    std::int32_t rowOf(const std::string& t) {
        for (std::int32_t r = 0; r < rowCount(); ++r)
            if (text(row(r)) == t) return r;
        return -1;
    }
    HostObject a = nullptr, a1 = nullptr;
};

TEST_F(Reentry, ABeforeExpandingHandlerMayAddTheChildrenLazily) {
    HostObject lazy = addTop("lazy");
    host.set(lazy, "HasExpander", true);
    onEvent = [&](const std::string& e, HostObject n, std::int32_t) {
        if (e == "BeforeNodeExpanding" && n == lazy)
            for (const char* t : {"x", "y"}) addChild(lazy, t);
    };
    expand(lazy);
    EXPECT_EQ(rows(), "a b lazy x y");
}

TEST_F(Reentry, ABeforeCollapsingHandlerMayRemoveRowsAboveAndTheCollapseFindsItsNodeAgain) {
    expand(a);
    expand(a1);
    HostObject top = makeNode("top");
    host.call(tree, "InsertNode(position as Integer,node as TreeViewNode)", 0, top);
    host.unlock(top);
    EXPECT_EQ(rows(), "top a a1 a11 a2 b");
    onEvent = [&](const std::string& e, HostObject n, std::int32_t index) {
        if (e == "BeforeNodeCollapsing" && n == a) {
            EXPECT_EQ(index, 1);
            removeRow(0);
            removeRow(rowOf("a2"));
        }
    };
    expand(a, false);
    EXPECT_EQ(rows(), "a b");
    // a was in row 1 when asked; once top was gone it collapsed from row 0.
    EXPECT_EQ(takeEvents(), "BeforeNodeExpanding a 0; NodeExpanded a 0; BeforeNodeExpanding a1 1; "
                            "NodeExpanded a1 1; BeforeNodeCollapsing a 1; BeforeNodeCollapsing a1 "
                            "1; NodeCollapsed a1 1; NodeCollapsed a 0");
}

TEST_F(Reentry, ABeforeCollapsingHandlerMayRemoveTheNodeItself) {
    expand(a);
    host.lock(a); // the test's reference goes inside the handler
    bool done = false;
    onEvent = [&](const std::string& e, HostObject n, std::int32_t index) {
        if (e == "BeforeNodeCollapsing" && n == a && !done) {
            done = true;
            removeRow(index); // raises a's collapse once more, inside
            host.unlock(a);
        }
    };
    expand(a, false);
    EXPECT_EQ(rows(), "b");
    a = a1 = nullptr;
}

TEST_F(Reentry, ABeforeExpandingHandlerThatExpandsTheNodeLeavesOneSetOfRows) {
    onEvent = [&](const std::string& e, HostObject n, std::int32_t) {
        if (e == "BeforeNodeExpanding" && n == a && events.size() == 1) expand(a);
    };
    expand(a);
    EXPECT_EQ(rows(), "a a1 a2 b");
}

TEST_F(Reentry, ABeforeExpandingHandlerThatHidesTheNodeLeavesOnlyItsFlag) {
    expand(a);
    onEvent = [&](const std::string& e, HostObject n, std::int32_t) {
        if (e == "BeforeNodeExpanding" && n == a1) expand(a, false);
    };
    expand(a1);
    EXPECT_EQ(rows(), "a b");
    // a1 lost its row: as for any node without one, only its flag changed.
    EXPECT_EQ(node(a1).isExpanded, 1);
    expand(a);
    EXPECT_EQ(rows(), "a a1 a2 b");
}

TEST_F(Reentry, HandlersRaisedWhileRowsMoveCannotChangeThem) {
    expand(a);
    host.set(tree, "SelectedIndex", std::int32_t{1});
    takeEvents();
    std::vector<std::string> tried;
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e == "NodeExpanded" || e == "NodeCollapsed" || e == "SelectionChanged" ||
            (e == "BeforeNodeCollapsing" && events.size() > 1)) {
            host.call(tree, "RemoveAllNodes()");
            removeRow(0);
            addTop("late");
            expand(a, !host.call<bool>(a, "Expanded() as Boolean"));
            host.set(tree, "SelectedIndex", std::int32_t{0});
            host.call(tree, "AddToSelection(index as Integer)", 0);
            tried.push_back(e + ":" + rows());
        }
    };
    expand(a, false); // a1's row goes while selected
    EXPECT_EQ(tried, (std::vector<std::string>{"SelectionChanged:a a1 a2 b", "NodeCollapsed:a b"}));
    EXPECT_EQ(rows(), "a b");
    EXPECT_EQ(selectedIndex(), -1);
    onEvent = nullptr;
    expand(a);
    tried.clear();
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e == "NodeExpanded") {
            expand(a, false);
            tried.push_back(rows());
        }
    };
    expand(a1); // collapsing a inside a1's NodeExpanded is refused
    EXPECT_EQ(tried, (std::vector<std::string>{"a a1 a11 a2 b"}));
    EXPECT_EQ(rows(), "a a1 a11 a2 b");
}

TEST_F(Reentry, TheSelectionChangedRaisedLastMayChangeAnything) {
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e == "SelectionChanged" && rowCount() == 2) removeRow(selectedIndex());
    };
    host.call(tree, "AddToSelection(index as Integer)", 1);
    EXPECT_EQ(rows(), "a");
    EXPECT_EQ(selectedIndex(), -1);
    onEvent = [&](const std::string& e, HostObject, std::int32_t) {
        if (e == "SelectionChanged") host.call(tree, "RemoveAllNodes()");
    };
    host.set(tree, "SelectedIndex", std::int32_t{0});
    EXPECT_EQ(rows(), "");
    a = a1 = nullptr;
}

} // namespace
} // namespace vell::test
