// GDI drawing of our layer, checked pixel by pixel: lines, rectangles, fills,
// pixels, clipping with the viewport origin, transfers, edges and gamma.
#include "canvas.h"

#include <vector>

namespace vell::test {
namespace {

using DrawTest = Win32Test;

constexpr std::uint32_t kRed = 0xFF0000, kBlue = 0x0000FF, kGreen = 0x00FF00;

// Draws with a selected pen and puts the old one back.
struct PenScope {
    // The new pen is created and selected in one step, and SelectObject hands back the pen it
    // displaced. Declare the scope after its Canvas, so that it is destroyed first, while the
    // device context still exists.
    PenScope(HDC dc, COLORREF c) : dc(dc), pen(CreatePen(PS_SOLID, 1, c)) {
        old = SelectObject(dc, pen);
    }
    ~PenScope() {
        // Order matters: the pen is taken out of the device context before it is deleted, which
        // also keeps the fixture's count of GDI objects level.
        SelectObject(dc, old);
        DeleteObject(pen);
    }
    HDC dc;
    HPEN pen;
    HGDIOBJ old;
};

// A line from (x0, y0) to (x1, y1) and the pixels it must set. The list has to be complete and
// leave out the end point, because the test also compares its size with the number of changed
// pixels.
struct LineCase {
    int x0, y0, x1, y1;
    std::vector<POINT> on;
};

class LineTest : public Win32Test, public ::testing::WithParamInterface<LineCase> {};

TEST_P(LineTest, DrawsFromTheStartAndLeavesTheEndPointOut) {
    const LineCase& c = GetParam();
    Canvas canvas(16, 16);
    PenScope pen(canvas.dc(), RGB(255, 0, 0));
    MoveToEx(canvas.dc(), c.x0, c.y0, nullptr);
    ASSERT_TRUE(LineTo(canvas.dc(), c.x1, c.y1));
    for (const POINT& p : c.on) EXPECT_EQ(canvas.at(p.x, p.y), kRed) << p.x << "," << p.y;
    EXPECT_EQ(canvas.at(c.x1, c.y1), kWhite) << "end point";
    // The loop above proves that the listed pixels are set; the equal count proves that no others
    // are.
    EXPECT_EQ(canvas.countNot(kWhite), static_cast<int>(c.on.size()));
    POINT now;
    // MoveToEx reports the position it replaces, which is how the test reads where LineTo left the
    // current point: at the end point, although that pixel was not drawn.
    MoveToEx(canvas.dc(), 0, 0, &now);
    EXPECT_EQ(now.x, c.x1);
    EXPECT_EQ(now.y, c.y1);
}

// Running a line backwards moves the missing pixel: from (2, 5) to (6, 5) column 6 stays white,
// from (6, 5) to (2, 5) column 2 does. The last case has equal ends and so draws nothing, yet must
// still succeed.
INSTANTIATE_TEST_SUITE_P(Lines, LineTest,
                         ::testing::Values(LineCase{2, 5, 6, 5, {{2, 5}, {3, 5}, {4, 5}, {5, 5}}},
                                           LineCase{6, 5, 2, 5, {{6, 5}, {5, 5}, {4, 5}, {3, 5}}},
                                           LineCase{3, 1, 3, 4, {{3, 1}, {3, 2}, {3, 3}}},
                                           LineCase{1, 1, 4, 4, {{1, 1}, {2, 2}, {3, 3}}},
                                           LineCase{4, 1, 1, 4, {{4, 1}, {3, 2}, {2, 3}}},
                                           LineCase{0, 0, 0, 0, {}}));

TEST_F(DrawTest, LinesFarOutsideTheSurfaceDrawOnlyWhatFalls) {
    Canvas canvas(8, 8);
    PenScope pen(canvas.dc(), RGB(255, 0, 0));
    // The line crosses the whole surface on row 3, so exactly its 8 pixels turn red. The first
    // count looks at that row alone, the second at the whole canvas, which rules out stray pixels
    // elsewhere.
    MoveToEx(canvas.dc(), -100000000, 3, nullptr);
    LineTo(canvas.dc(), 100000000, 3);
    EXPECT_EQ(canvas.countNot(kWhite, 0, 3, 8, 4), 8);
    EXPECT_EQ(canvas.countNot(kWhite), 8);
    // The canvas is not cleared in between. A diagonal clipped to the surface would add 7 pixels,
    // since (3, 3) is red already, so a count still at 8 shows that nothing was drawn.
    MoveToEx(canvas.dc(), INT32_MIN, INT32_MIN, nullptr);
    LineTo(canvas.dc(), INT32_MAX, INT32_MAX); // beyond GDI's space: nothing
    EXPECT_EQ(canvas.countNot(kWhite), 8);
}

TEST_F(DrawTest, RectangleOutlinesWithThePenFillsWithTheBrushAndExcludesRightAndBottom) {
    Canvas canvas(12, 10);
    HBRUSH brush = CreateSolidBrush(RGB(0, 0, 255));
    HGDIOBJ oldBrush = SelectObject(canvas.dc(), brush);
    {
        // The inner block ends the pen's life before the next part, so the pen saved there as
        // oldPen is the one the device context started with.
        PenScope pen(canvas.dc(), RGB(255, 0, 0));
        ASSERT_TRUE(Rectangle(canvas.dc(), 2, 2, 8, 6));
        for (int x = 2; x < 8; ++x) {
            EXPECT_EQ(canvas.at(x, 2), kRed);
            EXPECT_EQ(canvas.at(x, 5), kRed);
            EXPECT_EQ(canvas.at(x, 6), kWhite);
        }
        for (int y = 2; y < 6; ++y) {
            EXPECT_EQ(canvas.at(2, y), kRed);
            EXPECT_EQ(canvas.at(7, y), kRed);
            EXPECT_EQ(canvas.at(8, y), kWhite);
        }
        EXPECT_EQ(canvas.at(3, 3), kBlue);
        EXPECT_EQ(canvas.at(6, 4), kBlue);
        // Columns 2 to 7 and rows 2 to 5 are covered, outline included: 6 by 4 pixels.
        EXPECT_EQ(canvas.countNot(kWhite), 6 * 4);
    }
    // Without a pen the figure loses its right and bottom line.
    canvas.fill(kWhite);
    HGDIOBJ oldPen = SelectObject(canvas.dc(), GetStockObject(NULL_PEN));
    Rectangle(canvas.dc(), 2, 2, 8, 6);
    // The fill now covers columns 2 to 6 and rows 2 to 4, 5 by 3 pixels, and starts at (2, 2),
    // where the outline used to be.
    EXPECT_EQ(canvas.countNot(kWhite), 5 * 3);
    EXPECT_EQ(canvas.at(2, 2), kBlue);
    EXPECT_EQ(canvas.at(6, 4), kBlue);
    EXPECT_EQ(canvas.at(7, 4), kWhite);
    // A hollow brush leaves the inside alone.
    canvas.fill(kWhite);
    // The original pen returns, and it draws black, as the corner pixel below shows.
    SelectObject(canvas.dc(), oldPen);
    SelectObject(canvas.dc(), GetStockObject(NULL_BRUSH));
    Rectangle(canvas.dc(), 2, 2, 8, 6);
    EXPECT_EQ(canvas.at(4, 3), kWhite);
    EXPECT_EQ(canvas.at(2, 2), kBlack);
    SelectObject(canvas.dc(), oldBrush);
    DeleteObject(brush);
}

TEST_F(DrawTest, FillRectAndFrameRectTakeBrushesAndSystemColourIndexes) {
    Canvas canvas(10, 10);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT r{1, 2, 4, 5};
    EXPECT_TRUE(FillRect(canvas.dc(), &r, red));
    EXPECT_EQ(canvas.countNot(kWhite), 9);
    EXPECT_EQ(canvas.at(1, 2), kRed);
    EXPECT_EQ(canvas.at(3, 4), kRed);
    EXPECT_EQ(canvas.at(4, 4), kWhite);
    EXPECT_EQ(canvas.at(3, 5), kWhite);

    canvas.fill(kWhite);
    RECT f{2, 2, 7, 6};
    // A system colour can stand in for a brush handle as its index plus one; the offset keeps
    // index 0 apart from a null handle.
    EXPECT_TRUE(FrameRect(canvas.dc(), &f, reinterpret_cast<HBRUSH>(COLOR_HIGHLIGHT + 1)));
    EXPECT_EQ(canvas.at(2, 2), sysRgb(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.at(6, 5), sysRgb(COLOR_HIGHLIGHT));
    EXPECT_EQ(canvas.at(3, 3), kWhite);
    // The frame is one pixel thick around a 5 by 4 rectangle: two rows of 5, and the 2 remaining
    // pixels on each side.
    EXPECT_EQ(canvas.countNot(kWhite), 2 * 5 + 2 * 2);

    canvas.fill(kWhite);
    // Right lies left of left and bottom above top. Such a rectangle counts as empty; its corners
    // are not swapped to make a 3 by 3 fill.
    RECT inverted{5, 5, 2, 2};
    FillRect(canvas.dc(), &inverted, red);
    EXPECT_EQ(canvas.countNot(kWhite), 0);
    // The brush from GetSysColorBrush belongs to the system, so unlike red it is not deleted at
    // the end.
    FillRect(canvas.dc(), &r, GetSysColorBrush(COLOR_3DFACE));
    EXPECT_EQ(canvas.at(1, 2), sysRgb(COLOR_3DFACE));
    DeleteObject(red);
}

TEST_F(DrawTest, PixelsRoundTripAndLieInMemoryAsAWindowsDib) {
    for (bool bottomUp : {false, true}) {
        Canvas canvas(4, 3, bottomUp);
        EXPECT_EQ(SetPixel(canvas.dc(), 1, 0, RGB(0x12, 0x34, 0x56)), RGB(0x12, 0x34, 0x56));
        EXPECT_EQ(GetPixel(canvas.dc(), 1, 0), RGB(0x12, 0x34, 0x56));
        // Bytes B, G, R, 0; the top row first in memory only when top-down.
        const int row = bottomUp ? 2 : 0;
        // Pixel (1, 0) of a canvas 4 wide is element 1 when top-down and element 2 * 4 + 1 = 9
        // when bottom-up. Looking at single bytes checks the memory layout itself, which at would
        // hide.
        const auto* bytes = reinterpret_cast<const unsigned char*>(canvas.bits() + row * 4 + 1);
        EXPECT_EQ(bytes[0], 0x56);
        EXPECT_EQ(bytes[1], 0x34);
        EXPECT_EQ(bytes[2], 0x12);
        EXPECT_EQ(bytes[3], 0x00);
        // The three calls step just outside the 4 by 3 surface: past the right side, before the
        // left side and below the bottom row.
        EXPECT_EQ(SetPixel(canvas.dc(), 4, 0, 0), CLR_INVALID);
        EXPECT_EQ(GetPixel(canvas.dc(), -1, 0), CLR_INVALID);
        EXPECT_EQ(GetPixel(canvas.dc(), 0, 3), CLR_INVALID);
    }
}

TEST_F(DrawTest, ClipRectanglesAreLogicalAndFollowTheViewportInForceWhenSet) {
    Canvas canvas(20, 20);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{-100, -100, 100, 100};

    // Cutting a 5 by 5 hole leaves a region that is no longer one rectangle, hence COMPLEXREGION.
    // The fill then misses exactly those 25 pixels.
    EXPECT_EQ(ExcludeClipRect(canvas.dc(), 5, 5, 10, 10), COMPLEXREGION);
    FillRect(canvas.dc(), &all, red);
    EXPECT_EQ(canvas.countNot(kRed), 25);
    EXPECT_EQ(canvas.at(5, 5), kWhite);
    EXPECT_EQ(canvas.at(9, 9), kWhite);
    EXPECT_EQ(canvas.at(10, 10), kRed);

    // Canvas::fill writes to the bitmap's memory and not through GDI, so it clears the whole
    // surface whatever clip is set.
    canvas.fill(kWhite);
    EXPECT_EQ(SelectClipRgn(canvas.dc(), nullptr), SIMPLEREGION);
    // With the origin at (10, 10), the logical rectangle from 0 to 5 becomes device pixels 10 to
    // 14 in both directions.
    SetViewportOrgEx(canvas.dc(), 10, 10, nullptr);
    EXPECT_EQ(IntersectClipRect(canvas.dc(), 0, 0, 5, 5), SIMPLEREGION);
    RECT box;
    // GetClipBox answers in logical coordinates, so it gives 0 and 5 here. Once the origin is back
    // at zero, the same clip is reported as starting at 10.
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 0);
    EXPECT_EQ(box.right, 5);
    FillRect(canvas.dc(), &all, red);
    EXPECT_EQ(canvas.countNot(kWhite), 25);
    EXPECT_EQ(canvas.at(10, 10), kRed);
    EXPECT_EQ(canvas.at(14, 14), kRed);
    EXPECT_EQ(canvas.at(15, 15), kWhite);

    // The clip stays where it was set when the origin moves on.
    canvas.fill(kWhite);
    SetViewportOrgEx(canvas.dc(), 0, 0, nullptr);
    FillRect(canvas.dc(), &all, red);
    EXPECT_EQ(canvas.at(10, 10), kRed);
    EXPECT_EQ(canvas.at(4, 4), kWhite);
    EXPECT_EQ(canvas.countNot(kWhite), 25);
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.left, 10);

