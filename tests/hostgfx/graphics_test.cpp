// Host drawing into pictures, read back pixel by pixel: lines, rectangles,
// pixels, pictures copied and stretched, text, Win32 drawing through
// REALGraphicsDC, picture descriptions and the host's strictness.
#include "gfx_fixture.h"

#include <array>
#include <climits>
#include <cstdlib>
#include <functional>

namespace vell::test {
namespace {

using Drawing = GfxTest;

// A line covers its start and its end whichever way it is drawn, so each direction appears with
// its reverse. The list also has both diagonals, a line of a single point and one along the bottom
// row from edge to edge.
TEST_F(Drawing, LinesIncludeBothEndPoints) {
    struct Case {
        std::int32_t x1, y1, x2, y2;
    };
    const Case cases[] = {
        {2, 3, 10, 3}, {10, 3, 2, 3}, {4, 1, 4, 9}, {4, 9, 4, 1},
        {1, 1, 8, 8},  {8, 1, 1, 8},  {5, 5, 5, 5}, {0, 11, 11, 11},
    };
    for (const Case& c : cases) {
        Canvas cv = canvas(12, 12);
        draw(probe::kLine, cv.graphics, c.x1, c.y1, c.x2, c.y2);
        Image img = host.snapshot(cv.picture);
        std::string what = std::to_string(c.x1) + "," + std::to_string(c.y1) + " to " +
                           std::to_string(c.x2) + "," + std::to_string(c.y2);
        EXPECT_EQ(img.at(c.x1, c.y1), kBlack) << what;
        EXPECT_EQ(img.at(c.x2, c.y2), kBlack) << what;
        // Straight and 45 degree lines have one pixel for each step along the longer side, plus
        // the first one. From 2,3 to 10,3 that is max(8, 0) + 1 = 9, and for the single point 5,5
        // it is 1. The exact count also rules out stray or doubled pixels that the end point
        // checks would miss.
        std::int32_t length = std::max(std::abs(c.x2 - c.x1), std::abs(c.y2 - c.y1)) + 1;
        Ink ink = inkOf(img, kWhite);
        EXPECT_EQ(ink.count, length) << what;
        EXPECT_EQ(ink.left, std::min(c.x1, c.x2)) << what;
        EXPECT_EQ(ink.right, std::max(c.x1, c.x2)) << what;
        EXPECT_EQ(ink.top, std::min(c.y1, c.y2)) << what;
        EXPECT_EQ(ink.bottom, std::max(c.y1, c.y2)) << what;
    }
}

TEST_F(Drawing, RectanglesCoverTheirWidthAndHeightOnly) {
    Canvas cv = canvas(12, 10);
    draw(probe::kFill, cv.graphics, 2, 3, 5, 4);
    Ink fill = inkOf(host.snapshot(cv.picture), kWhite);
    // The fill is 5 x 4 = 20 pixels. The ink box is inclusive, so its right side is 2 + 5 - 1 = 6
    // and its bottom is 3 + 4 - 1 = 6.
    EXPECT_EQ(fill.count, 20);
    EXPECT_EQ(fill.left, 2);
    EXPECT_EQ(fill.top, 3);
    EXPECT_EQ(fill.right, 6);
    EXPECT_EQ(fill.bottom, 6);

    Canvas fr = canvas(12, 10);
    draw(probe::kFrame, fr.graphics, 1, 1, 6, 5);
    Image img = host.snapshot(fr.picture);
    Ink frame = inkOf(img, kWhite);
    // Two full rows of 6 and two side columns of 3 between them count each corner once, 18 pixels
    // in all. The outline is one pixel thick and lies inside the given width and height, from 1,1
    // to 6,5.
    EXPECT_EQ(frame.count, 2 * 6 + 2 * 3);
    EXPECT_EQ(frame.right, 6);
    EXPECT_EQ(frame.bottom, 5);
    EXPECT_FALSE(inkOf(img, kWhite, 2, 2, 4, 3).any()) << "the frame's inside stays untouched";

    // Empty, negative and out-of-range rectangles draw nothing and do no harm.
    struct Case {
        std::int32_t x, y, w, h;
    };
    // The first three have no area. In the others the position is far outside, and for two of them
    // the far side does not fit in 32 bits: INT_MAX - 2 + 100 would wrap to a negative number, and
    // so would INT_MAX + INT_MAX. A host that adds before it clips could then draw inside the
    // picture.
    const Case nothing[] = {{2, 2, 0, 5},
                            {2, 2, 5, 0},
                            {2, 2, -3, 4},
                            {INT_MAX - 2, 0, 100, 5},
                            {INT_MIN, INT_MIN, 5, 5},
                            {0, INT_MAX, INT_MAX, INT_MAX}};
    for (const Case& c : nothing) {
        Canvas e = canvas(8, 8);
        draw(probe::kFill, e.graphics, c.x, c.y, c.w, c.h);
        // Fill and frame go to the same canvas, since one stray pixel from either is enough to
        // fail the check.
        draw(probe::kFrame, e.graphics, c.x, c.y, c.w, c.h);
        EXPECT_FALSE(inkOf(host.snapshot(e.picture), kWhite).any()) << c.x << "," << c.y;
    }
}

TEST_F(Drawing, HugeCoordinatesAreCutToThePicture) {
    Canvas cv = canvas(10, 10);
    // The right side is INT_MIN / 2 + INT_MAX = 1073741823, so the fill spans the whole width.
    // Vertically -5 + 8 = 3 leaves rows 0 to 2, which gives the 30 pixels expected.
    draw(probe::kFill, cv.graphics, INT_MIN / 2, -5, INT_MAX, 8);
    Ink fill = inkOf(host.snapshot(cv.picture), kWhite);
    EXPECT_EQ(fill.count, 10 * 3);

    Canvas ln = canvas(10, 10);
    // From INT_MIN to INT_MAX is a distance of 4294967295, which a signed 32-bit difference cannot
    // hold. Both lines must still pass through exact pixels: the first along row 4, the second
    // along the diagonal from 0,0 to 9,9.
    draw(probe::kLine, ln.graphics, INT_MIN, 4, INT_MAX, 4);
    draw(probe::kLine, ln.graphics, INT_MIN, INT_MIN, INT_MAX, INT_MAX);
    Image img = host.snapshot(ln.picture);
    for (std::int32_t x = 0; x < 10; ++x) EXPECT_EQ(img.at(x, 4), kBlack) << x;
    EXPECT_EQ(img.at(0, 0), kBlack);
    EXPECT_EQ(img.at(9, 9), kBlack);
    HostString distant = host.newString("far");
    draw(probe::kPixel, ln.graphics, INT_MAX, INT_MIN, Color{0});
    draw(probe::kText, ln.graphics, distant, INT_MAX, INT_MAX);
    draw(probe::kText, ln.graphics, distant, INT_MIN, 5);
    // Row 4 and the diagonal have ten pixels each and share 4,4, so 19 remain. The same number
    // shows that the far pixel and the two far texts left no ink.
    EXPECT_EQ(inkOf(host.snapshot(ln.picture), kWhite).count, 10 + 10 - 1);
    host.unlock(distant);
}

TEST_F(Drawing, ColoursAreRedGreenBlueAndPixelsLandWhereAsked) {
    Canvas cv = canvas(6, 6);
    setColor(cv.graphics, 0x123456);
    draw(probe::kFill, cv.graphics, 0, 0, 3, 3);
    draw(probe::kPixel, cv.graphics, 4, 5, Color{0xABCDEF});
    // Columns run from 0 to 5, so -1 and 6 are the nearest positions outside on either side.
    // Either pixel would show in the count below, as would one wrapped into a neighbouring row.
    draw(probe::kPixel, cv.graphics, -1, 2, Color{0});
    draw(probe::kPixel, cv.graphics, 6, 2, Color{0});
    Image img = host.snapshot(cv.picture);
    EXPECT_EQ(img.at(1, 1), 0x123456u);
    EXPECT_EQ(img.at(4, 5), 0xABCDEFu);
    // Nine pixels come from the 3 x 3 fill and one from the pixel set at 4,5.
    EXPECT_EQ(inkOf(img, kWhite).count, 10);
    // The description's pixels hold B, G, R bytes.
    EXPECT_EQ(host.call<Color>(probe_, probe::kDescribedPixel, cv.picture, 4, 5), Color{0xABCDEF});
    EXPECT_EQ(host.pixel(cv.picture, 2, 2), 0x123456u);
}

// A 4 x 4 picture in four colours, one per 2 x 2 quarter.
constexpr std::uint32_t kQuarter[4] = {0xFF0000, 0x00FF00, 0x0000FF, 0x808000};

TEST_F(Drawing, PicturesCopyTheirSourceRectangle) {
    Canvas src = canvas(4, 4);
    for (int q = 0; q < 4; ++q) {
        setColor(src.graphics, kQuarter[q]);
        // Quarter q goes to column q % 2 and row q / 2, so 1 is top right and 2 is bottom left.
        // The checks below find a colour again with the same numbering.
        draw(probe::kFill, src.graphics, (q % 2) * 2, (q / 2) * 2, 2, 2);
    }
    struct Case {
        const char* what;
        std::int32_t x, y, w, h, sx, sy, sw, sh;
        std::int32_t inkLeft, inkTop, inkRight, inkBottom;
        std::uint32_t topLeft; // the colour at the ink's top-left
    };
    // Where the source rectangle leaves the picture, that part draws nothing and the rest keeps
    // its place instead of being stretched. With sx = -2 the first two destination columns stay
    // white, so the ink starts at 10 + 2 = 12. With a 4 x 4 source at 2,2 only 2 x 2 pixels exist,
    // so the ink ends at 1,9.
    const Case cases[] = {
        {"whole", 3, 2, 4, 4, 0, 0, 4, 4, 3, 2, 6, 5, kQuarter[0]},
        {"top right quarter", 5, 5, 2, 2, 2, 0, 2, 2, 5, 5, 6, 6, kQuarter[1]},
        {"bottom row", 0, 0, 4, 1, 0, 3, 4, 1, 0, 0, 3, 0, kQuarter[2]},
        {"starting left of the picture", 10, 0, 4, 4, -2, 0, 4, 4, 12, 0, 13, 3, kQuarter[0]},
        {"reaching past the picture", 0, 8, 4, 4, 2, 2, 4, 4, 0, 8, 1, 9, kQuarter[3]},
    };
    for (const Case& c : cases) {
        // A fresh canvas for each case keeps the ink of one copy out of the next one's box.
        Canvas dst = canvas(16, 16);
        draw(probe::kCopy, dst.graphics, src.picture, c.x, c.y, c.w, c.h, c.sx, c.sy, c.sw, c.sh);
        Image img = host.snapshot(dst.picture);
        Ink ink = inkOf(img, kWhite);
        EXPECT_EQ(ink.left, c.inkLeft) << c.what;
        EXPECT_EQ(ink.top, c.inkTop) << c.what;
        EXPECT_EQ(ink.right, c.inkRight) << c.what;
        EXPECT_EQ(ink.bottom, c.inkBottom) << c.what;
        EXPECT_EQ(img.at(c.inkLeft, c.inkTop), c.topLeft) << c.what;
    }

    // Twice the size: every source pixel becomes a 2 x 2 block.
    Canvas big = canvas(8, 8);
    draw(probe::kCopy, big.graphics, src.picture, 0, 0, 8, 8, 0, 0, 4, 4);
    Image img = host.snapshot(big.picture);
    // A quarter two pixels wide is now four wide, so x / 4 and y / 4 choose it: 5,2 gives index 1
    // + 2 * 0, the top right colour.
    for (std::int32_t y = 0; y < 8; ++y)
        for (std::int32_t x = 0; x < 8; ++x)
            EXPECT_EQ(img.at(x, y), kQuarter[(x / 4) + 2 * (y / 4)]) << x << "," << y;

    // One source pixel spread over a 3 x 5 block.
    Canvas spread = canvas(8, 8);
    // Source pixel 3,3 belongs to the last quarter. The block covers columns 1 to 3 and rows 1 to
    // 5, which makes 3,5 its far corner.
    draw(probe::kCopy, spread.graphics, src.picture, 1, 1, 3, 5, 3, 3, 1, 1);
    Ink block = inkOf(host.snapshot(spread.picture), kWhite);
    EXPECT_EQ(block.count, 15);
    EXPECT_EQ(host.pixel(spread.picture, 3, 5), kQuarter[3]);

    // Each set makes one side zero or negative, first of the destination and then of the source. A
    // source side of zero leaves no scale to work out, so it has to be turned away before any
    // scaling.
    for (auto sizes :
         {std::array<std::int32_t, 4>{0, 4, 4, 4}, {4, -1, 4, 4}, {4, 4, 0, 4}, {4, 4, 4, -4}}) {
        Canvas none = canvas(8, 8);
        draw(probe::kCopy, none.graphics, src.picture, 0, 0, sizes[0], sizes[1], 0, 0, sizes[2],
             sizes[3]);
        EXPECT_FALSE(inkOf(host.snapshot(none.picture), kWhite).any());
    }
}

TEST_F(Drawing, APictureCopiedIntoItselfMovesItsPixels) {
    Canvas cv = canvas(6, 2);
    setColor(cv.graphics, 0xFF0000);
    draw(probe::kFill, cv.graphics, 0, 0, 2, 2);
    // The picture is source and destination at once. Source columns 0 and 1 do not overlap
    // destination columns 3 and 4, so the original stays and the red pixels double from 4 to 8.
    draw(probe::kCopy, cv.graphics, cv.picture, 3, 0, 2, 2, 0, 0, 2, 2);
    EXPECT_EQ(host.pixel(cv.picture, 4, 1), 0xFF0000u);
    EXPECT_EQ(inkOf(host.snapshot(cv.picture), kWhite).count, 8);
}

TEST_F(Drawing, TextSitsOnItsBaselineAndWithinItsWidth) {
    Canvas cv = canvas(160, 60);
    HostString hello = host.newString("Hello");
    // Both measurements are taken before any change of style or font. They are the reference for
    // the larger and bolder text below and for the return to the defaults.
    std::int32_t ascent = host.call<std::int32_t>(probe_, probe::kAscent, cv.graphics);
    std::int32_t width = host.call<std::int32_t>(probe_, probe::kTextWidth, cv.graphics, hello);
    // Without a reasonable size here the half-way limits below would mean little: with an ascent
    // of 1, ascent / 2 is 0.
    ASSERT_GT(ascent, 6);
    ASSERT_GT(width, 10);
    draw(probe::kText, cv.graphics, hello, 20, 40);
    Ink ink = inkOf(host.snapshot(cv.picture), kWhite);
    ASSERT_TRUE(ink.any());
    // No letter of "Hello" goes below the baseline; the capital reaches well up.
    EXPECT_LE(ink.bottom, 40);
    EXPECT_GE(ink.bottom, 38);
    EXPECT_GE(ink.top, 40 - ascent);
    EXPECT_LE(ink.top, 40 - ascent / 2);
    // One pixel to the left of the starting x is tolerated. The right end must lie between half
    // and all of the measured width, which ties the drawing to what kTextWidth reports.
    EXPECT_GE(ink.left, 20 - 1);
    EXPECT_LE(ink.right, 20 + width);
    EXPECT_GE(ink.right, 20 + width / 2);

    // A longer text is wider; bold is at least as wide; a larger size is taller.
    HostString longer = host.newString("Hello, world");
    EXPECT_GT(host.call<std::int32_t>(probe_, probe::kTextWidth, cv.graphics, longer), width);
    draw(probe::kSetStyle, cv.graphics, true, false, false);
    EXPECT_GE(host.call<std::int32_t>(probe_, probe::kTextWidth, cv.graphics, hello), width);
    HostString system = host.newString("System");
    draw(probe::kSetFont, cv.graphics, system, 24);
    EXPECT_GT(host.call<std::int32_t>(probe_, probe::kAscent, cv.graphics), ascent);
    // A nil font name and a size of 0 select the defaults. With the style cleared too, the two
    // measurements must equal the first ones exactly.
    draw(probe::kSetFont, cv.graphics, HostString{}, 0);
    draw(probe::kSetStyle, cv.graphics, false, false, false);
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kAscent, cv.graphics), ascent);
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kTextWidth, cv.graphics, hello), width);

    // A nil text is empty: no width, no ink.
    Canvas empty = canvas(40, 20);
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kTextWidth, empty.graphics, HostString{}), 0);
    draw(probe::kText, empty.graphics, HostString{}, 2, 15);
    EXPECT_FALSE(inkOf(host.snapshot(empty.picture), kWhite).any());
    for (HostString s : {hello, longer, system}) host.unlock(s);
}

