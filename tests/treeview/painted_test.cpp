// The mouse and keys on a painted control at run time: the header's press
// and click through the mouse callbacks, the arrow keys scrolling through
// the scroll bar, NodeFromPoint on the bar, and which operations repaint.
#include "checker.h"
#include "tree_fixture.h"

namespace vell::test {
namespace {

constexpr std::int32_t kLeft = 10, kTop = 10;

class Painted : public OpenTreeTest {
  protected:
    void SetUp() override {
        OpenTreeTest::SetUp();
        for (int i = 0; i < 20; ++i) addTop("n" + std::to_string(i));
        host.setControlFocus(tree, true);
        host.paintControl(tree);
        takeEvents();
    }
    int paints() { return host.timesCalled("REALGetControlGraphics"); }
};

TEST_F(Painted, AHeaderPressAndReleaseRaisesHeaderClickWithoutAfterMouseDown) {
    host.set(tree, "HasHeader", true);
    host.set(tree, "ColumnCount", std::int32_t{2});
    host.paintControl(tree);
    const std::int32_t x =
        kLeft + 2 + host.call<std::int32_t>(tree, "ColumnWidth(index as Integer) as Integer", 0) +
        10;
    EXPECT_TRUE(host.mouseDown(tree, x, kTop + 10));
    EXPECT_EQ(view().header.pressedColumn, 1);
    host.mouseDrag(tree, x + 1, kTop + 11);
    host.mouseUp(tree, x + 1, kTop + 11);
    EXPECT_EQ(takeEvents(), "MouseDown " + std::to_string(x - kLeft) + " 10; HeaderClick 1");
    EXPECT_EQ(view().header.trackedColumn, -1);
}

TEST_F(Painted, TheDownArrowScrollsJustEnoughToShowTheRow) {
    const std::int32_t visible = view().rowsHeight / 18; // rows wholly in view
    host.set(tree, "SelectedIndex", visible - 2);
    const std::int32_t before = view().scrollValue;
    host.keyDown(tree, 40, 40);
    EXPECT_EQ(view().scrollValue, before); // still in view: no scrolling
    for (int i = 0; i < 5; ++i) {
        const std::int32_t was = view().scrollValue;
        host.keyDown(tree, 40, 40);
        // The row's bottom meets the rows area's bottom, also the first
        // time, from the top where the bar reads 1 over unscrolled rows.
        const std::int32_t bottom = (selectedIndex() + 1) * 18 - view().scrollValue;
        EXPECT_EQ(bottom, view().rowsHeight) << i;
        EXPECT_LE(view().scrollValue - was, 18) << i;
    }
    EXPECT_EQ(host.get<std::int32_t>(tree, "VerticalScrollbarValue"), view().scrollValue);
    for (int i = 0; i < 30; ++i) host.keyDown(tree, 38, 38);
    EXPECT_EQ(selectedIndex(), 0);
    EXPECT_LE(view().scrollValue, 1); // the bar's lowest position
}

TEST_F(Painted, TheUpArrowScrollsJustEnoughToShowTheRow) {
    host.set(tree, "VerticalScrollbarValue", std::int32_t{100}); // row 5 is cut at the top
    host.set(tree, "SelectedIndex", std::int32_t{6});
    host.set(tree, "LockDrawing", true); // what redraws then is the scrolling alone
    int before = paints();
    host.keyDown(tree, 38, 38);
    EXPECT_EQ(selectedIndex(), 5);
    EXPECT_EQ(view().scrollValue, 5 * 18) << "its top meets the area's top";
    EXPECT_EQ(paints(), before + 1);
    host.keyDown(tree, 38, 38);
    EXPECT_EQ(view().scrollValue, 4 * 18);
    // A row that is in view scrolls nothing.
    host.set(tree, "SelectedIndex", std::int32_t{6});
    before = paints();
    host.keyDown(tree, 38, 38);
    EXPECT_EQ(view().scrollValue, 4 * 18);
    EXPECT_EQ(paints(), before);
    // One below the view scrolls down to it: its bottom meets the area's.
    host.set(tree, "SelectedIndex", std::int32_t{19});
    host.keyDown(tree, 38, 38);
    EXPECT_EQ(view().scrollValue, 19 * 18 - view().rowsHeight);
    EXPECT_EQ(paints(), before + 1);
    host.set(tree, "LockDrawing", false);
}

// Up, Down and Right bring the new row into view by the least scroll, in
// whichever direction it lies from the view: its bottom meets the area's
// bottom, or its top the area's top. The rows area is 146 high, so rows 0
// to 7 are wholly in view at the top and the list scrolls up to 214. At the
// top the bar reads its lowest position, 1, while the rows are drawn
// unscrolled; the least scroll is measured from the rows as drawn.
TEST_F(Painted, TheArrowsScrollTheLeastThatShowsTheNewRowEitherWay) {
    constexpr std::int32_t kUp = 38, kDown = 40, kRight = 39;
    struct Case {
        const char* what;
        std::int32_t scroll; // set first; 0 for the top as painted
        std::int32_t anchor, key;
        std::int32_t anchorAfter, scrollAfter;
    };
    const Case cases[] = {
        {"Down in view", 0, 5, kDown, 6, 0},
        {"Down from the top, just below", 0, 7, kDown, 8, 9 * 18 - 146},
        {"Down below the view", 0, 12, kDown, 13, 14 * 18 - 146},
        {"Down above the view", 100, 2, kDown, 3, 3 * 18},
        {"Down cut at the top", 100, 4, kDown, 5, 5 * 18},
        {"Up in view", 100, 8, kUp, 7, 100},
        {"Up cut at the top", 100, 6, kUp, 5, 5 * 18},
        {"Up below the view", 0, 19, kUp, 18, 19 * 18 - 146},
        {"Up above the view", 100, 2, kUp, 1, 18},
        {"Right to the first child below the view", 0, 15, kRight, 16, 17 * 18 - 146},
        {"Right to the first child above the view", 200, 3, kRight, 4, 4 * 18},
    };
    for (const Case& c : cases) {
        host.call(tree, "RemoveAllNodes()");
        for (int i = 0; i < 20; ++i) addTop("n" + std::to_string(i));
        // For Right, the anchor's node is expanded: Right steps to its child.
        if (c.key == kRight) {
            addChild(row(c.anchor), "child");
            expand(row(c.anchor));
        }
        // Opened again, the control paints from the top, its new bar at 1.
        host.closeControl(tree);
        host.openControl(tree);
        host.paintControl(tree);
        if (c.scroll > 0) host.set(tree, "VerticalScrollbarValue", c.scroll);
        host.set(tree, "SelectedIndex", c.anchor);
        host.keyDown(tree, c.key, c.key);
        EXPECT_EQ(selectedIndex(), c.anchorAfter) << c.what;
        EXPECT_EQ(view().scrollValue, c.scrollAfter) << c.what;
        EXPECT_EQ(host.get<std::int32_t>(tree, "VerticalScrollbarValue"),
                  std::max(c.scrollAfter, 1))
            << c.what;
    }
}

// Home, End, the page keys and typing jump either way and scroll the least
// that shows the row; the rows area is 146 high, so the list scrolls up to
// 20 x 18 - 146 = 214 and a page is 7 rows.
TEST_F(Painted, JumpsScrollTheLeastThatShowsTheRowEitherWay) {
    struct Step {
        std::int32_t first, second;
        std::int32_t anchor, scroll;
    };
    const Step steps[] = {
        {35, 35, 19, 214}, // End
        {36, 36, 0, 1},    // Home: the bar's lowest position is 1
        {34, 34, 7, 1},    // Page Down: row 7 is in view
        {34, 34, 14, 15 * 18 - 146},
        {35, 35, 19, 214},
        {'n', 'N', 0, 1}, // typed: the next row that starts with "n", round the end
        {'n', 'N', 1, 1},
    };
    for (const Step& s : steps) {
        host.keyDown(tree, s.first, s.second);
        EXPECT_EQ(selectedIndex(), s.anchor) << s.first;
        EXPECT_EQ(view().scrollValue, s.scroll) << s.first;
        EXPECT_EQ(host.get<std::int32_t>(tree, "VerticalScrollbarValue"), s.scroll) << s.first;
    }
}

TEST_F(Painted, NodeFromPointAnswersTheBarFromItsFirstPixel) {
    const Rect r = host.controlBounds(tree);
    struct Case {
        std::int32_t x, index, part;
    } cases[] = {
        {r.width - 17, 1, 2}, // right of the text: still row 1's node
        {r.width - 16, -1, 6},
        {r.width - 1, -1, 6},
    };
    for (const Case& c : cases) {
        std::int32_t index = 0, part = 0;
        HostObject n = host.call<HostObject>(
            tree,
            "NodeFromPoint(x as Integer,y as Integer,ByRef nodeIndex as Integer,ByRef part as "
            "Integer) as TreeViewNode",
            c.x, 30, &index, &part);
        EXPECT_EQ(index, c.index) << c.x;
        EXPECT_EQ(part, c.part) << c.x;
        if (n) host.unlock(n);
    }
}

TEST_F(Painted, SelectionMethodsDoNotRepaintAndRefreshDoes) {
    const int before = paints();
    host.call(tree, "AddToSelection(index as Integer)", 2);
    host.call(tree, "RemoveFromSelection(index as Integer)", 2);
    host.call(tree, "AddToSelection(index as Integer)", 3);
    EXPECT_EQ(paints(), before);
    host.call(tree, "Refresh()");
    EXPECT_EQ(paints(), before + 1);
    host.set(tree, "SelectedIndex", std::int32_t{4}); // the setter does repaint
    EXPECT_EQ(paints(), before + 2);
}

TEST_F(Painted, LockDrawingHoldsTheRedrawsOfAppendsUntilItIsCleared) {
    const int before = paints();
    host.set(tree, "LockDrawing", true);
    for (int i = 0; i < 100; ++i) addTop("more");
    EXPECT_EQ(paints(), before);
    host.set(tree, "LockDrawing", false);
    EXPECT_EQ(paints(), before + 1);
    addTop("one more"); // each append repaints once the lock is off
    EXPECT_EQ(paints(), before + 2);
}

} // namespace
} // namespace vell::test