    canvas.fill(kWhite);
    SelectClipRgn(canvas.dc(), nullptr);
    FillRect(canvas.dc(), &all, red);
    EXPECT_EQ(canvas.countNot(kRed), 0);
    DeleteObject(red);
}

TEST_F(DrawTest, EveryPrimitiveRespectsTheClip) {
    Canvas canvas(20, 20);
    // The clip leaves a 10 by 10 window in the middle. The primitives below all reach beyond it,
    // and the four bands around it must stay white.
    IntersectClipRect(canvas.dc(), 5, 5, 15, 15);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 20, 20};
    FillRect(canvas.dc(), &all, red);
    FrameRect(canvas.dc(), &all, red);
    HGDIOBJ old = SelectObject(canvas.dc(), red);
    Rectangle(canvas.dc(), 0, 0, 20, 20);
    SelectObject(canvas.dc(), old);
    MoveToEx(canvas.dc(), 0, 7, nullptr);
    LineTo(canvas.dc(), 20, 7);
    for (int i = 0; i < 20; ++i) SetPixel(canvas.dc(), i, i, RGB(0, 255, 0));
    TextOutA(canvas.dc(), 0, 0, "WWWWWWWW", 8);
    RECT edge{0, 0, 20, 20};
    DrawEdge(canvas.dc(), &edge, EDGE_RAISED, BF_RECT | BF_MIDDLE);
    EXPECT_EQ(canvas.countNot(kWhite, 0, 0, 20, 5), 0);
    EXPECT_EQ(canvas.countNot(kWhite, 0, 15, 20, 20), 0);
    EXPECT_EQ(canvas.countNot(kWhite, 0, 0, 5, 20), 0);
    EXPECT_EQ(canvas.countNot(kWhite, 15, 0, 20, 20), 0);
    // DrawEdge with BF_MIDDLE comes last and paints the inside with the face colour. Its bevel
    // lies in the outer two pixels, outside the clip, so all 100 visible pixels end up other than
    // white.
    EXPECT_EQ(canvas.countNot(kWhite, 5, 5, 15, 15), 100);
    DeleteObject(red);
}

