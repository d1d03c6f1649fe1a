// The window side of the control. The scroll bar window, the layout and the
// scroll model come with their own files; until then the control paints
// nothing and keeps the design-time scroll model.
#include "window.h"

#include "data.h"
#include "paint.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

namespace vell::tree {

void paintSlot(HostControl c, HostGraphics g) {
    const bool own = g == nullptr;
    if (own) g = host::REALGetControlGraphics(c);
    view(c).painted = 1;
    if (g) paintControl(c, g);
    if (own) unlockRef(g);
}

void drawIntoSlot(HostControl c, HostGraphics g) {
    if (g) paintControl(c, g);
}

void stateChanged(HostControl, std::int32_t) {}

HostBool mouseWheel(HostControl, std::int32_t, std::int32_t, std::int32_t) {
    return 1;
}

void releaseScrollBar(HostControl) {}

void computeSelectionColor(HostControl c) {
    TreeViewData& d = view(c);
    d.drawFocused = host::REALGetControlFocus(c) ? 1 : 0;
    if (d.drawFocused)
        d.currentSelectionColor = d.hasSelectionColor ? d.selectionColor : d.systemSelectionColor;
    else
        d.currentSelectionColor = d.hasInactiveSelectionColor ? d.inactiveSelectionColor
                                                              : d.defaultInactiveSelectionColor;
}

void fontChanged(HostControl) {}

std::int32_t verticalScrollbarMax(HostControl c) {
    return view(c).scrollMaxWithoutBar;
}

std::int32_t verticalScrollbarValue(HostControl c) {
    return view(c).scrollValue;
}

void setVerticalScrollbarValue(HostControl, std::int32_t) {}

std::int32_t getMeasure(HostControl c, std::int32_t part) {
    switch (part) {
    case 0:
    case 3:
    case 4:
        return 18;
    case 1:
        return view(c).rowsHeight;
    case 2:
        return view(c).rowsWidth;
    default:
        return 0;
    }
}

void scrollNodeToView(HostControl, std::int32_t) {}

} // namespace vell::tree
