// Selecting as the user does: the plain and the Shift selection that clicks
// and keys share, and scrolling the anchor into view.
#include "treeview/input/userselect.h"

#include "treeview/core/data.h"
#include "treeview/core/events.h"
#include "treeview/core/hostlists.h"
#include "treeview/display/redraw.h"
#include "treeview/display/scroll.h"
#include "treeview/model/node.h"
#include "treeview/model/visiblerows.h"
#include "treeview/rows/selection.h"
#include "treeview/view/geometry.h"
#include "treeview/view/scrollbarwindow.h"

#include "hostbinding/refs.h"

#include <algorithm>

namespace vell::tree {
namespace {

// Node n of row r becomes the selection by itself and the anchor; false
// when it was that already.
bool selectAlone(HostControl c, HostObject n, std::int32_t r) {
    TreeViewData& d = view(c);
    const bool already = node(n).isSelected && d.selectedIndex == r &&
                         (!d.multiSelection || collection::count(d.selectedNodeSet) == 1);
    if (already) return false;
    if (d.multiSelection) clearSelection(c);
    selectNode(c, n, r, false);
    return true;
}

// With MultiSelection and an anchor: the rows from the anchor to row r
// (node n) become selected. They are selected in order, so the anchor is
// the last one newly selected; a key puts it on r (`anchorOnTarget`). False
// when nothing changed.
bool extendTo(HostControl c, HostObject n, std::int32_t r, bool anchorOnTarget) {
    TreeViewData& d = view(c);
    const std::int32_t s = d.selectedIndex;
    if (r == s) return false;
    bool changed = r > s ? selectRows(c, s + 1, r) : selectRows(c, r, s - 1);
    if (anchorOnTarget && node(n).isSelected && d.selectedIndex != r) {
        selectNode(c, n, r, true);
        changed = true;
    }
    return changed;
}

bool extending(const TreeViewData& d, bool shift) {
    return shift && d.multiSelection && d.selectedIndex >= 0;
}

} // namespace

void selectByClick(HostControl c, HostObject n, std::int32_t r, std::int32_t modifiers) {
    TreeViewData& d = view(c);
    bool changed = false;
    if ((modifiers & kControlBit) && d.multiSelection) {
        if (node(n).isSelected)
            deselectNode(c, n, r);
        else
            selectNode(c, n, r, true);
        changed = true;
    } else if (extending(d, (modifiers & kShiftBit) != 0)) {
        changed = extendTo(c, n, r, false);
    } else if (!node(n).isSelected) {
        changed = selectAlone(c, n, r);
    }
    if (!changed) return;
    requestRedraw(c);
    raiseSelectionChanged(c);
}

bool selectRowByKey(HostControl c, std::int32_t r, bool extend) {
    bool changed = false;
    {
        const NewRef n(nodeInRow(c, r));
        if (!n) return false;
        changed = extending(view(c), extend) ? extendTo(c, n, r, true) : selectAlone(c, n, r);
    }
    bringAnchorIntoView(c);
    if (changed) raiseSelectionChanged(c);
    return true;
}

void bringAnchorIntoView(HostControl c) {
    TreeViewData& d = view(c);
    ScrollBarWindow* bar = d.scrollBar;
    // From the rows as drawn: at the top the bar reads its lowest position,
    // 1, while the rows are drawn unscrolled.
    const RowsView v = rowsView(c, d.scrollValue);
    const std::int64_t to = d.selectedIndex < 0 ? v.scroll : v.scrollToShow(d.selectedIndex);
    const std::int64_t by = to - v.scroll;
    if (!bar || by == 0) {
        requestRedraw(c);
        return;
    }
    const std::int64_t max = std::max(bar->maximum(), 0);
    bar->setPosition(clampToInt(std::clamp<std::int64_t>(to, 0, max)));
    syncFromBar(c);
}

} // namespace vell::tree