TEST_F(DrawTest, RegionsCombineAndSelectAsACopy) {
    Canvas canvas(10, 10);
    HRGN a = CreateRectRgn(0, 0, 6, 6);
    HRGN b = CreateRectRgn(4, 4, 10, 10);
    // CombineRgn writes into a region that must exist already, so an empty one is made to receive
    // the results.
    HRGN both = CreateRectRgn(0, 0, 0, 0);
    // The squares overlap from 4 up to 6 in both directions, which is a single rectangle. Their
    // union is stepped and leaves out (9, 0); the difference loses the shared corner, with (5, 5)
    // in it; a region XORed with itself is empty.
    EXPECT_EQ(CombineRgn(both, a, b, RGN_AND), SIMPLEREGION);
    RECT box;
    GetRgnBox(both, &box);
    EXPECT_EQ(box.left, 4);
    EXPECT_EQ(box.right, 6);
    EXPECT_EQ(CombineRgn(both, a, b, RGN_OR), COMPLEXREGION);
    EXPECT_TRUE(PtInRegion(both, 9, 9));
    EXPECT_FALSE(PtInRegion(both, 9, 0));
    EXPECT_EQ(CombineRgn(both, a, b, RGN_DIFF), COMPLEXREGION);
    EXPECT_FALSE(PtInRegion(both, 5, 5));
    EXPECT_EQ(CombineRgn(both, a, a, RGN_XOR), NULLREGION);

    SelectClipRgn(canvas.dc(), b);
    SetRectRgn(b, 0, 0, 1, 1); // the device context keeps its own copy
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    RECT all{0, 0, 10, 10};
    FillRect(canvas.dc(), &all, red);
    EXPECT_EQ(canvas.countNot(kWhite), 36);
    HRGN got = CreateRectRgn(0, 0, 0, 0);
    // GetClipRgn tells the two states apart by its result: 1 when a clip is set and copied into
    // got, 0 when there is none.
    EXPECT_EQ(GetClipRgn(canvas.dc(), got), 1);
    EXPECT_TRUE(PtInRegion(got, 4, 4));
    SelectClipRgn(canvas.dc(), nullptr);
    EXPECT_EQ(GetClipRgn(canvas.dc(), got), 0);
    for (HGDIOBJ o : {static_cast<HGDIOBJ>(a), static_cast<HGDIOBJ>(b), static_cast<HGDIOBJ>(both),
                      static_cast<HGDIOBJ>(got), static_cast<HGDIOBJ>(red)})
        DeleteObject(o);
}

