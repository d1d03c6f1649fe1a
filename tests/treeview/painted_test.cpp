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

TEST_F(Painted, TheUpArrowScrollsJustEnoughToShowTheRowAndOnlyUp) {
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
    // A row that is in view, and one below the view, scroll nothing.
    for (std::int32_t from : {6, 19}) {
        host.set(tree, "SelectedIndex", from);
        before = paints();
        host.keyDown(tree, 38, 38);
        EXPECT_EQ(view().scrollValue, 4 * 18) << from;
        EXPECT_EQ(paints(), before) << from;
    }
    host.set(tree, "LockDrawing", false);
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
