// The "SCROLLBAR" control of our layer: the values and their range rules, and
// the notifications its arrows, page areas and thumb send to the parent.
#include "canvas.h"
#include "testclass.h"

#include <vector>

namespace vell::test {
namespace {

// Drives a scroll bar control with mouse messages and checks what it tells its parent. Each test
// gets a fresh parent and a vertical bar; parentProc appends every scroll message it receives to
// the shared list scrolls, which SetUp empties, and the tests compare codes() with the expected
// sequence. SendMessageA returns only after the bar has handled the message, so the list can be
// read straight after a click. The bar reports but does not move itself: its position changes only
// when someone calls SetScrollPos or SetScrollInfo. Two tests replace the parent's procedure to
// see how the bar copes with an owner that moves or destroys it.
struct Scroll {
    UINT msg;
    int code;
    int pos;
    LPARAM bar;
    int trackPos; // GetScrollInfo's SIF_TRACKPOS while the parent handles it
    int barPos;
};

// File-wide because a window procedure has no access to the fixture.
std::vector<Scroll> scrolls;

LRESULT CALLBACK parentProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_VSCROLL || msg == WM_HSCROLL) {
        // The track position starts at -1, so a query that fails is not mistaken for position 0.
        SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, -1};
        GetScrollInfo(reinterpret_cast<HWND>(lp), SB_CTL, &info);
        // The bar is asked during the notification, since the track position goes back to the
        // plain position once the drag ends. The position travels in the high 16 bits of wParam,
        // and the cast to short keeps a negative one negative.
        scrolls.push_back({msg, LOWORD(wp), static_cast<short>(HIWORD(wp)), lp, info.nTrackPos,
                           GetScrollPos(reinterpret_cast<HWND>(lp), SB_CTL)});
        return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

// Owns the parent and its bar. Coordinates passed to the bar are relative to the bar's own
// top-left corner.
class ScrollBarTest : public Win32Test {
  protected:
    void SetUp() override {
        Win32Test::SetUp();
        static const ATOM atom = registerTestClass("VellScrollParent", parentProc);
        ASSERT_NE(atom, 0);
        scrolls.clear();
        parent = CreateWindowExA(0, "VellScrollParent", "", WS_VISIBLE, 0, 0, 100, 300, nullptr,
                                 nullptr, nullptr, nullptr);
        // 16 wide, 200 high: arrows 0-15 and 184-199, a track of 168.
        bar = CreateWindowExA(0, "SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, 80, 10, 16,
                              200, parent, nullptr, nullptr, nullptr);
        ASSERT_NE(bar, nullptr);
        // A new control has the range 0 to 0, in which no position but 0 exists, so the tests need
        // a real one.
        SetScrollRange(bar, SB_CTL, 0, 100, TRUE);
    }
    void TearDown() override {
        // Destroying the parent takes the bar with it, and has to come before the base class tears
        // the layer down.
        DestroyWindow(parent);
        Win32Test::TearDown();
    }

    // Presses and releases at one spot. The x of 5 lies inside the 16-pixel width, so y alone
    // picks the part that is hit.
    void click(int y) {
        SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, y));
        SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(5, y));
    }
    std::vector<int> codes() const {
        std::vector<int> out;
        for (const Scroll& s : scrolls) out.push_back(s.code);
        return out;
    }

    HWND parent = nullptr;
    HWND bar = nullptr;
};

TEST_F(ScrollBarTest, ANewControlHasAnEmptyRange) {
    HWND fresh = CreateWindowExA(0, "ScrollBar", nullptr, WS_CHILD | SBS_VERT, 0, 0, 16, 100,
                                 parent, nullptr, nullptr, nullptr);
    // Values the call must overwrite, as both ends are expected to be 0.
    int lo = -1, hi = -1;
    EXPECT_TRUE(GetScrollRange(fresh, SB_CTL, &lo, &hi));
    EXPECT_EQ(lo, 0);
    EXPECT_EQ(hi, 0);
    EXPECT_EQ(GetScrollPos(fresh, SB_CTL), 0);
    EXPECT_FALSE(IsWindowVisible(fresh)) << "created hidden";
}

// One range and the position it allows. The highest position is max - (page - 1), or max without a
// page: 0 to 100 with a page of 20 stops at 81. A page longer than the range counts as the whole
// range, so 0 to 9 with a page of 50 leaves only 0.
struct RangeCase {
    int min, max;
    UINT page;
    int set;      // SetScrollPos
    int expected; // the position it keeps
};

class ScrollRangeTest : public ScrollBarTest, public ::testing::WithParamInterface<RangeCase> {};

