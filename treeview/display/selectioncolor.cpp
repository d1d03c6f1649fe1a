// The selection colour follows the focus as the host reports it.
#include "treeview/display/selectioncolor.h"

#include "treeview/core/data.h"

#include "hostbinding/entries.h"

namespace vell::tree {

void computeSelectionColor(HostControl c) {
    TreeViewData& d = view(c);
    d.drawFocused = host::REALGetControlFocus(c) ? 1 : 0;
    if (d.drawFocused)
        d.currentSelectionColor = d.hasSelectionColor ? d.selectionColor : d.systemSelectionColor;
    else
        d.currentSelectionColor = d.hasInactiveSelectionColor ? d.inactiveSelectionColor
                                                              : d.defaultInactiveSelectionColor;
}

} // namespace vell::tree
