// The keys. A key is one of the control's when both its values are its
// virtual-key code, as the host passes them for keys that type nothing; so
// a typed "&" or "(" (38 and 40 as characters, with the code of the key
// that typed them second) is text and not Up or Down. Up and Down are also
// known by their first value alone when the host gives no second one (0),
// as they always were. The keypad's plus and minus are known by their
// second value, whatever character the first one is.
//
// Each action holds the control (the callback does) and looks at the rows
// as they are when it acts: the "KeyDown" handler and the expansion events
// may have changed anything.
#include "treeview/binding/keys.h"

#include "treeview/core/data.h"
#include "treeview/core/events.h"
#include "treeview/display/scroll.h"
#include "treeview/input/nodedrag.h"
#include "treeview/input/rename.h"
#include "treeview/input/typing.h"
#include "treeview/input/userselect.h"
#include "treeview/model/node.h"
#include "treeview/model/visiblerows.h"
#include "treeview/rows/checks.h"
#include "treeview/rows/expansion.h"
#include "treeview/rows/selection.h"
#include "treeview/view/geometry.h"

#include "hostbinding/refs.h"

#include <windows.h>

#include <algorithm>

namespace vell::tree {
namespace {

enum class Key { None, Up, Down, Left, Right, Home, End, PageUp, PageDown, Expand, Collapse };

Key keyOf(std::int32_t first, std::int32_t second) {
    if (second == VK_ADD) return Key::Expand;
    if (second == VK_SUBTRACT) return Key::Collapse;
    const bool arrow = first == VK_UP || first == VK_DOWN;
    if (first != second && !(arrow && second == 0)) return Key::None;
    switch (first) {
    case VK_UP:
        return Key::Up;
    case VK_DOWN:
        return Key::Down;
    case VK_LEFT:
        return Key::Left;
    case VK_RIGHT:
        return Key::Right;
    case VK_HOME:
        return Key::Home;
    case VK_END:
        return Key::End;
    case VK_PRIOR:
        return Key::PageUp;
    case VK_NEXT:
        return Key::PageDown;
    default:
        return Key::None;
    }
}

// Up and Down: the row above or below the anchor, extending with Shift.
void moveSelection(HostControl c, bool down, bool extend) {
    TreeViewData& d = view(c);
    const std::int32_t s = d.selectedIndex;
    if (busy(c)) return;
    if (down ? (s < 0 || s >= rowCount(c) - 1) : s <= 0) return;
    const std::int32_t n = down ? s + 1 : s - 1;
    if (!d.multiSelection) {
        selectRow(c, n);
    } else if (extend) {
        const NewRef target(nodeInRow(c, n));
        if (target) selectNode(c, target, n, true);
    } else {
        clearSelection(c);
        selectRow(c, n);
    }
    bringAnchorIntoView(c);
    raiseSelectionChanged(c);
}

// The node of the anchor row, with a reference; nil without one.
HostObject anchorNode(HostControl c, std::int32_t& row) {
    row = view(c).selectedIndex;
    return nodeInRow(c, row);
}

// Right, Left and the keypad's plus and minus, on the anchor's node: the
// expander's toggle, or a step to the first child or to the parent.
bool walkOrFold(HostControl c, Key key) {
    std::int32_t r = -1;
    const NewRef n(anchorNode(c, r));
    if (!n) return false;
    const TreeViewNodeData& nd = node(n);
    const bool hasExpander = nd.children != nullptr;
    bool acted = true;
    if ((key == Key::Right || key == Key::Expand) && hasExpander && !nd.isExpanded) {
        setRowExpanded(c, r, true);
    } else if ((key == Key::Left || key == Key::Collapse) && hasExpander && nd.isExpanded) {
        setRowExpanded(c, r, false);
    } else if (key == Key::Right && nd.isExpanded && childCount(n) > 0) {
        moveSelection(c, true, false); // the first child has the next row
    } else if (key == Key::Left && nd.parentNode && nd.parentNode != view(c).rootNode) {
        const std::int32_t parentRow = rowOfNode(c, nd.parentNode);
        acted = parentRow >= 0 && selectRowByKey(c, parentRow, false);
    } else {
        acted = false;
    }
    return acted;
}

// Home, End, Page Up and Page Down: a page is the rows the area shows, less
// one, and at least one.
bool jump(HostControl c, Key key, std::int32_t modifiers) {
    const std::int32_t count = rowCount(c);
    if (count <= 0) return false;
    const std::int64_t s = view(c).selectedIndex;
    // The rows area as it is now, also before the first paint.
    const std::int64_t page = std::max<std::int64_t>(1, getMeasure(c, 1) / kRowHeight - 1);
    std::int64_t to = 0;
    switch (key) {
    case Key::End:
        to = count - 1;
        break;
    case Key::PageDown:
        to = s < 0 ? 0 : s + page;
        break;
    case Key::PageUp:
        to = s < 0 ? 0 : s - page;
        break;
    default: // Home
        break;
    }
    to = std::clamp<std::int64_t>(to, 0, count - 1);
    return selectRowByKey(c, static_cast<std::int32_t>(to), (modifiers & kShiftBit) != 0);
}

// Space with check boxes: the anchor's box toggles, and with MultiSelection
// every selected node takes its new state. It types nothing then.
bool isSpace(std::int32_t first, std::int32_t second) {
    return first == VK_SPACE && (second == VK_SPACE || second == 0);
}
bool toggleAnchorBox(HostControl c) {
    std::int32_t r = -1;
    const NewRef n(anchorNode(c, r));
    return n && toggleByUser(c, n, true);
}

// The keys beyond Up and Down, and typed text; whether the control acted.
bool act(HostControl c, Key key, std::int32_t first, std::int32_t second, std::int32_t modifiers) {
    if (busy(c)) return false;
    if (key == Key::None && isSpace(first, second) && hasCheckBoxes(c)) return toggleAnchorBox(c);
    switch (key) {
    case Key::Right:
    case Key::Left:
    case Key::Expand:
    case Key::Collapse:
        return walkOrFold(c, key);
    case Key::Home:
    case Key::End:
    case Key::PageUp:
    case Key::PageDown:
        return jump(c, key, modifiers);
    default:
        return typesText(first, second, modifiers) && typeToSelect(c, first);
    }
}

} // namespace

HostBool keyDown(HostControl c, std::int32_t first, std::int32_t second, std::int32_t modifiers) {
    ControlHold hold(c);
    // Renaming a node in place: while an edit goes on, keys are the editor's.
    if (editorKey(c, first, second, modifiers)) return 1;
    // Escape during a node drag is the drag's: it ends it, nothing moved.
    if ((first == VK_ESCAPE || second == VK_ESCAPE) && isDraggingNodes(c, 0)) {
        cancelNodeDrag(c);
        return 1;
    }
    HostBool answer = 0;
    if (hasHandler(c, kKeyDownEvent)) {
        view(c).cancelEventAction = 0;
        answer = askEvent(c, kKeyDownEvent, first, second, modifiers);
        if (view(c).cancelEventAction) return answer;
    }
    const Key key = keyOf(first, second);
    if (key == Key::Up || key == Key::Down) {
        moveSelection(c, key == Key::Down, (modifiers & kShiftBit) != 0);
        return 1;
    }
    // A handler that answered True keeps every other key for itself.
    if (answer) return answer;
    if (renameKey(c, first, second)) return 1;
    return act(c, key, first, second, modifiers) ? 1 : 0;
}

} // namespace vell::tree
