// Column edges in the header: a press within 3 pixels of a column's last
// pixel resizes the column as the mouse is dragged (no pressed look, no
// "HeaderClick"), and the window procedure the control replaced puts up the
// west-east sizing cursor over an edge and while one is dragged. Presses go
// through the control's mouse callbacks and the pointer through
// WM_SETCURSOR, as the host and Windows deliver them.
//
// The control is 200 x 150 at (10, 10) with three columns of 100, 50 and
// 50: their last pixels are band x 100, 150 and 200 (the band is 196 wide).
#include "window_fixture.h"

#include <cstdio>
#include <vector>

namespace vell::test {
namespace {

class ColumnEdge : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        loadView();
        window = host.newWindow(240, 190);
        hwnd = static_cast<HWND>(host.windowHandle(window));
        tree = host.placeControl(window, "TreeView", Rect{10, 10, 200, 150});
        ASSERT_NE(tree, nullptr);
        handleEvents(tree);
        host.openControl(tree);
        setBool("HasHeader", true);
        set("ColumnCount", 3);
        addRows(3);
        paint();
        ASSERT_EQ(widths(), "100 50 50");
    }
    // A point of the band, in window coordinates.
    static std::int32_t wx(int bandX) { return 10 + 2 + bandX; }
    static std::int32_t wy(int bandY) { return 10 + 2 + bandY; }
    std::int32_t width(int column) {
        return host.call<std::int32_t>(tree, "ColumnWidth(index as Integer) as Integer", column);
    }
    void setWidth(int column, std::int32_t w) {
        host.assign(tree, "ColumnWidth(index as Integer) as Integer", w, column);
    }
    std::string widths() {
        std::string out;
        for (int i = 0; i < get("ColumnCount"); ++i)
            out += (i ? " " : "") + std::to_string(width(i));
        return out;
    }
    // The pointer at a point of the window, as Windows asks the window for
    // its cursor; the cursor then up, as its IDC_ number.
    int cursorAt(std::int32_t x, std::int32_t y, HWND over = nullptr) {
        POINT at{x, y};
        ClientToScreen(hwnd, &at);
        SetCursorPos(at.x, at.y);
        SetCursor(nullptr);
        SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(over ? over : hwnd),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        const HCURSOR now = GetCursor();
        for (int id : {32512, 32644})
            if (now == LoadCursorA(nullptr, MAKEINTRESOURCEA(id))) return id;
        return now ? -1 : 0;
    }
    static constexpr int kArrow = 32512, kSizing = 32644;

    HWND hwnd = nullptr;
};

// Where a press on the band lands: an edge (which column's; -1 none), or
// else an item pressed as before.
TEST_F(ColumnEdge, APressNearAColumnsLastPixelTakesTheNearestEdge) {
    struct Case {
        const char* widths; // set first, "" for 100 50 50
        int bandX, bandY;
        int edge;    // the column resized, -1 for none
        int pressed; // otherwise the item pressed, -1 for none
    };
    const Case cases[] = {
        {"", 96, 8, -1, 0},
        {"", 97, 8, 0, -1},
        {"", 100, 8, 0, -1},
        {"", 103, 8, 0, -1},
        {"", 104, 8, -1, 1},
        {"", 147, 0, 1, -1},
        {"", 153, 18, 1, -1},
        {"", 154, 8, -1, 2},
        {"", 197, 8, 2, -1},
        {"", 100, -1, -1, -1},
        // Two edges close together: the nearer; of two as near, the later
        // column, so a column of no width can be pulled open.
        {"100 4 50", 101, 8, 0, -1},
        {"100 4 50", 102, 8, 1, -1},
        {"100 4 50", 103, 8, 1, -1},
        {"100 0 50", 100, 8, 1, -1},
        {"100 0 50", 98, 8, 1, -1},
    };
    for (const Case& c : cases) {
        set("ColumnCount", 1);
        set("ColumnCount", 3);
        if (*c.widths) {
            int a = 0, b = 0, d = 0;
            std::sscanf(c.widths, "%d %d %d", &a, &b, &d);
            setWidth(0, a);
            setWidth(1, b);
            setWidth(2, d);
        }
        const std::string before = widths();
        const std::string what = std::string(c.widths) + " at " + std::to_string(c.bandX) + ", " +
                                 std::to_string(c.bandY);
        const bool took = host.mouseDown(tree, wx(c.bandX), wy(c.bandY));
        EXPECT_EQ(took, c.edge >= 0 || c.pressed >= 0) << what;
        EXPECT_EQ(view().header.pressedColumn, c.pressed) << what;
        // 20 pixels right and off the band: the column resized is the one 20
        // pixels wider, and an item pressed is released off itself.
        host.mouseDrag(tree, wx(c.bandX + 20), wy(40));
        host.mouseUp(tree, wx(c.bandX + 20), wy(40));
        int resized = -1;
        std::vector<int> was(3);
        std::sscanf(before.c_str(), "%d %d %d", &was[0], &was[1], &was[2]);
        for (int i = 0; i < 3; ++i)
            if (width(i) == was[i] + 20) resized = i;
        EXPECT_EQ(resized, c.edge) << what << ": " << widths();
    }
    EXPECT_EQ(takeEvents().find("HeaderClick"), std::string::npos)
        << "released off the items: no click";
}

