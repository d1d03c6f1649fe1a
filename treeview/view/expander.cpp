// The expander: the visual style's glyph, or a 9 x 9 box with cut corners,
// a shaded face and a plus or a minus.
#include "treeview/view/expander.h"

#include "treeview/core/data.h"
#include "treeview/core/processwide.h"
#include "treeview/view/geometry.h"

#include "hostbinding/entries.h"

namespace vell::tree {
namespace {

// Paints the expander into the view's row graphics, through the theme when a themed glyph is to be
// had, otherwise from the colour tables here. The drawn box takes its columns from the row's
// indent, its rows are fixed at 5 to 13, and w limits it on the right; the themed glyph fills the
// row's glyph box and does not look at w. Edge, face and sign follow in that order.
constexpr std::uint32_t kBoxEdge = 0x9694A2;
// Marks a pixel the face loop skips; the face colours have a zero top byte, so none can equal it.
constexpr std::uint32_t kSign = 0xFF000000; // left for the sign

// The face, rows 6 to 12, columns e + 4 to e + 10.
constexpr std::uint32_t kFace[7][7] = {
    {0xFEFEFC, 0xFFFFFD, 0xFEFFFD, 0xFFFFFF, 0xFFFFFF, 0xFFFFFD, 0xFEFFFD},
    {0xFDFEFF, 0xFDFDFD, 0xFDFDFD, kSign, 0xFDFDFD, 0xFDFFFC, 0xF7F8FC},
    {0xF8FAF9, 0xF9FBF8, 0xF8F8F8, kSign, 0xF9F9FB, 0xF1F2F6, 0xE8ECEF},
    {0xF6F7FB, kSign, kSign, kSign, kSign, kSign, 0xE1E4EB},
    {0xF6F6F8, 0xF3F3F5, 0xF1F3F2, kSign, 0xECF0F3, 0xE5EAF0, 0xDDE2E8},
    {0xE6EBEF, 0xDDE5E8, 0xDBDFE8, kSign, 0xDADEE7, 0xD4DBE3, 0xD4D8E1},
    {0xD6DAE5, 0xCBD3DE, 0xC3D0D9, 0xC6D0DA, 0xC4CED8, 0xC6CED9, 0xC7CDDB},
};

// Where the plus leaves the face of an open box: its pixels, top to bottom.
constexpr std::uint32_t kOpenColumn[4] = {0xFDFDFD, 0xF7F6FC, 0xEFF0F2, 0xDBDFE8};
// The plus's upright without row 9, which the minus covers too.
constexpr std::int32_t kOpenRows[4] = {7, 8, 10, 11};

void line(HostGraphics g, std::int64_t x1, std::int32_t y1, std::int64_t x2, std::int32_t y2) {
    host::RuntimeGraphicsDrawLine(g, clampToInt(x1), y1, clampToInt(x2), y2);
}

void drawnBox(HostGraphics g, bool expanded, std::int64_t e, std::int32_t w) {
    host::graphicsForeColorSetter(g, 0, kBoxEdge);
    // The lines stop short of the corners, leaving them cut: with e = 20 the edges lie in columns
    // 23 and 31, the top and bottom lines run from 24 to 30.
    if (e + 4 < w) {
        line(g, e + 4, 5, e + 10, 5);
        line(g, e + 4, 13, e + 10, 13);
        line(g, e + 3, 6, e + 3, 12);
        line(g, e + 11, 6, e + 11, 12);
    }
    for (int col = 0; col < 7; ++col) {
        const std::int64_t x = e + 4 + col;
        // Column w - 1 is left alone too: with e = 20 and w = 28 the face ends at column 26.
        if (x + 1 >= w) break;
        for (int row = 0; row < 7; ++row)
            if (kFace[row][col] != kSign)
                host::graphicsPixelSetter(g, clampToInt(x), 6 + row, kFace[row][col]);
    }
    host::graphicsForeColorSetter(g, 0, 0x000000);
    line(g, e + 5, 9, e + 9, 9);
    if (!expanded) {
        line(g, e + 7, 7, e + 7, 11);
    } else if (e + 8 < w) {
        // The face loop left these pixels out for the upright, so an open box must fill them or
        // they would show what was there before. The test above matches the loop's own limit for
        // this column.
        for (int i = 0; i < 4; ++i)
            host::graphicsPixelSetter(g, clampToInt(e + 7), kOpenRows[i], kOpenColumn[i]);
    }
}

} // namespace

void drawExpander(HostControl c, bool expanded, const RowGeometry& row, std::int32_t w) {
    const TreeViewData& d = view(c);
    const Process& p = process();
    if (p.themedGlyph) {
        auto dc = static_cast<HDC>(host::REALGraphicsDC(d.rowGraphics));
        // Without a device context nothing is drawn; the box does not step in.
        if (!dc) return;
        const Box& b = row.glyph;
        const RECT r{clampToInt(b.left), clampToInt(b.top), clampToInt(b.right()),
                     clampToInt(b.bottom())};
        p.drawThemeBackground(p.treeTheme, dc, 2, expanded ? 2 : 1, &r, nullptr);
        return;
    }
    drawnBox(d.rowGraphics, expanded, row.indent, w);
}

} // namespace vell::tree