TEST_P(ScrollRangeTest, PositionsStayInsideTheRangeLessThePage) {
    const RangeCase& c = GetParam();
    // The mask names range and page only, so the zero given for the position is ignored.
    SCROLLINFO info{sizeof info, SIF_RANGE | SIF_PAGE, c.min, c.max, c.page, 0, 0};
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    // Read after the range is set, because that call can already push the position: 0 is not valid
    // in a range from 1 to 540.
    const int before = GetScrollPos(bar, SB_CTL);
    EXPECT_EQ(SetScrollPos(bar, SB_CTL, c.set, TRUE), before) << "answers the old position";
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.expected);
    SCROLLINFO got{sizeof got, SIF_ALL, 0, 0, 0, 0, 0};
    ASSERT_TRUE(GetScrollInfo(bar, SB_CTL, &got));
    EXPECT_EQ(got.nMin, c.min);
    EXPECT_EQ(got.nMax, c.max);
    EXPECT_EQ(got.nPos, c.expected);
    EXPECT_EQ(got.nTrackPos, c.expected) << "no drag: the track position is the position";
}

INSTANTIATE_TEST_SUITE_P(Ranges, ScrollRangeTest,
                         ::testing::Values(RangeCase{0, 100, 0, 50, 50},
                                           RangeCase{0, 100, 0, 1000, 100},
                                           RangeCase{0, 100, 0, -5, 0}, RangeCase{1, 1, 0, 40, 1},
                                           RangeCase{1, 540, 0, 0, 1},
                                           RangeCase{0, 100, 20, 90, 81},
                                           RangeCase{0, 9, 50, 5, 0}));

TEST_F(ScrollBarTest, ScrollInfoChecksItsSizeAndMask) {
    // Eight bytes less leaves out nPos and nTrackPos, so the very field asked for would lie
    // outside the stated size.
    SCROLLINFO info{sizeof info - 8, SIF_POS, 0, 0, 0, 0, 0};
    EXPECT_FALSE(GetScrollInfo(bar, SB_CTL, &info));
    info.cbSize = sizeof info;
    info.fMask = 0;
    EXPECT_FALSE(GetScrollInfo(bar, SB_CTL, &info));
    EXPECT_FALSE(GetScrollInfo(bar, SB_CTL, nullptr));
    EXPECT_FALSE(GetScrollInfo(parent, SB_CTL, &info)) << "SB_CTL needs a scroll bar control";
    EXPECT_EQ(SetScrollPos(parent, SB_CTL, 5, TRUE), 0);
    // Any window keeps values for its own standard bars.
    SetScrollRange(parent, SB_VERT, 0, 10, FALSE);
    SetScrollPos(parent, SB_VERT, 7, FALSE);
    EXPECT_EQ(GetScrollPos(parent, SB_VERT), 7);
}

// A click and the code it should send. The y values sit on the first and last pixel of the parts,
// where an error of one would show.
struct ClickCase {
    int pos; // the bar's position before the click
    int y;
    int code;
};

class ScrollClickTest : public ScrollBarTest, public ::testing::WithParamInterface<ClickCase> {};

TEST_P(ScrollClickTest, AClickSendsItsCodeThenEndScrollWithTheBarAsLParam) {
    const ClickCase& c = GetParam();
    SetScrollPos(bar, SB_CTL, c.pos, TRUE);
    click(c.y);
    // Asserted before the loop, which would pass without checking anything on an empty list.
    ASSERT_EQ(codes(), (std::vector<int>{c.code, SB_ENDSCROLL}));
    for (const Scroll& s : scrolls) {
        EXPECT_EQ(s.msg, static_cast<UINT>(WM_VSCROLL));
        EXPECT_EQ(s.bar, reinterpret_cast<LPARAM>(bar));
    }
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), c.pos) << "the owner moves the bar, not the bar";
}

// With range 0-100 and no page the thumb is 16 long and travels 152 pixels:
// at position 50 it covers 92 to 107.
INSTANTIATE_TEST_SUITE_P(
    Parts, ScrollClickTest,
    ::testing::Values(ClickCase{50, 0, SB_LINEUP}, ClickCase{50, 15, SB_LINEUP},
                      ClickCase{50, 16, SB_PAGEUP}, ClickCase{50, 91, SB_PAGEUP},
                      ClickCase{50, 108, SB_PAGEDOWN}, ClickCase{50, 183, SB_PAGEDOWN},
                      ClickCase{50, 184, SB_LINEDOWN}, ClickCase{50, 199, SB_LINEDOWN},
                      ClickCase{0, 5, SB_LINEUP}, ClickCase{100, 195, SB_LINEDOWN}));

