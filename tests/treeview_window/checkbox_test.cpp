// Check boxes at their pixels: every state in every look (normal, hot under
// the mouse, pressed, disabled), as the system draws the visual style's
// "BUTTON" check box or the classic one on a white ground, at the box's
// place in the row; a style without the part and a system without the
// classic drawing; and what follows the box lying 16 pixels further right.
#include "window_fixture.h"

#include <uxtheme.h>
#include <vssym32.h>

#if !defined(_WIN32)
#include "vell/switches.h"
#endif

namespace vell::test {
namespace {

constexpr std::int32_t kBoxLeft = 2 + 3 + 20, kBoxTop = 3; // a top-level node's box, row 0
constexpr std::int32_t kBox = 13;

enum Look { kNormal, kHot, kPressed, kDisabled };
const char* const lookNames[] = {"normal", "hot", "pressed", "disabled"};

class CheckBoxes : public WindowTest, public ::testing::WithParamInterface<bool> {
  protected:
    void TearDown() override {
#if !defined(_WIN32)
        vellwin32::reset();
#endif
        WindowTest::TearDown();
    }
    // What the system draws for a state (0 to 2) in a look on white.
    Image drawnBySystem(bool themed, std::int32_t state, Look look) {
        HostObject p = host.newPicture(kBox, kBox);
        HostObject g = host.pictureGraphics(p);
        auto dc = static_cast<HDC>(host.graphicsDC(g));
        RECT box{0, 0, kBox, kBox};
        if (themed) {
            HTHEME theme = OpenThemeData(nullptr, L"BUTTON");
            DrawThemeBackground(theme, dc, BP_CHECKBOX, 1 + 4 * state + look, &box, nullptr);
            CloseThemeData(theme);
        } else {
            UINT s = state == 2 ? DFCS_BUTTON3STATE | DFCS_CHECKED
                                : DFCS_BUTTONCHECK | (state == 1 ? DFCS_CHECKED : 0);
            if (look == kPressed) s |= DFCS_PUSHED;
            if (look == kDisabled) s |= DFCS_INACTIVE;
            DrawFrameControl(dc, &box, DFC_BUTTON, s);
        }
        Image im = host.snapshot(p);
        host.unlock(g);
        host.unlock(p);
        return im;
    }
    // Whether the control's box in row 0 has the pixels given.
    void expectBox(const Image& want, const std::string& what) {
        const Image im = snap();
        int wrong = 0;
        for (int y = 0; y < kBox; ++y)
            for (int x = 0; x < kBox; ++x)
                if (im.at(kBoxLeft + x, 2 + kBoxTop + y) != want.at(x, y) && wrong++ == 0)
                    ADD_FAILURE() << what << ": first at " << x << ", " << y;
    }
};

TEST_P(CheckBoxes, EveryStateInEveryLookIsTheSystemsBox) {
    const bool themed = GetParam();
    ASSERT_NE(openView(Rect{10, 10, 200, 150}, themed), nullptr);
    if (themedCheckBox() != themed)
        GTEST_SKIP() << (themed ? "the system's style has no check box"
                                : "the system draws check boxes with visual styles");
    setBool("WinDrawTreeLines", false);
    setBool("HasCheckBoxes", true);
    HostObject a = addTop("a");
    addTop("b");
    for (std::int32_t state : {0, 1, 2})
        for (Look look : {kNormal, kHot, kPressed, kDisabled}) {
            host.set(a, "CheckState", state);
            const std::int32_t x = kBoxLeft + 5, y = 2 + 9;
            if (look == kHot) host.controlEvent(tree, "MouseMove", x, y);
            if (look == kPressed) host.mouseDown(tree, 10 + x, 10 + y);
            if (look == kDisabled) host.setControlEnabled(tree, false);
            paint();
            expectBox(drawnBySystem(themed, state, look),
                      "state " + std::to_string(state) + " " + lookNames[look]);
            if (look == kHot) host.controlEvent(tree, "MouseExit");
            if (look == kPressed) host.mouseUp(tree, 10 + 150, 10 + 100);
            if (look == kDisabled) host.setControlEnabled(tree, true);
        }
    // The pressed box was released off it, and the mouse left: no change.
    EXPECT_EQ(host.get<std::int32_t>(a, "CheckState"), 2);
    paint();
    expectBox(drawnBySystem(themed, 2, kNormal), "mixed again");
}

INSTANTIATE_TEST_SUITE_P(Looks, CheckBoxes, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return std::string(info.param ? "Themed" : "Classic");
                         });

class CheckBoxCell : public CheckBoxes {};

TEST_F(CheckBoxCell, PictureTextAndSelectionLie16PixelsFurtherRight) {
    ASSERT_NE(openView(), nullptr);
    setBool("WinDrawTreeLines", false);
    HostObject red = picture(16, 16, 0xFF0000);
    HostObject a = addTop("a");
    host.set(a, "Image", red);
    host.unlock(red);
    const Image without = (paint(), snap());
    setBool("HasCheckBoxes", true);
    const Image with = (paint(), snap());
    // The box's cell: x 18 to 33 of the row (from the rows area's left), then
    // everything from the picture on, moved by 16.
    const std::int32_t picture = 2 + 3 + 21;
    EXPECT_EQ(with.at(picture + 16, 2 + 1), 0xFF0000u);
    EXPECT_NE(with.at(picture + 15, 2 + 8), 0xFF0000u);
    for (std::int32_t y = 2; y < 2 + 18; ++y)
        for (std::int32_t x = picture; x < 190 - 16; ++x)
            ASSERT_EQ(with.at(x + 16, y), without.at(x, y)) << x << ", " << y;
}

#if !defined(_WIN32)
TEST_F(CheckBoxCell, AStyleWithoutTheBoxDrawsItTheClassicWay) {
    vellwin32::switches().undefinedThemeParts = {"BUTTON 3"};
    ASSERT_NE(openView(Rect{10, 10, 200, 150}, true), nullptr);
    ASSERT_TRUE(themedGlyph()) << "the rest keeps the style";
    setBool("HasCheckBoxes", true);
    HostObject a = addTop("a");
    host.set(a, "CheckState", std::int32_t{1});
    paint();
    expectBox(drawnBySystem(false, 1, kNormal), "classic");
}

TEST_F(CheckBoxCell, ASystemWithoutTheClassicDrawingLeavesTheBoxBlank) {
    vellwin32::switches().missingFunctions = {"User32.dll!DrawFrameControl"};
    ASSERT_NE(openView(), nullptr);
    setBool("HasCheckBoxes", true);
    HostObject a = addTop("a");
    host.set(a, "CheckState", std::int32_t{1});
    paint();
    HostObject white = host.newPicture(kBox, kBox);
    expectBox(host.snapshot(white), "nothing drawn");
    host.unlock(white);
}
#endif

} // namespace
} // namespace vell::test
