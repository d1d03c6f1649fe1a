// The row buffer: one row high, as wide as the rows area.
#include "rowbuffer.h"

#include "data.h"
#include "geometry.h"
#include "nodedata.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

namespace vell::tree {

void makeRowBuffer(HostControl c) {
    TreeViewData& d = view(c);
    dropRef(d.rowGraphics);
    dropRef(d.rowPicture);
    // Each row is drawn at the top of the buffer and only its 18 lines are
    // copied, so the buffer is one row high.
    d.rowPicture = host::newPicture(d.rowsWidth, kRowHeight, 32);
    d.rowGraphics = d.rowPicture ? host::pluginPictureGraphicsGetter(d.rowPicture) : nullptr;
    d.rowFontStyle = 0;
    applyRowFont(c);
}

void applyRowFont(HostControl c) {
    TreeViewData& d = view(c);
    if (!d.rowGraphics) return;
    host::graphicsTextFontSetter(d.rowGraphics, 0, d.textFont);
    host::graphicsTextSizeSetter(d.rowGraphics, 0, d.textSize);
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
    applyRowStyle(c, node(n).styleBits);
    return host::RuntimeGraphicsStringWidth(d.rowGraphics, node(n).text);
}

} // namespace vell::tree