// Letters without descenders end above the baseline; an underline does not.
TEST_F(Drawing, UnderlinedTextHasInkOnOrBelowTheBaseline) {
    HostString text = host.newString("ace");
    Canvas plain = canvas(60, 30);
    draw(probe::kText, plain.graphics, text, 5, 18);
    Canvas under = canvas(60, 30);
    draw(probe::kSetStyle, under.graphics, false, false, true);
    draw(probe::kText, under.graphics, text, 5, 18);
    // The scan begins at row 18, the y given to the text, and takes the 12 rows left in a canvas
    // 30 high. The plain text must leave them white, so ink found there in the other picture comes
    // from the underline.
    EXPECT_FALSE(inkOf(host.snapshot(plain.picture), kWhite, 0, 18, 60, 12).any());
    EXPECT_TRUE(inkOf(host.snapshot(under.picture), kWhite, 0, 18, 60, 12).any());
    host.unlock(text);
}

TEST_F(Drawing, TextTakesTheForeColour) {
    HostString text = host.newString("Mm");
    Canvas cv = canvas(40, 30);
    setColor(cv.graphics, 0xFF0000);
    draw(probe::kText, cv.graphics, text, 4, 20);
    Image img = host.snapshot(cv.picture);
    Ink ink = inkOf(img, kWhite);
    ASSERT_TRUE(ink.any());
    bool red = false;
    // One pixel of the full colour is enough. Where the host smooths its letters, edge pixels are
    // blends with the white behind them, so asking for red in all the ink would fail.
    for (std::uint32_t p : img.pixels) red |= p == 0xFF0000;
    EXPECT_TRUE(red);
    host.unlock(text);
}

