// The expander: the visual style's glyph, or a 9 x 9 box with cut corners,
// a shaded face and a plus or a minus.
#include "treeview/drawing/expander.h"

#include "treeview/core/data.h"
#include "treeview/core/processwide.h"
#include "treeview/view/geometry.h"

#include "hostbinding/entries.h"

namespace vell::tree {
namespace {

constexpr std::uint32_t kBoxEdge = 0x9694A2;
constexpr std::uint32_t kSign = 0xFF000000; // left for the sign

// The box's face, inside its edges: lines 1 to 7 of the box, columns 1 to 7.
constexpr std::uint32_t kFace[7][7] = {
    {0xFEFEFC, 0xFFFFFD, 0xFEFFFD, 0xFFFFFF, 0xFFFFFF, 0xFFFFFD, 0xFEFFFD},
    {0xFDFEFF, 0xFDFDFD, 0xFDFDFD, kSign, 0xFDFDFD, 0xFDFFFC, 0xF7F8FC},
    {0xF8FAF9, 0xF9FBF8, 0xF8F8F8, kSign, 0xF9F9FB, 0xF1F2F6, 0xE8ECEF},
    {0xF6F7FB, kSign, kSign, kSign, kSign, kSign, 0xE1E4EB},
    {0xF6F6F8, 0xF3F3F5, 0xF1F3F2, kSign, 0xECF0F3, 0xE5EAF0, 0xDDE2E8},
    {0xE6EBEF, 0xDDE5E8, 0xDBDFE8, kSign, 0xDADEE7, 0xD4DBE3, 0xD4D8E1},
    {0xD6DAE5, 0xCBD3DE, 0xC3D0D9, 0xC6D0DA, 0xC4CED8, 0xC6CED9, 0xC7CDDB},
};

// Where the plus leaves the face of an open box: its pixels, top to bottom,
// in the box's middle column.
constexpr std::uint32_t kOpenColumn[4] = {0xFDFDFD, 0xF7F6FC, 0xEFF0F2, 0xDBDFE8};
constexpr std::int32_t kOpenLines[4] = {2, 3, 5, 6};

void line(HostGraphics g, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    host::RuntimeGraphicsDrawLine(g, clampToInt(x1), clampToInt(y1), clampToInt(x2),
                                  clampToInt(y2));
}

// The 9 x 9 box with cut corners: its edges on its outer lines and columns,
// the face inside, and the sign on its middle line (and column); the parts
// that would reach the buffer's right edge w are left out.
void drawnBox(HostGraphics g, bool expanded, const Box& box, std::int32_t w) {
    const std::int64_t x = box.left, y = box.top, right = box.right() - 1,
                       bottom = box.bottom() - 1;
    const std::int64_t midX = x + box.width / 2, midY = y + box.height / 2;
    host::graphicsForeColorSetter(g, 0, kBoxEdge);
    if (x + 1 < w) {
        line(g, x + 1, y, right - 1, y);
        line(g, x + 1, bottom, right - 1, bottom);
        line(g, x, y + 1, x, bottom - 1);
        line(g, right, y + 1, right, bottom - 1);
    }
    for (int col = 0; col < 7; ++col) {
        const std::int64_t px = x + 1 + col;
        if (px + 1 >= w) break;
        for (int row = 0; row < 7; ++row)
            if (kFace[row][col] != kSign)
                host::graphicsPixelSetter(g, clampToInt(px), clampToInt(y + 1 + row),
                                          kFace[row][col]);
    }
    host::graphicsForeColorSetter(g, 0, 0x000000);
    line(g, x + 2, midY, right - 2, midY);
    if (!expanded) {
        line(g, midX, y + 2, midX, bottom - 2);
    } else if (midX + 1 < w) {
        for (int i = 0; i < 4; ++i)
            host::graphicsPixelSetter(g, clampToInt(midX), clampToInt(y + kOpenLines[i]),
                                      kOpenColumn[i]);
    }
}

} // namespace

void drawExpander(HostControl c, bool expanded, const RowGeometry& row, std::int32_t w) {
    const TreeViewData& d = view(c);
    const Process& p = process();
    if (p.themedGlyph) {
        auto dc = static_cast<HDC>(host::REALGraphicsDC(d.rowGraphics));
        if (!dc) return;
        const Box& b = row.glyph;
        const RECT r{clampToInt(b.left), clampToInt(b.top), clampToInt(b.right()),
                     clampToInt(b.bottom())};
        p.drawThemeBackground(p.treeTheme, dc, TVP_GLYPH, expanded ? GLPS_OPENED : GLPS_CLOSED, &r,
                              nullptr);
        return;
    }
    drawnBox(d.rowGraphics, expanded, row.box, w);
}

} // namespace vell::tree
