// The header picture: its items, bevelled or in the visual style, and its
// titles.
#include "treeview/drawing/headerpicture.h"

#include "treeview/core/data.h"
#include "treeview/core/processwide.h"
#include "treeview/view/geometry.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <windows.h>

namespace vell::tree {
namespace {

// The header's items are drawn by the visual style when there is one and it
// defines them.
bool themedHeader() {
    const Process& p = process();
    // Both are needed; otherwise the items are drawn as bevelled buttons.
    return p.openThemeData && p.themedHeaderItems;
}

void bevelLine(HostGraphics g, std::int64_t x1, std::int64_t y1, std::int64_t x2, std::int64_t y2) {
    host::RuntimeGraphicsDrawLine(g, clampToInt(x1), clampToInt(y1), clampToInt(x2),
                                  clampToInt(y2));
}

// Covers lines y to y + h, one more than h, so callers pass a height one less than the space to
// fill.
void bevelledButton(HostGraphics g, std::int64_t x, std::int64_t y, std::int64_t w, std::int64_t h,
                    bool pressed) {
    const std::uint32_t dark = darkBevelColor();
    const std::uint32_t face = systemRgb(COLOR_BTNFACE);
    if (pressed) {
        host::graphicsForeColorSetter(g, 0, dark);
        host::RuntimeGraphicsDrawRect(g, clampToInt(x), clampToInt(y), clampToInt(w),
                                      clampToInt(h + 1));
        host::graphicsForeColorSetter(g, 0, face);
        // Covers the rectangle's left and top lines, so a pressed button keeps a dark edge only at
        // the right and bottom.
        host::RuntimeGraphicsFillRect(g, clampToInt(x), clampToInt(y), clampToInt(w - 1),
                                      clampToInt(h));
        return;
    }
    host::graphicsForeColorSetter(g, 0, dark);
    bevelLine(g, x + w - 2, y, x + w - 2, y + h - 1);
    bevelLine(g, x, y + h - 1, x + w - 2, y + h - 1);
    host::graphicsForeColorSetter(g, 0, lightBevelColor());
    bevelLine(g, x, y, x, y + h - 1);
    bevelLine(g, x, y, x + w - 2, y);
    host::graphicsForeColorSetter(g, 0, 0x000000);
    bevelLine(g, x + w - 1, y, x + w - 1, y + h);
    bevelLine(g, x, y + h, x + w - 1, y + h);
    host::graphicsForeColorSetter(g, 0, face);
    host::RuntimeGraphicsFillRect(g, clampToInt(x + 1), clampToInt(y + 1), clampToInt(w - 3),
                                  clampToInt(h - 2));
}

// Draws the items; answers how many columns were drawn.
std::int32_t drawItems(const TreeViewData& d) {
    HostGraphics g = d.header.headerGraphics;
    const bool themed = themedHeader();
    const Process& p = process();
    HDC dc = themed ? static_cast<HDC>(host::REALGraphicsDC(g)) : nullptr;
    const std::int64_t bandWidth = d.header.headerWidth;
    std::int64_t right = 0;
    std::int32_t drawn = 0;
    for (std::int32_t i = 0; i < d.columnCount; ++i) {
        // Each item starts on the last pixel of the one before, so neighbours share an edge; the
        // first starts at -1, outside the picture.
        const std::int64_t left = right - 1;
        // Items that would start beyond the band are neither drawn nor counted.
        if (left > bandWidth) break;
        ++drawn;
        const std::int64_t width = d.columns[i].width;
        const bool last = i == d.columnCount - 1;
        // A first column 100 wide runs from -1 to 101, and the next starts at 100. A last column
        // that falls short is stretched past the band: left 100 and width 50 in a band of 300 end
        // at 303, not 152, which puts its right edge out of sight.
        right = last && left + width + 1 < bandWidth + 2 ? bandWidth + 3 : left + width + 2;
        if (themed) {
            // Pressed is tested first, so a column both pressed and hot looks pressed.
            const int state = i == d.header.pressedColumn ? HIS_PRESSED
                              : i == d.header.hotColumn   ? HIS_HOT
                                                          : HIS_NORMAL;
            // Starting at -2 leaves the item's top two lines outside the picture.
            const RECT r{clampToInt(left), -2, clampToInt(right), kHeaderHeight};
            if (dc) p.drawThemeBackground(p.headerTheme, dc, HP_HEADERITEM, state, &r, nullptr);
        } else {
            bevelledButton(g, left, 0, right - left, kHeaderHeight - 1,
                           i == d.header.pressedColumn);
        }
    }
    return drawn;
}

void drawTitles(const TreeViewData& d, std::int32_t drawn) {
    HostGraphics g = d.header.headerGraphics;
    host::graphicsForeColorSetter(g, 0, 0x000000);
    for (std::int32_t i = 0; i < drawn; ++i) {
        HostString title = d.columns[i].title;
        if (!title) continue;
        const std::int64_t x = i == 0 ? 43 : columnLeft(d, i) + 2;
        // In the visual style a pressed title moves one pixel right and down; a bevelled button
        // shows the press by its edges alone.
        const std::int32_t shift = i == d.header.pressedColumn && themedHeader() ? 1 : 0;
        host::RuntimeGraphicsDrawString(g, title, clampToInt(x + shift),
                                        d.header.headerTextBaseline + shift, 0);
    }
}

} // namespace

void sizeHeader(HostControl c, std::int32_t w) {
    TreeViewData& d = view(c);
    // An unchanged width keeps the picture and what is drawn in it.
    if (w == d.header.headerWidth) return;
    d.header.headerWidth = w;
    d.header.headerDirty = 1;
    // The old graphics go before their picture. For a width of 0 or less both stay empty, and
    // drawHeader then does nothing.
    dropRef(d.header.headerGraphics);
    dropRef(d.header.headerPicture);
    if (w <= 0) return;
    d.header.headerPicture = host::newPicture(w, kHeaderHeight, 32);
    if (d.header.headerPicture)
        d.header.headerGraphics = host::pluginPictureGraphicsGetter(d.header.headerPicture);
    // New graphics carry neither the control's font nor a baseline worked out for it, so both are
    // set again here.
    applyHeaderFont(c);
}

void applyHeaderFont(HostControl c) {
    TreeViewData& d = view(c);
    HostGraphics g = d.header.headerGraphics;
    if (!g) return;
    // A changed font makes the drawn titles out of date, so the header is marked for drawing
    // again.
    d.header.headerDirty = 1;
    host::graphicsTextFontSetter(g, 0, d.textFont);
    host::graphicsTextSizeSetter(g, 0, d.textSize);
    // Depends on the font and size set just above. The division drops the half: an ascent of 13
    // gives 6 + 8 = 14.
    d.header.headerTextBaseline = host::RuntimeGraphicsTextAscent(g) / 2 + 8;
}

void drawHeader(HostControl c) {
    TreeViewData& d = view(c);
    if (!d.header.headerGraphics || !d.columns) return;
    // drawItems runs first, as its count is the argument: the titles land on top of all the items,
    // and only columns that were drawn get one.
    drawTitles(d, drawItems(d));
    // Cleared only after drawing; the early return above leaves the mark as it was.
    d.header.headerDirty = 0;
}

} // namespace vell::tree
