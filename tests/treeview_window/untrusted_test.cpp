// Sizes and positions the control is handed are not trusted: too small for
// its frame it paints nothing; huge or negative bounds, a huge text size, a
// deep level and column widths out of all proportion are drawn without
// touching anything outside the control or failing the host.
#include "window_fixture.h"

namespace vell::test {
namespace {

class Untrusted : public WindowTest {
  protected:
    // A tree view in a window of its own.
    HostControl placeAlone(Rect bounds) {
        if (window) host.unlock(window);
        window = nullptr;
        tree = nullptr;
        return placeView(bounds, 200, 150);
    }
    // Pixels of the window outside the control that are not the window's
    // white.
    int outside() {
        const Image im = host.snapshot(window);
        const Rect b = host.controlBounds(tree);
        int n = 0;
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x) {
                const bool in =
                    x >= b.left && x < b.left + b.width && y >= b.top && y < b.top + b.height;
                n += !in && im.at(x, y) != 0xFFFFFF;
            }
        return n;
    }
};

TEST_F(Untrusted, AControlTooSmallForItsFrameAndBandsPaintsNothing) {
    struct Case {
        Rect bounds;
        bool header;
        int rows; // rows to add: a bar is needed when they do not fit
    };
    const Case cases[] = {
        {Rect{10, 10, 4, 40}, false, 0},  // no room inside the frame
        {Rect{10, 10, 100, 4}, false, 0}, //
        {Rect{10, 10, 22, 60}, false, 9}, // the bar takes what the frame leaves
        {Rect{10, 10, 80, 22}, true, 0},  // the header takes it
        {Rect{10, 10, 0, 0}, true, 3},
    };
    loadView();
    for (const Case& c : cases) {
        placeAlone(c.bounds);
        setBool("HasHeader", c.header);
        addRows(c.rows);
        paint();
        EXPECT_EQ(view().rowsWidth, 0);
        // Only the scroll bar, when the rows need it, is there.
        const RECT bar = barVisible() ? barRect() : RECT{0, 0, 0, 0};
        const Image im = host.snapshot(window);
        int marks = 0;
        for (int y = 0; y < im.height; ++y)
            for (int x = 0; x < im.width; ++x)
                marks += im.at(x, y) != 0xFFFFFF &&
                         !(x >= bar.left && x < bar.right && y >= bar.top && y < bar.bottom);
        EXPECT_EQ(marks, 0) << c.bounds.width << " x " << c.bounds.height;
    }
}

TEST_F(Untrusted, HugeAndNegativeBoundsAreDrawnInsideTheControlOnly) {
    const Rect cases[] = {
        Rect{-20000, -20000, 20100, 20100}, // mostly above and left of the window
        Rect{40, 40, 30000, 30000},         // far past its right and bottom
        Rect{-32768, 50, 32767 + 32768, 40},
    };
    loadView();
    for (const Rect& b : cases) {
        placeAlone(b);
        setBool("HasHeader", true);
        set("ColumnCount", 4);
        addRows(30);
        host.call(tree, "ScrollNodeToView(index as Integer)", 29);
        paint();
        EXPECT_EQ(outside(), 0) << b.left << ", " << b.top;
        // The host refuses pictures past its largest; the control then goes
        // without its row buffer and header picture.
        for (const std::string& v : host.takeViolations())
            EXPECT_EQ(v.rfind("newPicture: no picture of", 0), 0u) << v;
    }
}

TEST_F(Untrusted, AHugeTextSizeAndColumnWidthsOutOfProportionStayInside) {
    ASSERT_NE(openView(Rect{20, 20, 160, 110}), nullptr);
    setBool("HasHeader", true);
    set("ColumnCount", 4);
    for (int i = 0; i < 12; ++i) {
        HostObject n = addTop("row " + std::to_string(i));
        HostString s = host.newString("sub");
        for (int k = 0; k < 3; ++k) host.call(n, "AddSubItem(text as String)", s);
        host.unlock(s);
    }
    set("SelectedIndex", 2);
    set("TextSize", 2000);
    paint();
    const struct {
        int column, width;
    } widths[] = {{0, -5}, {1, 1000000}, {2, -2147483647 - 1}, {3, 2147483647}, {0, 1000000}};
    for (const auto& w : widths) {
        host.assign(tree, "ColumnWidth(index as Integer) as Integer", w.width, w.column);
        paint();
        EXPECT_EQ(outside(), 0) << "column " << w.column << " of " << w.width;
    }
}

TEST_F(Untrusted, ANodeAtLevelThirtyThousandDrawsOnlyWhatFitsItsRow) {
    ASSERT_NE(openView(), nullptr);
    HostObject top = addTop("top");
    HostObject deep = addChild(top, "deep");
    expand(top);
    // As deep as a tree may go: its level is 30,000 (a real chain that long
    // is beyond this test's time).
    node(deep).level = 30000;
    paint();
    EXPECT_EQ(outside(), 0);
    const Image im = snap();
    int marks = 0;
    for (int y = 20; y < 38; ++y)
        for (int x = 2; x < 198; ++x) {
            const std::uint32_t p = im.at(x, y);
            marks += p != 0xFFFFFF && p != 0x000000;
        }
    EXPECT_EQ(marks, 0) << "background and lines only";
    node(deep).level = 3;
}

} // namespace
} // namespace vell::test
