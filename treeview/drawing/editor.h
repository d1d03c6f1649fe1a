// Renaming a node in place: where the editor's box lies over the node's text
// in column 0, the node's font that measures what is typed, and the box as
// it is drawn (window colour, a 1-pixel frame, the text scrolled within it,
// the selection and a steady caret).
#pragma once

#include "treeview/core/editbuffer.h"
#include "treeview/view/geometry.h"

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// The node's font on the row buffer, measuring runs of the edited text
// through strings made for the purpose; 0 while the control has no row
// buffer or the host makes no string.
class EditorFont {
  public:
    EditorFont(HostControl c, HostObject n);
    std::int32_t operator()(const char* bytes, std::int32_t length) const;
    TextMeasure measure() { return TextMeasure::of(*this); }

  private:
    HostGraphics graphics_;
};

// The editor over a node's row: x from the rows area's left, y from the
// row's top. The box runs from the text's start for the text's width plus
// 10 pixels, and no further than column 0's right edge; the text inside
// starts 2 pixels in (the frame and a pixel's margin) and scrolls within
// `room` pixels.
struct EditorPlace {
    Box box;
    std::int64_t textLeft = 0;
    std::int32_t room = 0;
};
EditorPlace editorPlace(HostControl c, HostObject n, const RowGeometry& geo,
                        const EditBuffer& text);

// Draws the editor into the row buffer, over the row drawn for the node.
void drawEditor(HostControl c, HostObject n, const RowGeometry& geo, const EditBuffer& text);

} // namespace vell::tree
