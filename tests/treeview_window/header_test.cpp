// The column header: its bevelled or styled items and titles at their
// pixels, and the press, drag and release that raise "HeaderClick", with the
// item under the mouse tracked while visual styles are in use, all through
// the control's own mouse callbacks as the host delivers them.
//
// The control is 200 x 150 at (10, 10): the band is at (2, 2), 196 wide and
// 18 high; three columns are 100, 50 and 50 wide, so column 1 spans band x
// 101 to 150 and its item x 100 to 151.
#include "window_fixture.h"

#include <uxtheme.h>

namespace vell::test {
namespace {

std::vector<std::int32_t> clicks;

void headerClick(HostControl, std::int32_t index) {
    clicks.push_back(index);
}

class Header : public WindowTest {
  protected:
    void open(bool themes = false) {
        clicks.clear();
        loadView(themes);
        window = host.newWindow(220, 170);
        tree = host.placeControl(window, "TreeView", Rect{10, 10, 200, 150});
        ASSERT_NE(tree, nullptr);
        // Handlers are found at open.
        host.setEventHandler(tree, "HeaderClick(headerIndex as Integer)", routine(headerClick));
        host.openControl(tree);
        setBool("HasHeader", true);
        set("ColumnCount", 3);
        title(0, "Name");
        title(1, "Size");
        addRows(3);
        paint();
    }
    void title(int column, const char* text) {
        HostString s = host.newString(text);
        host.assign(tree, "ColumnHeaderText(index as Integer) as String", s, column);
        host.unlock(s);
    }
    // A point of the band, in window coordinates.
    static std::int32_t wx(int bandX) { return 10 + 2 + bandX; }
    static std::int32_t wy(int bandY) { return 10 + 2 + bandY; }
    std::uint32_t band(const Image& im, int x, int y) { return im.at(2 + x, 2 + y); }
    const tree::HeaderState& state() { return view().header; }
    // Dark-ish pixels of a title between two band x, on the band's lines 2 to 15.
    int titleInk(const Image& im, int x0, int x1) {
        int n = 0;
        for (int y = 2; y < 16; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t p = band(im, x, y);
                n += ((p >> 16) & 0xFF) < 0x60 && ((p >> 8) & 0xFF) < 0x60 && (p & 0xFF) < 0x60;
            }
        return n;
    }
};

TEST_F(Header, ClassicItemsAreBevelledButtonsWithTheirTitlesInBlack) {
    open();
    if (themedHeader()) GTEST_SKIP() << "the system draws the header with visual styles";
    const std::uint32_t light = 0xFFFFFF, dark = 0x808080, face = sysRgb(COLOR_BTNFACE);
    Image im = snap();
    EXPECT_EQ(band(im, 100, 5), light) << "column 1's left edge, over column 0's right";
    EXPECT_EQ(band(im, 120, 0), light);
    EXPECT_EQ(band(im, 150, 5), dark);
    EXPECT_EQ(band(im, 120, 16), dark);
    EXPECT_EQ(band(im, 120, 17), 0x000000u);
    EXPECT_EQ(band(im, 130, 8), face);
    EXPECT_EQ(band(im, 151, 5), light) << "column 2's left edge";
    EXPECT_EQ(band(im, 195, 17), 0x000000u) << "the last item reaches past the band";
    // Column 0's title starts at x 43 whatever the tree's indent; the others
    // 2 pixels into their column.
    EXPECT_EQ(titleInk(im, 1, 43), 0);
    EXPECT_GT(titleInk(im, 43, 99), 0);
    EXPECT_EQ(titleInk(im, 101, 102), 0);
    EXPECT_GT(titleInk(im, 102, 150), 0);
    EXPECT_EQ(titleInk(im, 152, 195), 0) << "no title, no text";

    EXPECT_TRUE(host.mouseDown(tree, wx(120), wy(8)));
    im = snap();
    // Pressed: a dark frame, filled with the face but for its right and
    // bottom edges (and the right edge is under column 2's light one).
    EXPECT_EQ(band(im, 120, 17), dark);
    EXPECT_EQ(band(im, 100, 5), face);
    EXPECT_EQ(band(im, 120, 0), face);
    EXPECT_EQ(band(im, 150, 5), face);
    EXPECT_EQ(band(im, 151, 5), light);
    host.mouseUp(tree, wx(120), wy(8));
}

TEST_F(Header, APressDraggedOffAndBackThenReleasedRaisesHeaderClickOnce) {
    open();
    EXPECT_TRUE(host.mouseDown(tree, wx(120), wy(8))) << "drag and up are wanted";
    EXPECT_EQ(state().trackedColumn, 1);
    EXPECT_EQ(state().pressedColumn, 1);
    const Image pressed = snap();
    host.mouseDrag(tree, wx(170), wy(8)); // onto column 2
    EXPECT_EQ(state().pressedColumn, -1);
    EXPECT_EQ(state().trackedColumn, 1);
    const Image released = snap();
    EXPECT_NE(released.pixels, pressed.pixels) << "redrawn as not pressed";
    host.mouseDrag(tree, wx(120), wy(40)); // below the band
    EXPECT_EQ(state().pressedColumn, -1);
    host.mouseDrag(tree, wx(101), wy(18)); // back: its first pixel, the band's last line
    EXPECT_EQ(state().pressedColumn, 1);
    EXPECT_EQ(snap().pixels, pressed.pixels);
    EXPECT_TRUE(clicks.empty());
    host.mouseUp(tree, wx(101), wy(18));
    EXPECT_EQ(clicks, std::vector<std::int32_t>{1});
    EXPECT_EQ(state().trackedColumn, -1);
    EXPECT_EQ(state().pressedColumn, -1);
    EXPECT_EQ(snap().pixels, released.pixels);
    host.mouseUp(tree, wx(101), wy(8));
    EXPECT_EQ(clicks.size(), 1u) << "an up without a press does nothing";
}

TEST_F(Header, AReleaseOffTheItemRaisesNothingAndLeavesNoItemPressed) {
    open();
    host.mouseDown(tree, wx(50), wy(4));
    host.mouseDrag(tree, wx(50), wy(60));
    host.mouseUp(tree, wx(50), wy(60));
    EXPECT_TRUE(clicks.empty());
    EXPECT_EQ(state().pressedColumn, -1);
    EXPECT_EQ(state().trackedColumn, -1);
}

// A release can be lost (a handler opened a dialog during the press): the
// next press starts anew, wherever it lands, and the item pressed before
// is no longer pressed nor clicked.
TEST_F(Header, APressWhoseReleaseNeverCameIsForgottenAtTheNextPress) {
    open();
    struct Case {
        const char* what;
        int bandX, bandY;        // the next press
        int dragBy;              // how far right it is dragged before the release
        const char* widths;      // the columns after it
        std::vector<int> clicks; // "HeaderClick" raised
    };
    const Case cases[] = {
        {"on another item", 170, 8, 0, "100 50 50", {2}},
        {"on the same item", 120, 8, 0, "100 50 50", {1}},
        {"on a column's edge", 100, 8, 20, "120 50 50", {}},
        {"on a row", 120, 40, 0, "100 50 50", {}},
        {"below the rows", 120, 140, 0, "100 50 50", {}},
    };
    for (const Case& c : cases) {
        set("ColumnCount", 1);
        set("ColumnCount", 3);
        clicks.clear();
        EXPECT_TRUE(host.mouseDown(tree, wx(120), wy(8))) << c.what;
        ASSERT_EQ(state().pressedColumn, 1) << c.what;
        // No release; the next press.
        host.mouseDown(tree, wx(c.bandX), wy(c.bandY));
        const int to = c.bandX + c.dragBy;
        if (c.dragBy) host.mouseDrag(tree, wx(to), wy(c.bandY));
        host.mouseUp(tree, wx(to), wy(c.bandY));
        std::string widths;
        for (int i = 0; i < 3; ++i)
            widths += (i ? " " : "") + std::to_string(host.call<std::int32_t>(
                                           tree, "ColumnWidth(index as Integer) as Integer", i));
        EXPECT_EQ(widths, c.widths) << c.what;
        EXPECT_EQ(clicks, c.clicks) << c.what;
        EXPECT_EQ(state().pressedColumn, -1) << c.what;
        EXPECT_EQ(state().trackedColumn, -1) << c.what;
    }
}

// The header names columns (NodeFromPoint) with the boundary pixel on its
// left column's side; a press within 3 pixels of a boundary takes the edge
// (columnedge_test.cpp), so presses press the items away from them.
TEST_F(Header, TheBoundaryPixelBelongsToTheColumnOnItsLeft) {
    open();
    struct Case {
        int bandX, bandY;
        int column; // -1: no column
    };
    title(2, "x");
    host.assign(tree, "ColumnWidth(index as Integer) as Integer", 10, 2); // widened to 46
    const Case named[] = {{0, 0, 0},   {100, 8, 0},  {101, 8, 1},  {150, 8, 1},
                          {151, 8, 2}, {196, 8, 2},  {197, 8, -1}, {-1, 8, -1},
                          {50, 18, 0}, {50, -2, -1}, {50, -1, -1}};
    for (const Case& c : named) {
        std::int32_t index = 99, part = 99;
        HostObject n = host.call<HostObject>(tree,
                                             "NodeFromPoint(x as Integer,y as Integer,ByRef "
                                             "nodeIndex as Integer,ByRef part as Integer) as "
                                             "TreeViewNode",
                                             2 + c.bandX, 2 + c.bandY, &index, &part);
        EXPECT_EQ(n, nullptr);
        EXPECT_EQ(part, 8) << c.bandX << ", " << c.bandY;
        EXPECT_EQ(index, c.column) << c.bandX << ", " << c.bandY;
    }
    const Case pressed[] = {{0, 0, 0},   {50, 18, 0},  {120, 8, 1}, {173, 8, 2},
                            {-1, 8, -1}, {50, -2, -1}, {50, -1, -1}};
    for (const Case& c : pressed) {
        const bool took = host.mouseDown(tree, wx(c.bandX), wy(c.bandY));
        EXPECT_EQ(took, c.column >= 0) << c.bandX << ", " << c.bandY;
        EXPECT_EQ(state().trackedColumn, c.column) << c.bandX << ", " << c.bandY;
        host.mouseUp(tree, wx(c.bandX), wy(c.bandY));
    }
    EXPECT_EQ(clicks, (std::vector<std::int32_t>{0, 0, 1, 2}));
}

TEST_F(Header, WithVisualStylesTheItemUnderTheMouseIsHotUntilItLeaves) {
    open(true);
    if (!themedHeader()) GTEST_SKIP() << "the system's visual style has no header items";
    // Column 2 has no title: its item is the style's alone.
    auto item = [&](int state) {
        HostObject p = host.newPicture(196, 18);
        HostObject g = host.pictureGraphics(p);
        HTHEME theme = OpenThemeData(nullptr, L"HEADER");
        RECT r{150, -2, 199, 18};
        DrawThemeBackground(theme, static_cast<HDC>(host.graphicsDC(g)), HP_HEADERITEM, state, &r,
                            nullptr);
        CloseThemeData(theme);
        Image im = host.snapshot(p);
        host.unlock(g);
        host.unlock(p);
        return im;
    };
    auto matches = [&](const Image& want) {
        const Image im = snap();
        int wrong = 0;
        for (int y = 0; y < 18; ++y)
            for (int x = 152; x < 196; ++x) wrong += band(im, x, y) != want.at(x, y);
        return wrong == 0;
    };
    EXPECT_TRUE(matches(item(HIS_NORMAL)));
    host.controlEvent(tree, "MouseMove", 2 + 170, 2 + 8);
    EXPECT_EQ(state().hotColumn, 2);
    EXPECT_TRUE(matches(item(HIS_HOT))) << "hot";
    host.mouseDown(tree, wx(170), wy(8));
    EXPECT_TRUE(matches(item(HIS_PRESSED))) << "pressed";
    host.mouseUp(tree, wx(170), wy(8));
    host.controlEvent(tree, "MouseMove", 2 + 170, 2 + 40);
    EXPECT_EQ(state().hotColumn, -1) << "off the band";
    EXPECT_TRUE(matches(item(HIS_NORMAL)));
    host.controlEvent(tree, "MouseMove", 2 + 60, 2 + 8);
    EXPECT_EQ(state().hotColumn, 0);
    host.controlEvent(tree, "MouseExit");
    EXPECT_EQ(state().hotColumn, -1);
}

#if !defined(_WIN32)
TEST_F(Header, WithoutVisualStylesNothingIsHot) {
    open(false);
    host.controlEvent(tree, "MouseMove", 2 + 170, 2 + 8);
    EXPECT_EQ(state().hotColumn, -1);
}
#endif

TEST_F(Header, ANewTitleIsDrawnAtTheNextPaint) {
    open();
    const Image before = snap();
    title(2, "Kind");
    EXPECT_GT(titleInk(snap(), 152, 195), 0) << "a redraw was requested";
    setBool("LockDrawing", true);
    title(2, "");
    EXPECT_GT(titleInk(snap(), 152, 195), 0) << "not while drawing is locked";
    setBool("LockDrawing", false);
    EXPECT_EQ(snap().pixels, before.pixels);
}

} // namespace
} // namespace vell::test
