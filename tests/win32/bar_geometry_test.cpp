// The "SCROLLBAR" control's geometry as Windows has it, in the same numbers
// on our layer and on Windows (under Wine): where the arrow boxes, the page
// areas and the thumb are, as clicks find them, and where a thumb drag ends.
// The arrow boxes and the thumb follow the system's scroll bar size, 16 on
// the classic look and 17 on later ones; each case gives both.
#include <windows.h>

#include <gtest/gtest.h>

#include "support/scroll_bar_press.h"
#include "testclass.h"

#if !defined(_WIN32)
#include "vell/switches.h"
#endif

#include <string>
#include <vector>

namespace vell::test {
namespace {

std::vector<std::pair<int, int>> notes; // code, position of each WM_VSCROLL

LRESULT CALLBACK parentProc(HWND h, UINT msg, WPARAM wp, LPARAM lp) {
    if (msg == WM_VSCROLL) {
        notes.emplace_back(LOWORD(wp), static_cast<short>(HIWORD(wp)));
        return 0;
    }
    return DefWindowProcA(h, msg, wp, lp);
}

// What a click at each y finds, in runs: "u0-15 T16-31 D32-283 d284-299"
// (u line up, U page up, T thumb, D page down, d line down).
std::string clickMap(HWND bar, int height) {
    std::string parts;
    for (int y = 0; y < height; ++y) {
        notes.clear();
        pressScrollBar(bar, y);
        const int code = notes.empty() ? -1 : notes.front().first;
        const char* letters = "udUD?T";
        parts.push_back(code >= 0 && code <= 5 ? letters[code] : '-');
    }
    std::string out;
    for (int y = 0; y < height;) {
        int end = y;
        while (end + 1 < height && parts[end + 1] == parts[y]) ++end;
        out += (out.empty() ? "" : " ") + std::string(1, parts[y]) + std::to_string(y) + "-" +
               std::to_string(end);
        y = end + 1;
    }
    return out;
}

class BarGeometryTest : public ::testing::Test {
  protected:
    void SetUp() override {
        static const ATOM atom = registerTestClass("VellBarGeometryParent", parentProc);
        ASSERT_NE(atom, 0);
        parent = CreateWindowExA(0, "VellBarGeometryParent", "", WS_POPUP | WS_VISIBLE, 0, 0, 100,
                                 400, nullptr, nullptr, nullptr, nullptr);
        ASSERT_NE(parent, nullptr);
    }
    void TearDown() override {
        DestroyWindow(parent);
#if !defined(_WIN32)
        vellwin32::reset();
#endif
    }

    // The sizes to check: both on our layer, the system's own on Windows.
    static std::vector<int> sizes() {
#if defined(_WIN32)
        return {GetSystemMetrics(SM_CYVSCROLL)};
#else
        return {16, 17};
#endif
    }
    static void useSize(int size) {
#if defined(_WIN32)
        (void)size;
#else
        vellwin32::switches().scrollBarSize = size;
#endif
    }

    // An 18-wide bar, as the tree view makes it; hidden, so that clicks do
    // not wait for it to be drawn.
    HWND makeBar(int height) {
        return CreateWindowExA(0, "SCROLLBAR", nullptr, WS_CHILD | SBS_VERT, 10, 10, 18, height,
                               parent, nullptr, nullptr, nullptr);
    }

