// Scrolling: the range for the rows, the bar's notifications, the wheel and
// the properties and methods that read or move the scroll position.
#include "treeview/display/scroll.h"

#include "treeview/core/controltable.h"
#include "treeview/core/data.h"
#include "treeview/display/layout.h"
#include "treeview/display/redraw.h"
#include "treeview/view/geometry.h"
#include "treeview/view/scrollbarwindow.h"

#include <algorithm>

namespace vell::tree {
namespace {

// The rows move: an edit of a node's name ends, dropping its text.
void scrolledTo(HostControl c, std::int32_t value) {
    TreeViewData& d = view(c);
    // Compared before the store below overwrites the old value: only a real move ends the rename,
    // so setting the same position again leaves the editor open.
    if (value != d.scrollValue) dropRename(c);
    d.scrollValue = value;
}

} // namespace

// Moves the bar first, then copies the position it reports into the scroll value. A bar must
// exist, since its handle is taken at once.
LRESULT barScrolled(HostControl c, int code) {
    ScrollBarWindow* bar = view(c).scrollBar;
    HWND h = bar->handle();
    int lo = 0, hi = 0;
    GetScrollRange(h, SB_CTL, &lo, &hi);
    // Held in 64 bits so that adding or taking away a step cannot overflow before moveTo clamps it
    // to an int.
    const std::int64_t p = GetScrollPos(h, SB_CTL);
    auto moveTo = [h](std::int64_t v) { SetScrollPos(h, SB_CTL, clampToInt(v), TRUE); };
    switch (code) {
    case SB_LINEUP:
        // Already at this end: leaving here skips the redraw and keeps a rename open. The other
        // three step cases do the same at their own end.
        if (p <= lo) return 0;
        moveTo(p - bar->lineStep());
        break;
    case SB_LINEDOWN:
        if (p >= hi) return 0;
        moveTo(p + bar->lineStep());
        break;
    case SB_PAGEUP:
        if (p <= lo) return 0;
        moveTo(p - bar->pageStep());
        break;
    case SB_PAGEDOWN:
        if (p >= hi) return 0;
        moveTo(p + bar->pageStep());
        break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
        SCROLLINFO info{};
        info.cbSize = 28;
        // The track position is read from the bar in 32 bits, as the position carried by the
        // scroll message itself has only 16.
        info.fMask = SIF_TRACKPOS;
        GetScrollInfo(h, SB_CTL, &info);
        moveTo(info.nTrackPos);
        break;
    }
    default:
        break;
    }
    // The position is read back rather than reusing the computed one, so the stored value is the
    // one the bar really holds.
    scrolledTo(c, GetScrollPos(h, SB_CTL));
    redraw(c);
    return 0;
}

void syncFromBar(HostControl c) {
    TreeViewData& d = view(c);
    if (!d.scrollBar) return;
    scrolledTo(c, d.scrollBar->position());
    redraw(c);
}

// Only the sign of delta counts: positive moves towards the maximum, negative towards the top. The
// answer is 1 whether or not anything moved.
HostBool mouseWheel(HostControl c, std::int32_t, std::int32_t, std::int32_t delta) {
    ScrollBarWindow* bar = view(c).scrollBar;
    if (!bar || !bar->shown() || delta == 0) return 1;
    const std::int64_t p = bar->position();
    if (delta > 0) {
        const std::int32_t max = bar->maximum();
        // Stops at the maximum: from 90 with a step of 20 and a maximum of 100, 110 is too far and
        // the bar is set to 100.
        bar->setPosition(p + bar->lineStep() >= max ? max : clampToInt(p + bar->lineStep()));
    } else {
        const std::int64_t up = p - bar->lineStep();
        bar->setPosition(up > 0 ? clampToInt(up) : 0);
    }
    syncFromBar(c);
    return 1;
}

std::int32_t verticalScrollbarMax(HostControl c) {
    // Layout comes first, as it may change the maximum that is read below.
    layOutForReading(c);
    const TreeViewData& d = view(c);
    return d.scrollBar ? d.scrollBar->maximum() : d.scrollMaxWithoutBar;
}

std::int32_t verticalScrollbarValue(HostControl c) {
    layOutForReading(c);
    const TreeViewData& d = view(c);
    return d.scrollBar ? d.scrollBar->position() : d.scrollValue;
}

void setVerticalScrollbarValue(HostControl c, std::int32_t v) {
    layOutForReading(c);
    TreeViewData& d = view(c);
    ScrollBarWindow* bar = d.scrollBar;
    if (!bar) {
        // With no bar the value is held between 0 and the kept maximum, and nothing is redrawn
        // here.
        scrolledTo(c, v > d.scrollMaxWithoutBar ? d.scrollMaxWithoutBar : v < 0 ? 0 : v);
        return;
    }
    const std::int32_t lo = bar->minimum();
    // The upper bound is raised to at least lo because std::clamp needs ordered bounds: a minimum
    // of 1 and a maximum of 0 give the range 1 to 1.
    v = std::clamp(v, lo, std::max(lo, bar->maximum()));
    scrolledTo(c, v);
    bar->setPosition(v);
    if (bar->shown()) redraw(c);
}

std::int32_t getMeasure(HostControl c, std::int32_t part) {
    switch (part) {
    case 0:
    case 3:
    case 4:
        return kRowHeight;
    case 1:
        layOutForReading(c);
        return view(c).rowsHeight;
    case 2:
        layOutForReading(c);
        return view(c).rowsWidth;
    default:
        return 0;
    }
}

void scrollNodeToView(HostControl c, std::int32_t index) {
    layOutForReading(c);
    // From the rows as drawn: at the top the bar reads its lowest position,
    // 1, while the rows are drawn unscrolled.
    const RowsView v = rowsView(c, view(c).scrollValue);
    const std::int64_t to = v.scrollToShow(index);
    // Skipped when the row already shows. Otherwise an unscrolled 0 would be clamped to the bar's
    // minimum, moving the rows and ending a rename for nothing.
    if (to != v.scroll) setVerticalScrollbarValue(c, clampToInt(to));
}

} // namespace vell::tree

namespace vell::tree {

bool scrollRowsBy(HostControl c, std::int32_t rows) {
    const TreeViewData& d = view(c);
    const ScrollBarWindow* bar = d.scrollBar;
    if (!bar || !bar->shown() || rows == 0) return false;
    const std::int32_t lo = bar->minimum();
    const std::int32_t hi = std::max(lo, bar->maximum());
    const std::int32_t now = bar->position();
    // Widened before multiplying, so that a large row count cannot overflow; the clamp then brings
    // the result back into the bar's range.
    const std::int64_t wanted = std::int64_t{now} + std::int64_t{rows} * kRowHeight;
    const std::int32_t to = static_cast<std::int32_t>(std::clamp<std::int64_t>(wanted, lo, hi));
    if (to == now) return false;
    // The setter stores the value, moves the bar and redraws, so nothing more is needed here.
    setVerticalScrollbarValue(c, to);
    return true;
}

} // namespace vell::tree
