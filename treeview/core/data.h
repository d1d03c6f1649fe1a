// The InstanceData of a TreeView control. The host reads and writes the
// stored properties at their offsets itself, so the whole record keeps this
// layout exactly; bytes not named are reserved and stay zero.
#pragma once

#include "hostbinding/records.h"

#include <cstddef>
#include <cstdint>

namespace vell::tree {

class ScrollBarWindow;

struct ColumnEntry {
    HostString title; // nil until set; one reference held
    std::int32_t width;
};

struct HeaderState {
    std::uint8_t headerDirty;
    HostPicture headerPicture;
    HostGraphics headerGraphics;
    std::int32_t reserved12;
    std::int32_t headerTextBaseline;
    std::int32_t reserved20;
    std::int32_t headerWidth;
    std::int32_t trackedColumn; // where the mouse went down, -1 when no press goes on
    std::int32_t pressedColumn; // drawn pressed, -1 for none
    std::int32_t hotColumn;     // under the mouse, -1 for none
};

inline constexpr int kEventCount = 15;

// The modifier bits the host passes with mouse and key callbacks.
inline constexpr std::int32_t kShiftBit = 0x200;    // extends a selection
inline constexpr std::int32_t kControlBit = 0x1000; // toggles a node's selection

// Rows of the control's event table. The first kEventCount rows are also
// the slots of their handlers in this record; the rows after them, added
// before kEventRows, keep their handlers in the control's own record
// (controltable.h).
enum EventRow : int {
    kMouseExitEvent = 0,
    kMouseDownEvent = 1,
    kSelectionChangedEvent = 2,
    kBeforeNodeCollapsingEvent = 3,
    kBeforeNodeExpandingEvent = 4,
    kNodeCollapsedEvent = 5,
    kNodeExpandedEvent = 6,
    kNodeMouseDownEvent = 7,
    kNodeDoubleClickEvent = 8,
    kMouseMoveEvent = 9,
    kAfterMouseDownEvent = 10,
    kGotFocusEvent = 11,
    kLostFocusEvent = 12,
    kKeyDownEvent = 13,
    kHeaderClickEvent = 14,
    // Renaming a node in place
    kBeforeNodeRenameEvent,
    kAfterNodeRenameEvent,
    // Check boxes.
    kNodeCheckChangingEvent,
    kNodeCheckChangedEvent,
    // Node drag.
    kNodeDragStartEvent,
    kNodeDragOverEvent,
    kNodeDropEvent,
    kEventRows, // how many rows the table has
};

struct TreeViewData {
    std::uint8_t multiSelection;
    std::uint8_t hasSelectionColor;
    std::uint32_t currentSelectionColor;
    std::uint32_t selectionColor;
    std::uint8_t hasInactiveSelectionColor;
    std::uint32_t inactiveSelectionColor;
    std::uint32_t systemSelectionColor;
    std::uint32_t defaultInactiveSelectionColor;
    std::int16_t rowsTop;
    std::int16_t rowsLeft;
    std::int32_t rowsHeight;
    std::int32_t rowsWidth;
    std::uint8_t layoutDirty;
    std::uint8_t reserved41[3];
    std::uint8_t macHighlightFullRow;
    std::uint8_t macDrawTreeLines;
    std::int32_t macExpanderStyle;
    std::uint8_t winHighlightFullRow;
    std::uint8_t winDrawTreeLines;
    std::int32_t reserved56;
    std::uint8_t linuxHighlightFullRow;
    std::uint8_t linuxDrawTreeLines;
    std::int32_t linuxExpanderStyle;
    HostString textFont;
    std::int32_t textSize;
    std::uint8_t hasHeader;
    std::int32_t selectedIndex;
    std::int32_t firstVisibleRow;
    std::int32_t reserved88;
    std::int32_t firstRowOffset;
    std::int32_t reserved96;
    std::int32_t reserved100;
    std::uint32_t systemSelectionTextColor;
    std::uint32_t backColor;
    HostObject selectedNodeSet; // ObjectCollection of the selected nodes
    HostObject visibleNodes;    // ObjectArray of the shown nodes in row order
    HostObject rootNode;        // the hidden root TreeViewNode
    HostPicture rowPicture;
    HostGraphics rowGraphics;
    std::uint8_t rowFontStyle;
    std::int32_t rowTextBaseline;
    std::int32_t reserved140;
    HeaderState header;
    HostPicture verticalDots;
    HostPicture horizontalDots;
    ScrollBarWindow* scrollBar;
    std::int32_t scrollValue;
    std::uint8_t hasFocus;
    std::uint8_t reserved201;
    std::uint8_t lockDrawing;
    std::uint8_t drawFocused;
    std::int32_t lastClickRow;
    std::int32_t lastClickTime;
    std::uint8_t reserved212[48];
    std::uint32_t nodeEvenColor;
    std::uint32_t nodeOddColor;
    std::uint8_t painted;
    std::uint8_t reserved269[11];
    std::int32_t screenDepth; // read at open, not used
    std::uint8_t reserved284[16];
    std::int32_t columnCount;
    ColumnEntry* columns;
    std::uint8_t reserved308;
    std::uint8_t isOpen;
    std::int32_t scrollMaxWithoutBar;
    Routine eventHandlers[kEventCount];
    void* previousWindowProc;
    void* subclassedWindow;
    std::int32_t scrollBarWidth;
    std::uint8_t cancelEventAction;
};

inline constexpr std::int32_t kTreeViewDataSize = 392;

#if defined(__i386__) || defined(_M_IX86)
static_assert(sizeof(HeaderState) == 40);
static_assert(offsetof(HeaderState, headerPicture) == 4);
static_assert(offsetof(HeaderState, headerGraphics) == 8);
static_assert(offsetof(HeaderState, headerTextBaseline) == 16);
static_assert(offsetof(HeaderState, headerWidth) == 24);
static_assert(offsetof(HeaderState, trackedColumn) == 28);
static_assert(offsetof(HeaderState, pressedColumn) == 32);
static_assert(offsetof(HeaderState, hotColumn) == 36);
static_assert(sizeof(ColumnEntry) == 8);

static_assert(sizeof(TreeViewData) == kTreeViewDataSize);
static_assert(offsetof(TreeViewData, multiSelection) == 0);
static_assert(offsetof(TreeViewData, hasSelectionColor) == 1);
static_assert(offsetof(TreeViewData, currentSelectionColor) == 4);
static_assert(offsetof(TreeViewData, selectionColor) == 8);
static_assert(offsetof(TreeViewData, hasInactiveSelectionColor) == 12);
static_assert(offsetof(TreeViewData, inactiveSelectionColor) == 16);
static_assert(offsetof(TreeViewData, systemSelectionColor) == 20);
static_assert(offsetof(TreeViewData, defaultInactiveSelectionColor) == 24);
static_assert(offsetof(TreeViewData, rowsTop) == 28);
static_assert(offsetof(TreeViewData, rowsLeft) == 30);
static_assert(offsetof(TreeViewData, rowsHeight) == 32);
static_assert(offsetof(TreeViewData, rowsWidth) == 36);
static_assert(offsetof(TreeViewData, layoutDirty) == 40);
static_assert(offsetof(TreeViewData, macHighlightFullRow) == 44);
static_assert(offsetof(TreeViewData, macDrawTreeLines) == 45);
static_assert(offsetof(TreeViewData, macExpanderStyle) == 48);
static_assert(offsetof(TreeViewData, winHighlightFullRow) == 52);
static_assert(offsetof(TreeViewData, winDrawTreeLines) == 53);
static_assert(offsetof(TreeViewData, reserved56) == 56);
static_assert(offsetof(TreeViewData, linuxHighlightFullRow) == 60);
static_assert(offsetof(TreeViewData, linuxDrawTreeLines) == 61);
static_assert(offsetof(TreeViewData, linuxExpanderStyle) == 64);
static_assert(offsetof(TreeViewData, textFont) == 68);
static_assert(offsetof(TreeViewData, textSize) == 72);
static_assert(offsetof(TreeViewData, hasHeader) == 76);
static_assert(offsetof(TreeViewData, selectedIndex) == 80);
static_assert(offsetof(TreeViewData, firstVisibleRow) == 84);
static_assert(offsetof(TreeViewData, reserved88) == 88);
static_assert(offsetof(TreeViewData, firstRowOffset) == 92);
static_assert(offsetof(TreeViewData, reserved96) == 96);
static_assert(offsetof(TreeViewData, reserved100) == 100);
static_assert(offsetof(TreeViewData, systemSelectionTextColor) == 104);
static_assert(offsetof(TreeViewData, backColor) == 108);
static_assert(offsetof(TreeViewData, selectedNodeSet) == 112);
static_assert(offsetof(TreeViewData, visibleNodes) == 116);
static_assert(offsetof(TreeViewData, rootNode) == 120);
static_assert(offsetof(TreeViewData, rowPicture) == 124);
static_assert(offsetof(TreeViewData, rowGraphics) == 128);
static_assert(offsetof(TreeViewData, rowFontStyle) == 132);
static_assert(offsetof(TreeViewData, rowTextBaseline) == 136);
static_assert(offsetof(TreeViewData, header) == 144);
static_assert(offsetof(TreeViewData, verticalDots) == 184);
static_assert(offsetof(TreeViewData, horizontalDots) == 188);
static_assert(offsetof(TreeViewData, scrollBar) == 192);
static_assert(offsetof(TreeViewData, scrollValue) == 196);
static_assert(offsetof(TreeViewData, hasFocus) == 200);
static_assert(offsetof(TreeViewData, lockDrawing) == 202);
static_assert(offsetof(TreeViewData, drawFocused) == 203);
static_assert(offsetof(TreeViewData, lastClickRow) == 204);
static_assert(offsetof(TreeViewData, lastClickTime) == 208);
static_assert(offsetof(TreeViewData, nodeEvenColor) == 260);
static_assert(offsetof(TreeViewData, nodeOddColor) == 264);
static_assert(offsetof(TreeViewData, painted) == 268);
static_assert(offsetof(TreeViewData, screenDepth) == 280);
static_assert(offsetof(TreeViewData, columnCount) == 300);
static_assert(offsetof(TreeViewData, columns) == 304);
static_assert(offsetof(TreeViewData, isOpen) == 309);
static_assert(offsetof(TreeViewData, scrollMaxWithoutBar) == 312);
static_assert(offsetof(TreeViewData, eventHandlers) == 316);
static_assert(offsetof(TreeViewData, previousWindowProc) == 376);
static_assert(offsetof(TreeViewData, subclassedWindow) == 380);
static_assert(offsetof(TreeViewData, scrollBarWidth) == 384);
static_assert(offsetof(TreeViewData, cancelEventAction) == 388);
#endif

// The control's record; the host writes its InstanceData offset and event words.
extern ControlDefinition treeViewControl;

TreeViewData& view(HostControl c);

} // namespace vell::tree
