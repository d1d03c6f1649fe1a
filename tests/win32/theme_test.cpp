// UxTheme of our layer: which classes open, and themed parts landing in the
// pixels of a device context, within the rectangle and the clip.
#include "canvas.h"
#include "check_mark.h"

namespace vell::test {
namespace {

using ThemeTest = Win32Test;

TEST_F(ThemeTest, TheTreeViewHeaderAndButtonClassesOpenWhileThemesAreOn) {
    // Class names match without regard to case, and a list is tried name by name: "EDIT" alone is
    // refused below, so "EDIT;TreeView" can only open through its second name.
    for (const wchar_t* name : {L"TREEVIEW", L"Header", L"Button", L"EDIT;TreeView"}) {
        HTHEME t = OpenThemeData(nullptr, name);
        EXPECT_NE(t, nullptr);
        EXPECT_EQ(CloseThemeData(t), S_OK);
        EXPECT_EQ(CloseThemeData(t), E_HANDLE) << "closed once";
    }
    EXPECT_EQ(OpenThemeData(nullptr, L"EDIT"), nullptr);
    // U+0142 cut to its low byte is 0x42, the letter B, so a layer that narrowed names by dropping
    // the high byte would open BUTTON here.
    EXPECT_EQ(OpenThemeData(nullptr, L"\u0142UTTON"), nullptr) << "not read as a B";
    EXPECT_EQ(OpenThemeData(nullptr, nullptr), nullptr);
    EXPECT_TRUE(IsThemeActive());
    vellwin32::switches().themesOpen = false;
    EXPECT_EQ(OpenThemeData(nullptr, L"TREEVIEW"), nullptr);
    EXPECT_FALSE(IsThemeActive());
}

// Opens the three themes once the base fixture is up and closes them before it goes down. A failed
// ASSERT in SetUp skips the test body but not TearDown, so the handles start as null to have a
// defined value there.
class ThemeDrawTest : public Win32Test {
  protected:
    void SetUp() override {
        Win32Test::SetUp();
        tree = OpenThemeData(nullptr, L"TREEVIEW");
        header = OpenThemeData(nullptr, L"HEADER");
        button = OpenThemeData(nullptr, L"BUTTON");
        ASSERT_NE(tree, nullptr);
        ASSERT_NE(header, nullptr);
        ASSERT_NE(button, nullptr);
    }
    void TearDown() override {
        CloseThemeData(tree);
        CloseThemeData(header);
        CloseThemeData(button);
        Win32Test::TearDown();
    }
    HTHEME tree = nullptr;
    HTHEME header = nullptr;
    HTHEME button = nullptr;
};

TEST_F(ThemeDrawTest, ThePartsWeDrawAreDefinedUnlessASwitchLeavesThemUndefined) {
    // State 0 counts as defined wherever the part itself is. A false row next to a true one marks
    // where the states end: after 2 for tree part 2, 3 for header part 1 and 12 for button part 3.
    struct Case {
        HTHEME theme;
        int part, state;
        bool defined;
    } cases[] = {{tree, 1, 0, true},     {tree, 1, 6, true},    {tree, 2, 0, true},
                 {tree, 2, 2, true},     {tree, 2, 3, false},   {tree, 3, 0, false},
                 {header, 1, 0, true},   {header, 1, 3, true},  {header, 2, 0, false},
                 {header, 1, 4, false},  {button, 3, 0, true},  {button, 3, 12, true},
                 {button, 3, 13, false}, {button, 1, 0, false}, {nullptr, 1, 0, false}};
    for (const Case& c : cases)
        EXPECT_EQ(IsThemePartDefined(c.theme, c.part, c.state) != FALSE, c.defined)
            << c.part << " " << c.state;
    // An entry is a class name and a part number. It hides the part with its states, 0 included,
    // even from handles opened before the switch was set; "TREEVIEW 2" leaves part 1 of the same
    // class defined.
    vellwin32::switches().undefinedThemeParts = {"HEADER 1", "TREEVIEW 2", "BUTTON 3"};
    EXPECT_FALSE(IsThemePartDefined(header, 1, 0));
    EXPECT_FALSE(IsThemePartDefined(header, 1, 2));
    EXPECT_FALSE(IsThemePartDefined(tree, 2, 1));
    EXPECT_TRUE(IsThemePartDefined(tree, 1, 1));
    EXPECT_FALSE(IsThemePartDefined(button, 3, 0));
}

TEST_F(ThemeDrawTest, PartSizesAreTheCheckBoxsAndTheGlyphsOrTheRectangleGiven) {
    RECT given{0, 0, 40, 24};
    // The check box and the glyph keep their own size whatever rectangle comes along, while tree
    // part 1 answers the 40 by 24 given for TS_DRAW and its own 2 by 2 for TS_TRUE. Header part 1
    // falls back to 2 by 3 when it gets no rectangle.
    struct Case {
        HTHEME theme;
        int part, state;
        THEMESIZE which;
        RECT* rect;
        HRESULT result;
        SIZE size;
    } cases[] = {
        {button, 3, 0, TS_TRUE, nullptr, S_OK, {13, 13}},
        {button, 3, 7, TS_MIN, nullptr, S_OK, {13, 13}},
        {button, 3, 12, TS_DRAW, &given, S_OK, {13, 13}},
        {tree, 2, 1, TS_DRAW, &given, S_OK, {9, 9}},
        {tree, 1, 1, TS_DRAW, &given, S_OK, {40, 24}},
        {tree, 1, 1, TS_TRUE, &given, S_OK, {2, 2}},
        {header, 1, 2, TS_DRAW, nullptr, S_OK, {2, 3}},
        {button, 1, 1, TS_TRUE, nullptr, E_INVALIDARG, {-1, -1}},
        {button, 3, 13, TS_TRUE, nullptr, E_INVALIDARG, {-1, -1}},
        {nullptr, 3, 1, TS_TRUE, nullptr, E_HANDLE, {-1, -1}},
    };
    for (const Case& c : cases) {
        // Starts at -1, which no successful row expects, so the refused rows also prove that a
        // failing call leaves the size alone.
        SIZE size{-1, -1};
        EXPECT_EQ(GetThemePartSize(c.theme, nullptr, c.part, c.state, c.rect, c.which, &size),
                  c.result)
            << c.part << " " << c.state;
        EXPECT_EQ(size.cx, c.size.cx) << c.part << " " << c.state;
        EXPECT_EQ(size.cy, c.size.cy) << c.part << " " << c.state;
    }
    EXPECT_EQ(GetThemePartSize(button, nullptr, 3, 1, nullptr, TS_TRUE, nullptr), E_POINTER);
}

// Our style's check box: a blue frame (grey when disabled), an amber ring
// inside it while hot, a face darker while pressed, and a green mark, the
// check or a 7 x 7 square for mixed (grey when disabled).
TEST_F(ThemeDrawTest, EachCheckBoxStateHasItsFrameRingFaceAndMark) {
    constexpr std::uint32_t blue = 0x1C5180, grey = 0xCAC8BB, amber = 0xF8B330;
    constexpr std::uint32_t green = 0x21A121, lightGreen = 0x73C373;
    // Off the origin and unequal, so drawing at 0, 0 or swapping the axes would show.
    const int x = 3, y = 2;
    const RECT r{x, y, x + 13, y + 13};
    Canvas normal(20, 18);
    ASSERT_EQ(DrawThemeBackground(button, normal.dc(), 3, 1, &r, nullptr), S_OK);
    for (int state = 1; state <= 12; ++state) {
        // States run in fours: look is 0 normal, 1 hot, 2 pressed, 3 disabled, and value is 0
        // unchecked, 1 checked, 2 mixed. State 7 gives look 6 % 4 = 2 and value 6 / 4 = 1, a
        // pressed checked box.
        const int look = (state - 1) % 4, value = (state - 1) / 4;
        Canvas c(20, 18);
        ASSERT_EQ(DrawThemeBackground(button, c.dc(), 3, state, &r, nullptr), S_OK);
        EXPECT_EQ(c.inkBox(kWhite).left, x) << state;
        // Equal counts over the whole canvas and over the 13 by 13 square mean that no pixel
        // outside the square has changed from white.
        EXPECT_EQ(c.countNot(kWhite), c.countNot(kWhite, x, y, x + 13, y + 13)) << state;
        const std::uint32_t frame = look == 3 ? grey : blue;
        for (int i = 0; i < 13; ++i) {
            EXPECT_EQ(c.at(x + i, y), frame) << state;
            EXPECT_EQ(c.at(x + i, y + 12), frame) << state;
            EXPECT_EQ(c.at(x, y + i), frame) << state;
            EXPECT_EQ(c.at(x + 12, y + i), frame) << state;
        }
        // Comparing two truth values tests both ways: amber must be there while hot and must be
        // missing in the other looks.
        EXPECT_EQ(c.at(x + 1, y + 6) == amber, look == 1) << state << ": the ring while hot";
        EXPECT_EQ(c.at(x + 11, y + 6) == amber, look == 1) << state;
        if (look == 2) {
            EXPECT_LT(c.at(x + 2, y + 2) & 0xFF, normal.at(x + 2, y + 2) & 0xFF) << "darker";
        }
        // Unchecked boxes have no mark, so for them this ink must not turn up anywhere in the
        // inner 9 by 9 pixels.
        const std::uint32_t ink = look == 3 ? grey : value == 1 ? green : lightGreen;
        for (int row = 2; row <= 10; ++row)
            for (int col = 2; col <= 10; ++col) {
                const bool on = value == 1   ? onCheckMark(col, row)
                                : value == 2 ? col >= 3 && col <= 9 && row >= 3 && row <= 9
                                             : false;
                EXPECT_EQ(c.at(x + col, y + row) == ink, on)
                    << state << " at " << col << ", " << row;
            }
    }
}

TEST_F(ThemeDrawTest, TheGlyphIsABoxedPlusWhenClosedAndAMinusWhenOpen) {
    Canvas closed(20, 20), opened(20, 20);
    // As the tree view asks for it: 13 by 16 at x 4.
    const RECT r{4, 1, 17, 17};
    ASSERT_EQ(DrawThemeBackground(tree, closed.dc(), 2, 1, &r, nullptr), S_OK);
    ASSERT_EQ(DrawThemeBackground(tree, opened.dc(), 2, 2, &r, nullptr), S_OK);
    for (Canvas* c : {&closed, &opened}) {
        const RECT ink = c->inkBox(kWhite);
        EXPECT_EQ(ink.right - ink.left, 9);
        EXPECT_EQ(ink.bottom - ink.top, 9);
        EXPECT_GE(ink.left, r.left);
        EXPECT_LE(ink.bottom, r.bottom);
        // For nine pixels the halved sum of the edges is the middle one, since right and bottom
        // are exclusive: 6 and 15 give 10, with four pixels on either side.
        const int cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
        EXPECT_EQ(c->at(cx - 2, cy), kBlack) << "the minus bar";
        EXPECT_EQ(c->at(cx + 2, cy), kBlack);
    }
    const RECT ink = closed.inkBox(kWhite);
    const int cx = (ink.left + ink.right) / 2, cy = (ink.top + ink.bottom) / 2;
    EXPECT_EQ(closed.at(cx, cy - 2), kBlack) << "the plus has its upright";
    EXPECT_NE(opened.at(cx, cy - 2), kBlack);
    EXPECT_EQ(closed.at(ink.left, ink.top), kWhite) << "cut corners";
}

TEST_F(ThemeDrawTest, ThemedPartsStayInsideTheirRectangleAndTheClip) {
    Canvas c(40, 30);
    const RECT r{5, 5, 30, 25};
    const RECT clip{0, 0, 20, 30};
    for (int state : {1, 2, 3}) {
        c.fill(kWhite);
        ASSERT_EQ(DrawThemeBackground(header, c.dc(), 1, state, &r, &clip), S_OK);
        // Some ink is required first, as the equal counts below would also hold for a call that
        // drew nothing.
        EXPECT_GT(c.countNot(kWhite, 5, 5, 20, 25), 0);
        EXPECT_EQ(c.countNot(kWhite), c.countNot(kWhite, 5, 5, 20, 25)) << state;
    }
    c.fill(kWhite);
    ASSERT_EQ(DrawThemeBackground(tree, c.dc(), 1, 1, &r, nullptr), S_OK);
    EXPECT_EQ(c.countNot(kWhite), c.countNot(kWhite, 5, 5, 30, 25));
    EXPECT_NE(c.at(5, 5), kWhite) << "a border";
    // With the frame clipped away, only the frame's two pixels are painted.
    c.fill(kWhite);
    // The viewport moves logical points by 2, so the frame covers pixels 1 to 12 and the hole cut
    // by ExcludeClipRect covers 3 to 10. Pixel 5, 5 is in the hole, while 1, 1 and 1, 6 are on the
    // left edge.
    SetViewportOrgEx(c.dc(), 2, 2, nullptr);
    ExcludeClipRect(c.dc(), 1, 1, 9, 9);
    RECT frame{-1, -1, 11, 11};
    DrawThemeBackground(tree, c.dc(), 1, 1, &frame, nullptr);
    EXPECT_EQ(c.at(1, 1), c.at(1, 6));
    EXPECT_EQ(c.at(5, 5), kWhite);
}

TEST_F(ThemeDrawTest, HeaderStatesLookDifferent) {
    Canvas a(30, 18), b(30, 18), p(30, 18);
    // The rectangle starts above the canvas and ends at 18, so its bottom line is row 17, the last
    // one the canvases have.
    const RECT r{0, -2, 30, 18};
    DrawThemeBackground(header, a.dc(), 1, 1, &r, nullptr);
    DrawThemeBackground(header, b.dc(), 1, 2, &r, nullptr);
    DrawThemeBackground(header, p.dc(), 1, 3, &r, nullptr);
    EXPECT_NE(a.at(10, 17), b.at(10, 17)) << "hot has its own bottom line";
    EXPECT_NE(a.at(10, 8), p.at(10, 8)) << "pressed has its own face";
}

TEST_F(ThemeDrawTest, UnknownPartsStatesAndHandlesAreRefused) {
    Canvas c(10, 10);
    const RECT r{0, 0, 10, 10};
    EXPECT_EQ(DrawThemeBackground(tree, c.dc(), 3, 1, &r, nullptr), E_INVALIDARG);
    EXPECT_EQ(DrawThemeBackground(tree, c.dc(), 2, 3, &r, nullptr), E_INVALIDARG);
    EXPECT_EQ(DrawThemeBackground(header, c.dc(), 1, 4, &r, nullptr), E_INVALIDARG);
    EXPECT_EQ(DrawThemeBackground(button, c.dc(), 1, 1, &r, nullptr), E_INVALIDARG);
    EXPECT_EQ(DrawThemeBackground(button, c.dc(), 3, 13, &r, nullptr), E_INVALIDARG);
    EXPECT_EQ(DrawThemeBackground(header, c.dc(), 1, 1, nullptr, nullptr), E_POINTER);
    EXPECT_EQ(DrawThemeBackground(reinterpret_cast<HTHEME>(0x4321), c.dc(), 1, 1, &r, nullptr),
              E_HANDLE);
    EXPECT_EQ(DrawThemeBackground(tree, reinterpret_cast<HDC>(0x4321), 1, 1, &r, nullptr),
              E_HANDLE);
    // One canvas serves the refused calls, so a single pixel drawn by one of them before it failed
    // would show here.
    EXPECT_EQ(c.countNot(kWhite), 0);
}

} // namespace
} // namespace vell::test