TEST_F(ScrollBarTest, DraggingTheThumbTracksThenSetsThePosition) {
    SetScrollPos(bar, SB_CTL, 50, TRUE);
    // At position 50 the thumb starts at 16 + 76 = 92, so this press grabs it 8 pixels below its
    // top. That offset is kept for the whole drag: the thumb's top is y - 8.
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 100));
    ASSERT_EQ(codes(), std::vector<int>{SB_THUMBTRACK}) << "the press tracks from where it is";
    EXPECT_EQ(scrolls[0].pos, 50);
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 176)); // thumb at 168: the end
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(6, 176)); // no change: nothing
    // The thumb's top is 22 pixels down a travel of 152, and 22 x 100 / 152 is 14.47, which rounds
    // to 14.
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 46));  // thumb at 38: 14.5 -> 14
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 2));   // past the top: 0
    SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(5, 2));
    // Four tracks for five mouse messages before the release, because the move that changed only x
    // is silent. The release then sends the final position and the end.
    ASSERT_EQ(codes(), (std::vector<int>{SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBTRACK, SB_THUMBTRACK,
                                         SB_THUMBPOSITION, SB_ENDSCROLL}));
    EXPECT_EQ(scrolls[1].pos, 100);
    EXPECT_EQ(scrolls[1].trackPos, 100) << "SIF_TRACKPOS follows the drag";
    EXPECT_EQ(scrolls[1].barPos, 50) << "while the position stays";
    EXPECT_EQ(scrolls[2].pos, 14);
    EXPECT_EQ(scrolls[3].pos, 0);
    EXPECT_EQ(scrolls[4].pos, 0);
    EXPECT_EQ(scrolls[4].trackPos, 0);
    // The parent never called SetScrollPos, so the bar falls back to where it was before the drag.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 50);
    SCROLLINFO info{sizeof info, SIF_TRACKPOS, 0, 0, 0, 0, -1};
    GetScrollInfo(bar, SB_CTL, &info);
    EXPECT_EQ(info.nTrackPos, 50) << "the drag is over";
    // A capture left behind would send later mouse input to this bar.
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, TheThumbFollowsThePage) {
    // A page of 51 of 101 values makes the thumb half the track: 168 x 51 / 101,
    // rounded, is 85 pixels.
    SCROLLINFO info{sizeof info, SIF_PAGE | SIF_POS, 0, 0, 51, 0, 0};
    // The range is not in the mask and stays 0 to 100, which counts 101 values.
    SetScrollInfo(bar, SB_CTL, &info, TRUE);
    // The thumb covers 16 to 100, so y = 100 is its last pixel and y = 101, clicked next, the
    // first of the page area below. A press on the thumb without any move still tracks, sets and
    // ends.
    click(16 + 84);
    click(16 + 85);
    EXPECT_EQ(codes(), (std::vector<int>{SB_THUMBTRACK, SB_THUMBPOSITION, SB_ENDSCROLL, SB_PAGEDOWN,
                                         SB_ENDSCROLL}));
}

TEST_F(ScrollBarTest, ADisabledBarSendsNothing) {
    SetScrollPos(bar, SB_CTL, 50, TRUE);
    EnableWindow(bar, FALSE);
    // One click for each part: up arrow, page up, thumb, page down and down arrow.
    for (int y : {5, 40, 100, 150, 195}) click(y);
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 100));
    SendMessageA(bar, WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(5, 150));
    SendMessageA(bar, WM_LBUTTONUP, 0, MAKELPARAM(5, 150));
    EXPECT_TRUE(scrolls.empty());
    // Nor do arrows disabled on their own.
    EnableWindow(bar, TRUE);
    // Turns off the up arrow alone; the down arrow further below must still answer.
    EnableScrollBar(bar, SB_CTL, ESB_DISABLE_UP);
    click(5);
    EXPECT_TRUE(scrolls.empty());
    click(195);
    EXPECT_EQ(codes(), (std::vector<int>{SB_LINEDOWN, SB_ENDSCROLL}));
}

// The procedure that owner replaced and passes other messages on to. It has to be set before the
// first click, or owner would chain to null.
WNDPROC before = nullptr;

// An owner that moves the bar by 18 a line, as a subclassed parent does.
LRESULT CALLBACK owner(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // Line-down messages end here and never reach parentProc, so they are missing from scrolls.
    if (msg == WM_VSCROLL && LOWORD(wp) == SB_LINEDOWN) {
        HWND b = reinterpret_cast<HWND>(lp);
        SetScrollPos(b, SB_CTL, GetScrollPos(b, SB_CTL) + 18, TRUE);
        return 0;
    }
    return CallWindowProcA(before, h, msg, wp, lp);
}

