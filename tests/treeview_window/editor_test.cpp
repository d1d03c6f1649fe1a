// The rename editor as it is drawn over a node's text: its box from the
// text's start (x 33 of a top-level node's row, so the control's x 35, and
// lines 1 to 16 of the row) with a 1-pixel frame in the window-frame colour,
// the window colour inside, the text 2 pixels in, the selection in the
// system's highlight colours, a steady caret, and text longer than the box
// scrolled within it. The control is at (10, 10) without a header.
#include "window_fixture.h"

#include <windows.h>

namespace vell::test {
namespace {

constexpr std::int32_t kBoxLeft = 35, kBoxTop = 3, kBoxBottom = 18; // row 0, control x and y
constexpr std::int32_t kTextLeft = kBoxLeft + 2;
constexpr std::int32_t kHome = 36, kEnd = 35;

class Editor : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_NE(openView(Rect{10, 10, 200, 150}), nullptr);
        host.set(tree, "AllowRename", true);
    }
    void startOn(HostObject n) {
        paint();
        host.call(tree, "RenameNode(node As TreeViewNode)", n);
        ASSERT_TRUE(host.get<bool>(tree, "IsRenaming"));
        paint();
    }
    void key(std::int32_t k) { host.keyDown(tree, k, k, 0); }
    static int count(const Image& im, std::uint32_t rgb, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += im.at(x, y) == rgb;
        return n;
    }
    // A column of pixels as a string: '#' in the colour, '.' else.
    static std::string column(const Image& im, std::uint32_t rgb, int x, int y0, int y1) {
        std::string s;
        for (int y = y0; y < y1; ++y) s += im.at(x, y) == rgb ? '#' : '.';
        return s;
    }
    std::uint32_t frame() { return sysRgb(COLOR_WINDOWFRAME); }
    std::uint32_t window() { return sysRgb(COLOR_WINDOW); }
    std::uint32_t text() { return sysRgb(COLOR_WINDOWTEXT); }
    std::uint32_t highlight() { return sysRgb(COLOR_HIGHLIGHT); }
};

TEST_F(Editor, TheBoxTheWholeTextSelectedAndTheCaret) {
    HostObject n = addTop("alpha");
    startOn(n);
    const std::int32_t w = textWidth("alpha");
    const std::int32_t right = kBoxLeft + w + 10 - 1; // the frame's right column
    Image im = snap();
    const std::string frameColumn(kBoxBottom - kBoxTop + 1, '#');
    EXPECT_EQ(column(im, frame(), kBoxLeft, kBoxTop, kBoxBottom + 1), frameColumn);
    EXPECT_EQ(column(im, frame(), right, kBoxTop, kBoxBottom + 1), frameColumn);
    EXPECT_EQ(count(im, frame(), kBoxLeft, kBoxTop, right + 1, kBoxTop + 1), w + 10) << "top";
    EXPECT_EQ(count(im, frame(), kBoxLeft, kBoxBottom, right + 1, kBoxBottom + 1), w + 10);
    EXPECT_NE(im.at(right + 1, kBoxTop + 5), frame()) << "no wider than the text and 10";
    // The whole text selected: the highlight from the text's start to its end.
    EXPECT_EQ(im.at(kTextLeft, kBoxTop + 1), highlight());
    EXPECT_EQ(im.at(kTextLeft + w - 1, kBoxTop + 1), highlight());
    EXPECT_EQ(im.at(kTextLeft - 1, kBoxTop + 1), window());
    EXPECT_EQ(im.at(kTextLeft + w + 1, kBoxTop + 1), window());
    EXPECT_GT(count(im, highlight(), kTextLeft, kBoxTop + 1, kTextLeft + w, kBoxBottom), 0);
    // The caret at the text's end, lines 2 to 13 of the box.
    EXPECT_EQ(column(im, text(), kTextLeft + w, kBoxTop + 1, kBoxBottom),
              "." + std::string(12, '#') + ".");

    key(kHome); // no selection now, the caret at the start
    paint();
    im = snap();
    EXPECT_EQ(count(im, highlight(), kBoxLeft, kBoxTop, right + 1, kBoxBottom + 1), 0);
    EXPECT_EQ(column(im, text(), kTextLeft, kBoxTop + 1, kBoxBottom),
              "." + std::string(12, '#') + ".");
    EXPECT_EQ(im.at(kTextLeft + w + 2, kBoxTop + 8), window()) << "window colour inside";

    host.keyDown(tree, 27, 27, 0); // Escape: the row as it was
    paint();
    im = snap();
    EXPECT_EQ(count(im, frame(), kBoxLeft, kBoxTop, right + 1, kBoxTop + 1), 0) << "no frame";
    EXPECT_EQ(count(im, frame(), kBoxLeft, kBoxBottom, right + 1, kBoxBottom + 1), 0);
}

TEST_F(Editor, LongTextScrollsWithinTheBoxAndNotPastColumnZero) {
    host.set(tree, "ColumnCount", std::int32_t{2});
    paint();
    host.assign(tree, "ColumnWidth(index as Integer) as Integer", std::int32_t{80},
                std::int32_t{0});
    const std::string name = "a rather long name that will not fit";
    HostObject n = addTop(name);
    startOn(n);
    const std::int32_t right = 2 + 80 - 1; // column 0's last pixel
    Image im = snap();
    EXPECT_EQ(column(im, frame(), right, kBoxTop, kBoxBottom + 1),
              std::string(kBoxBottom - kBoxTop + 1, '#'))
        << "the box ends at column 0's right edge";
    EXPECT_EQ(count(im, highlight(), right + 1, 0, 198, 20), 0) << "nothing drawn past it";
    // The caret at the end, scrolled to the box's last pixel inside.
    EXPECT_EQ(column(im, text(), right - 2, kBoxTop + 1, kBoxBottom),
              "." + std::string(12, '#') + ".");
    key(kHome);
    paint();
    im = snap();
    EXPECT_EQ(column(im, text(), kTextLeft, kBoxTop + 1, kBoxBottom),
              "." + std::string(12, '#') + ".")
        << "scrolled back to the start";
    EXPECT_EQ(count(im, highlight(), kBoxLeft, 0, 198, 20), 0);
    key(kEnd);
    paint();
    EXPECT_EQ(column(snap(), text(), right - 2, kBoxTop + 1, kBoxBottom),
              "." + std::string(12, '#') + ".");
}

} // namespace
} // namespace vell::test
