// The row buffer's font, style and measures.
#include "treeview/view/rowfont.h"

#include "treeview/core/data.h"
#include "treeview/core/nodedata.h"

#include "hostbinding/entries.h"

namespace vell::tree {

// Does nothing without a row buffer, so it has to run again once there is one for the font and
// baseline to take effect.
void applyRowFont(HostControl c) {
    TreeViewData& d = view(c);
    if (!d.rowGraphics) return;
    host::graphicsTextFontSetter(d.rowGraphics, 0, d.textFont);
    host::graphicsTextSizeSetter(d.rowGraphics, 0, d.textSize);
    // Read after both setters, since the ascent follows the font and size just set: an ascent of
    // 12 gives a baseline of 6 + 8 = 14.
    d.rowTextBaseline = host::RuntimeGraphicsTextAscent(d.rowGraphics) / 2 + 8;
}

void applyRowStyle(HostControl c, std::uint8_t bits) {
    TreeViewData& d = view(c);
    if (bits == d.rowFontStyle || !d.rowGraphics) return;
    host::graphicsBoldSetter(d.rowGraphics, 0, (bits & kBold) ? 1 : 0);
    host::graphicsUnderlineSetter(d.rowGraphics, 0, (bits & kUnderline) ? 1 : 0);
    host::graphicsItalicSetter(d.rowGraphics, 0, (bits & kItalic) ? 1 : 0);
    d.rowFontStyle = bits;
}

std::int32_t rowTextWidth(HostControl c, HostObject n) {
    const TreeViewData& d = view(c);
    if (!d.rowGraphics) return 0;
    // The style goes on before measuring, as bold text can be wider than plain. It stays on the
    // buffer afterwards, so a later draw has to apply its own node's style.
    applyRowStyle(c, node(n).styleBits);
    return host::RuntimeGraphicsStringWidth(d.rowGraphics, node(n).text);
}

} // namespace vell::tree
