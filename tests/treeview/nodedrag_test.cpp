// Dragging nodes through the mouse callbacks as the host delivers them: a
// press on a node, drags past the drag rectangle, a release. The place by the
// quarters of a row, the places refused by the rules and by the handlers,
// the dragged nodes with MultiSelection, scrolling at the edges, expanding a
// node the pointer rests on, and everything that ends a drag.
#include "checker.h"
#include "modifiers.h"
#include "tree_fixture.h"

#ifndef _WIN32
#include "vell/switches.h"
#endif

namespace vell::test {
namespace {

constexpr std::int32_t kLeft = 10, kTop = 10;

// What the drag events' handlers answer, and which ones refuse: a place is
// refused by naming it ("d 1"), a start by naming its node.
struct DragAnswers {
    std::set<std::string> refusedStarts, refusedPlaces;
    bool dropHandled = false;
};
DragAnswers answers;

void noteDrag(const std::string& what, HostObject n, std::int32_t position) {
    events.push_back(what + " " + nodeText(n) +
                     (position >= 0 ? " " + std::to_string(position) : ""));
    if (onEvent) onEvent(what, n, position);
}
HostBool dragStart(HostControl, HostObject n) {
    noteDrag("NodeDragStart", n, -1);
    return answers.refusedStarts.count(nodeText(n)) ? 1 : 0;
}
HostBool dragOver(HostControl, HostObject target, std::int32_t position) {
    noteDrag("NodeDragOver", target, position);
    return answers.refusedPlaces.count(nodeText(target) + " " + std::to_string(position)) ? 1 : 0;
}
HostBool drop(HostControl, HostObject target, std::int32_t position) {
    noteDrag("NodeDrop", target, position);
    return answers.dropHandled ? 1 : 0;
}

class NodeDragTest : public CheckedTreeTest {
  protected:
    void SetUp() override {
        CheckedTreeTest::SetUp();
        answers = DragAnswers{};
        loadPlugins();
        window = host.newWindow(240, 200);
        tree = host.placeControl(window, "TreeView", Rect{kLeft, kTop, 200, 150});
        ASSERT_NE(tree, nullptr);
        handleEvents(tree);
        host.setEventHandler(tree, "NodeDragStart(node As TreeViewNode) As Boolean",
                             routine(dragStart));
        host.setEventHandler(tree,
                             "NodeDragOver(target As TreeViewNode, position As Integer) As Boolean",
                             routine(dragOver));
        host.setEventHandler(tree,
                             "NodeDrop(target As TreeViewNode, position As Integer) As Boolean",
                             routine(drop));
        host.openControl(tree);
        host.setControlFocus(tree, true);
        build();
    }
    // a (a1, collapsed) b c d e f g, dragging allowed.
    void build(bool multi = false) {
        host.call(tree, "RemoveAllNodes()");
        host.set(tree, "MultiSelection", multi);
        host.set(tree, "AllowNodeDrag", true);
        a = addTop("a");
        a1 = addChild(a, "a1");
        for (const char* t : {"b", "c", "d", "e", "f", "g"}) addTop(t);
        host.paintControl(tree);
        takeEvents();
    }
    // Window coordinates on row r's node (right of the text of a node up to
    // two levels deep) at y' within the row.
    static std::int32_t X() { return kLeft + 2 + 80; }
    static std::int32_t Y(std::int32_t r, std::int32_t y) { return kTop + 2 + r * 18 + y; }
    // A press 20 pixels right of where the drags go, so that a drag to any
    // place of the row starts.
    void press(std::int32_t r, std::int32_t modifiers = 0) {
        host.mouseDown(tree, X() + 20, Y(r, 9), modifiers);
    }
    void dragTo(std::int32_t r, std::int32_t y) { host.mouseDrag(tree, X(), Y(r, y)); }
    void release(std::int32_t r, std::int32_t y) { host.mouseUp(tree, X(), Y(r, y)); }
    // A press on row `from`, its events forgotten, then a drag to row r at y'.
    void dragFrom(std::int32_t from, std::int32_t r, std::int32_t y) {
        press(from);
        takeEvents();
        dragTo(r, y);
    }
    bool dragging() { return host.get<bool>(tree, "IsDraggingNodes"); }
    void advanceClock(std::uint32_t ms) {
#ifndef _WIN32
        vellwin32::switches().tickCount += ms;
#else
        (void)ms;
#endif
    }
    HostObject a = nullptr, a1 = nullptr;
};

TEST_F(NodeDragTest, ADropGoesBeforeIntoOrAfterByTheQuartersOfTheRow) {
    struct Case {
        std::int32_t row, y;
        const char *events, *rows;
    } cases[] = {
        {3, 0, "NodeDragOver d 0; NodeDrop d 0", "a c b d e f g"},
        {3, 4, "NodeDragOver d 0; NodeDrop d 0", "a c b d e f g"},
        {3, 5, "NodeDragOver d 1; NodeDrop d 1; BeforeNodeExpanding d 3; NodeExpanded d 3",
         "a c d b e f g"},
        {3, 12, "NodeDragOver d 1; NodeDrop d 1; BeforeNodeExpanding d 3; NodeExpanded d 3",
         "a c d b e f g"},
        {3, 13, "NodeDragOver d 2; NodeDrop d 2", "a c d b e f g"},
        {3, 17, "NodeDragOver d 2; NodeDrop d 2", "a c d b e f g"},
        {0, 9, "NodeDragOver a 1; NodeDrop a 1; BeforeNodeExpanding a 0; NodeExpanded a 0",
         "a a1 b c d e f g"},
        {7, 9, "NodeDragOver g 2; NodeDrop g 2", "a c d e f g b"}, // below the last row
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.row) + " " + std::to_string(k.y));
        build();
        HostObject b = row(1);
        dragFrom(1, k.row, k.y);
        EXPECT_TRUE(dragging());
        EXPECT_EQ(takeEvents(), "NodeDragStart b; " + std::string(k.events).substr(0, 16));
        release(k.row, k.y);
        EXPECT_FALSE(dragging());
        EXPECT_EQ(rows(), k.rows);
        std::string all = std::string(k.events);
        EXPECT_EQ(takeEvents(), all.substr(all.find("; ") + 2)) << "b stays selected";
        EXPECT_EQ(row(selectedIndex()), b);
        EXPECT_EQ(brokenInvariant(host, tree), "");
    }
}