TEST_F(DrawTest, SaveDcAndRestoreDcBringBackObjectsOriginAndClip) {
    Canvas canvas(10, 10);
    HPEN red = CreatePen(PS_SOLID, 1, RGB(255, 0, 0));
    const int level = SaveDC(canvas.dc());
    EXPECT_EQ(level, 1);
    HGDIOBJ old = SelectObject(canvas.dc(), red);
    SetViewportOrgEx(canvas.dc(), 3, 3, nullptr);
    IntersectClipRect(canvas.dc(), 0, 0, 1, 1);
    EXPECT_EQ(SaveDC(canvas.dc()), 2);
    // A negative argument counts back from the newest saved state, so -1 returns to level 2, which
    // was saved with the red pen already selected. The positive level further down names a saved
    // state directly and brings back the original pen.
    EXPECT_TRUE(RestoreDC(canvas.dc(), -1));
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), static_cast<HGDIOBJ>(red));
    EXPECT_TRUE(RestoreDC(canvas.dc(), level));
    EXPECT_EQ(GetCurrentObject(canvas.dc(), OBJ_PEN), old);
    POINT origin;
    GetViewportOrgEx(canvas.dc(), &origin);
    EXPECT_EQ(origin.x, 0);
    RECT box;
    EXPECT_EQ(GetClipBox(canvas.dc(), &box), SIMPLEREGION);
    EXPECT_EQ(box.right, 10);
    // Restoring level 1 used up the last saved state, so both a relative and an absolute request
    // now fail.
    EXPECT_FALSE(RestoreDC(canvas.dc(), -1));
    EXPECT_FALSE(RestoreDC(canvas.dc(), 5));
    DeleteObject(red);
}