TEST_F(Drawing, Win32DrawingOnTheDeviceContextLandsInThePicture) {
    Canvas cv = canvas(14, 14);
    // Win32 rectangles leave out their right and bottom sides, so the edge from 1 to 11 ends at
    // pixel 10. Its band is two pixels wide: columns 1 and 2 on the left, 9 and 10 on the right.
    draw(probe::kEdge, cv.graphics, 1, 1, 11, 11);
    Image img = host.snapshot(cv.picture);
    // A sunken edge: shadow outside, dark shadow inside on the top and left;
    // highlight outside, light inside on the bottom and right.
    EXPECT_EQ(img.at(1, 5), systemColor(COLOR_3DSHADOW));
    EXPECT_EQ(img.at(2, 5), systemColor(COLOR_3DDKSHADOW));
    EXPECT_EQ(img.at(5, 1), systemColor(COLOR_3DSHADOW));
    EXPECT_EQ(img.at(10, 5), systemColor(COLOR_3DHILIGHT));
    EXPECT_EQ(img.at(9, 5), systemColor(COLOR_3DLIGHT));
    EXPECT_EQ(img.at(5, 10), systemColor(COLOR_3DHILIGHT));
    // The middle was clipped out, and nothing lies outside the rectangle.
    EXPECT_FALSE(inkOf(img, kWhite, 3, 3, 6, 6).any());
    // Columns 11 to 13 begin at the excluded right side, and column 0 lies just before the left
    // one.
    EXPECT_FALSE(inkOf(img, kWhite, 11, 0, 3, 14).any());
    EXPECT_FALSE(inkOf(img, kWhite, 0, 0, 1, 14).any());

    // Win32 fills land in the same pixels; a clip the plug-in leaves behind
    // holds for its own drawing, while host drawing keeps its own clip.
    draw(probe::kWin32Fill, cv.graphics, 0, 12, 14, 14, Color{0x00FF00});
    EXPECT_EQ(host.pixel(cv.picture, 7, 13), 0x00FF00u);
    draw(probe::kClipOut, cv.graphics, 0, 0, 7, 14);
    setColor(cv.graphics, 0x0000FF);
    draw(probe::kFill, cv.graphics, 0, 0, 14, 1);
    EXPECT_EQ(host.pixel(cv.picture, 0, 0), 0x0000FFu);
    HDC dc = static_cast<HDC>(host.graphicsDC(cv.graphics));
    ASSERT_NE(dc, nullptr);
    // With columns 0 to 6 excluded, the Win32 fill of row 0 reaches only columns 7 to 13. Pixel
    // 0,0 therefore keeps the blue of the host's fill while 10,0 turns red.
    ExcludeClipRect(dc, 0, 0, 7, 14);
    RECT right{0, 0, 14, 1};
    HBRUSH brush = CreateSolidBrush(RGB(0xFF, 0, 0));
    FillRect(dc, &right, brush);
    DeleteObject(brush);
    EXPECT_EQ(host.pixel(cv.picture, 0, 0), 0x0000FFu);
    EXPECT_EQ(host.pixel(cv.picture, 10, 0), 0xFF0000u);
}

