// Rows as they are drawn: the colours in effect, the selection behind the
// text or over the whole row, the dotted tree lines, the expander, the
// picture, the text and the further columns, at the pixels the drawing
// fixes. The control is at (10, 10) without a header: its rows area starts
// at (2, 2), and row r at y = 2 + 18 r.
#include "window_fixture.h"

namespace vell::test {
namespace {

class RowDraw : public WindowTest {
  protected:
    void open() { ASSERT_NE(openView(Rect{10, 10, 200, 150}), nullptr); }
    // Pixels of exactly one colour inside a box of the image.
    static int count(const Image& im, std::uint32_t rgb, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += im.at(x, y) == rgb;
        return n;
    }
    // Pixels of a text drawn in a colour: within a small distance of it in
    // every channel (the edges of smoothed glyphs blend into what is below).
    static int ink(const Image& im, std::uint32_t rgb, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) {
                const std::uint32_t p = im.at(x, y);
                bool close = true;
                for (int shift = 0; shift < 24; shift += 8) {
                    const int d = static_cast<int>((p >> shift) & 0xFF) -
                                  static_cast<int>((rgb >> shift) & 0xFF);
                    close = close && d > -64 && d < 64;
                }
                n += close;
            }
        return n;
    }
    // The column of a row's pixels at x as a string: '#' black, '.' else.
    static std::string column(const Image& im, int x, int y0, int y1) {
        std::string s;
        for (int y = y0; y < y1; ++y) s += im.at(x, y) == 0 ? '#' : '.';
        return s;
    }
};

TEST_F(RowDraw, RowsAlternateTheirColoursFromTheOddColourOnAndTheRestIsBackColor) {
    open();
    setColor("NodeOddColor", 0xFFE0E0);
    setColor("NodeEvenColor", 0xE0E0FF);
    setColor("BackColor", 0xE0FFE0);
    addRows(3);
    paint();
    const Image im = snap();
    EXPECT_EQ(im.at(150, top(0) + 9), 0xFFE0E0u) << "row 0 takes the odd colour";
    EXPECT_EQ(im.at(150, top(1) + 9), 0xE0E0FFu);
    EXPECT_EQ(im.at(150, top(2) + 17), 0xFFE0E0u);
    EXPECT_EQ(im.at(150, top(3)), 0xE0FFE0u) << "below the last row";
    EXPECT_EQ(im.at(197, 147), 0xE0FFE0u) << "to the rows area's last pixel";
    EXPECT_EQ(im.at(kLeft, top(3)), 0xE0FFE0u);
}

TEST_F(RowDraw, ASelectedNodeShowsTheSelectionOnlyBehindItsText) {
    open();
    addTop("first");
    addTop("ooooo");
    addTop("third");
    set("SelectedIndex", 1);
    paint();
    const Image im = snap();
    const std::uint32_t sel = 0xEBEBEB; // not focused, no colour of its own
    const int textX = kLeft + 3 + 30, w = textWidth("ooooo");
    const int y = top(1);
    EXPECT_EQ(im.at(textX - 1, y + 2), sel) << "from 1 pixel left of the text";
    EXPECT_EQ(im.at(textX - 2, y + 2), 0xFFFFFFu);
    EXPECT_EQ(im.at(textX + w, y + 3), sel) << "to 1 pixel past it";
    EXPECT_EQ(im.at(textX + w + 1, y + 3), 0xFFFFFFu);
    EXPECT_EQ(im.at(textX - 1, y + 15), sel) << "lines 2 to 15";
    EXPECT_EQ(im.at(textX - 1, y + 1), 0xFFFFFFu);
    EXPECT_EQ(im.at(textX - 1, y + 16), 0xFFFFFFu);
    EXPECT_GT(ink(im, 0x000000, textX, y, textX + w, y + 18), 0) << "the node's own text colour";
    EXPECT_EQ(count(im, sel, 0, top(0), 200, top(1)), 0) << "other rows keep theirs";
}

TEST_F(RowDraw, FullRowHighlightFillsTheRowWithTheSelectionColour) {
    open();
    setBool("WinHighlightFullRow", true);
    setBool("HasInactiveSelectionColor", true);
    setColor("InactiveSelectionColor", 0x336699);
    addTop("a");
    addTop("b");
    set("SelectedIndex", 0);
    paint();
    const Image im = snap();
    for (int x : {kLeft, 100, 197})
        for (int dy : {0, 17}) EXPECT_EQ(im.at(x, top(0) + dy), 0x336699u) << x << ", " << dy;
    EXPECT_EQ(im.at(100, top(1)), 0xFFFFFFu);
}

struct FocusCase {
    bool focused;
    bool ownColour; // HasSelectionColor / HasInactiveSelectionColor
    bool fullRow;
    std::uint32_t fill; // the selection colour expected
    bool selectedText;  // the text in the system's selection text colour
};

class RowFocus : public RowDraw, public ::testing::WithParamInterface<FocusCase> {};

TEST_P(RowFocus, FocusChoosesTheSelectionAndTextColours) {
    const FocusCase& c = GetParam();
    open();
    setBool("WinHighlightFullRow", c.fullRow);
    setBool("HasSelectionColor", c.ownColour);
    setColor("SelectionColor", 0xC00000);
    setBool("HasInactiveSelectionColor", c.ownColour);
    setColor("InactiveSelectionColor", 0x00C000);
    HostObject n = addTop("HHHH");
    host.set(n, "TextColor", Color{0x0000FF});
    addTop("other");
    set("SelectedIndex", 0);
    paint();
    if (c.focused) host.setControlFocus(tree, true);
    const Image im = snap();
    const std::uint32_t fill = c.fill ? c.fill : sysRgb(COLOR_HIGHLIGHT);
    const int textX = kLeft + 33;
    EXPECT_EQ(im.at(textX - 1, top(0) + 2), fill);
    const std::uint32_t text = c.selectedText ? sysRgb(COLOR_HIGHLIGHTTEXT) : 0x0000FF;
    const int w = textWidth("HHHH");
    EXPECT_GT(ink(im, text, textX, top(0), textX + w, top(1)), 0);
    if (c.selectedText) {
        EXPECT_EQ(ink(im, 0x0000FF, textX, top(0) + 2, textX + w, top(0) + 16), 0)
            << "not the node's own";
    }
}

INSTANTIATE_TEST_SUITE_P(Colours, RowFocus,
                         ::testing::Values(FocusCase{true, false, false, 0, true},
                                           FocusCase{true, true, false, 0xC00000, true},
                                           FocusCase{true, true, true, 0xC00000, true},
                                           FocusCase{false, false, false, 0xEBEBEB, false},
                                           FocusCase{false, true, true, 0x00C000, false}));

TEST_F(RowDraw, FurtherColumnsKeepTheRowColourAndTheNodesTextColourWithoutFullRow) {
    open();
    set("ColumnCount", 3);              // 100, 50 and 50: column 1 from x 100, column 2 from 150
    setColor("NodeOddColor", 0xA0A0A0); // the selection's text colour shows on it
    HostObject n = addTop("sel");
    HostString s = host.newString("HHHH");
    host.call(n, "AddSubItem(text as String)", s);
    host.unlock(s);
    set("SelectedIndex", 0);
    paint();
    host.setControlFocus(tree, true);
    const Image im = snap();
    const int x1 = kLeft + 100;
    EXPECT_EQ(im.at(x1 + 1, top(0) + 1), 0xA0A0A0u) << "the row colour, not the selection's";
    EXPECT_GT(ink(im, 0x000000, x1 + 2, top(0), x1 + 50, top(1)), 0) << "the node's colour";
    EXPECT_EQ(ink(im, sysRgb(COLOR_HIGHLIGHTTEXT), x1, top(0), x1 + 50, top(1)), 0);
    EXPECT_GT(ink(im, sysRgb(COLOR_HIGHLIGHTTEXT), kLeft + 33, top(0), kLeft + 60, top(1)), 0)
        << "column 0's text takes the selection's text colour";
}

TEST_F(RowDraw, ColumnsWithoutATextAndTheRestOfTheRowAreFilled) {
    open();
    set("ColumnCount", 3);
    setColor("NodeOddColor", 0xFFF0C0);
    setColor("NodeEvenColor", 0xFFF0C0);
    // Row 0 draws texts in columns 1 and 2 into the row buffer; row 1 has
    // only column 1, so column 2 must be filled over what row 0 left there.
    HostObject a = addTop("a");
    HostObject b = addTop("b");
    for (const char* t : {"HHHHHHHH", "HHHHHHHH"}) {
        HostString s = host.newString(t);
        host.call(a, "AddSubItem(text as String)", s);
        if (std::string(t) == "HHHHHHHH" && !host.data<TreeViewNodeData>(b)->subItemHead)
            host.call(b, "AddSubItem(text as String)", s);
        host.unlock(s);
    }
    paint();
    const Image im = snap();
    const int x2 = kLeft + 150;
    EXPECT_GT(ink(im, 0x000000, x2, top(0), x2 + 46, top(1)), 0) << "row 0 has column 2";
    EXPECT_EQ(count(im, 0xFFF0C0, x2, top(1), x2 + 46, top(2)), 46 * 18) << "row 1's is filled";
}

TEST_F(RowDraw, TreeLinesReachAcrossTheRowsOfTheirLevelAndStopAtLastChildren) {
    open();
    HostObject a = addTop("a");
    addChild(a, "a1");
    HostObject a2 = addChild(a, "a2");
    addChild(a2, "a21");
    addTop("b");
    expand(a);
    expand(a2);
    EXPECT_EQ(rows(), "a a1 a2 a21 b");
    paint();
    const Image im = snap();
    const int level3 = kLeft + 28, level4 = kLeft + 46;
    const std::string full = ".#.#.#.#.#.#.#.#.#", upper = ".#.#.#.#.#........";
    // a links down to its children (below its horizontal piece at line 9).
    EXPECT_EQ(column(im, level3, top(0), top(1)), ".........#.#.#.#.#");
    EXPECT_EQ(column(im, level3, top(1), top(2)), full) << "a1 is not the last child";
    // a2 is, and has an expander, which its line runs into (its minus at
    // line 9): the line shows above the box and stops there.
    EXPECT_EQ(column(im, level3, top(2), top(3)), ".#.#.....#........");
    EXPECT_EQ(column(im, level3, top(3), top(4)), "..................")
        << "a21's ancestor at level 3 is a last child: its column is free";
    EXPECT_EQ(column(im, level4, top(3), top(4)), upper);
    EXPECT_EQ(column(im, level3, top(4), top(5)), "..................") << "b has no lines";
    // The horizontal piece towards a1's text: black on every other pixel
    // from e + 9 (e = 21) on.
    std::string across;
    for (int x = kLeft + 29; x < kLeft + 49; ++x) across += im.at(x, top(1) + 9) == 0 ? '#' : '.';
    EXPECT_EQ(across, ".#.#.#.#.#.#.#.#.#.#");
    setBool("WinDrawTreeLines", false);
    paint();
    EXPECT_EQ(column(snap(), level3, top(1), top(2)), "..................");
}

} // namespace
} // namespace vell::test