TEST_F(DrawTest, BitBltAndStretchBltCopyTheSourceRectangle) {
    Canvas src(8, 8), dst(16, 16);
    // Each source pixel carries its own position, x * 10 in red and y * 10 in green, so a copied
    // pixel tells where it came from.
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x) SetPixel(src.dc(), x, y, RGB(x * 10, y * 10, 0));
    ASSERT_TRUE(BitBlt(dst.dc(), 1, 2, 3, 2, src.dc(), 4, 5, SRCCOPY));
    // Source (4, 5) has red 40 and green 50, or 0x28 and 0x32. Destination (3, 3) is two columns
    // and one row further on, so it shows source (6, 6) with 0x3C twice.
    EXPECT_EQ(dst.at(1, 2), 0x283200u);
    EXPECT_EQ(dst.at(3, 3), 0x3C3C00u);
    EXPECT_EQ(dst.countNot(kWhite), 6);

    // The source's viewport origin moves the source rectangle too.
    dst.fill(kWhite);
    // The origin of (-4, -5) turns logical (8, 10) into device (4, 5), the same source pixel as
    // before.
    SetViewportOrgEx(src.dc(), -4, -5, nullptr);
    BitBlt(dst.dc(), 1, 2, 3, 2, src.dc(), 8, 10, SRCCOPY);
    EXPECT_EQ(dst.at(1, 2), 0x283200u);
    SetViewportOrgEx(src.dc(), 0, 0, nullptr);

    // Twice the size, nearest neighbour.
    dst.fill(kWhite);
    ASSERT_TRUE(StretchBlt(dst.dc(), 0, 0, 8, 4, src.dc(), 2, 2, 4, 2, SRCCOPY));
    for (int y = 0; y < 4; ++y)
        for (int x = 0; x < 8; ++x)
            EXPECT_EQ(dst.at(x, y), static_cast<std::uint32_t>(((2 + x / 2) * 10) << 16 |
                                                               ((2 + y / 2) * 10) << 8))
                << x << "," << y;
    EXPECT_EQ(dst.countNot(kWhite), 32);

    // A negative width mirrors.
    dst.fill(kWhite);
    // Starting at 4 with width -4 covers columns 0 to 3 in reverse, so column 0 shows source
    // column 3, red 30 or 0x1E.
    StretchBlt(dst.dc(), 4, 0, -4, 1, src.dc(), 0, 0, 4, 1, SRCCOPY);
    EXPECT_EQ(dst.at(0, 0), 0x1E0000u);
    EXPECT_EQ(dst.at(3, 0), 0x000000u);

    // Only the part of the source that exists is copied.
    dst.fill(kWhite);
    // From (6, 6) the 8 by 8 source has only 2 by 2 pixels left, so 4 of the 16 requested arrive.
    BitBlt(dst.dc(), 0, 0, 4, 4, src.dc(), 6, 6, SRCCOPY);
    EXPECT_EQ(dst.countNot(kWhite), 4);
    EXPECT_FALSE(BitBlt(dst.dc(), 0, 0, 4, 4, nullptr, 0, 0, SRCCOPY));
    EXPECT_TRUE(PatBlt(dst.dc(), 0, 0, 2, 2, BLACKNESS));
    EXPECT_EQ(dst.at(1, 1), kBlack);
}

TEST_F(DrawTest, ACopyWithinOneSurfaceReadsWhatWasThereBefore) {
    Canvas c(8, 1);
    for (int x = 0; x < 8; ++x) SetPixel(c.dc(), x, 0, RGB(x, 0, 0));
    // Source and destination overlap, shifted by one. A plain copy from left to right would read
    // pixels it had just written and spread the value of pixel 0 along the row.
    BitBlt(c.dc(), 1, 0, 6, 1, c.dc(), 0, 0, SRCCOPY);
    for (int x = 1; x < 7; ++x) EXPECT_EQ(c.at(x, 0), static_cast<std::uint32_t>((x - 1) << 16));
}

TEST_F(DrawTest, DibSectionsDescribeThemselvesAndLiveWhileSelected) {
    BITMAPINFO info{};
    info.bmiHeader = {sizeof(BITMAPINFOHEADER), 5, 3, 1, 32, BI_RGB, 0, 0, 0, 0, 0};
    void* bits = nullptr;
    HBITMAP bmp = CreateDIBSection(nullptr, &info, DIB_RGB_COLORS, &bits, nullptr, 0);
    ASSERT_NE(bmp, nullptr);
    DIBSECTION ds{};
    EXPECT_EQ(GetObjectA(bmp, sizeof ds, &ds), static_cast<int>(sizeof ds));
    EXPECT_EQ(ds.dsBm.bmBits, bits);
    EXPECT_EQ(ds.dsBm.bmWidth, 5);
    EXPECT_EQ(ds.dsBm.bmHeight, 3);
    EXPECT_EQ(ds.dsBm.bmWidthBytes, 20);
    EXPECT_EQ(ds.dsBm.bmBitsPixel, 32);
    EXPECT_EQ(ds.dsBmih.biHeight, 3);
    BITMAP bm{};
    // GetObjectA goes by the size passed in: with the smaller size it fills a plain BITMAP, with
    // the larger one above the whole DIBSECTION.
    EXPECT_EQ(GetObjectA(bmp, sizeof bm, &bm), static_cast<int>(sizeof bm));
    EXPECT_EQ(bm.bmBits, bits);

    // Deleted while selected, it stays usable until the device context lets go.
    HDC dc = CreateCompatibleDC(nullptr);
    HGDIOBJ old = SelectObject(dc, bmp);
    EXPECT_TRUE(DeleteObject(bmp));
    // The handle is dead at once, although the pixels behind it can still be drawn to and read.
    EXPECT_EQ(GetObjectType(bmp), 0u);
    SetPixel(dc, 4, 0, RGB(1, 2, 3));
    // The positive height makes the rows bottom-up, so (4, 0) lies in memory row 2 of a bitmap 5
    // wide: element 14.
    EXPECT_EQ(static_cast<std::uint32_t*>(bits)[2 * 5 + 4], 0x010203u);
    SelectObject(dc, old);
    DeleteDC(dc);

    // Three requests that must fail: 24 bits per pixel, a height of zero, and 100000 by 100000
    // pixels, which at 4 bytes each would need 40 billion bytes.
    for (int bad : {0, 1, 2}) {
        BITMAPINFO b = info;
        if (bad == 0) b.bmiHeader.biBitCount = 24;
        if (bad == 1) b.bmiHeader.biHeight = 0;
        if (bad == 2) b.bmiHeader.biWidth = 100000;
        b.bmiHeader.biHeight = bad == 2 ? 100000 : b.bmiHeader.biHeight;
        // Starts as a non-null pointer, so finding null afterwards proves that the failing call
        // cleared it.
        void* none = &b;
        EXPECT_EQ(CreateDIBSection(nullptr, &b, DIB_RGB_COLORS, &none, nullptr, 0), nullptr);
        EXPECT_EQ(none, nullptr);
    }
}

