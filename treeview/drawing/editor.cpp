// The editor's box. Its text is drawn into a picture of the box's inside,
// which cuts off what scrolls out of the box on any host, then copied in.
#include "treeview/drawing/editor.h"

#include "treeview/core/data.h"
#include "treeview/core/nodedata.h"
#include "treeview/core/processwide.h"
#include "treeview/view/rowfont.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <windows.h>

#include <algorithm>

namespace vell::tree {
namespace {

constexpr std::int32_t kBoxTop = 1, kBoxHeight = 16, kSlack = 10;

// A run of the text drawn at x in the editor's picture; a run the host
// makes no string for is left out.
void drawRun(HostGraphics g, const char* bytes, std::int32_t length, std::int64_t x,
             std::int32_t baseline) {
    if (length <= 0) return;
    HostString s = host::REALBuildString(bytes, length);
    if (!s) return;
    // The string is made for this one call, so its reference is given back straight after drawing.
    host::RuntimeGraphicsDrawString(g, s, clampToInt(x), baseline, 0);
    unlockRef(s);
}

void fillBox(HostGraphics g, std::uint32_t colour, std::int64_t x, std::int64_t y, std::int64_t w,
             std::int64_t h) {
    host::graphicsForeColorSetter(g, 0, colour);
    host::RuntimeGraphicsFillRect(g, clampToInt(x), clampToInt(y), clampToInt(w), clampToInt(h));
}

// The inside of the box: background, the text before, in and after the
// selection, and the caret; x 0 is the pixel inside the frame.
void drawInside(HostControl c, HostObject n, HostGraphics g, std::int32_t w, std::int32_t h,
                const EditBuffer& text, const EditorFont& font) {
    const TreeViewData& d = view(c);
    host::graphicsTextFontSetter(g, 0, d.textFont);
    host::graphicsTextSizeSetter(g, 0, d.textSize);
    const std::uint8_t bits = node(n).styleBits;
    host::graphicsBoldSetter(g, 0, (bits & kBold) ? 1 : 0);
    host::graphicsUnderlineSetter(g, 0, (bits & kUnderline) ? 1 : 0);
    host::graphicsItalicSetter(g, 0, (bits & kItalic) ? 1 : 0);
    // The background goes first, since every run and the caret are painted over it.
    fillBox(g, systemRgb(COLOR_WINDOW), 0, 0, w, h);

    const EditText t = text.text();
    // One pixel of margin, less the scrolled distance: a scroll of 30 puts the text's start at
    // -29, and the picture cuts off what lies left of 0.
    const std::int64_t origin = 1 - std::int64_t{text.scroll()};
    // Changes the row's baseline into the picture's: the box's top offset and the 1-pixel frame
    // come off, so 14 becomes 12.
    const std::int32_t baseline = d.rowTextBaseline - kBoxTop - 1;
    auto widthTo = [&](std::int32_t p) { return p > 0 ? font(t.bytes, p) : 0; };
    const std::int32_t from = text.selectionStart(), to = text.selectionEnd();
    // Both ends are measured from the start of the text, so each run begins where the text before
    // it ends.
    const std::int64_t x0 = origin + widthTo(from), x1 = origin + widthTo(to);
    host::graphicsForeColorSetter(g, 0, systemRgb(COLOR_WINDOWTEXT));
    drawRun(g, t.bytes, from, origin, baseline);
    // With no selection both ends are equal, and this run follows directly on the one before it.
    drawRun(g, t.bytes + to, t.length - to, x1, baseline);
    if (to > from) {
        // Filled after the plain runs, so the highlight covers any part of them that reaches into
        // the selection; the selected text then goes on top.
        fillBox(g, systemRgb(COLOR_HIGHLIGHT), x0, 0, x1 - x0, h);
        host::graphicsForeColorSetter(g, 0, systemRgb(COLOR_HIGHLIGHTTEXT));
        drawRun(g, t.bytes + from, to - from, x0, baseline);
    }
    fillBox(g, systemRgb(COLOR_WINDOWTEXT), origin + widthTo(text.caret()), 1, 1, h - 2);
}

} // namespace

// Sets the node's style on the shared row buffer itself, so measurements are right only while no
// other style is applied there.
EditorFont::EditorFont(HostControl c, HostObject n) : graphics_(view(c).rowGraphics) {
    if (graphics_) applyRowStyle(c, node(n).styleBits);
}

// Empty text, no row buffer or no string all measure 0, so callers need no check of their own.
std::int32_t EditorFont::operator()(const char* bytes, std::int32_t length) const {
    if (!graphics_ || length <= 0) return 0;
    HostString s = host::REALBuildString(bytes, length);
    if (!s) return 0;
    const std::int32_t w = host::RuntimeGraphicsStringWidth(graphics_, s);
    unlockRef(s);
    return w;
}

EditorPlace editorPlace(HostControl c, HostObject n, const RowGeometry& geo,
                        const EditBuffer& text) {
    const TreeViewData& d = view(c);
    EditorFont font(c, n);
    const EditText t = text.text();
    // Without columns the rows' full width is the limit.
    const std::int64_t columnRight =
        d.columns && d.columnCount > 0 ? d.columns[0].width : std::int64_t{d.rowsWidth};
    EditorPlace p;
    p.box.left = geo.textX;
    p.box.top = kBoxTop;
    p.box.height = kBoxHeight;
    // With the text at 60, 80 wide, the box would end at 60 + 80 + 10 = 150; a column edge at 120
    // stops it there, leaving a width of 60.
    const std::int64_t right = std::min(geo.textX + font(t.bytes, t.length) + kSlack, columnRight);
    // Text that starts beyond the column's edge gives a width of 0, which drawEditor takes as
    // nothing to draw.
    p.box.width = std::max<std::int64_t>(0, right - geo.textX);
    p.textLeft = p.box.left + 2;
    // Two pixels are lost on each side, so a box 60 wide has room for 56.
    p.room = clampToInt(std::max<std::int64_t>(0, p.box.width - 4));
    return p;
}

void drawEditor(HostControl c, HostObject n, const RowGeometry& geo, const EditBuffer& text) {
    const TreeViewData& d = view(c);
    HostGraphics g = d.rowGraphics;
    const EditorPlace p = editorPlace(c, n, geo, text);
    const Box& b = p.box;
    if (!g || b.width <= 0) return;
    host::graphicsForeColorSetter(g, 0, systemRgb(COLOR_WINDOWFRAME));
    host::RuntimeGraphicsDrawRect(g, clampToInt(b.left), clampToInt(b.top), clampToInt(b.width),
                                  clampToInt(b.height));
    // The frame takes one pixel on each side; a box too narrow to have an inside keeps just its
    // frame.
    const std::int32_t w = clampToInt(b.width - 2), h = clampToInt(b.height - 2);
    if (w <= 0) return;
    HostPicture inside = host::newPicture(w, h, 32);
    HostGraphics ig = inside ? host::pluginPictureGraphicsGetter(inside) : nullptr;
    // Without a picture or its graphics the frame stays and the inside is not drawn.
    if (ig) {
        drawInside(c, n, ig, w, h, text, EditorFont(c, n));
        host::RuntimeGraphicsDrawPicture(g, inside, clampToInt(b.left + 1), clampToInt(b.top + 1),
                                         w, h, 0, 0, w, h);
    }
    // The graphics go before the picture they draw into.
    unlockRef(ig);
    unlockRef(inside);
}

} // namespace vell::tree