TEST_F(Drawing, DescriptionsGiveTheSizeAndThePixels) {
    HostObject p = host.call<HostObject>(probe_, probe::kMakePicture, 7, 5, 32);
    ASSERT_NE(p, nullptr);
    // The one reference belongs to this test, which gives it up near the end while a description
    // is still locked.
    EXPECT_EQ(host.refCount(p), 1);
    // Kind 7 goes through the newer entry and 0 through the older one, and both must give the same
    // words. The probe unlocks after each successful call, so no lock is left over for the steps
    // below.
    for (std::int32_t kind : {7, 0}) {
        EXPECT_TRUE(host.call<bool>(probe_, probe::kDescribe, p, kind));
        const GfxProbeData* d = host.data<GfxProbeData>(probe_);
        // Word 0 is the address of the pixels and word 1 the bytes from one row to the next, here
        // 7 x 4 = 28. Words 2 and 3 are width and height, and word 4 is the bits per pixel.
        EXPECT_NE(d->description[0], 0u) << kind;
        EXPECT_EQ(d->description[1], 28u) << kind;
        EXPECT_EQ(d->description[2], 7u) << kind;
        EXPECT_EQ(d->description[3], 5u) << kind;
        EXPECT_EQ(d->description[4], 32u) << kind;
        EXPECT_EQ(d->description[5], 7u) << kind;
    }
    // A new picture is white.
    EXPECT_EQ(host.call<Color>(probe_, probe::kDescribedPixel, p, 6, 4), Color{kWhite});
    // Kinds other than 32-bit pixels in memory are refused, without a fault.
    EXPECT_FALSE(host.call<bool>(probe_, probe::kDescribe, p, 3));
    EXPECT_TRUE(host.violations().empty());

    // The describe calls have already ended their own descriptions, so this unlock is one too
    // many. Taking the violation also empties the list, which lets the check after the next step
    // count from zero.
    host.call<void>(probe_, probe::kUnlockDescription, p);
    EXPECT_EQ(host.takeViolations().size(), 1u) << "ending a description never begun";
    // This lock is left open on purpose: releasing the picture while it is held must be reported,
    // with a message that says so.
    EXPECT_TRUE(host.call<bool>(probe_, probe::kLockOnly, p));
    host.unlock(p);
    auto v = host.takeViolations();
    ASSERT_EQ(v.size(), 1u);
    EXPECT_NE(v[0].find("locked"), std::string::npos) << v[0];
}

