// The mark of a node drag's place, by pixels: a 2-pixel line in the
// selection colour at the top (before) or the bottom (after) of the target's
// row from its text to the rows area's right edge, or a 1-pixel frame on its
// highlight box (into); nothing for a refused place, and nothing once the
// drag is over. The window procedure the control replaced puts up the arrow
// over an allowed place and the no-drop cursor elsewhere.
#include "window_fixture.h"

namespace vell::test {
namespace {

constexpr std::uint32_t kMark = 0xC00000;
constexpr int kArrow = 32512, kNo = 32648;

class DropMark : public WindowTest {
  protected:
    void SetUp() override {
        WindowTest::SetUp();
        ASSERT_NE(openView(Rect{10, 10, 200, 150}), nullptr);
        hwnd = static_cast<HWND>(host.windowHandle(window));
        setBool("HasSelectionColor", true);
        setColor("SelectionColor", kMark);
        setBool("AllowNodeDrag", true);
        for (const char* t : {"aaaa", "bbbb", "cccc", "dddd"}) addTop(t);
        host.setControlFocus(tree, true);
        paint();
        // A press on bbbb, right of its text.
        host.mouseDown(tree, 10 + 2 + 100, 10 + top(1) + 9);
    }
    // The pointer dragged to row r at y' (window coordinates from the
    // control's).
    void dragTo(int r, int y) { host.mouseDrag(tree, 10 + 80, 10 + top(r) + y); }
    int marked(const Image& im, int x0, int y0, int x1, int y1) {
        int n = 0;
        for (int y = y0; y < y1; ++y)
            for (int x = x0; x < x1; ++x) n += im.at(x, y) == kMark;
        return n;
    }
    int cursor() {
        SetCursor(nullptr);
        SendMessageA(hwnd, WM_SETCURSOR, reinterpret_cast<WPARAM>(hwnd),
                     MAKELPARAM(HTCLIENT, WM_MOUSEMOVE));
        const HCURSOR now = GetCursor();
        for (int id : {kArrow, kNo})
            if (now == LoadCursorA(nullptr, MAKEINTRESOURCEA(id))) return id;
        return now ? -1 : 0;
    }
    HWND hwnd = nullptr;
};

TEST_F(DropMark, BeforeAndAfterDrawATwoPixelLineFromTheTextToTheRightEdge) {
    const int textX = kLeft + 3 + 30, right = kLeft + 196; // the rows area's right edge, exclusive
    struct Case {
        int y;    // within row 3
        int line; // the line's first y within the row
    } cases[] = {{2, 0}, {15, 16}};
    for (const Case& k : cases) {
        SCOPED_TRACE(k.y);
        dragTo(3, k.y);
        ASSERT_TRUE(host.get<bool>(tree, "IsDraggingNodes"));
        const Image im = snap();
        const int y = top(3) + k.line;
        EXPECT_EQ(marked(im, textX, y, right, y + 2), (right - textX) * 2);
        EXPECT_EQ(marked(im, 0, y, textX, y + 2), 0) << "from the text on";
        EXPECT_EQ(marked(im, textX, y - 1, right, y), 0);
        EXPECT_EQ(marked(im, textX, y + 2, right, y + 3), 0);
        EXPECT_NE(im.at(right, y), kMark) << "not past the rows area";
        EXPECT_EQ(cursor(), kArrow);
    }
}

TEST_F(DropMark, IntoFramesTheTargetsHighlightBox) {
    dragTo(3, 9);
    const Image im = snap();
    const int left = kLeft + 3 + 30 - 1, w = textWidth("dddd") + 2, y = top(3) + 2;
    const int rightX = left + w - 1, bottomY = y + 13;
    EXPECT_EQ(marked(im, left, y, left + w, y + 1), w) << "top";
    EXPECT_EQ(marked(im, left, bottomY, left + w, bottomY + 1), w) << "bottom";
    EXPECT_EQ(marked(im, left, y, left + 1, y + 14), 14) << "left";
    EXPECT_EQ(marked(im, rightX, y, rightX + 1, y + 14), 14) << "right";
    EXPECT_EQ(marked(im, left + 1, y + 1, rightX, bottomY), 0) << "inside";
    EXPECT_EQ(marked(im, 0, top(3), 200, y), 0) << "above";
    EXPECT_EQ(marked(im, 0, bottomY + 1, 200, top(4) + 18), 0) << "below";
}

TEST_F(DropMark, ARefusedPlaceShowsNoMarkAndTheEndOfTheDragErasesIt) {
    const Image clean = snap();
    dragTo(1, 9); // bbbb itself
    ASSERT_TRUE(host.get<bool>(tree, "IsDraggingNodes"));
    EXPECT_EQ(marked(snap(), 0, top(2), 200, top(4)), 0);
    EXPECT_EQ(cursor(), kNo);
    dragTo(3, 2);
    EXPECT_GT(marked(snap(), 0, top(3), 200, top(3) + 2), 0);
    EXPECT_EQ(cursor(), kArrow);
    host.call(tree, "CancelNodeDrag()");
    EXPECT_EQ(marked(snap(), 0, top(2), 200, top(4)), 0);
    EXPECT_NE(cursor(), kNo);
    EXPECT_EQ(snap().at(100, top(3)), clean.at(100, top(3)));
}

} // namespace
} // namespace vell::test