TEST_F(NodeDragTest, PlacesOnOrInsideTheDraggedNodeOrWhereItIsAreRefused) {
    struct Case {
        bool expandA;
        std::int32_t from, row, y;
    } cases[] = {
        {false, 1, 1, 2},  {false, 1, 1, 9}, {false, 1, 1, 15}, // b itself
        {false, 1, 2, 2},                                       // before c: where b is
        {false, 1, 0, 15},                                      // after a: where b is
        {true, 0, 1, 2},   {true, 0, 1, 9},  {true, 0, 1, 15},  // a1, inside a
        {true, 1, 0, 9},                                        // a1 into a: where it is
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::to_string(k.from) + " to " + std::to_string(k.row) + " " +
                     std::to_string(k.y));
        build();
        if (k.expandA) expand(a);
        takeEvents();
        const std::string before = rows();
        dragFrom(k.from, k.row, k.y);
        EXPECT_TRUE(dragging());
        EXPECT_EQ(takeEvents(), "NodeDragStart " + text(row(k.from)));
        release(k.row, k.y);
        EXPECT_EQ(takeEvents(), "");
        EXPECT_EQ(rows(), before);
    }
}

TEST_F(NodeDragTest, TheHandlersRefuseAStartAPlaceOrMoveTheNodesThemselves) {
    answers.refusedStarts = {"b"};
    dragFrom(1, 3, 2);
    EXPECT_FALSE(dragging());
    dragTo(4, 2);
    release(4, 2);
    EXPECT_EQ(takeEvents(), "NodeDragStart b");
    EXPECT_EQ(rows(), "a b c d e f g");

    answers = DragAnswers{};
    answers.refusedPlaces = {"d 0"};
    dragFrom(1, 3, 2);
    release(3, 2);
    EXPECT_EQ(takeEvents(), "NodeDragStart b; NodeDragOver d 0");
    EXPECT_EQ(rows(), "a b c d e f g");

    answers = DragAnswers{};
    answers.dropHandled = true;
    dragFrom(1, 3, 2);
    release(3, 2);
    EXPECT_EQ(takeEvents(), "NodeDragStart b; NodeDragOver d 0; NodeDrop d 0");
    EXPECT_EQ(rows(), "a b c d e f g");
}