// A side of 0 or less is answered with nil, as a host answers it (a control
// asks for pictures as wide as itself less its frame); other sizes and depths
// the host does not make are violations.
TEST_F(Drawing, PicturesTheHostMakesAreWhiteAndOf32Bits) {
    struct Case {
        std::int32_t w, h, depth;
        bool made, violation;
    };
    // The last two are refused for different shapes: 40000 x 1 has few pixels but a very long
    // side, while 8192 x 8192 has shorter sides but 67108864 pixels.
    const Case cases[] = {
        {1, 1, 32, true, false},    {300, 2, 32, true, false},   {4, 4, 24, false, true},
        {4, 4, 0, false, true},     {0, 4, 32, false, false},    {4, -1, 32, false, false},
        {-3, -3, 32, false, false}, {40000, 1, 32, false, true}, {8192, 8192, 32, false, true},
    };
    for (const Case& c : cases) {
        HostObject p = host.call<HostObject>(probe_, probe::kMakePicture, c.w, c.h, c.depth);
        EXPECT_EQ(p != nullptr, c.made) << c.w << "x" << c.h << "x" << c.depth;
        // Taking the violations in each round charges them to their own case. A refusal with nil
        // alone must leave the list empty.
        EXPECT_EQ(host.takeViolations().size(), c.violation ? 1u : 0u) << c.w << "x" << c.h;
        if (p) {
            EXPECT_FALSE(inkOf(host.snapshot(p), kWhite).any());
            host.unlock(p);
        }
    }
    EXPECT_EQ(host.call<std::int32_t>(probe_, probe::kScreenDepth), 32);
}