TEST_F(ScrollBarTest, AReplacedParentProcedureGetsTheNotifications) {
    before = reinterpret_cast<WNDPROC>(
        SetWindowLongA(parent, GWL_WNDPROC, reinterpret_cast<LONG>(owner)));
    click(195);
    click(195);
    // Two clicks from position 0 give 18 + 18. The second builds on the first only because the bar
    // reads back the value the owner stored.
    EXPECT_EQ(GetScrollPos(bar, SB_CTL), 36);
    EXPECT_EQ(codes(), (std::vector<int>{SB_ENDSCROLL, SB_ENDSCROLL})) << "the rest chains on";
    SetWindowLongA(parent, GWL_WNDPROC, reinterpret_cast<LONG>(before));
}

// The parent destroys the bar in the middle of a click.
LRESULT CALLBACK destroyer(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    // Runs while the bar is still inside its own mouse handler, so when this returns the bar's
    // window is gone.
    if (msg == WM_VSCROLL) {
        DestroyWindow(reinterpret_cast<HWND>(lp));
        return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

TEST_F(ScrollBarTest, ABarDestroyedByItsParentMidClickStopsCleanly) {
    SetWindowLongA(parent, GWL_WNDPROC, reinterpret_cast<LONG>(destroyer));
    // After each notification the bar must check that it still exists before it touches its state
    // or goes on with the click.
    SendMessageA(bar, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 195));
    EXPECT_FALSE(IsWindow(bar));
    // A message to a destroyed window is answered with 0.
    EXPECT_EQ(SendMessageA(bar, WM_LBUTTONUP, 0, 0), 0);
    EXPECT_EQ(GetCapture(), nullptr);
}

TEST_F(ScrollBarTest, AHorizontalBarSendsHScroll) {
    HWND h = CreateWindowExA(0, "SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_HORZ, 0, 250, 100,
                             16, parent, nullptr, nullptr, nullptr);
    SetScrollRange(h, SB_CTL, 0, 10, TRUE);
    // The bar is 100 long with arrows of 16, so the right arrow covers x from 84 to 99.
    SendMessageA(h, WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(95, 5));
    SendMessageA(h, WM_LBUTTONUP, 0, MAKELPARAM(95, 5));
    ASSERT_EQ(scrolls.size(), 2u);
    EXPECT_EQ(scrolls[0].msg, static_cast<UINT>(WM_HSCROLL));
    EXPECT_EQ(scrolls[0].code, SB_LINERIGHT);
    EXPECT_EQ(scrolls[0].bar, reinterpret_cast<LPARAM>(h));
}

TEST_F(ScrollBarTest, PrintClientDrawsTheClassicBar) {
    // Position 0 puts the thumb at rows 16 to 31, right against the top arrow, and leaves row 100
    // as bare track.
    SetScrollPos(bar, SB_CTL, 0, TRUE);
    Canvas canvas(16, 200);
    SendMessageA(bar, WM_PRINTCLIENT, reinterpret_cast<WPARAM>(canvas.dc()), 0);
    // Raised arrow boxes with a dark glyph, the thumb right below the top arrow.
    EXPECT_EQ(canvas.at(0, 0), sysRgb(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.at(15, 15), sysRgb(COLOR_3DDKSHADOW));
    EXPECT_EQ(canvas.at(8, 8), sysRgb(COLOR_BTNTEXT));
    EXPECT_EQ(canvas.at(8, 191), sysRgb(COLOR_BTNTEXT));
    EXPECT_EQ(canvas.at(0, 16), sysRgb(COLOR_3DLIGHT)) << "thumb's top-left";
    EXPECT_EQ(canvas.at(8, 24), sysRgb(COLOR_3DFACE)) << "thumb's face";
    // Neighbouring pixels of one row, since in a checkered pattern two such pixels have different
    // colours.
    const std::uint32_t track = canvas.at(8, 100), next = canvas.at(9, 100);
    EXPECT_NE(track, next) << "a checkered track";

    // The same look lands in the parent's pixels, where the bar is.
    HDC dc = GetDC(parent);
    Canvas back(16, 200);
    // The bar sits at 80, 10 in its parent, so this copies exactly its rectangle and the same
    // coordinates work on both canvases.
    BitBlt(back.dc(), 0, 0, 16, 200, dc, 80, 10, SRCCOPY);
    ReleaseDC(parent, dc);
    EXPECT_EQ(back.at(8, 8), sysRgb(COLOR_BTNTEXT));
    // The checks must also start on the same colour as in the print, or this pixel would hold the
    // other one.
    EXPECT_EQ(back.at(8, 100), track);
}

} // namespace
} // namespace vell::test
