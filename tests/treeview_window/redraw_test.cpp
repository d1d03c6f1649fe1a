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

// The row buffer a paint found missing is made at the next paint, whatever
// took it: the control closed and opened again at the same size, or the
// host refusing the picture once.
using NewPicture = HostPicture (*)(std::int32_t, std::int32_t, std::int32_t);
NewPicture hostsNewPicture = nullptr;
bool refuseRowBuffer = false;

HostPicture newPictureRefusingTheRowBuffer(std::int32_t w, std::int32_t h, std::int32_t depth) {
    if (refuseRowBuffer && h == 18 && w > 10) { // not the tree lines' dots
        refuseRowBuffer = false;
        return nullptr;
    }
    return hostsNewPicture(w, h, depth);
}

class RowBuffer : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        host.setResolverHook([](std::string_view name, int, void* answer) -> void* {
            if (name != "newPicture") return answer;
            hostsNewPicture = reinterpret_cast<NewPicture>(answer);
            return reinterpret_cast<void*>(&newPictureRefusingTheRowBuffer);
        });
        ASSERT_NE(openView(), nullptr);
        addRows(3);
    }
    void TearDown() override {
        refuseRowBuffer = false;
        WindowTest::TearDown();
    }
    // Whether a paint draws row 0 in a colour it never had: its background,
    // right of its text.
    bool rowDrawn() {
        odd = odd == 0xFFE0E0 ? 0xE0FFE0 : 0xFFE0E0;
        setColor("NodeOddColor", odd);
        paint();
        return px(150, 2 + 9) == odd;
    }
    std::uint32_t odd = 0;
};

TEST_F(RowBuffer, AControlOpenedAgainAtTheSameSizeDrawsItsRows) {
    ASSERT_TRUE(rowDrawn());
    host.closeControl(tree);
    host.openControl(tree);
    EXPECT_TRUE(rowDrawn());
}

TEST_F(RowBuffer, ARowBufferTheHostRefusedOnceIsMadeAtTheNextPaint) {
    refuseRowBuffer = true;
    EXPECT_FALSE(rowDrawn());
    ASSERT_FALSE(refuseRowBuffer) << "the paint asked for the buffer";
    EXPECT_TRUE(rowDrawn());
    EXPECT_TRUE(host.takeViolations().empty());
}

} // namespace
} // namespace vell::test