TEST_F(NodeDragTest, StartsOnlyPastTheDragRectangleAndOnlyWithAllowNodeDrag) {
    press(1);
    takeEvents();
    const std::int32_t x = X() + 20, y = Y(1, 9); // the press
    host.mouseDrag(tree, x + 4, y - 4);
    EXPECT_FALSE(dragging());
    host.mouseDrag(tree, x - 4, y + 4);
    EXPECT_FALSE(dragging());
    EXPECT_EQ(takeEvents(), "");
    host.mouseDrag(tree, x, y + 5);
    EXPECT_TRUE(dragging());
    EXPECT_EQ(takeEvents(), "NodeDragStart b");
    release(1, 14);

    // A press that may start a drag answers True, so that the host sends
    // the drag and release callbacks; without AllowNodeDrag it does not.
    EXPECT_TRUE(host.mouseDown(tree, X(), Y(2, 9)));
    release(2, 9);
    host.set(tree, "AllowNodeDrag", false);
    EXPECT_FALSE(host.get<bool>(tree, "AllowNodeDrag"));
    EXPECT_FALSE(host.mouseDown(tree, X(), Y(2, 9)));
    takeEvents();
    dragFrom(1, 3, 2);
    EXPECT_FALSE(dragging());
    release(3, 2);
    EXPECT_EQ(takeEvents(), "");

    // On the expander a press toggles the node and starts nothing.
    host.set(tree, "AllowNodeDrag", true);
    host.mouseDown(tree, kLeft + 2 + 10, Y(0, 9));
    takeEvents();
    dragTo(3, 2);
    EXPECT_FALSE(dragging());
    release(3, 2);
    EXPECT_EQ(takeEvents(), "");
}

TEST_F(NodeDragTest, WithMultiSelectionTheSelectedNodesWithoutSelectedAncestorsMove) {
    build(true);
    expand(a);
    // a a1 b c d e f g: a, a1 (inside a), d and f selected.
    press(0);
    press(1, kControl);
    press(4, kControl);
    press(6, kControl);
    host.mouseUp(tree, X(), Y(6, 9));
    takeEvents();
    dragFrom(4, 7, 15); // pressed on d, dropped after g
    release(7, 15);
    EXPECT_EQ(takeEvents(), "NodeDragStart d; NodeDragOver g 2; NodeDrop g 2");
    EXPECT_EQ(rows(), "b c e g a a1 d f");
    EXPECT_EQ(selectedRows(), "4 5 6 7");
    EXPECT_EQ(selectedIndex(), 4);

    // A press on a node that is not selected drags it alone.
    press(1, kControl); // c joins the selection
    press(1, kControl); // and leaves it again
    takeEvents();
    dragFrom(1, 0, 2);
    release(0, 2);
    EXPECT_EQ(rows(), "c b e g a a1 d f");
    EXPECT_EQ(selectedRows(), "0");
}

TEST_F(NodeDragTest, ThePlaceIsAskedForOnlyWhenItChangesAndNothingIsPaintedMeanwhile) {
    dragFrom(1, 3, 6);
    EXPECT_EQ(takeEvents(), "NodeDragStart b; NodeDragOver d 1");
    const int paints = host.timesCalled("REALGetControlGraphics");
    dragTo(3, 8);
    host.mouseDrag(tree, X() + 30, Y(3, 12));
    EXPECT_EQ(takeEvents(), "");
    EXPECT_EQ(host.timesCalled("REALGetControlGraphics"), paints);
    dragTo(3, 14);
    EXPECT_EQ(takeEvents(), "NodeDragOver d 2");
    dragTo(1, 9); // b itself: refused without asking
    dragTo(1, 10);
    EXPECT_EQ(takeEvents(), "");
    dragTo(3, 14);
    EXPECT_EQ(takeEvents(), "NodeDragOver d 2");
    host.call(tree, "CancelNodeDrag()");
    EXPECT_FALSE(dragging());
    release(3, 14);
    EXPECT_EQ(rows(), "a b c d e f g");
}

TEST_F(NodeDragTest, ThePointerNearAnEdgeScrollsOneRowPerDragWithinTheRange) {
    for (int i = 0; i < 10; ++i) addTop("n" + std::to_string(i));
    host.paintControl(tree);
    const std::int32_t max = host.get<std::int32_t>(tree, "VerticalScrollbarMax");
    auto value = [&] { return host.get<std::int32_t>(tree, "VerticalScrollbarValue"); };
    ASSERT_EQ(value(), 1);
    dragFrom(1, 3, 9);
    ASSERT_TRUE(dragging());
    const std::int32_t bottom = kTop + 150 - 2; // the rows area's bottom edge
    host.mouseDrag(tree, X(), bottom - 19);     // not within 18 pixels
    EXPECT_EQ(value(), 1);
    host.mouseDrag(tree, X(), bottom - 18);
    EXPECT_EQ(value(), 19);
    host.mouseDrag(tree, X(), bottom - 1);
    EXPECT_EQ(value(), 37);
    for (int i = 0; i < 20; ++i) host.mouseDrag(tree, X(), bottom - 1);
    EXPECT_EQ(value(), max);
    const int paints = host.timesCalled("REALGetControlGraphics");
    host.mouseDrag(tree, X(), bottom - 1); // at the end of the range
    EXPECT_EQ(host.timesCalled("REALGetControlGraphics"), paints);
    const std::int32_t top = kTop + 2;
    host.mouseDrag(tree, X(), top + 17);
    EXPECT_EQ(value(), max - 18);
    for (int i = 0; i < 20; ++i) host.mouseDrag(tree, X(), top);
    EXPECT_EQ(value(), 1);
    host.mouseDrag(tree, X(), top + 18);
    EXPECT_EQ(value(), 1);
    release(1, 9);
}

