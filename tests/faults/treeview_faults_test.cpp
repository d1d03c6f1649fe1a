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
        // Check boxes: a state given down and up, Space on more selected
        // rows than the gathering keeps without a block, a click on a box.
        host.set(tree, "HasCheckBoxes", true);
        host.set(tree, "AutoTriState", true);
        if (HostObject first = row(0)) host.set(first, "CheckState", std::int32_t{1});
        for (std::int32_t r = 0; r < rowCount(); ++r)
            host.call(tree, "AddToSelection(index as Integer)", r);
        host.keyDown(tree, 32, 32, 0);
        host.mouseDown(tree, 10 + 2 + 28, 10 + 2 + 9);
        host.mouseUp(tree, 10 + 2 + 28, 10 + 2 + 9);
        // Node drag: moves from code (a node with a block of rows, and a
        // subtree into a collapsed node, one level deeper) and a drag of the
        // selected nodes through the mouse callbacks.
        const char* move =
            "MoveNode(node As TreeViewNode, target As TreeViewNode, position As Integer) As Boolean";
        host.set(tree, "AllowNodeDrag", true);
        host.call<bool>(tree, move, row(0), static_cast<HostObject>(nullptr), std::int32_t{2});
        host.call<bool>(tree, move, big, row(0), std::int32_t{1});
        host.paintControl(tree); // the places lie where a paint put the rows
        host.mouseDown(tree, 10 + 2 + 80, 10 + 2 + 2 * 18 + 9, 0);
        host.mouseDrag(tree, 10 + 2 + 80, 10 + 2 + 6 * 18 + 15);
        host.mouseUp(tree, 10 + 2 + 80, 10 + 2 + 6 * 18 + 15);
        EXPECT_EQ(brokenInvariant(host, tree, heldCounts()), "") << rows();
        if (HostObject first = row(0)) expand(first, false);
        host.call(tree, "RemoveNode(index as Integer)", 1);
        EXPECT_EQ(brokenInvariant(host, tree, heldCounts()), "") << rows();
        // Renaming a node in place: a text longer than the edit's own room.
        host.set(tree, "AllowRename", true);
        host.paintControl(tree);
        if (HostObject first = row(0)) {
            host.call(tree, "RenameNode(node As TreeViewNode)", first);
            for (int i = 0; i < 80; ++i) host.keyDown(tree, 'x', 'X', 0);
            host.paintControl(tree);
            host.keyDown(tree, 13, 13, 0);
        }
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

// The control's own record is its first allocations at construction (the
// table that finds it, then the record): without it the control types
// nothing to select, drags no column edge and shows no check boxes, and does
// everything else.
TEST_F(TreeViewFaults, AControlWithoutItsOwnRecordTypesNothingAndDragsNoEdge) {
    for (std::int64_t n : {1, 2}) {
        SCOPED_TRACE("allocation " + std::to_string(n) + " of the construction failing");
        window = host.newWindow(240, 200);
        faults::arm(n, false);
        tree = host.placeControl(window, "TreeView", Rect{10, 10, 200, 150});
        faults::disarm();
        ASSERT_NE(tree, nullptr);
        EXPECT_EQ(faults::failures(), 1);
        handleEvents(tree);
        host.openControl(tree);
        host.set(tree, "HasHeader", true);
        host.set(tree, "ColumnCount", std::int32_t{3});
        for (const char* t : {"apple", "banana", "cherry"}) addTop(t);
        host.paintControl(tree);
        auto width = [&] {
            return host.call<std::int32_t>(tree, "ColumnWidth(index as Integer) as Integer", 0);
        };
        ASSERT_EQ(width(), 100);
        // Check boxes are the record's: none shown, and the states are the
        // nodes' own all the same.
        host.set(tree, "HasCheckBoxes", true);
        host.set(tree, "AutoTriState", true);
        EXPECT_FALSE(host.get<bool>(tree, "HasCheckBoxes"));
        EXPECT_FALSE(host.get<bool>(tree, "AutoTriState"));
        host.set(row(0), "CheckState", std::int32_t{2});
        EXPECT_EQ(host.get<std::int32_t>(row(0), "CheckState"), 2);
        takeEvents();
        EXPECT_FALSE(host.keyDown(tree, 'b', 'B', 0));
        EXPECT_EQ(selectedIndex(), -1);
        // Column 0's edge, at band x 100: no resize, and no item pressed.
        host.mouseDown(tree, 10 + 2 + 100, 10 + 2 + 8);
        host.mouseDrag(tree, 10 + 2 + 140, 10 + 2 + 8);
        host.mouseUp(tree, 10 + 2 + 140, 10 + 2 + 8);
        EXPECT_EQ(width(), 100);
        // The rest goes on: a click on a row, a key, a header item.
        host.mouseDown(tree, 10 + 2 + 40, 10 + 20 + 18 + 9);
        EXPECT_EQ(selectedIndex(), 1);
        EXPECT_TRUE(host.keyDown(tree, 40, 40, 0)); // Down
        EXPECT_EQ(selectedIndex(), 2);
        host.mouseDown(tree, 10 + 2 + 120, 10 + 2 + 8);
        host.mouseUp(tree, 10 + 2 + 120, 10 + 2 + 8);
        const std::string seen = takeEvents();
        EXPECT_NE(seen.find("HeaderClick 1"), std::string::npos) << seen;
        EXPECT_EQ(brokenInvariant(host, tree), "");
        host.unlock(window);
        window = nullptr;
        expectClean();
        EXPECT_EQ(faults::heapBlocks(), 0);
    }
}

