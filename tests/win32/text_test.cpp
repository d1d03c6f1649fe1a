// Text of our layer: ink lands inside the extent GetTextExtentPoint32A
// reports, metrics hold together, bold is heavier, alignment and background.
#include "canvas.h"

#include <string>
#include <vector>

namespace vell::test {
namespace {

// Draws text on a memory canvas and checks the pixels against what the measuring functions report.
// A test selects a font through use(), measures a string, draws it and then asks the canvas for
// the box or the count of pixels that differ from white. The drawing position plus the measured
// extent gives the limits the ink must respect. The fixture collects the fonts that use() makes
// and deletes them in TearDown. Where a test draws more than once on a canvas, it fills it white
// in between, or the old ink would be measured again.
class TextTest : public Win32Test {
  protected:
    // A font of the given height, selected until the test ends.
    HFONT use(HDC dc, int height, int weight = FW_NORMAL, bool italic = false,
              bool underline = false) {
        HFONT f = CreateFontA(height, 0, 0, 0, weight, italic, underline, FALSE, ANSI_CHARSET,
                              OUT_DEFAULT_PRECIS, CLIP_DEFAULT_PRECIS, DEFAULT_QUALITY,
                              DEFAULT_PITCH | FF_SWISS, "Tahoma");
        HGDIOBJ old = SelectObject(dc, f);
        // Only the first object displaced is kept; a later call on the same device context would
        // displace one of the fonts made here.
        if (!old_) old_ = old;
        dc_ = dc;
        fonts_.push_back(f);
        return f;
    }
    void TearDown() override {
        if (dc_) SelectObject(dc_, old_);
        for (HFONT f : fonts_) DeleteObject(f);
        Win32Test::TearDown();
    }

  private:
    HDC dc_ = nullptr;
    HGDIOBJ old_ = nullptr;
    std::vector<HFONT> fonts_;
};

TEST_F(TextTest, InkStaysInsideTheReportedExtent) {
    // Negative heights give the size of the characters, without the extra room a cell has above
    // them.
    for (int height : {-11, -13, -16, -24}) {
        Canvas canvas(240, 60);
        use(canvas.dc(), height);
        // Leaves the background alone, so that only glyph pixels count as ink.
        SetBkMode(canvas.dc(), TRANSPARENT);
        const std::string text = "Hello, Tree";
        SIZE size;
        ASSERT_TRUE(
            GetTextExtentPoint32A(canvas.dc(), text.c_str(), static_cast<int>(text.size()), &size));
        EXPECT_GT(size.cx, 0);
        ASSERT_TRUE(TextOutA(canvas.dc(), 10, 5, text.c_str(), static_cast<int>(text.size())));
        const RECT ink = canvas.inkBox(kWhite);
        ASSERT_FALSE(IsRectEmpty(&ink)) << height;
        // The box is half open like any RECT: right and bottom are one past the last ink pixel, so
        // they may equal the limit.
        EXPECT_GE(ink.left, 10) << height;
        EXPECT_GE(ink.top, 5) << height;
        EXPECT_LE(ink.right, 10 + size.cx) << height;
        EXPECT_LE(ink.bottom, 5 + size.cy) << height;
        // Without a lower bound a single dot would pass. With a width of 60 the ink has to be more
        // than 45 wide.
        EXPECT_GT(ink.right - ink.left, size.cx * 3 / 4) << "the ink spans the text";
    }
}

TEST_F(TextTest, MetricsHoldTogetherAndTheHeightRuleHolds) {
    Canvas canvas(10, 10);
    TEXTMETRICA tm;
    use(canvas.dc(), -16);
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, tm.tmAscent + tm.tmDescent);
    EXPECT_GE(tm.tmHeight, 16) << "the cell holds the 16-pixel character";
    EXPECT_GT(tm.tmAscent, tm.tmDescent);
    EXPECT_EQ(tm.tmWeight, FW_NORMAL);
    EXPECT_GT(tm.tmAveCharWidth, 0);
    SIZE size;
    // An empty string has no width but still the height of a line, which callers can use to lay
    // out blank lines.
    GetTextExtentPoint32A(canvas.dc(), "", 0, &size);
    EXPECT_EQ(size.cx, 0);
    EXPECT_EQ(size.cy, tm.tmHeight);

