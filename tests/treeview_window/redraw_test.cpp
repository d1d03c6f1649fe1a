// What redraws the control and what does not: requested redraws wait for
// the first paint and give way to LockDrawing, while the bar, the wheel, the
// scroll setter and Refresh() redraw regardless; drawing into a graphics is
// not a paint; and the host's state changes reach the bar.
#include "window_fixture.h"

namespace vell::test {
namespace {

class Redraw : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_NE(openView(Rect{10, 10, 200, 148}), nullptr); // 8 rows fit
    }
    int paints() { return host.timesCalled("REALGetControlGraphics"); }
    int measure(int part) {
        return host.call<std::int32_t>(tree, "GetMeasure(part as Integer) as Integer", part);
    }
};

TEST_F(Redraw, NothingIsRedrawnBeforeTheFirstPaintNotEvenAfterDrawingIntoAGraphics) {
    HostObject p = host.newPicture(200, 148);
    HostObject g = host.pictureGraphics(p);
    host.drawControlInto(tree, g);
    EXPECT_EQ(bar(), nullptr) << "no bar from drawing into a graphics";
    const int before = paints();
    addRows(3);
    host.call(tree, "Refresh()");
    EXPECT_EQ(paints(), before);
    EXPECT_EQ(view().painted, 0);
    host.unlock(g);
    host.unlock(p);
}

TEST_F(Redraw, LockDrawingHoldsRequestedRedrawsButNotTheScrollingOnes) {
    addRows(20);
    paint();
    setBool("LockDrawing", true);
    int before = paints();
    addRows(2);
    set("SelectedIndex", 3);
    EXPECT_EQ(paints(), before) << "requested redraws wait";
    // The getters of the rows area lay the control out themselves meanwhile.
    EXPECT_EQ(measure(1), 144);
    EXPECT_EQ(get("VerticalScrollbarMax"), 22 * 18 - 144);
    host.mouseWheel(tree, 0, 0, 120);
    EXPECT_EQ(paints(), before + 1);
    set("VerticalScrollbarValue", 40);
    EXPECT_EQ(paints(), before + 2);
    SendMessageA(GetParent(bar()), WM_VSCROLL, SB_PAGEDOWN, reinterpret_cast<LPARAM>(bar()));
    EXPECT_EQ(paints(), before + 3);
    host.call(tree, "Refresh()");
    EXPECT_EQ(paints(), before + 4);
    before = paints();
    setBool("LockDrawing", false);
    EXPECT_EQ(paints(), before + 1) << "unlocking redraws once";
}

TEST_F(Redraw, StateChangesOtherThanTheBoundsCountOnlyOnceTheBarExists) {
    addRows(20);
    host.setControlFocus(tree, true);
    // A colour in effect that mask 1 would work out again.
    view().currentSelectionColor = 0x010203;
    host.stateChanged(tree, 1);
    EXPECT_EQ(view().currentSelectionColor, 0x010203u) << "no bar yet";
    paint();
    view().currentSelectionColor = 0x010203;
    host.stateChanged(tree, 1);
    EXPECT_EQ(view().currentSelectionColor, sysRgb(COLOR_HIGHLIGHT));
    EXPECT_EQ(view().drawFocused, 1);
}

} // namespace
} // namespace vell::test
