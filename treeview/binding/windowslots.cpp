// The control's behaviour slots that concern its window: paint, draw into a
// graphics and state changes, and the scroll bar window made at the first
// paint at run time.
#include "treeview/binding/windowslots.h"

#include "treeview/binding/windowproc.h"
#include "treeview/core/data.h"
#include "treeview/display/layout.h"
#include "treeview/display/paint.h"
#include "treeview/display/selectioncolor.h"
#include "treeview/drawing/headerpicture.h"
#include "treeview/view/geometry.h"
#include "treeview/view/rowfont.h"
#include "treeview/view/scrollbarwindow.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

namespace vell::tree {
namespace {

// The bar's place in the window: the frame's bar box, moved to where the
// control sits in the window.
BarBounds barBounds(HostControl c) {
    const TreeViewData& d = view(c);
    const ControlSize s = controlSize(c);
    const Box b = frameFor(s.width, s.height, d.hasHeader != 0, true, d.scrollBarWidth).bar;
    return BarBounds{clampToShort(std::int64_t{s.top} + b.top),
                     clampToShort(std::int64_t{s.left} + b.left),
                     clampToShort(std::int64_t{s.top} + b.bottom()),
                     clampToShort(std::int64_t{s.left} + b.right())};
}

void createScrollBar(HostControl c, HostGraphics g) {
    TreeViewData& d = view(c);
    if (!d.isOpen || !host::REALinRuntime()) return;
    HWND parent = WindowFromDC(static_cast<HDC>(host::REALGraphicsDC(g)));
    if (!parent) return;
    ScrollBarWindow* bar =
        ScrollBarWindow::create(parent, barBounds(c), true, false, d.scrollValue);
    if (!bar) return;
    bar->setLineStep(kRowHeight);
    if (!subclassWindow(c, parent)) {
        bar->release();
        return;
    }
    bar->enable(controlEnabled(c));
    // Made hidden; the paint shows it when the rows need it.
    if (!controlVisible(c)) bar->followControl(false);
    d.scrollBar = bar;
    // The range is the bar's from now on.
    d.layoutDirty = 1;
}

} // namespace

void paintSlot(HostControl c, HostGraphics given) {
    // Without a graphics given, the control's own for this paint.
    const NewRef own(given ? nullptr : host::REALGetControlGraphics(c));
    HostGraphics g = given ? given : own;
    TreeViewData& d = view(c);
    if (!d.scrollBar && g) createScrollBar(c, g);
    d.painted = 1;
    if (g) paintControl(c, g);
    if (d.scrollBar && d.scrollBar->shown()) d.scrollBar->show(true);
}

void drawIntoSlot(HostControl c, HostGraphics g) {
    if (g) paintControl(c, g);
}

void stateChanged(HostControl c, std::int32_t bits) {
    TreeViewData& d = view(c);
    ScrollBarWindow* bar = d.scrollBar;
    if (!bar) {
        if (bits & kBoundsChanged) runLayout(c);
        return;
    }
    if (bits & 1) computeSelectionColor(c);
    if (bits & kEnabledChanged) bar->enable(controlEnabled(c));
    if (bits & kVisibleChanged) bar->followControl(controlVisible(c));
    if (bits & kBoundsChanged) {
        bar->setBounds(barBounds(c));
        runLayout(c);
    }
}

void releaseScrollBar(HostControl c) {
    TreeViewData& d = view(c);
    if (ScrollBarWindow* bar = d.scrollBar) {
        d.scrollBar = nullptr;
        bar->release();
    }
    unsubclassWindow(c);
}

void fontChanged(HostControl c) {
    applyRowFont(c);
    applyHeaderFont(c);
}

} // namespace vell::tree
