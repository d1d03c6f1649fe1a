// The tree view with its allocations failing (its own: the node table, cells,
// columns, row blocks and walks, the scroll bar and its window's record; and
// those of the arrays and the collection it makes): each allocation of a run through its main paths
// fails in turn. Nothing crashes or leaks, and whatever the control managed to do keeps its rows
// and selection consistent.
#include "faults.h"

#include "treeview/checker.h"
#include "treeview/tree_fixture.h"

#include <random>

namespace vell::test {
namespace {

class TreeViewFaults : public TreeTest {
  protected:
    void SetUp() override {
        TreeTest::SetUp();
        faults::install(host);
        loadPlugins();
    }
    // Nodes the test holds until the end, so that a refused append does not
    // leave it working on a node that is gone.
    HostObject held(const std::string& text) {
        HostObject n = makeNode(text);
        mine.push_back(n);
        return n;
    }
    void mainPaths() {
        host.openControl(tree);
        host.set(tree, "MultiSelection", true);
        host.set(tree, "ColumnCount", std::int32_t{3});
        for (int i = 0; i < 3; ++i) {
            HostObject top = held("t" + std::to_string(i));
            host.call(tree, "AppendNode(node as TreeViewNode)", top);
            for (int j = 0; j < 3; ++j) {
                HostObject c = held("c");
                host.call(top, "AppendNode(node as TreeViewNode)", c);
                HostString s = host.newString("sub");
                host.call(c, "AddSubItem(text as String)", s);
                host.unlock(s);
            }
            expand(top);
        }
        // A subtree made expanded outside the control, with more children than
        // the arrays set aside without a block of their own: its rows come in
        // one block, go in one, and come again in one.
        HostObject big = held("big");
        for (int j = 0; j < 20; ++j) host.call(big, "AppendNode(node as TreeViewNode)", held("b"));
        expand(big);
        host.call(tree, "AppendNode(node as TreeViewNode)", big);
        expand(big, false);
        expand(big);
        for (std::int32_t r : {1, 2, 5, 9}) host.call(tree, "AddToSelection(index as Integer)", r);
        host.mouseDown(tree, 10 + 2 + 53, 10 + 2 + 3 * 18 + 9, 0x200); // on row 3's text
        if (HostObject first = row(0)) expand(first, false);
        host.call(tree, "RemoveNode(index as Integer)", 1);
        EXPECT_EQ(brokenInvariant(host, tree, heldCounts()), "") << rows();
        host.call(tree, "RemoveAllNodes()");
        host.call(tree, "AppendNode(node as TreeViewNode)", held("after"));
        EXPECT_EQ(brokenInvariant(host, tree, heldCounts()), "");
        for (HostObject n : mine) host.unlock(n);
        mine.clear();
    }
    std::map<HostObject, int> heldCounts() {
        std::map<HostObject, int> counts;
        for (HostObject n : mine) ++counts[n];
        return counts;
    }
    std::vector<HostObject> mine;
};

TEST_F(TreeViewFaults, EveryAllocationOfTheMainPathsFailingInTurn) {
    for (bool persistent : {false, true})
        faults::everyAllocationFailingInTurn(
            persistent,
            [&](const std::function<void()>& armNow) {
                window = host.newWindow(240, 200);
                tree = host.placeControl(window, "TreeView", Rect{10, 10, 200, 150});
                armNow();
                mainPaths();
                faults::disarm();
                host.unlock(window);
                window = nullptr;
            },
            [&] { expectClean(); });
}

// The multiple selection is a collection of the selected nodes: rows put in
// and taken out of it at random, as Control-clicks do, leave it holding one
// block for each selected node, and none once nothing is selected again.
TEST_F(TreeViewFaults, ASelectionToggledBackAndForthStaysAsSmallAsItIs) {
    constexpr std::int32_t kRows = 1000;
    constexpr int kToggles = 20000;
    window = host.newWindow(240, 200);
    tree = host.placeControl(window, "TreeView", Rect{10, 10, 200, 150});
    host.openControl(tree);
    host.set(tree, "MultiSelection", true);
    for (std::int32_t r = 0; r < kRows; ++r) addTop("n" + std::to_string(r));
    std::vector<bool> selected(kRows);
    std::int32_t selectedCount = 0;
    auto toggle = [&](std::int32_t r) {
        host.call(tree,
                  selected[r] ? "RemoveFromSelection(index as Integer)"
                              : "AddToSelection(index as Integer)",
                  r);
        selectedCount += selected[r] ? -1 : 1;
        selected[r] = !selected[r];
    };
    auto toggleAllSelected = [&] {
        for (std::int32_t r = 0; r < kRows; ++r)
            if (selected[r]) toggle(r);
    };
    for (std::int32_t r = 0; r < kRows; ++r) toggle(r);
    toggleAllSelected();
    const std::int64_t noneSelected = faults::heapBlocks();
    std::mt19937 random(27);
    for (int i = 0; i < kToggles; ++i) toggle(static_cast<std::int32_t>(random() % kRows));
    EXPECT_EQ(faults::heapBlocks() - noneSelected, selectedCount)
        << selectedCount << " nodes selected";
    HostObject selection = host.call<HostObject>(tree, "SelectedNodes() as ObjectCollection");
    EXPECT_EQ(host.call<std::int32_t>(selection, "Count() as Integer"), selectedCount);
    host.unlock(selection);
    toggleAllSelected();
    EXPECT_EQ(faults::heapBlocks(), noneSelected);
    host.unlock(window);
    window = nullptr;
}

} // namespace
} // namespace vell::test