#ifndef _WIN32
TEST_F(NodeDragTest, ACollapsedNodeThePointerRestsOnFor800MillisecondsIsExpanded) {
    onEvent = [&](const std::string& e, HostObject n, std::int32_t) {
        // Children filled in as they are asked for.
        if (e == "BeforeNodeExpanding" && n == row(4)) addChild(n, "e1");
    };
    HostObject e = row(4);
    host.set(e, "HasExpander", true);
    dragFrom(1, 4, 9);
    takeEvents();
    advanceClock(799);
    dragTo(4, 10);
    EXPECT_EQ(takeEvents(), "");
    advanceClock(1);
    dragTo(4, 11);
    EXPECT_EQ(takeEvents(), "BeforeNodeExpanding e 4; NodeExpanded e 4");
    EXPECT_EQ(rows(), "a b c d e e1 f g");
    // The time counts from when the pointer came to the node.
    advanceClock(2000);
    dragTo(0, 9);
    EXPECT_EQ(takeEvents(), "NodeDragOver a 1");
    advanceClock(500);
    dragTo(2, 9); // c, which has no expander
    advanceClock(900);
    dragTo(0, 10);
    EXPECT_EQ(takeEvents(), "NodeDragOver c 1; NodeDragOver a 1");
    advanceClock(799);
    dragTo(0, 10);
    EXPECT_EQ(takeEvents(), "");
    advanceClock(1);
    dragTo(0, 10);
    EXPECT_EQ(takeEvents(), "BeforeNodeExpanding a 0; NodeExpanded a 0");
    release(0, 10);
    EXPECT_EQ(rows(), "a a1 b c d e e1 f g") << "dropped where it is: nothing moved";
}
#endif

TEST_F(NodeDragTest, EscapeTheFocusCloseAndCancelNodeDragEndItWithNothingMoved) {
    const std::function<void()> ends[] = {
        [&] { EXPECT_TRUE(host.keyDown(tree, 27, 27)); },
        [&] { host.setControlFocus(tree, false); },
        [&] { host.call(tree, "CancelNodeDrag()"); },
    };
    for (const auto& end : ends) {
        build();
        host.setControlFocus(tree, true);
        dragFrom(1, 3, 2);
        ASSERT_TRUE(dragging());
        takeEvents();
        end();
        EXPECT_FALSE(dragging());
        dragTo(4, 2);
        release(4, 2);
        EXPECT_EQ(rows(), "a b c d e f g");
        const std::string seen = takeEvents();
        EXPECT_EQ(seen.find("KeyDown"), std::string::npos) << "Escape is the drag's";
        EXPECT_EQ(seen.find("NodeDr"), std::string::npos) << seen;
    }
    dragFrom(1, 3, 2);
    host.closeControl(tree);
    EXPECT_FALSE(dragging());
    host.openControl(tree);
    build(); // a re-open forgets SelectedIndex alone
    release(3, 2);
    EXPECT_EQ(rows(), "a b c d e f g");
    EXPECT_EQ(takeEvents(), "");
}

TEST_F(NodeDragTest, AHandlerThatRemovesTheDraggedNodeOrTheTargetEndsTheDrag) {
    struct Case {
        const char* event;
        std::int32_t removedRow;
        const char* rows;
    } cases[] = {
        {"NodeDragStart", 1, "a c d e f g"},
        {"NodeDragOver", 1, "a c d e f g"},
        {"NodeDragOver", 3, "a b c e f g"},
        {"NodeDrop", 3, "a b c e f g"},
    };
    for (const Case& k : cases) {
        SCOPED_TRACE(std::string(k.event) + " " + std::to_string(k.removedRow));
        build();
        onEvent = [&](const std::string& e, HostObject, std::int32_t) {
            if (e == k.event) host.call(tree, "RemoveNode(index as Integer)", k.removedRow);
        };
        dragFrom(1, 3, 2);
        EXPECT_EQ(dragging(), k.event == std::string("NodeDrop"));
        release(3, 2);
        EXPECT_FALSE(dragging());
        onEvent = nullptr;
        EXPECT_EQ(rows(), k.rows);
    }
    // Removed from code mid-drag, the dragged node ends the drag too.
    build();
    dragFrom(1, 3, 2);
    host.call(tree, "RemoveNode(index as Integer)", 1);
    EXPECT_FALSE(dragging());
    release(3, 2);
    EXPECT_EQ(rows(), "a c d e f g");
}

} // namespace
} // namespace vell::test