TEST_F(ColumnEdge, EachDragStepSetsTheWidthFromThePressNeverBelowEight) {
    EXPECT_TRUE(host.mouseDown(tree, wx(99), wy(8)));
    const int paints = host.timesCalled("REALGetControlGraphics");
    EXPECT_EQ(view().header.trackedColumn, -1) << "no header press";
    EXPECT_EQ(view().header.pressedColumn, -1) << "no pressed look";
    struct Step {
        int bandX;
        const char* widths;
    };
    const Step steps[] = {
        {129, "130 50 50"}, // 30 right of the press
        {19, "20 50 126"},  // the last column widened to the rows' 196
        {-60, "8 50 138"},  // never below 8
        {99, "100 50 138"}, // the last column is never narrowed again
        {99, "100 50 138"},
    };
    for (const Step& s : steps) {
        host.mouseDrag(tree, wx(s.bandX), wy(40)); // wherever the mouse goes
        EXPECT_EQ(widths(), s.widths) << s.bandX;
    }
    EXPECT_EQ(host.timesCalled("REALGetControlGraphics"), paints + 4) << "a redraw a change";
    host.mouseUp(tree, wx(99), wy(8));
    host.mouseDrag(tree, wx(150), wy(8));
    EXPECT_EQ(widths(), "100 50 138") << "the release ended it";
    EXPECT_EQ(takeEvents().find("HeaderClick"), std::string::npos);
}

TEST_F(ColumnEdge, TheLastColumnDraggedNarrowerStillFillsTheRows) {
    host.mouseDown(tree, wx(197), wy(8));
    host.mouseDrag(tree, wx(157), wy(8));
    EXPECT_EQ(widths(), "100 50 46");
    host.mouseUp(tree, wx(157), wy(8));
}

TEST_F(ColumnEdge, WhatEndsADragOnTheWay) {
    // A MouseDown handler that cancels: no resize.
    cancelIn = "MouseDown";
    EXPECT_FALSE(host.mouseDown(tree, wx(100), wy(8)));
    host.mouseDrag(tree, wx(140), wy(8));
    EXPECT_EQ(widths(), "100 50 50");
    cancelIn.clear();
    // The columns set up again by the program: the edge is gone.
    host.mouseDown(tree, wx(197), wy(8));
    set("ColumnCount", 2);
    const std::string two = widths();
    host.mouseDrag(tree, wx(150), wy(8));
    EXPECT_EQ(widths(), two);
    host.mouseUp(tree, wx(150), wy(8));
    // The control closed mid-drag.
    host.mouseDown(tree, wx(100), wy(8));
    host.closeControl(tree);
    host.openControl(tree);
    host.mouseDrag(tree, wx(140), wy(8));
    EXPECT_EQ(widths(), two);
    // A press on the rows below an edge is a click on the row.
    paint();
    EXPECT_FALSE(host.mouseDown(tree, wx(100), wy(18 + 10)));
    host.mouseDrag(tree, wx(140), wy(18 + 10));
    EXPECT_EQ(widths(), two);
    EXPECT_EQ(selectedIndex(), 0);
}