TEST_F(DrawTest, ABitmapGoesIntoOneMemoryDcAtATime) {
    Canvas a(2, 2);
    HDC other = CreateCompatibleDC(a.dc());
    // The bitmap is still selected in the canvas's own device context, so a second one refuses it.
    // The screen refuses it too, as bitmaps can be selected into memory device contexts only.
    EXPECT_EQ(SelectObject(other, a.bitmap()), nullptr);
    HDC screen = GetDC(nullptr);
    EXPECT_EQ(SelectObject(screen, a.bitmap()), nullptr);
    ReleaseDC(nullptr, screen);
    DeleteDC(other);
}

TEST_F(DrawTest, StockObjectsAndDeviceCaps) {
    for (int i : {WHITE_BRUSH, BLACK_BRUSH, NULL_BRUSH, WHITE_PEN, BLACK_PEN, NULL_PEN,
                  DEFAULT_GUI_FONT, SYSTEM_FONT}) {
        HGDIOBJ o = GetStockObject(i);
        EXPECT_NE(o, nullptr) << i;
        // Deleting reports success but has no effect: the next lookup gives the same handle.
        EXPECT_TRUE(DeleteObject(o)) << "deleting a stock object is harmless";
        EXPECT_EQ(GetStockObject(i), o);
    }
    EXPECT_EQ(GetObjectType(GetStockObject(BLACK_PEN)), static_cast<DWORD>(OBJ_PEN));
    EXPECT_EQ(GetObjectType(GetStockObject(DEFAULT_GUI_FONT)), static_cast<DWORD>(OBJ_FONT));
    EXPECT_EQ(GetStockObject(9), nullptr);
    Canvas c(1, 1);
    EXPECT_EQ(GetDeviceCaps(c.dc(), BITSPIXEL), 32);
    EXPECT_EQ(GetDeviceCaps(c.dc(), PLANES), 1);
    EXPECT_EQ(GetDeviceCaps(c.dc(), LOGPIXELSY), 96);
    // The canvas is a single pixel, yet its device context reports the 1024 by 768 screen it is
    // compatible with.
    EXPECT_EQ(GetDeviceCaps(c.dc(), HORZRES), 1024);
    EXPECT_EQ(GetDeviceCaps(c.dc(), VERTRES), 768);
    EXPECT_TRUE(GdiFlush());
}