TEST_F(Drawing, APictureHasOneGraphicsWhichKeepsItAlive) {
    HostObject p = host.newPicture(3, 3);
    HostObject g1 = host.call<HostObject>(probe_, probe::kPictureGraphics, p);
    HostObject g2 = host.call<HostObject>(probe_, probe::kPictureGraphics, p);
    EXPECT_EQ(g1, g2);
    // Asking a second time adds a reference to the same graphics, so g1 and g2 each need their own
    // unlock.
    EXPECT_EQ(host.refCount(g1), 2);
    EXPECT_EQ(host.refCount(p), 2); // the user's and the graphics'
    // This gives up the user's reference, and the graphics' own keeps the picture alive. The count
    // of the graphics then falls from 2 to 1 with g1 and to 0 with g2, and only that last step
    // lets the picture go.
    host.unlock(p);
    setColor(g1, 0x00FF00);
    draw(probe::kFill, g1, 0, 0, 3, 3);
    host.unlock(g1);
    EXPECT_TRUE(host.alive(p));
    EXPECT_EQ(host.pixel(p, 1, 1), 0x00FF00u);
    host.unlock(g2);
    EXPECT_FALSE(host.alive(p));
}

TEST_F(Drawing, WrongObjectsAreViolationsNotFaults) {
    Canvas cv = canvas(4, 4);
    HostObject variant = host.newVariant(std::int32_t{3});
    HostObject screen = nullptr;
    // The block is readable memory that the host never created, used below both as an object and
    // as a string. The host has to recognise that it is none of its own instead of following its
    // words.
    struct Fake {
        std::uint32_t words[16];
    } fake{};
    auto dead = reinterpret_cast<HostObject>(&fake);
    HostString deadString = reinterpret_cast<HostString>(&fake);
    HostString text = host.newString("x");

    struct Case {
        const char* what;
        std::function<void()> run;
    };
    // Each call is wrapped so that the loop can run it alone and match the violations with its
    // name. The captures are references to locals, which outlive the array.
    const Case cases[] = {
        {"fill on nil", [&] { draw(probe::kFill, nullptr, 0, 0, 2, 2); }},
        {"fill on a Variant", [&] { draw(probe::kFill, variant, 0, 0, 2, 2); }},
        {"line on a dead graphics", [&] { draw(probe::kLine, dead, 0, 0, 2, 2); }},
        {"fill on a picture", [&] { draw(probe::kFill, cv.picture, 0, 0, 2, 2); }},
        {"pixel on a Variant", [&] { draw(probe::kPixel, variant, 0, 0, Color{0}); }},
        {"text of a dead string", [&] { draw(probe::kText, cv.graphics, deadString, 0, 3); }},
        {"width of a dead string",
         [&] { host.call<std::int32_t>(probe_, probe::kTextWidth, cv.graphics, deadString); }},
        {"text on nil", [&] { draw(probe::kText, nullptr, text, 0, 3); }},
        {"ascent of a picture",
         [&] { host.call<std::int32_t>(probe_, probe::kAscent, cv.picture); }},
        {"copy of a graphics",
         [&] { draw(probe::kCopy, cv.graphics, cv.graphics, 0, 0, 1, 1, 0, 0, 1, 1); }},
        {"copy of nil", [&] { draw(probe::kCopy, cv.graphics, nullptr, 0, 0, 1, 1, 0, 0, 1, 1); }},
        {"colour of a dead graphics", [&] { setColor(dead, 0); }},
        {"style of nil", [&] { draw(probe::kSetStyle, nullptr, true, true, true); }},
        {"font of a Variant", [&] { draw(probe::kSetFont, variant, text, 3); }},
        {"font named by a dead string", [&] { draw(probe::kSetFont, cv.graphics, deadString, 3); }},
        {"device context of a Variant", [&] { draw(probe::kEdge, variant, 0, 0, 3, 3); }},
        {"description of a graphics",
         [&] { host.call<bool>(probe_, probe::kDescribe, cv.graphics, 7); }},
        {"old description of nil", [&] { host.call<bool>(probe_, probe::kDescribe, nullptr, 0); }},
        {"graphics of a dead picture",
         [&] { screen = host.call<HostObject>(probe_, probe::kPictureGraphics, dead); }},
    };
    for (const Case& c : cases) {
        c.run();
        auto v = host.takeViolations();
        // One or more is accepted because some probe methods make several host calls: setStyle
        // sets three properties, so nil can be reported three times.
        EXPECT_GE(v.size(), 1u) << c.what;
    }
    EXPECT_EQ(screen, nullptr);
    // Several cases pair the good canvas with a wrong string or picture, so this also shows that
    // none of them drew before being refused.
    EXPECT_FALSE(inkOf(host.snapshot(cv.picture), kWhite).any());
    host.unlock(variant);
    host.unlock(text);
}

} // namespace
} // namespace vell::test
