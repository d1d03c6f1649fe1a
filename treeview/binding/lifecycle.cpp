// Construct, open, close and destroy, and what the process counts of open
// tree views (the shared theme data).
#include "treeview/binding/lifecycle.h"

#include "treeview/binding/windowslots.h"
#include "treeview/core/controltable.h"
#include "treeview/core/data.h"
#include "treeview/core/nodedata.h"
#include "treeview/core/processwide.h"
#include "treeview/display/layout.h"
#include "treeview/display/selectioncolor.h"
#include "treeview/model/nodetable.h"
#include "treeview/rows/rowlist.h"
#include "treeview/view/columns.h"
#include "treeview/view/geometry.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <windows.h>

#include <initializer_list>

namespace vell::tree {
namespace {

void resetHeader(TreeViewData& d) {
    d.header.headerDirty = 1;
    d.header.headerWidth = 0;
    d.header.trackedColumn = d.header.pressedColumn = d.header.hotColumn = -1;
    d.header.headerPicture = nullptr;
    d.header.headerGraphics = nullptr;
}

// A tree-line piece: black dots on every other pixel along its length.
HostPicture dots(std::int32_t w, std::int32_t h) {
    HostPicture p = host::newPicture(w, h, 32);
    if (!p) return nullptr;
    if (const NewRef g(host::pluginPictureGraphicsGetter(p)); g) {
        host::graphicsForeColorSetter(g, 0, 0x000000);
        if (w == 1)
            for (std::int32_t y = 1; y < h; y += 2) host::RuntimeGraphicsDrawLine(g, 0, y, 1, y);
        else
            for (std::int32_t x = 1; x < w; x += 2) host::RuntimeGraphicsDrawLine(g, x, 0, x, 1);
    }
    return p;
}

// Whether the theme data defines a part in every state it is drawn in.
bool defines(HTHEME theme, int part, std::initializer_list<int> states) {
    const Process& p = process();
    if (!theme || !p.drawThemeBackground) return false;
    for (int state : states)
        if (p.isThemePartDefined && !p.isThemePartDefined(theme, part, state)) return false;
    return true;
}

void openThemes() {
    Process& p = process();
    if (p.openThemeData && p.openTreeViews == 0) {
        p.treeTheme = p.openThemeData(nullptr, L"TREEVIEW");
        p.headerTheme = p.openThemeData(nullptr, L"HEADER");
        if (!p.treeTheme) {
            // The classic look from now on, for every tree view of the process.
            if (p.headerTheme && p.closeThemeData) p.closeThemeData(p.headerTheme);
            p.headerTheme = nullptr;
            p.openThemeData = nullptr;
        }
        p.themedFrame = defines(p.treeTheme, TVP_TREEITEM, {TREIS_NORMAL});
        p.themedGlyph = defines(p.treeTheme, TVP_GLYPH, {GLPS_CLOSED, GLPS_OPENED});
        p.themedHeaderItems =
            defines(p.headerTheme, HP_HEADERITEM, {HIS_NORMAL, HIS_HOT, HIS_PRESSED});
    }
    ++p.openTreeViews;
}

void closeThemes() {
    Process& p = process();
    if (p.openTreeViews > 0) --p.openTreeViews;
    if (p.openThemeData && p.openTreeViews == 0) {
        if (p.closeThemeData) {
            if (p.treeTheme) p.closeThemeData(p.treeTheme);
            if (p.headerTheme) p.closeThemeData(p.headerTheme);
        }
        p.treeTheme = p.headerTheme = nullptr;
        p.themedFrame = p.themedGlyph = p.themedHeaderItems = false;
    }
}

} // namespace

void construct(HostControl c) {
    makeExtras(c);
    TreeViewData& d = view(c);
    resetHeader(d);
    d.hasSelectionColor = 0;
    d.hasInactiveSelectionColor = 0;
    d.rowsTop = d.rowsLeft = 2;
    d.rowsHeight = d.rowsWidth = 0;
    d.macHighlightFullRow = 1;
    d.winDrawTreeLines = 1;
    d.linuxHighlightFullRow = 1;
    d.textFont = host::PluginDefaultControlFont();
    d.textSize = host::PluginDefaultControlFontSize();
    d.selectedIndex = -1;
    d.firstVisibleRow = -1;
    d.reserved88 = d.reserved96 = d.reserved100 = -1;
    d.backColor = 0xFFFFFF;
    d.nodeEvenColor = d.nodeOddColor = 0xFFFFFF;
    setUpColumns(c, 1);
    d.systemSelectionColor = systemRgb(COLOR_HIGHLIGHT);
    d.selectionColor = d.systemSelectionColor;
    d.defaultInactiveSelectionColor = 0xEBEBEB;
    d.inactiveSelectionColor = d.defaultInactiveSelectionColor;
    d.systemSelectionTextColor = systemRgb(COLOR_HIGHLIGHTTEXT);
    d.scrollBarWidth = 16;
}

void open(HostControl c) {
    TreeViewData& d = view(c);
    if (d.isOpen) return;
    if (hostVersionAtLeast(5.5)) {
        for (int row = 0; row < kEventCount; ++row)
            d.eventHandlers[row] = host::GetEventInstance(c, treeViewControl.events[row].hostWord);
    }
    openExtras(c);
    resetNodeLists(c);
    d.layoutDirty = 1;
    d.rowsLeft = d.rowsTop = 2;
    releaseLayout(c);
    d.lastClickTime = 0;
    resetHeader(d);
    d.scrollValue = 0;
    computeSelectionColor(c);
    d.verticalDots = dots(1, kRowHeight);
    d.horizontalDots = dots(10, 1);
    if (d.columnCount > 1) setUpColumns(c, d.columnCount);
    openThemes();
    d.isOpen = 1;
}

void close(HostControl c) {
    TreeViewData& d = view(c);
    if (!d.isOpen) return;
    releaseLayout(c);
    dropRef(d.verticalDots);
    dropRef(d.horizontalDots);
    d.painted = 0;
    releaseScrollBar(c);
    closeThemes();
    // What the mouse and the keys had going in it ends with it.
    closeExtras(c);
    d.isOpen = 0;
}

void destroy(HostControl c) {
    TreeViewData& d = view(c);
    close(c);
    // A control that is not open may still hold what a layout made.
    releaseLayout(c);
    dropRef(d.selectedNodeSet);
    dropRef(d.visibleNodes);
    dropRef(d.rootNode);
    // Nodes that outlive the control (kept by the user's code) no longer
    // belong to it.
    forEachNode(
        [](HostObject n, void* ctx) {
            if (node(n).ownerTree == ctx) node(n).ownerTree = nullptr;
        },
        c);
    dropRef(d.textFont);
    freeColumns(c);
    destroyExtras(c);
}

} // namespace vell::tree