    HWND parent = nullptr;
};

struct MapCase {
    int height;
    int min, max;
    UINT page;
    int pos;
    const char* size16;
    const char* size17;
};

TEST_F(BarGeometryTest, ArrowsPageAreasAndThumbLieWhereWindowsPutsThem) {
    const MapCase cases[] = {
        // A range without a page: a square thumb that travels the track.
        {300, 1, 540, 0, 1, "u0-15 T16-31 D32-283 d284-299", "u0-16 T17-33 D34-282 d283-299"},
        {300, 1, 540, 0, 100, "u0-15 U16-61 T62-77 D78-283 d284-299",
         "u0-16 U17-62 T63-79 D80-282 d283-299"},
        {300, 1, 540, 0, 540, "u0-15 U16-267 T268-283 d284-299", "u0-16 U17-265 T266-282 d283-299"},
        {52, 1, 540, 0, 100, "u0-15 U16-16 T17-32 D33-35 d36-51", "u0-16 T17-33 D34-34 d35-51"},
        // With a page the thumb is the page's share of the track, at least 8.
        {300, 0, 100, 1, 50, "u0-15 U16-145 T146-153 D154-283 d284-299",
         "u0-16 U17-145 T146-153 D154-282 d283-299"},
        {300, 0, 100, 51, 0, "u0-15 T16-150 D151-283 d284-299", "u0-16 T17-150 D151-282 d283-299"},
        {200, 0, 100, 51, 0, "u0-15 T16-100 D101-183 d184-199", "u0-16 T17-100 D101-182 d183-199"},
        // A thumb shows only where the track has room for it; without one the
        // track pages up.
        {48, 1, 540, 0, 540, "u0-15 T16-31 d32-47", "u0-16 U17-30 d31-47"},
        {40, 1, 540, 0, 100, "u0-15 U16-23 d24-39", "u0-16 U17-22 d23-39"},
        {40, 0, 100, 1, 50, "u0-15 T16-23 d24-39", "u0-16 U17-22 d23-39"},
        // Short bars share their length between the arrows, leaving 4 between.
        {35, 1, 540, 0, 1, "u0-14 U15-19 d20-34", "u0-14 U15-19 d20-34"},
        {10, 1, 540, 0, 1, "u0-2 U3-6 d7-9", "u0-2 U3-6 d7-9"},
        {2, 1, 540, 0, 1, "U0-1", "U0-1"},
        // An empty range keeps its thumb at the top.
        {200, 1, 1, 0, 1, "u0-15 T16-31 D32-183 d184-199", "u0-16 T17-33 D34-182 d183-199"},
    };
    for (int size : sizes()) {
        if (size != 16 && size != 17) GTEST_SKIP() << "a scroll bar size of " << size;
        useSize(size);
        for (const MapCase& c : cases) {
            HWND bar = makeBar(c.height);
            SCROLLINFO info{
                sizeof info, SIF_RANGE | SIF_PAGE | SIF_POS, c.min, c.max, c.page, c.pos, 0};
            SetScrollInfo(bar, SB_CTL, &info, TRUE);
            EXPECT_EQ(clickMap(bar, c.height), size == 16 ? c.size16 : c.size17)
                << "size " << size << ", height " << c.height << ", range " << c.min << " to "
                << c.max << ", page " << c.page << ", position " << c.pos;
            DestroyWindow(bar);
        }
    }
}

TEST_F(BarGeometryTest, AThumbDragEndsAtThePositionOfTheThumbsPlace) {
    struct Drag {
        int to;
        int size16, size17;
    };
    // Grabbed 24 pixels down the bar at position 1 of 1 to 540.
    const Drag drags[] = {{30, 14, 14},    {100, 164, 166}, {150, 271, 274},
                          {250, 484, 490}, {283, 540, 540}, {290, 540, 540}};
    for (int size : sizes()) {
        if (size != 16 && size != 17) GTEST_SKIP() << "a scroll bar size of " << size;
        useSize(size);
        HWND bar = makeBar(300);
        SetScrollRange(bar, SB_CTL, 1, 540, TRUE);
        for (const Drag& d : drags) {
            SetScrollPos(bar, SB_CTL, 1, TRUE);
            notes.clear();
            pressScrollBar(bar, 24, {d.to});
            const std::vector<std::pair<int, int>> expected = {
                {SB_THUMBTRACK, 1},
                {SB_THUMBTRACK, size == 16 ? d.size16 : d.size17},
                {SB_THUMBPOSITION, size == 16 ? d.size16 : d.size17},
                {SB_ENDSCROLL, 0}};
            EXPECT_EQ(notes, expected) << "size " << size << ", to " << d.to;
        }
        DestroyWindow(bar);
    }
}

} // namespace
} // namespace vell::test