TEST_F(DrawTest, BadHandlesAreRefusedWithoutHarm) {
    // A value that names no device context. How a refusal looks depends on the call: zero or
    // FALSE, a null handle, CLR_INVALID, or ERROR from the clipping functions.
    HDC bogus = reinterpret_cast<HDC>(0x4321);
    RECT r{0, 0, 1, 1};
    EXPECT_EQ(FillRect(bogus, &r, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_FALSE(LineTo(bogus, 1, 1));
    EXPECT_FALSE(Rectangle(bogus, 0, 0, 1, 1));
    EXPECT_EQ(SelectObject(bogus, GetStockObject(BLACK_PEN)), nullptr);
    EXPECT_EQ(SetPixel(bogus, 0, 0, 0), CLR_INVALID);
    EXPECT_FALSE(BitBlt(bogus, 0, 0, 1, 1, bogus, 0, 0, SRCCOPY));
    EXPECT_FALSE(TextOutA(bogus, 0, 0, "x", 1));
    EXPECT_EQ(ExcludeClipRect(bogus, 0, 0, 1, 1), ERROR);
    EXPECT_FALSE(DrawEdge(bogus, &r, EDGE_RAISED, BF_RECT));
    EXPECT_FALSE(DeleteObject(reinterpret_cast<HGDIOBJ>(0x4321)));
    EXPECT_FALSE(DeleteDC(bogus));
    // From here on the device context is real, so the refusals come from the null rectangle, the
    // bad brush and the wrong kind of delete.
    Canvas c(2, 2);
    EXPECT_EQ(FillRect(c.dc(), nullptr, static_cast<HBRUSH>(GetStockObject(BLACK_BRUSH))), 0);
    EXPECT_EQ(FillRect(c.dc(), &r, reinterpret_cast<HBRUSH>(0x4321)), 0);
    EXPECT_FALSE(DeleteObject(c.dc())) << "device contexts go with DeleteDC";
}

TEST_F(DrawTest, ExtremeCoordinatesAreHeldAtTheEdgeOfTheCoordinateSpace) {
    Canvas src(4, 4), dst(8, 8);
    HBRUSH red = CreateSolidBrush(RGB(255, 0, 0));
    const int far = INT32_MAX, near = INT32_MIN;
    // Adding a position to a size here passes the range of int, as in far + far, so the calls must
    // cope with such sums and still report success.
    EXPECT_TRUE(BitBlt(dst.dc(), far, near, far, far, src.dc(), near, far, SRCCOPY));
    EXPECT_TRUE(
        StretchBlt(dst.dc(), near, near, far, far, src.dc(), far, far, near, near, SRCCOPY));
    // Many repeats let the offsets pile up, where a single move might still fit.
    for (int i = 0; i < 40; ++i) OffsetClipRgn(dst.dc(), far, far);
    SelectClipRgn(dst.dc(), nullptr);
    SetViewportOrgEx(dst.dc(), far, far, nullptr);
    RECT r{near, near, far, far};
    FillRect(dst.dc(), &r, red);
    EXPECT_NE(IntersectClipRect(dst.dc(), near, near, far, far), ERROR);
    SetViewportOrgEx(dst.dc(), 0, 0, nullptr);
    SelectClipRgn(dst.dc(), nullptr);
    HRGN rgn = CreateRectRgn(near, near, far, far);
    for (int i = 0; i < 40; ++i) OffsetRgn(rgn, far, near);
    // Clears what the FillRect above may have painted, so a red pixel at the end can be credited
    // to Rectangle.
    dst.fill(kWhite);
    HGDIOBJ old = SelectObject(dst.dc(), red);
    Rectangle(dst.dc(), near, near, far, far);
    SelectObject(dst.dc(), old);
    TextOutA(dst.dc(), far, far, "x", 1);
    RECT e{near, near, far, far};
    DrawEdge(dst.dc(), &e, EDGE_RAISED, BF_RECT | BF_ADJUST);
    OffsetRect(&e, far, far);
    // The edge was near INT32_MAX already, and moving it by INT32_MAX more stops at the limit
    // instead of wrapping to a negative number.
    EXPECT_EQ(e.right, far) << "rectangle arithmetic saturates";
    EXPECT_EQ(dst.at(0, 0), kRed) << "Rectangle reached the surface";
    DeleteObject(rgn);
    DeleteObject(red);
}

// Distinct colours for the four bevel shades, so each pixel tells which it is.
void distinctBevels() {
    // The colours are held in the switches, which the fixture resets before the next test. They
    // must be set before drawing, and sysRgb then reads the same values for the comparison.
    vellwin32::Switches& s = vellwin32::switches();
    s.sysColors[COLOR_3DHILIGHT] = RGB(0xEE, 0, 0);
    s.sysColors[COLOR_3DLIGHT] = RGB(0xCC, 0, 0);
    s.sysColors[COLOR_3DSHADOW] = RGB(0, 0x88, 0);
    s.sysColors[COLOR_3DDKSHADOW] = RGB(0, 0x44, 0);
    s.sysColors[COLOR_3DFACE] = RGB(0, 0, 0xAA);
}

// Holds system colour indexes, not colours. The cases are built before a test body runs, so the
// indexes are turned into pixel values only after distinctBevels has set the shades.
struct EdgeCase {
    UINT edge;
    int outerTopLeft, innerTopLeft, outerBottomRight, innerBottomRight;
};

class EdgeTest : public Win32Test, public ::testing::WithParamInterface<EdgeCase> {};

TEST_P(EdgeTest, DrawsTheTwoPixelBevelInSystemColours) {
    const EdgeCase& c = GetParam();
    distinctBevels();
    Canvas canvas(12, 12);
    RECT r{1, 1, 11, 11};
    ASSERT_TRUE(DrawEdge(canvas.dc(), &r, c.edge, BF_RECT | BF_ADJUST));
    // BF_ADJUST shrinks the rectangle by the bevel's two pixels on each side: left goes from 1 to
    // 3, bottom from 11 to 9.
    EXPECT_EQ(r.left, 3);
    EXPECT_EQ(r.bottom, 9);
    EXPECT_EQ(canvas.at(1, 1), sysRgb(c.outerTopLeft));
    EXPECT_EQ(canvas.at(5, 1), sysRgb(c.outerTopLeft));
    EXPECT_EQ(canvas.at(1, 5), sysRgb(c.outerTopLeft));
    EXPECT_EQ(canvas.at(2, 2), sysRgb(c.innerTopLeft));
    EXPECT_EQ(canvas.at(10, 10), sysRgb(c.outerBottomRight));
    // The top-right and bottom-left corners belong to the bottom and right lines, in the outer
    // ring here and in the inner ring at (9, 2).
    EXPECT_EQ(canvas.at(10, 1), sysRgb(c.outerBottomRight)) << "top-right corner";
    EXPECT_EQ(canvas.at(1, 10), sysRgb(c.outerBottomRight)) << "bottom-left corner";
    EXPECT_EQ(canvas.at(9, 9), sysRgb(c.innerBottomRight));
    EXPECT_EQ(canvas.at(9, 2), sysRgb(c.innerBottomRight));
    EXPECT_EQ(canvas.at(5, 5), kWhite) << "no BF_MIDDLE: the inside stays";
    EXPECT_EQ(canvas.at(0, 0), kWhite);
    EXPECT_EQ(canvas.at(11, 11), kWhite);
}

// Etched joins the outer ring of sunken with the inner ring of raised, and bump joins them the
// other way round, so the last two rows can be derived from the first two.
INSTANTIATE_TEST_SUITE_P(
    Edges, EdgeTest,
    ::testing::Values(
        EdgeCase{EDGE_RAISED, COLOR_3DLIGHT, COLOR_3DHILIGHT, COLOR_3DDKSHADOW, COLOR_3DSHADOW},
        EdgeCase{EDGE_SUNKEN, COLOR_3DSHADOW, COLOR_3DDKSHADOW, COLOR_3DHILIGHT, COLOR_3DLIGHT},
        EdgeCase{EDGE_ETCHED, COLOR_3DSHADOW, COLOR_3DHILIGHT, COLOR_3DHILIGHT, COLOR_3DSHADOW},
        EdgeCase{EDGE_BUMP, COLOR_3DLIGHT, COLOR_3DDKSHADOW, COLOR_3DDKSHADOW, COLOR_3DLIGHT}));

TEST_F(DrawTest, DrawEdgeDrawsOnlyTheAskedSidesAndFillsTheMiddle) {
    distinctBevels();
    Canvas canvas(10, 10);
    RECT r{0, 0, 10, 10};
    // An outer edge alone is one pixel thick, so the middle begins at column 1. The top side was
    // not asked for, and (5, 0) therefore gets the face colour.
    DrawEdge(canvas.dc(), &r, BDR_RAISEDOUTER, BF_LEFT | BF_MIDDLE);
    EXPECT_EQ(r.left, 0) << "no BF_ADJUST";
    EXPECT_EQ(canvas.at(0, 5), sysRgb(COLOR_3DLIGHT));
    EXPECT_EQ(canvas.at(1, 5), sysRgb(COLOR_3DFACE));
    EXPECT_EQ(canvas.at(9, 9), sysRgb(COLOR_3DFACE));
    EXPECT_EQ(canvas.at(5, 0), sysRgb(COLOR_3DFACE));
}

TEST_F(DrawTest, TheScreenDcHoldsAGammaRampThatReadsAndWritesPerSwitch) {
    HDC screen = GetDC(nullptr);
    ASSERT_NE(screen, nullptr);
    EXPECT_EQ(vellwin32::outstandingDCs(), 1);
    EXPECT_EQ(WindowFromDC(screen), nullptr);
    EXPECT_EQ(GetDeviceCaps(screen, HORZRES), 1024);
    EXPECT_EQ(GetPixel(screen, 1023, 767), 0u);
    EXPECT_EQ(GetPixel(screen, 1024, 0), CLR_INVALID);

    WORD ramp[768];
    ASSERT_TRUE(GetDeviceGammaRamp(screen, ramp));
    for (int i = 0; i < 256; ++i) {
        // The default ramp is a straight line: multiplying by 257 takes 0 to 0 and 255 to 65535,
        // the full range of a WORD. The ramp holds 256 entries for each of red, green and blue, so
        // the blue ones start at 512.
        EXPECT_EQ(ramp[i], i * 257);
        EXPECT_EQ(ramp[512 + i], i * 257);
    }
    // Entry 300 is in the green part, at position 300 - 256 = 44.
    ramp[300] = 1234;
    ASSERT_TRUE(SetDeviceGammaRamp(screen, ramp));
    EXPECT_EQ(vellwin32::gammaWrites(), 1);
    EXPECT_EQ(vellwin32::screenGammaRamp()[300], 1234);
    WORD back[768] = {};
    ASSERT_TRUE(GetDeviceGammaRamp(screen, back));
    EXPECT_EQ(back[300], 1234);

    vellwin32::switches().gammaReadable = false;
    EXPECT_FALSE(GetDeviceGammaRamp(screen, back));
    vellwin32::switches().gammaWritable = false;
    // A value unlike the stored 1234, so a refused write that got through anyway would show up.
    // The write counter must not move either.
    ramp[300] = 99;
    EXPECT_FALSE(SetDeviceGammaRamp(screen, ramp));
    EXPECT_EQ(vellwin32::screenGammaRamp()[300], 1234);
    EXPECT_EQ(vellwin32::gammaWrites(), 1);

    // Resetting in the middle of the test puts the straight ramp back, 44 * 257 = 11308 at entry
    // 300, and clears the counter.
    vellwin32::reset();
    EXPECT_EQ(vellwin32::screenGammaRamp()[300], (300 - 256) * 257);
    EXPECT_EQ(vellwin32::gammaWrites(), 0);
    // Asked after the reset, so the refusal is due to the null pointer and not to the switch
    // turned off above.
    EXPECT_FALSE(GetDeviceGammaRamp(screen, nullptr));
    Canvas memory(1, 1);
    EXPECT_FALSE(GetDeviceGammaRamp(memory.dc(), ramp)) << "a memory DC has no ramp";
    EXPECT_EQ(ReleaseDC(nullptr, screen), 1);
    // The second release finds nothing to give back and answers 0, and the count of outstanding
    // contexts does not drop below zero.
    EXPECT_EQ(ReleaseDC(nullptr, screen), 0);
    EXPECT_EQ(vellwin32::outstandingDCs(), 0);
}

} // namespace
} // namespace vell::test
