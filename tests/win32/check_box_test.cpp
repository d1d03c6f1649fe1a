// Check boxes as Windows draws them, the same test on our layer and on
// Windows (under Wine). The classic look, DrawFrameControl's: the largest
// square the rectangle holds, a sunken two-pixel edge, a face in the window
// colour (button face when pushed or inactive, a halftone of button face and
// highlight fixed to the device origin when mixed) and the 7 x 7 mark in
// window text (shadow when inactive or mixed). The visual style's "BUTTON"
// check box: 13 x 13, centred, its twelve states told apart.
#include "canvas.h"
#include "check_mark.h"

#include <uxtheme.h>
#include <vssym32.h>

#include <string>
#include <vector>

namespace vell::test {
namespace {

constexpr std::uint32_t kPaper = 0x123456; // no system colour is this

// On our layer every system colour is made distinct, so each pixel tells
// which colour it took; Windows keeps its own.
class CheckBox : public ::testing::Test {
  protected:
#if !defined(_WIN32)
    void SetUp() override {
        for (int i = 0; i < 31; ++i)
            vellwin32::switches().sysColors[i] = 0x102030u + static_cast<unsigned>(i) * 0x050301u;
    }
    void TearDown() override {
        vellwin32::reset();
    }
#endif
};

enum class Face { Window, ButtonFace, Halftone, Untouched };
enum class Edge { Sunken, Flat, Mono };

struct Look {
    const char* name;
    UINT state;
    Face face;
    int mark; // the system colour of the mark; -1 for none
    Edge edge = Edge::Sunken;
};

const Look kLooks[] = {
    {"unchecked", DFCS_BUTTONCHECK, Face::Window, -1},
    {"checked", DFCS_BUTTONCHECK | DFCS_CHECKED, Face::Window, COLOR_WINDOWTEXT},
    {"pushed", DFCS_BUTTONCHECK | DFCS_PUSHED, Face::ButtonFace, -1},
    {"checked, pushed", DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_PUSHED, Face::ButtonFace,
     COLOR_WINDOWTEXT},
    {"inactive", DFCS_BUTTONCHECK | DFCS_INACTIVE, Face::ButtonFace, -1},
    {"checked, inactive", DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_INACTIVE, Face::ButtonFace,
     COLOR_3DSHADOW},
    {"mixed", DFCS_BUTTON3STATE | DFCS_CHECKED, Face::Halftone, COLOR_3DSHADOW},
    {"mixed, pushed", DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_PUSHED, Face::ButtonFace,
     COLOR_3DSHADOW},
    {"mixed, inactive", DFCS_BUTTON3STATE | DFCS_CHECKED | DFCS_INACTIVE, Face::ButtonFace,
     COLOR_3DSHADOW},
    {"three-state, unchecked", DFCS_BUTTON3STATE, Face::Window, -1},
    {"checked, hot (as normal)", DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_HOT, Face::Window,
     COLOR_WINDOWTEXT},
    {"checked, transparent", DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_TRANSPARENT, Face::Untouched,
     COLOR_WINDOWTEXT},
    {"checked, flat", DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_FLAT, Face::Window, COLOR_WINDOWTEXT,
     Edge::Flat},
    {"checked, mono", DFCS_BUTTONCHECK | DFCS_CHECKED | DFCS_MONO, Face::Window, COLOR_WINDOWTEXT,
     Edge::Mono},
};

// What a 13-pixel box in `look` shows at its column and row, (dx, dy) on the
// device. Top and left lines of each ring stop a pixel short of the far
// corners, which take the bottom and right colour.
std::uint32_t expected(const Look& look, int col, int row, int dx, int dy) {
    const int last = 12;
    if (col == 0 || row == 0 || col == last || row == last) {
        if (look.edge == Edge::Flat) return sysRgb(COLOR_3DSHADOW);
        if (look.edge == Edge::Mono) return sysRgb(COLOR_WINDOWFRAME);
        const bool topLeft = (row == 0 && col < last) || (col == 0 && row < last);
        return sysRgb(topLeft ? COLOR_3DSHADOW : COLOR_3DHILIGHT);
    }
    if (col == 1 || row == 1 || col == last - 1 || row == last - 1) {
        if (look.edge == Edge::Flat) return sysRgb(COLOR_3DFACE);
        if (look.edge == Edge::Mono) return sysRgb(COLOR_WINDOW);
        const bool topLeft = (row == 1 && col < last - 1) || (col == 1 && row < last - 1);
        return sysRgb(topLeft ? COLOR_3DDKSHADOW : COLOR_3DLIGHT);
    }
    if (look.mark >= 0 && onCheckMark(col, row)) return sysRgb(look.mark);
    switch (look.face) {
    case Face::Window:
        return sysRgb(COLOR_WINDOW);
    case Face::ButtonFace:
        return sysRgb(COLOR_3DFACE);
    case Face::Halftone:
        return sysRgb((dx + dy) % 2 == 0 ? COLOR_3DFACE : COLOR_3DHILIGHT);
    case Face::Untouched:
        break;
    }
    return kPaper;
}

// The pixels of the 13-pixel box at canvas (x, y) that differ from `look`,
// one "col,row got/want" each, and a count of the pixels outside the box
// that are not paper; empty when all is as it should be. Only columns below
// `clipRight` are drawn.
std::string wrongPixels(const Canvas& c, const Look& look, int x, int y, int clipRight = 1 << 20) {
    std::string out;
    int outside = 0;
    for (int cy = 0; cy < c.height(); ++cy)
        for (int cx = 0; cx < c.width(); ++cx) {
            const bool inBox = cx >= x && cx < x + 13 && cy >= y && cy < y + 13;
            const std::uint32_t want =
                inBox && cx < clipRight ? expected(look, cx - x, cy - y, cx, cy) : kPaper;
            if (c.at(cx, cy) == want) continue;
            if (!inBox) {
                ++outside;
                continue;
            }
            char line[64];
            std::snprintf(line, sizeof line, "%d,%d %06X/%06X\n", cx - x, cy - y,
                          static_cast<unsigned>(c.at(cx, cy)), static_cast<unsigned>(want));
            out += line;
        }
    if (outside) out += std::to_string(outside) + " pixels drawn outside the box\n";
    return out;
}

TEST_F(CheckBox, EveryClassicStateHasItsEdgeFaceAndMark) {
    Canvas c(24, 20);
    // Two places, so the halftone shows it is fixed to the device, not to the box.
    for (const POINT at : {POINT{4, 3}, POINT{5, 3}})
        for (const Look& look : kLooks) {
            c.fill(kPaper);
            RECT r{at.x, at.y, at.x + 13, at.y + 13};
            EXPECT_TRUE(DrawFrameControl(c.dc(), &r, DFC_BUTTON, look.state)) << look.name;
            EXPECT_EQ(wrongPixels(c, look, at.x, at.y), "") << look.name << " at " << at.x;
            EXPECT_EQ(r.left, at.x) << "the rectangle is left as it was";
            EXPECT_EQ(r.bottom, at.y + 13);
        }
}

TEST_F(CheckBox, TheClassicBoxIsTheLargestSquareCentredInTheRectangle) {
    struct Case {
        RECT rect;
        POINT box; // where the 13-pixel box lands
    } cases[] = {
        {{2, 2, 22, 15}, {5, 2}}, // 20 wide: 3 on the left, 4 on the right
        {{2, 2, 21, 15}, {5, 2}},
        {{2, 2, 15, 22}, {2, 5}},
        {{3, 1, 16, 14}, {3, 1}},
    };
    const Look& checked = kLooks[1];
    Canvas c(30, 30);
    for (Case& k : cases) {
        c.fill(kPaper);
        ASSERT_TRUE(DrawFrameControl(c.dc(), &k.rect, DFC_BUTTON, checked.state));
        EXPECT_EQ(wrongPixels(c, checked, k.box.x, k.box.y), "")
            << k.rect.right - k.rect.left << " x " << k.rect.bottom - k.rect.top;
    }
}

TEST_F(CheckBox, TheClassicBoxKeepsToTheClipAndLandsThroughTheViewport) {
    const Look& mixed = kLooks[6];
    Canvas c(24, 20);
    c.fill(kPaper);
    SetViewportOrgEx(c.dc(), 1, 2, nullptr);
    RECT r{3, 1, 16, 14};
    ASSERT_TRUE(DrawFrameControl(c.dc(), &r, DFC_BUTTON, mixed.state));
    EXPECT_EQ(wrongPixels(c, mixed, 4, 3), "") << "the halftone follows the device";
    SetViewportOrgEx(c.dc(), 0, 0, nullptr);

    const Look& checked = kLooks[1];
    c.fill(kPaper);
    IntersectClipRect(c.dc(), 0, 0, 11, 20);
    r = RECT{4, 3, 17, 16};
    ASSERT_TRUE(DrawFrameControl(c.dc(), &r, DFC_BUTTON, checked.state));
    EXPECT_EQ(wrongPixels(c, checked, 4, 3, 11), "");
    SelectClipRgn(c.dc(), nullptr);
}

TEST_F(CheckBox, AnUnknownFrameControlTypeIsRefused) {
    Canvas c(20, 20);
    c.fill(kPaper);
    RECT r{2, 2, 15, 15};
    EXPECT_FALSE(DrawFrameControl(c.dc(), &r, 9, DFCS_BUTTONCHECK | DFCS_CHECKED));
    EXPECT_EQ(c.countNot(kPaper), 0);
}

// The visual style's box: whatever it looks like, it fills the 13 x 13
// square it is given (centred in a larger rectangle, the half pixel to the
// left and top), and its states differ where a user must tell them apart.
class ThemedCheckBox : public ::testing::Test {
  protected:
    void SetUp() override {
        theme = OpenThemeData(nullptr, L"BUTTON");
        if (!theme) GTEST_SKIP() << "no visual style";
        if (!IsThemePartDefined(theme, BP_CHECKBOX, 0)) GTEST_SKIP() << "no themed check box";
    }
    void TearDown() override {
        if (theme) CloseThemeData(theme);
    }
    std::vector<std::uint32_t> draw(int state, const RECT& r) {
        Canvas c(30, 30);
        c.fill(kPaper);
        EXPECT_EQ(DrawThemeBackground(theme, c.dc(), BP_CHECKBOX, state, &r, nullptr), S_OK);
        ink = c.inkBox(kPaper);
        std::vector<std::uint32_t> px;
        for (int y = 0; y < 30; ++y)
            for (int x = 0; x < 30; ++x) px.push_back(c.at(x, y));
        return px;
    }
    HTHEME theme = nullptr;
    RECT ink{};
};

TEST_F(ThemedCheckBox, EveryStateFillsTheSquareAndTheValuesDiffer) {
    SIZE size{};
    ASSERT_EQ(
        GetThemePartSize(theme, nullptr, BP_CHECKBOX, CBS_UNCHECKEDNORMAL, nullptr, TS_TRUE, &size),
        S_OK);
    EXPECT_EQ(size.cx, 13);
    EXPECT_EQ(size.cy, 13);
    const RECT r{5, 4, 18, 17};
    std::vector<std::uint32_t> images[13];
    for (int state = CBS_UNCHECKEDNORMAL; state <= CBS_MIXEDDISABLED; ++state) {
        images[state] = draw(state, r);
        EXPECT_EQ(ink.left, r.left) << state;
        EXPECT_EQ(ink.top, r.top) << state;
        EXPECT_EQ(ink.right, r.right) << state;
        EXPECT_EQ(ink.bottom, r.bottom) << state;
    }
    // Normal, hot, pressed and disabled: unchecked, checked and mixed differ in each.
    for (int look = 0; look < 4; ++look) {
        const int unchecked = CBS_UNCHECKEDNORMAL + look;
        const int checked = CBS_CHECKEDNORMAL + look, mixed = CBS_MIXEDNORMAL + look;
        EXPECT_NE(images[unchecked], images[checked]) << look;
        EXPECT_NE(images[unchecked], images[mixed]) << look;
        EXPECT_NE(images[checked], images[mixed]) << look;
    }
    EXPECT_NE(images[CBS_UNCHECKEDNORMAL], images[CBS_UNCHECKEDHOT]);
    EXPECT_NE(images[CBS_UNCHECKEDNORMAL], images[CBS_UNCHECKEDPRESSED]);
    EXPECT_NE(images[CBS_CHECKEDNORMAL], images[CBS_CHECKEDDISABLED]);
}

TEST_F(ThemedCheckBox, InALargerRectangleTheBoxKeepsItsSizeAndIsCentred) {
    draw(CBS_CHECKEDNORMAL, RECT{2, 2, 22, 22});
    EXPECT_EQ(ink.left, 6);
    EXPECT_EQ(ink.top, 6);
    EXPECT_EQ(ink.right, 19);
    EXPECT_EQ(ink.bottom, 19);
    draw(CBS_CHECKEDNORMAL, RECT{3, 1, 16, 17});
    EXPECT_EQ(ink.left, 3);
    EXPECT_EQ(ink.top, 3);
    EXPECT_EQ(ink.bottom, 16);
}

} // namespace
} // namespace vell::test