    // A positive height is the whole cell.
    use(canvas.dc(), 20);
    // The same call with a positive height: 20 is now ascent and descent together, where -16 only
    // set a lower bound for the cell.
    ASSERT_TRUE(GetTextMetricsA(canvas.dc(), &tm));
    EXPECT_EQ(tm.tmHeight, 20);
    char face[64];
    EXPECT_GT(GetTextFaceA(canvas.dc(), sizeof face, face), 0);
    // The font was asked for as Tahoma, so the answer is the face really used, not the name
    // requested.
    EXPECT_STREQ(face, "DejaVu Sans") << "every face maps to DejaVu Sans";
}

TEST_F(TextTest, TheBaselineSitsAtTheAscent) {
    Canvas canvas(100, 60);
    use(canvas.dc(), -20);
    SetBkMode(canvas.dc(), TRANSPARENT);
    TEXTMETRICA tm;
    GetTextMetricsA(canvas.dc(), &tm);
    // By default y is the top of the cell, so the baseline lies one ascent below it. H has no part
    // under the baseline, which makes the bottom of its ink the baseline itself.
    TextOutA(canvas.dc(), 5, 5, "H", 1);
    RECT top = canvas.inkBox(kWhite);
    EXPECT_EQ(top.bottom, 5 + tm.tmAscent) << "H stands on the baseline";

    canvas.fill(kWhite);
    // Now y names the baseline, and the letter must end at 40 with its height unchanged.
    SetTextAlign(canvas.dc(), TA_BASELINE | TA_LEFT);
    TextOutA(canvas.dc(), 5, 40, "H", 1);
    RECT base = canvas.inkBox(kWhite);
    EXPECT_EQ(base.bottom, 40);
    EXPECT_EQ(base.bottom - base.top, top.bottom - top.top);

    canvas.fill(kWhite);
    SIZE size;
    GetTextExtentPoint32A(canvas.dc(), "H", 1, &size);
    // Here x is the right edge of the cell, so the ink lies between 80 less the width and 80.
    SetTextAlign(canvas.dc(), TA_RIGHT | TA_TOP);
    TextOutA(canvas.dc(), 80, 5, "H", 1);
    RECT right = canvas.inkBox(kWhite);
    EXPECT_LE(right.right, 80);
    EXPECT_GE(right.left, 80 - size.cx);
}

TEST_F(TextTest, BoldIsWiderAndDarkerThanRegular) {
    Canvas regular(300, 40), bold(300, 40);
    const char* text = "Selection changed";
    use(regular.dc(), -13);
    // The fixture remembers a single device context, so the font of the second canvas is made,
    // selected and put back by hand. Both face names map to the same font, which leaves the weight
    // as the difference.
    HFONT b = CreateFontA(-13, 0, 0, 0, FW_BOLD, 0, 0, 0, 0, 0, 0, 0, 0, "Arial");
    HGDIOBJ old = SelectObject(bold.dc(), b);
    SIZE rs, bs;
    GetTextExtentPoint32A(regular.dc(), text, 17, &rs);
    GetTextExtentPoint32A(bold.dc(), text, 17, &bs);
    EXPECT_GT(bs.cx, rs.cx);
    EXPECT_EQ(bs.cy, rs.cy);
    for (Canvas* c : {&regular, &bold}) {
        SetBkMode(c->dc(), TRANSPARENT);
        TextOutA(c->dc(), 2, 2, text, 17);
    }
    EXPECT_GT(bold.countNot(kWhite), regular.countNot(kWhite));
    SelectObject(bold.dc(), old);
    DeleteObject(b);
}

TEST_F(TextTest, ColoursBackgroundModeAndUnderline) {
    Canvas canvas(100, 30);
    use(canvas.dc(), -13, FW_NORMAL, false, true);
    EXPECT_EQ(GetBkMode(canvas.dc()), OPAQUE) << "the default";
    SetBkColor(canvas.dc(), RGB(0, 0, 255));
    // The setter answers the colour it replaces, here the default black.
    EXPECT_EQ(SetTextColor(canvas.dc(), RGB(255, 0, 0)), 0u);
    SIZE size;
    GetTextExtentPoint32A(canvas.dc(), "ab", 2, &size);
    TextOutA(canvas.dc(), 3, 2, "ab", 2);
    // The cell is painted in the background colour, nothing beyond it.
    EXPECT_EQ(canvas.at(3, 2), 0x0000FFu);
    // The last column of the cell. Canvas pixels are 0xRRGGBB while a COLORREF keeps red in its
    // low byte, so RGB(0, 0, 255) reads back as 0x0000FF.
    EXPECT_EQ(canvas.at(3 + size.cx - 1, 2), 0x0000FFu);
    EXPECT_EQ(canvas.countNot(kWhite, 3 + size.cx, 0, 100, 30), 0);
    EXPECT_EQ(canvas.countNot(kWhite, 0, 2 + size.cy, 100, 30), 0);
    // The underline runs the whole width below the baseline, in the text colour.
    TEXTMETRICA tm;
    GetTextMetricsA(canvas.dc(), &tm);
    int underlined = 0;
    // Scans from the baseline to the bottom of the cell. A row counts only if every pixel across
    // the width is red, which glyph parts alone would not give.
    for (int y = 2 + tm.tmAscent; y < 2 + size.cy; ++y) {
        bool full = true;
        for (int x = 3; x < 3 + size.cx; ++x) full = full && canvas.at(x, y) == 0xFF0000u;
        if (full) ++underlined;
    }
    EXPECT_GE(underlined, 1);
    EXPECT_EQ(tm.tmUnderlined, 0xFF);
}

TEST_F(TextTest, ExtTextOutPaintsAndClipsToItsRectangleAndTheCurrentPositionMoves) {
    Canvas canvas(120, 30);
    use(canvas.dc(), -13);
    SetBkMode(canvas.dc(), TRANSPARENT);
    SetBkColor(canvas.dc(), RGB(0, 255, 0));
    const RECT r{10, 4, 20, 20};
    // Four Ws starting at x = 12 are far wider than the 8 pixels left, so without the clipping ink
    // would show beyond x = 20.
    ASSERT_TRUE(ExtTextOutA(canvas.dc(), 12, 5, ETO_OPAQUE | ETO_CLIPPED, &r, "WWWW", 4, nullptr));
    EXPECT_EQ(canvas.at(10, 4), 0x00FF00u) << "painted whatever the background mode";
    EXPECT_EQ(canvas.countNot(kWhite, 20, 0, 120, 30), 0) << "clipped to the rectangle";
    // Something other than the green fill inside the rectangle proves that the text was drawn too.
    EXPECT_GT(canvas.countNot(0x00FF00u, 10, 4, 20, 20), 0);

    canvas.fill(kWhite);
    SetTextAlign(canvas.dc(), TA_UPDATECP);
    MoveToEx(canvas.dc(), 5, 5, nullptr);
    SIZE a;
    GetTextExtentPoint32A(canvas.dc(), "ab", 2, &a);
    // Row 90 is below the 30-pixel canvas, so ink can only appear if the current position is used.
    TextOutA(canvas.dc(), 90, 90, "ab", 2); // the coordinates give way to the position
    POINT now;
    // MoveToEx hands back the position it replaces, which is how the advance by the text's width
    // is read.
    MoveToEx(canvas.dc(), 0, 0, &now);
    EXPECT_EQ(now.x, 5 + a.cx);
    EXPECT_EQ(now.y, 5);
    EXPECT_GE(canvas.inkBox(kWhite).left, 5);
}

TEST_F(TextTest, ItalicSynthesisAndWideTextDrawInk) {
    Canvas canvas(100, 30);
    use(canvas.dc(), -13, FW_BOLD, true);
    SetBkMode(canvas.dc(), TRANSPARENT);
    EXPECT_TRUE(TextOutW(canvas.dc(), 2, 2, L"\u00e9t\u00e9", 3));
    EXPECT_GT(canvas.countNot(kWhite), 0);
    // A null string with a count and a negative count are both refused.
    EXPECT_FALSE(TextOutA(canvas.dc(), 0, 0, nullptr, 3));
    EXPECT_FALSE(TextOutA(canvas.dc(), 0, 0, "x", -1));
    // Text far off the canvas is no error, even where adding its width to x would exceed the range
    // of int.
    EXPECT_TRUE(TextOutA(canvas.dc(), INT32_MAX, INT32_MIN, "far", 3));
}

} // namespace
} // namespace vell::test