// Renaming a node in place takes the new text from the host's
// "REALBuildString": a host without it lets AllowRename be set and starts no
// edit; one whose entry makes no string ends every edit with the node's text
// as it was, and raises no "AfterNodeRename".
class RenameWithoutStrings : public TreeTest {
  protected:
    void run(const char* expectedEvents) {
        loadPlugins();
        ASSERT_NE(openTree(), nullptr);
        HostObject n = addTop("alpha");
        host.set(tree, "AllowRename", true);
        EXPECT_TRUE(host.get<bool>(tree, "AllowRename"));
        host.setControlFocus(tree, true);
        host.paintControl(tree);
        host.set(tree, "SelectedIndex", std::int32_t{0});
        takeEvents();
        host.keyDown(tree, 113, 113, 0); // F2
        host.call(tree, "RenameNode(node As TreeViewNode)", n);
        host.keyDown(tree, 'x', 'X', 0);
        host.paintControl(tree);
        host.keyDown(tree, 13, 13, 0);
        EXPECT_EQ(takeEvents(), expectedEvents);
        EXPECT_FALSE(host.get<bool>(tree, "IsRenaming"));
        EXPECT_EQ(text(n), "alpha");
        EXPECT_EQ(brokenInvariant(host, tree), "");
    }
};

TEST_F(RenameWithoutStrings, AHostWithoutTheEntryStartsNoEdit) {
    host.removeEntry("REALBuildString");
    run("KeyDown 113 113 0; KeyDown 120 88 0; KeyDown 13 13 0");
}

HostString noString(const char*, std::int32_t) {
    return nullptr;
}

TEST_F(RenameWithoutStrings, AnEntryThatMakesNoStringKeepsTheText) {
    host.setEntry("REALBuildString", reinterpret_cast<void*>(&noString));
    run("KeyDown 113 113 0; BeforeNodeRename alpha");
}

// Space with MultiSelection gathers the selected rows: when there is no
// room for them all, the anchor alone takes its new state, never a part of
// the selection.
TEST_F(TreeViewFaults, SpaceWithoutRoomForTheSelectionTogglesTheAnchorAlone) {
    window = host.newWindow(240, 260);
    tree = host.placeControl(window, "TreeView", Rect{10, 10, 200, 230});
    handleEvents(tree);
    host.set(tree, "MultiSelection", true);
    host.openControl(tree);
    host.set(tree, "HasCheckBoxes", true);
    for (int i = 0; i < 10; ++i) addTop("n" + std::to_string(i));
    for (std::int32_t r = 0; r < 10; ++r) host.call(tree, "AddToSelection(index as Integer)", r);
    ASSERT_EQ(selectedIndex(), 9);
    takeEvents();
    faults::arm(1, false); // the gathering's first block
    host.keyDown(tree, 32, 32, 0);
    faults::disarm();
    EXPECT_EQ(faults::failures(), 1);
    EXPECT_EQ(takeEvents(), "KeyDown 32 32 0; NodeCheckChanging n9 1; NodeCheckChanged n9 1");
    for (std::int32_t r = 0; r < 10; ++r)
        EXPECT_EQ(host.get<std::int32_t>(row(r), "CheckState"), r == 9 ? 1 : 0) << r;
    EXPECT_EQ(brokenInvariant(host, tree), "");
    host.unlock(window);
    window = nullptr;
    expectClean();
}

// The multiple selection is a collection of the selected nodes: rows put in
// and taken out of it at random, as Control-clicks do, never leave it holding
// more blocks than when every row was selected, and as few as before once
// nothing is selected again.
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
    const std::int64_t allSelected = faults::heapBlocks();
    toggleAllSelected();
    const std::int64_t noneSelected = faults::heapBlocks();
    std::mt19937 random(27);
    for (int i = 0; i < kToggles; ++i) {
        toggle(static_cast<std::int32_t>(random() % kRows));
        if (i % 1000 == 0) {
            ASSERT_LE(faults::heapBlocks(), allSelected) << "after " << i;
        }
    }
    EXPECT_LE(faults::heapBlocks(), allSelected) << selectedCount << " nodes selected";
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
