// DrawFrameControl on our layer, where Windows' own answer is not what a
// caller relies on: the kinds we do not draw and bad arguments are refused
// without drawing, boxes too small for a mark keep their edge and face, and a
// box of any size costs only the pixels that can be seen.
#include "canvas.h"

namespace vell::test {
namespace {

using FrameControlTest = Win32Test;

TEST_F(FrameControlTest, OnlyCheckBoxesAreDrawnAndBadArgumentsAreRefused) {
    Canvas c(20, 20);
    RECT r{2, 2, 15, 15};
    for (UINT kind : {DFCS_BUTTONPUSH, DFCS_BUTTONRADIO, DFCS_BUTTONRADIOIMAGE,
                      DFCS_BUTTONRADIOMASK, DFCS_BUTTONRADIO | DFCS_BUTTON3STATE})
        EXPECT_FALSE(DrawFrameControl(c.dc(), &r, DFC_BUTTON, kind | DFCS_CHECKED)) << kind;
    for (int type : {0, DFC_CAPTION, DFC_MENU, DFC_SCROLL, DFC_POPUPMENU})
        EXPECT_FALSE(DrawFrameControl(c.dc(), &r, static_cast<UINT>(type), 0)) << type;
    EXPECT_FALSE(DrawFrameControl(c.dc(), nullptr, DFC_BUTTON, DFCS_BUTTONCHECK));
    EXPECT_FALSE(DrawFrameControl(reinterpret_cast<HDC>(0x4321), &r, DFC_BUTTON, 0));
    EXPECT_EQ(c.countNot(kWhite), 0);

    for (RECT empty : {RECT{5, 5, 5, 15}, RECT{15, 15, 2, 2}, RECT{5, 5, 15, 4}}) {
        EXPECT_TRUE(DrawFrameControl(c.dc(), &empty, DFC_BUTTON, DFCS_CHECKED));
        EXPECT_EQ(c.countNot(kWhite), 0) << "an empty rectangle draws nothing";
    }
}

TEST_F(FrameControlTest, ABoxTooSmallForAMarkKeepsItsEdgeAndFace) {
    Canvas c(12, 12);
    c.fill(0x123456);
    RECT r{2, 2, 8, 8};
    ASSERT_TRUE(DrawFrameControl(c.dc(), &r, DFC_BUTTON, DFCS_CHECKED));
    EXPECT_EQ(c.at(2, 2), sysRgb(COLOR_3DSHADOW));
    EXPECT_EQ(c.at(3, 3), sysRgb(COLOR_3DDKSHADOW));
    EXPECT_EQ(c.at(7, 7), sysRgb(COLOR_3DHILIGHT));
    EXPECT_EQ(c.countNot(sysRgb(COLOR_WINDOW), 4, 4, 6, 6), 0) << "no mark in a 2 x 2 face";
    EXPECT_EQ(c.countNot(0x123456), 36);
}

TEST_F(FrameControlTest, AHugeBoxDrawsOnlyWhatCanBeSeen) {
    // A box 2^27 pixels square around the canvas: only the canvas' pixels
    // are walked, face and mark alike, or this would not finish.
    Canvas c(16, 16);
    const int half = 1 << 26;
    RECT r{-half, -half, half, half};
    for (UINT state : {DFCS_CHECKED, DFCS_BUTTON3STATE | DFCS_CHECKED}) {
        c.fill(0x123456);
        ASSERT_TRUE(DrawFrameControl(c.dc(), &r, DFC_BUTTON, state));
        const std::uint32_t mark =
            sysRgb(state & DFCS_BUTTON3STATE ? COLOR_3DSHADOW : COLOR_WINDOWTEXT);
        int face = 0, marked = 0;
        for (int y = 0; y < 16; ++y)
            for (int x = 0; x < 16; ++x) {
                const std::uint32_t p = c.at(x, y);
                marked += p == mark;
                face += p == sysRgb(COLOR_WINDOW) || p == sysRgb(COLOR_3DFACE) ||
                        p == sysRgb(COLOR_3DHILIGHT);
            }
        EXPECT_EQ(face + marked, 256) << "inside the box: face and mark only";
    }
}

} // namespace
} // namespace vell::test
