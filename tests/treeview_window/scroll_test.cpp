// The scroll model: when the rows need the bar, the bar's range, position,
// line and page steps and the wheel, the properties that read and move the
// scroll position, and the bar window's place beside the rows.
#include "window_fixture.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace vell::test {
namespace {

constexpr int kRows8 = 8 * 18 + 4; // a control height whose rows area holds 8 rows exactly

class Scroll : public WindowTest {
  protected:
    // A 200 x kRows8 tree view at (10, 10) with `rows` rows, painted.
    void openWith(int rows, int height = kRows8) {
        ASSERT_NE(openView(Rect{10, 10, 200, height}), nullptr);
        addRows(rows);
        paint();
    }
    int measure(int part) {
        return host.call<std::int32_t>(tree, "GetMeasure(part as Integer) as Integer", part);
    }
    int paints() { return host.timesCalled("REALGetControlGraphics"); }
    int barPos() { return GetScrollPos(bar(), SB_CTL); }
    std::pair<int, int> barRange() {
        int lo = -1, hi = -1;
        GetScrollRange(bar(), SB_CTL, &lo, &hi);
        return {lo, hi};
    }
};

TEST_F(Scroll, RowsThatFillTheAreaExactlyNeedNoBarAndOneMoreRowShowsIt) {
    openWith(8);
    ASSERT_NE(bar(), nullptr) << "made at the first paint at run time";
    EXPECT_FALSE(barVisible());
    EXPECT_FALSE(barEnabled());
    EXPECT_EQ(barRange(), std::make_pair(1, 1));
    EXPECT_EQ(get("VerticalScrollbarMax"), 1);
    EXPECT_EQ(measure(1), 144);
    EXPECT_EQ(measure(2), 196);

    addTop("one more");
    EXPECT_TRUE(barVisible());
    EXPECT_TRUE(barEnabled());
    EXPECT_EQ(barRange(), std::make_pair(1, 18));
    EXPECT_EQ(get("VerticalScrollbarMax"), 18);
    EXPECT_EQ(measure(2), 196 - 18) << "the rows make room for the bar";
    // The bar sits at the control's right inside the frame, in window
    // coordinates: the control is at (10, 10).
    const RECT r = barRect();
    EXPECT_EQ(r.left, 10 + 200 - 20);
    EXPECT_EQ(r.top, 10 + 2);
    EXPECT_EQ(r.right, 10 + 200 - 2);
    EXPECT_EQ(r.bottom, 10 + kRows8 - 2);
}

TEST_F(Scroll, WhenTheRowsFitAgainTheValueDropsToOneAndTheBarHides) {
    openWith(20);
    set("VerticalScrollbarValue", 100);
    EXPECT_EQ(scrollValue(), 100);
    host.call(tree, "RemoveAllNodes()");
    addRows(3);
    EXPECT_EQ(get("VerticalScrollbarMax"), 1);
    EXPECT_EQ(scrollValue(), 1);
    EXPECT_EQ(get("VerticalScrollbarValue"), 1);
    EXPECT_FALSE(barVisible());
}

// The bar as the screen shows it is the bar drawn afresh after every change
// of its range, whether its thumb stands at the top, in the middle or at the
// end, as rows come and go one at a time with each change redrawn.
TEST_F(Scroll, TheBarOnTheScreenIsTheBarDrawnAfreshAfterEveryChangeOfItsRange) {
    openWith(8);
    // The bar's box in the control's pixels, once the system's pending paints are done.
    auto barPixels = [this] {
        if (HWND b = bar()) UpdateWindow(b);
        const Image shot = snap();
        std::vector<std::uint32_t> box;
        for (int y = 2; y < kRows8 - 2; ++y)
            for (int x = 200 - 20; x < 200 - 2; ++x) box.push_back(shot.at(x, y));
        return box;
    };
    struct Step {
        const char* what;
        int value;  // set before the changes; -1 leaves it
        int change; // rows appended (> 0) or removed from the end (< 0), one at a time
    };
    const Step steps[] = {
        {"the rows outgrow the area, thumb at the top", -1, 4},
        {"thumb in the middle", 40, 3},
        {"thumb at the end", 10000, 2},
        {"the range shrinks below the position", 10000, -4},
        {"the rows fit again", -1, -4},
    };
    for (const Step& s : steps) {
        if (s.value >= 0) set("VerticalScrollbarValue", s.value);
        for (int i = 0; i < std::abs(s.change); ++i) {
            if (s.change > 0)
                addTop("more");
            else
                host.call(tree, "RemoveNode(index as Integer)", rowCount() - 1);
            const std::vector<std::uint32_t> shown = barPixels();
            InvalidateRect(bar(), nullptr, TRUE);
            EXPECT_EQ(shown, barPixels()) << s.what << ", change " << i + 1;
            EXPECT_EQ(get("VerticalScrollbarMax"), std::max(1, rowCount() * 18 - 144)) << s.what;
        }
    }
}

TEST_F(Scroll, WhileLockDrawingIsSetTheValueIsReadAfterALayout) {
    openWith(20); // maximum 216
    set("VerticalScrollbarValue", 200);
    setBool("LockDrawing", true);
    for (int i = 0; i < 10; ++i) host.call(tree, "RemoveNode(index as Integer)", 0);
    EXPECT_EQ(get("VerticalScrollbarValue"), 36) << "10 rows left: at most 10 x 18 - 144";
    EXPECT_EQ(get("VerticalScrollbarMax"), 36);
    setBool("LockDrawing", false);
}

TEST_F(Scroll, TheBarsArrowsMoveALineAndItsPageAreasThirtyPixels) {
    openWith(20); // maximum 20 x 18 - 144 = 216
    EXPECT_EQ(barPos(), 1) << "the bar's lowest position is its minimum";
    EXPECT_EQ(scrollValue(), 0);
    const int bottom = kRows8 - 4;
    struct Step {
        int y; // in the bar
        int value;
    };
    const Step steps[] = {
        {bottom - 3, 19},  // line down
        {bottom - 3, 37},  //
        {bottom - 30, 67}, // page down: below the thumb
        {3, 49},           // line up
        {20, 19},          // page up: above the thumb
        {20, 1},           // page up, kept at the minimum
    };
    for (const Step& s : steps) {
        pressBar(s.y);
        EXPECT_EQ(scrollValue(), s.value) << "press at " << s.y;
        EXPECT_EQ(barPos(), s.value);
        EXPECT_EQ(get("VerticalScrollbarValue"), s.value);
    }
}

TEST_F(Scroll, ALineOrPageStepPastAnEndOfTheRangeReturnsWithoutARedraw) {
    openWith(20); // range 1 to 216
    struct Case {
        int value, code;
    } cases[] = {{216, SB_LINEDOWN}, {216, SB_PAGEDOWN}, {1, SB_LINEUP}, {1, SB_PAGEUP}};
    for (const Case& c : cases) {
        set("VerticalScrollbarValue", c.value);
        const int before = paints();
        SendMessageA(GetParent(bar()), WM_VSCROLL, c.code, reinterpret_cast<LPARAM>(bar()));
        EXPECT_EQ(paints(), before) << c.code;
        EXPECT_EQ(scrollValue(), c.value) << c.code;
    }
    const int before = paints();
    SendMessageA(GetParent(bar()), WM_VSCROLL, SB_LINEDOWN, reinterpret_cast<LPARAM>(bar()));
    EXPECT_EQ(paints(), before + 1);
    EXPECT_EQ(scrollValue(), 19) << "from the minimum, one line";
}

TEST_F(Scroll, TheThumbDraggedThroughTheBarScrollsAsItGoes) {
    openWith(40); // maximum 40 x 18 - 144 = 576
    // The thumb starts at the top of the track, below the arrow box.
    const int arrow = GetSystemMetrics(SM_CYVSCROLL);
    const int thumbTop = arrow;
    pressBar(thumbTop + 4, {thumbTop + 60});
    const int track = kRows8 - 4 - 2 * arrow, thumb = GetSystemMetrics(SM_CYVTHUMB);
    // Where a thumb moved 56 pixels stands, as Windows rounds it.
    const int expected = 1 + MulDiv(56, 576 - 1, track - thumb);
    EXPECT_EQ(scrollValue(), expected);
    EXPECT_EQ(barPos(), expected);
}

TEST_F(Scroll, TheWheelMovesOneLineWhateverItsDelta) {
    openWith(20);
    EXPECT_TRUE(host.mouseWheel(tree, 0, 0, 120));
    EXPECT_EQ(scrollValue(), 19);
    host.mouseWheel(tree, 0, 0, 1);
    EXPECT_EQ(scrollValue(), 37);
    host.mouseWheel(tree, 0, 0, -480);
    EXPECT_EQ(scrollValue(), 19);
    host.mouseWheel(tree, 0, 0, -1);
    EXPECT_EQ(scrollValue(), 1) << "down to 0, kept at the bar's minimum";
    const int before = paints();
    EXPECT_TRUE(host.mouseWheel(tree, 0, 0, 0));
    EXPECT_EQ(paints(), before) << "no turn, no change";
    set("VerticalScrollbarValue", 210);
    host.mouseWheel(tree, 0, 0, 5);
    EXPECT_EQ(scrollValue(), 216) << "the maximum";
}

TEST_F(Scroll, TheValueSetterClampsToTheRangeAndRedraws) {
    openWith(20);
    const int before = paints();
    set("VerticalScrollbarValue", 10000);
    EXPECT_EQ(get("VerticalScrollbarValue"), 216);
    EXPECT_EQ(paints(), before + 1);
    set("VerticalScrollbarValue", -50);
    EXPECT_EQ(get("VerticalScrollbarValue"), 1);
}

TEST_F(Scroll, AtDesignTimeThereIsNoBarAndTheValueGoesDownToZeroWithoutRedraws) {
    host.setInRuntime(false);
    openWith(20);
    EXPECT_EQ(bar(), nullptr);
    EXPECT_EQ(get("VerticalScrollbarMax"), 216);
    const int before = paints();
    set("VerticalScrollbarValue", -5);
    EXPECT_EQ(get("VerticalScrollbarValue"), 0);
    set("VerticalScrollbarValue", 10000);
    EXPECT_EQ(get("VerticalScrollbarValue"), 216);
    EXPECT_EQ(paints(), before);
    EXPECT_TRUE(host.mouseWheel(tree, 0, 0, 120));
    EXPECT_EQ(scrollValue(), 216) << "the wheel needs the bar";
    EXPECT_EQ(measure(2), 178) << "the rows still make room where the bar would be";
}

TEST_F(Scroll, TheHeaderMovesTheBarBelowItAndShortensTheRows) {
    openWith(20);
    EXPECT_EQ(barRect().top, 10 + 2);
    EXPECT_EQ(measure(1), 144);
    setBool("HasHeader", true);
    EXPECT_EQ(barRect().top, 10 + 20);
    EXPECT_EQ(barRect().bottom, 10 + kRows8 - 2);
    EXPECT_EQ(measure(1), 126);
    EXPECT_EQ(get("VerticalScrollbarMax"), 20 * 18 - 126);
    setBool("HasHeader", false);
    EXPECT_EQ(barRect().top, 10 + 2);
}

TEST_F(Scroll, TheBarFollowsTheControlsBoundsEnabledStateAndVisibility) {
    openWith(20);
    host.setControlBounds(tree, Rect{30, 40, 150, 100});
    RECT r = barRect();
    EXPECT_EQ(r.left, 30 + 150 - 20);
    EXPECT_EQ(r.top, 40 + 2);
    EXPECT_EQ(r.bottom, 40 + 100 - 2);
    EXPECT_EQ(measure(1), 96);

    host.setControlEnabled(tree, false);
    EXPECT_FALSE(barEnabled());
    addRows(5);
    EXPECT_FALSE(barEnabled()) << "a disabled control's bar stays disabled as the range grows";
    host.setControlEnabled(tree, true);
    EXPECT_TRUE(barEnabled());

    host.setControlVisible(tree, false);
    EXPECT_FALSE(barVisible());
    paint();
    EXPECT_FALSE(barVisible()) << "the paint shows the bar only with its control";
    host.setControlVisible(tree, true);
    EXPECT_TRUE(barVisible());
    host.setTabPanelVisible(tree, false);
    EXPECT_FALSE(barVisible());
}

TEST_F(Scroll, ScrollNodeToViewScrollsTheLeastThatShowsTheRow) {
    openWith(20);
    // At the top the bar reads 1 while the rows are drawn unscrolled: the
    // first row is wholly in view, and nothing moves.
    host.call(tree, "ScrollNodeToView(index as Integer)", 0);
    EXPECT_EQ(scrollValue(), 0);
    struct Case {
        int index;
        int value; // after, starting from 1
    };
    const Case cases[] = {
        {3, 1},     // in view: nothing
        {8, 18},    // the row's bottom meets the area's bottom: 9 x 18 - 144
        {8, 18},    //
        {19, 216},  // the last row
        {2, 36},    // above: its top meets the area's top
        {500, 216}, // beyond the rows: the end
        {-4, 1},    // before them: the start
    };
    for (const Case& c : cases) {
        host.call(tree, "ScrollNodeToView(index as Integer)", c.index);
        EXPECT_EQ(get("VerticalScrollbarValue"), c.value) << "row " << c.index;
    }
}

TEST_F(Scroll, GetMeasureAnswersTheRowsAreaAndTheRowHeight) {
    openWith(3);
    const int expected[] = {18, 144, 196, 18, 18, 0, 0};
    for (int part = 0; part < 7; ++part) EXPECT_EQ(measure(part), expected[part]) << part;
    EXPECT_EQ(measure(-1), 0);
}

} // namespace
} // namespace vell::test
