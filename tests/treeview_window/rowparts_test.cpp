// The parts of a row at their pixels: the drawn expander box and the visual
// style's glyph, the node's picture, a row cut at the rows area's edges, the
// text's baseline, nodes nested past the row's width, and the frame; and the
// classic look of each part a visual style leaves undefined.
#include "window_fixture.h"

#include <uxtheme.h>

#if !defined(_WIN32)
#include "vell/switches.h"
#endif

namespace vell::test {
namespace {

class RowParts : public WindowTest {
  protected:
    // What the system draws on a white picture of the given size: the
    // visual style's part and state in a rectangle, or DrawEdge's frame.
    Image drawnBySystem(std::int32_t w, std::int32_t h, const RECT& r, int part, int state,
                        bool edge = false) {
        HostObject p = host.newPicture(w, h);
        HostObject g = host.pictureGraphics(p);
        auto dc = static_cast<HDC>(host.graphicsDC(g));
        RECT box = r;
        if (edge) {
            DrawEdge(dc, &box, EDGE_BUMP, BF_RECT);
        } else {
            HTHEME theme = OpenThemeData(nullptr, L"TREEVIEW");
            DrawThemeBackground(theme, dc, part, state, &box, nullptr);
            CloseThemeData(theme);
        }
        Image im = host.snapshot(p);
        host.unlock(g);
        host.unlock(p);
        return im;
    }
};

TEST_F(RowParts, TheDrawnExpanderHasItsEdgeFaceAndSignPixels) {
    ASSERT_NE(openView(), nullptr);
    if (themedGlyph()) GTEST_SKIP() << "the system draws the expander with visual styles";
    addClosedAndOpen();
    paint();
    const Image im = snap();
    static const std::uint32_t face[7][7] = {
        {0xFEFEFC, 0xFFFFFD, 0xFEFFFD, 0xFFFFFF, 0xFFFFFF, 0xFFFFFD, 0xFEFFFD},
        {0xFDFEFF, 0xFDFDFD, 0xFDFDFD, 1, 0xFDFDFD, 0xFDFFFC, 0xF7F8FC},
        {0xF8FAF9, 0xF9FBF8, 0xF8F8F8, 1, 0xF9F9FB, 0xF1F2F6, 0xE8ECEF},
        {0xF6F7FB, 0, 0, 0, 0, 0, 0xE1E4EB},
        {0xF6F6F8, 0xF3F3F5, 0xF1F3F2, 1, 0xECF0F3, 0xE5EAF0, 0xDDE2E8},
        {0xE6EBEF, 0xDDE5E8, 0xDBDFE8, 1, 0xDADEE7, 0xD4DBE3, 0xD4D8E1},
        {0xD6DAE5, 0xCBD3DE, 0xC3D0D9, 0xC6D0DA, 0xC4CED8, 0xC6CED9, 0xC7CDDB},
    };
    // The open node's plus column carries face pixels; the closed one's is black.
    static const std::uint32_t openColumn[7] = {0xFFFFFF, 0xFDFDFD, 0xF7F6FC, 0,
                                                0xEFF0F2, 0xDBDFE8, 0xC6D0DA};
    const int e = kLeft + 3;
    for (int r : {0, 1}) {
        const bool expanded = r == 1;
        const int y = top(r);
        for (int x = e + 4; x <= e + 10; ++x) {
            EXPECT_EQ(im.at(x, y + 5), 0x9694A2u) << "top edge " << x;
            EXPECT_EQ(im.at(x, y + 13), 0x9694A2u) << "bottom edge " << x;
        }
        for (int dy = 6; dy <= 12; ++dy) {
            EXPECT_EQ(im.at(e + 3, y + dy), 0x9694A2u);
            EXPECT_EQ(im.at(e + 11, y + dy), 0x9694A2u);
        }
        EXPECT_NE(im.at(e + 3, y + 5), 0x9694A2u) << "cut corner";
        for (int row = 0; row < 7; ++row)
            for (int col = 0; col < 7; ++col) {
                std::uint32_t want = face[row][col];
                if (want == 1) want = expanded ? openColumn[row] : 0x000000;
                EXPECT_EQ(im.at(e + 4 + col, y + 6 + row), want)
                    << (expanded ? "open" : "closed") << " at " << col << ", " << 6 + row;
            }
    }
}

TEST_F(RowParts, TheVisualStylesGlyphTakesTheExpandersBox) {
    ASSERT_NE(openView(Rect{10, 10, 200, 150}, true), nullptr);
    if (!themedGlyph()) GTEST_SKIP() << "the system's visual style has no expander";
    setBool("WinDrawTreeLines", false);
    addClosedAndOpen();
    paint();
    const Image im = snap();
    const RECT glyph{4, 1, 17, 17}; // e + 1 to e + 14 in the row, e = 3
    for (int r : {0, 1}) {
        const Image want =
            drawnBySystem(196, 18, glyph, TVP_GLYPH, r == 1 ? GLPS_OPENED : GLPS_CLOSED);
        for (int y = 0; y < 18; ++y)
            for (int x = 0; x < 30; ++x)
                ASSERT_EQ(im.at(kLeft + x, top(r) + y), want.at(x, y))
                    << (r ? "open" : "closed") << " at " << x << ", " << y;
    }
}

TEST_F(RowParts, APictureSitsCentredOnTheRowAndPushesTheText) {
    ASSERT_NE(openView(), nullptr);
    HostObject red = picture(16, 16, 0xFF0000), green = picture(10, 6, 0x00FF00);
    HostObject a = addTop("a"), b = addTop("b");
    host.set(a, "Image", red);
    host.set(b, "Image", green);
    host.unlock(red);
    host.unlock(green);
    set("SelectedIndex", 0);
    paint();
    const Image im = snap();
    const int x0 = kLeft + 3 + 21;
    EXPECT_EQ(im.at(x0, top(0) + 1), 0xFF0000u) << "16 high: from line 9 - 8";
    EXPECT_EQ(im.at(x0 + 15, top(0) + 16), 0xFF0000u);
    EXPECT_NE(im.at(x0, top(0)), 0xFF0000u);
    EXPECT_NE(im.at(x0 - 1, top(0) + 8), 0xFF0000u);
    EXPECT_EQ(im.at(x0, top(1) + 6), 0x00FF00u) << "6 high: from line 9 - 3";
    EXPECT_EQ(im.at(x0 + 9, top(1) + 11), 0x00FF00u);
    EXPECT_NE(im.at(x0, top(1) + 5), 0x00FF00u);
    EXPECT_NE(im.at(x0 + 10, top(1) + 8), 0x00FF00u);
    // The text starts at e + 24 + the picture's width, whatever its height:
    // the selection, one pixel to its left, shows where.
    EXPECT_EQ(im.at(kLeft + 3 + 24 + 16 - 1, top(0) + 2), 0xEBEBEBu);
    EXPECT_EQ(im.at(kLeft + 3 + 24 + 16 - 2, top(0) + 2), 0xFFFFFFu);
    set("SelectedIndex", 1);
    paint();
    const Image wide = snap();
    EXPECT_EQ(wide.at(kLeft + 3 + 24 + 10 - 1, top(1) + 2), 0xEBEBEBu) << "10 wide, 6 high";
    EXPECT_EQ(wide.at(kLeft + 3 + 24 + 10 - 2, top(1) + 2), 0xFFFFFFu);
}

TEST_F(RowParts, RowsCutAtTheTopAndBottomShowOnlyTheirPartInsideTheArea) {
    ASSERT_NE(openView(), nullptr); // rows area 2 to 147: 146 high
    setColor("NodeOddColor", 0xFFE0E0);
    setColor("NodeEvenColor", 0xE0E0FF);
    addRows(20);
    paint();
    set("VerticalScrollbarValue", 9);
    const Image im = snap();
    EXPECT_EQ(im.at(100, 2), 0xFFE0E0u) << "row 0's lower half at the top";
    EXPECT_EQ(im.at(100, 10), 0xFFE0E0u);
    EXPECT_EQ(im.at(100, 11), 0xE0E0FFu) << "row 1 right under it";
    EXPECT_EQ(im.at(100, 28), 0xE0E0FFu);
    EXPECT_EQ(im.at(100, 29), 0xFFE0E0u);
    // Row 8 starts at 2 + 144 - 9 = 137 and is cut at the area's bottom, 147.
    EXPECT_EQ(im.at(100, 147), 0xFFE0E0u);
    const Image frame =
        drawnBySystem(200, 150, RECT{0, 0, 200, 150}, TVP_TREEITEM, TREIS_NORMAL, !themedFrame());
    for (int y : {148, 149}) EXPECT_EQ(im.at(100, y), frame.at(100, y)) << "the frame, " << y;
}

TEST_F(RowParts, TheFrameIsTheSystemsAroundTheControlOnAWindowAndOnAPicture) {
    ASSERT_NE(openView(), nullptr);
    addRows(3);
    paint();
    const Image frame =
        drawnBySystem(200, 150, RECT{0, 0, 200, 150}, TVP_TREEITEM, TREIS_NORMAL, !themedFrame());
    HostObject p = host.newPicture(200, 150);
    HostObject g = host.pictureGraphics(p);
    setColor("BackColor", 0x123456);
    host.drawControlInto(tree, g); // into the picture, from its (0, 0)
    paint();
    for (const Image& im : {snap(), host.snapshot(p)}) {
        int wrong = 0;
        for (int y = 0; y < 150; ++y)
            for (int x = 0; x < 200; ++x) {
                const bool ring = x < 2 || y < 2 || x >= 198 || y >= 148;
                if (ring) wrong += im.at(x, y) != frame.at(x, y);
            }
        EXPECT_EQ(wrong, 0) << "frame pixels that differ";
        EXPECT_EQ(im.at(100, 100), 0x123456u) << "inside: the rows area";
        EXPECT_EQ(im.at(197, 147), 0x123456u);
    }
    host.unlock(g);
    host.unlock(p);
}

TEST_F(RowParts, ANewTextSizeMovesTheBaselineAtOnce) {
    ASSERT_NE(openView(), nullptr);
    setBool("HasHeader", true);
    addTop("Hg");
    paint();
    const std::int32_t size = get("TextSize");
    const std::int32_t before = view().rowTextBaseline;
    const std::int32_t header = view().header.headerTextBaseline;
    set("TextSize", 24);
    EXPECT_GT(view().rowTextBaseline, before);
    EXPECT_EQ(view().header.headerTextBaseline, view().rowTextBaseline);
    EXPECT_GT(view().header.headerTextBaseline, header);
    set("TextSize", 5);
    EXPECT_EQ(get("TextSize"), 24) << "below 6 is ignored";
    // 0, the default size, takes the rows and the header back to it.
    set("TextSize", 0);
    EXPECT_EQ(get("TextSize"), size);
    EXPECT_EQ(view().rowTextBaseline, before);
    EXPECT_EQ(view().header.headerTextBaseline, header);
}

TEST_F(RowParts, ANodeNestedPastTheRowsWidthDrawsNoBoxThere) {
    ASSERT_NE(openView(Rect{10, 10, 200, 260}), nullptr); // rows 196 wide, all 13 in view
    setBool("WinDrawTreeLines", false);
    // Levels 2 to 14, each the only child of the one above, all expanded:
    // level 12 has e = 183 and its box fits; level 13 has e = 201.
    HostObject n = addTop("l2");
    for (int level = 3; level <= 14; ++level) {
        expand(n);
        n = addChild(n, "l" + std::to_string(level));
    }
    paint();
    const Image im = snap();
    const int y = top(10); // level 12
    int box = 0;
    for (int dy = 1; dy < 17; ++dy)
        for (int x = kLeft + 183 + 1; x < kLeft + 196; ++x) box += im.at(x, y + dy) != 0xFFFFFF;
    EXPECT_GT(box, 20) << "level 12's expander";
    int marks = 0;
    for (int r = 1; r <= 2; ++r)
        for (int dy = 0; dy < 18; ++dy)
            for (int x = kLeft; x < kLeft + 178; ++x)
                marks += im.at(x, y + 18 * r + dy) != 0xFFFFFF;
    EXPECT_EQ(marks, 0) << "levels 13 and 14 are blank";
}

#if !defined(_WIN32)
// The parts a visual style leaves undefined, on our layer's switch; the
// expected look of each part is the classic one exactly when it is listed.
struct Undefined {
    const char* parts; // for the switch, "" for none
    bool classicFrame, classicGlyph, classicHeader;
};

class ThemeParts : public RowParts, public ::testing::WithParamInterface<Undefined> {};

TEST_P(ThemeParts, APartTheStyleLeavesUndefinedIsDrawnTheClassicWay) {
    const Undefined u = GetParam();
    if (*u.parts) vellwin32::switches().undefinedThemeParts = {u.parts};
    ASSERT_NE(openView(Rect{10, 10, 200, 150}, true), nullptr);
    setBool("HasHeader", true);
    set("ColumnCount", 3); // 100, 50 and 50
    addChild(addTop("a"), "a1");
    paint();
    const Image im = snap();
    const Image frame =
        drawnBySystem(200, 150, RECT{0, 0, 200, 150}, TVP_TREEITEM, TREIS_NORMAL, u.classicFrame);
    int wrong = 0;
    for (int y = 0; y < 150; ++y)
        for (int x = 0; x < 200; ++x)
            if (x < 2 || y < 2 || x >= 198 || y >= 148) wrong += im.at(x, y) != frame.at(x, y);
    EXPECT_EQ(wrong, 0) << "frame pixels that differ";
    // The drawn box's edge at e + 4 on line 5 of row 0, below the header.
    EXPECT_EQ(im.at(kLeft + 3 + 4, 20 + 5) == 0x9694A2u, u.classicGlyph);
    // Inside column 1's item: the classic button face or the style's item.
    EXPECT_EQ(im.at(2 + 130, 2 + 8) == sysRgb(COLOR_BTNFACE), u.classicHeader);
}

INSTANTIATE_TEST_SUITE_P(Parts, ThemeParts,
                         ::testing::Values(Undefined{"", false, false, false},
                                           Undefined{"TREEVIEW 1", true, false, false},
                                           Undefined{"TREEVIEW 2", false, true, false},
                                           Undefined{"HEADER 1", false, false, true}));
#endif

} // namespace
} // namespace vell::test