TEST_F(ColumnEdge, TheSizingCursorIsUpOverAnEdgeAndWhileOneIsDragged) {
    struct Case {
        int bandX, bandY;
        int cursor;
    };
    const Case cases[] = {{100, 8, kSizing}, {97, 0, kSizing},  {103, 18, kSizing},
                          {96, 8, kArrow},   {150, 8, kSizing}, {120, 8, kArrow},
                          {100, 19, kArrow}, {100, 60, kArrow}, {197, 8, kSizing}};
    for (const Case& c : cases)
        EXPECT_EQ(cursorAt(wx(c.bandX), wy(c.bandY)), c.cursor) << c.bandX << ", " << c.bandY;
    // Not over the window's own client area (over the scroll bar, say):
    // the window's own procedure answers.
    ASSERT_NE(bar(), nullptr);
    EXPECT_EQ(cursorAt(wx(100), wy(8), bar()), kArrow);
    // While an edge is dragged, wherever the pointer is; not after.
    host.mouseDown(tree, wx(100), wy(8));
    EXPECT_EQ(cursorAt(wx(60), wy(80)), kSizing);
    EXPECT_EQ(cursorAt(2, 2), kSizing) << "outside the control too";
    host.mouseUp(tree, wx(60), wy(8));
    EXPECT_EQ(cursorAt(wx(60), wy(80)), kArrow);
    // A hidden or disabled control, or one without its header, has no edges.
    host.setControlVisible(tree, false);
    EXPECT_EQ(cursorAt(wx(100), wy(8)), kArrow);
    host.setControlVisible(tree, true);
    host.setControlEnabled(tree, false);
    EXPECT_EQ(cursorAt(wx(100), wy(8)), kArrow);
    host.setControlEnabled(tree, true);
    setBool("HasHeader", false);
    EXPECT_EQ(cursorAt(wx(100), wy(8)), kArrow);
}

TEST_F(ColumnEdge, EveryTreeViewOfTheWindowHasItsOwnEdges) {
    host.resizeWindow(window, 240, 340);
    HostControl second = host.placeControl(window, "TreeView", Rect{10, 170, 200, 150});
    ASSERT_NE(second, nullptr);
    host.openControl(second);
    host.set(second, "HasHeader", true);
    host.paintControl(second);
    // The second one's one column fills its rows: its last pixel is at 196.
    EXPECT_EQ(host.call<std::int32_t>(second, "ColumnWidth(index as Integer) as Integer", 0), 196);
    EXPECT_EQ(cursorAt(12 + 196, 172 + 8), kSizing);
    EXPECT_EQ(cursorAt(12 + 150, 172 + 8), kArrow);
    EXPECT_EQ(cursorAt(wx(150), wy(8)), kSizing);
    host.mouseDown(second, 12 + 196, 172 + 8);
    host.mouseDrag(second, 12 + 216, 172 + 8);
    host.mouseUp(second, 12 + 216, 172 + 8);
    EXPECT_EQ(host.call<std::int32_t>(second, "ColumnWidth(index as Integer) as Integer", 0), 216);
    EXPECT_EQ(widths(), "100 50 50");
}

TEST_F(ColumnEdge, APressInAnotherTreeViewLetsTheEdgeGo) {
    HostControl second = host.placeControl(window, "TreeView", Rect{10, 165, 200, 20});
    ASSERT_NE(second, nullptr);
    host.openControl(second);
    host.mouseDown(tree, wx(100), wy(8));
    host.mouseDown(second, 20, 170);
    EXPECT_EQ(cursorAt(wx(60), wy(80)), kArrow);
    host.mouseDrag(tree, wx(140), wy(8));
    EXPECT_EQ(widths(), "100 50 50");
}

} // namespace
} // namespace vell::test
