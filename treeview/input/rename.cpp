// Renaming a node in place. The edit lives in the control's own record; each
// step holds the control and the node across the events it raises, and
// looks at the node again after them, so a handler that changes the tree
// leaves the edit acting on what is there now.
#include "treeview/input/rename.h"

#include "treeview/core/controltable.h"
#include "treeview/core/data.h"
#include "treeview/core/events.h"
#include "treeview/core/hostlists.h"
#include "treeview/core/processwide.h"
#include "treeview/display/redraw.h"
#include "treeview/display/scroll.h"
#include "treeview/drawing/editor.h"
#include "treeview/model/node.h"
#include "treeview/model/nodetable.h"
#include "treeview/model/visiblerows.h"
#include "treeview/view/geometry.h"

#include "hostbinding/entries.h"
#include "hostbinding/refs.h"

#include <windows.h>

#include <cstring>

namespace vell::tree {
namespace {

constexpr std::int32_t kF2Key = 0x71; // VK_F2

// Control+A, C, X and V: the control characters a host may pass, or the
// letter with the Control bit.
bool controlLetter(std::int32_t first, std::int32_t modifiers, char letter) {
    if (first == letter - 'A' + 1) return true;
    return (modifiers & kControlBit) && (first == letter || first == letter - 'A' + 'a');
}

// Whether a key types a Windows-1252 character: not a control character,
// not with Control, and not a key that types nothing (both values the same
// virtual-key code, unless that code is the character itself).
bool typed(std::int32_t first, std::int32_t second, std::int32_t modifiers) {
    if (modifiers & kControlBit) return false;
    if (first < 32 || first == 127 || first > 255) return false;
    if (first != second) return true;
    return first == ' ' || (first >= '0' && first <= '9') || (first >= 'A' && first <= 'Z');
}

bool namedKey(std::int32_t first, std::int32_t second, std::int32_t code) {
    return first == code && second == code;
}

// The clipboard as CF_TEXT, through the functions bound at start-up.
void copyToClipboard(HostControl c, EditText t) {
    const ClipboardFunctions& f = process().clipboard;
    if (!f.complete() || t.length <= 0) return;
    HWND owner = static_cast<HWND>(host::REALGetWindowHandle(host::getControlWindow(c)));
    if (!f.open(owner)) return;
    f.empty();
    if (HGLOBAL block = f.globalAlloc(GMEM_MOVEABLE, static_cast<SIZE_T>(t.length) + 1)) {
        if (auto* to = static_cast<char*>(f.globalLock(block))) {
            std::memcpy(to, t.bytes, static_cast<std::size_t>(t.length));
            to[t.length] = 0;
            f.globalUnlock(block);
            if (!f.setData(CF_TEXT, block)) f.globalFree(block);
        } else {
            f.globalFree(block);
        }
    }
    f.close();
}

bool pasteFromClipboard(HostControl c, EditBuffer& b) {
    const ClipboardFunctions& f = process().clipboard;
    if (!f.complete() || !f.formatAvailable(CF_TEXT)) return false;
    HWND owner = static_cast<HWND>(host::REALGetWindowHandle(host::getControlWindow(c)));
    if (!f.open(owner)) return false;
    bool changed = false;
    if (HANDLE block = f.getData(CF_TEXT)) {
        // Up to the NUL, and never past the block.
        const SIZE_T size = f.globalSize(block);
        if (const auto* from = static_cast<const char*>(f.globalLock(block))) {
            changed =
                b.paste(from, size > 0x7FFFFFFF ? 0x7FFFFFFF : static_cast<std::int32_t>(size));
            f.globalUnlock(block);
        }
    }
    f.close();
    return changed;
}

// The edit's node row and where its editor lies: false when no edit goes on.
struct EditorAt {
    RenameEdit* edit = nullptr;
    EditorPlace place;
    Point inRow; // the point from the rows area's left and the row's top
};
bool editorAt(HostControl c, std::int32_t x, std::int32_t y, EditorAt& at) {
    at.edit = activeRename(c);
    if (!at.edit) return false;
    const TreeViewData& d = view(c);
    const std::int32_t r = rowOfNode(c, at.edit->node);
    if (r < 0) return false;
    const RowsView v = paintedView(c);
    at.place = editorPlace(c, at.edit->node, rowGeometry(c, at.edit->node, false), at.edit->buffer);
    at.inRow.x = clampToInt(std::int64_t{x} - d.rowsLeft);
    at.inRow.y = clampToInt(std::int64_t{y} - d.rowsTop - v.rowTop(r));
    return true;
}

// After a change or a move: the caret kept in the box, and the box drawn.
void showEdit(HostControl c, RenameEdit& e) {
    EditorFont font(c, e.node);
    const EditorPlace p = editorPlace(c, e.node, rowGeometry(c, e.node, false), e.buffer);
    e.buffer.keepCaretShown(p.room, font.measure());
    requestRedraw(c);
}

bool sameText(HostString s, EditText t) {
    return stringLength(s) == t.length &&
           std::memcmp(stringText(s), t.bytes, static_cast<std::size_t>(t.length)) == 0;
}

// The only selected node: the anchor without MultiSelection, the one node
// of the set with it.
bool onlySelected(HostControl c, HostObject n) {
    const TreeViewData& d = view(c);
    if (!node(n).isSelected) return false;
    return !d.multiSelection || collection::count(d.selectedNodeSet) == 1;
}

} // namespace

bool allowRename(HostControl c) {
    const ControlExtras* x = findControl(c);
    return x && x->rename.allowed;
}

void setAllowRename(HostControl c, bool on) {
    if (ControlExtras* x = findControl(c)) x->rename.allowed = on;
}

bool isRenaming(HostControl c) {
    return activeRename(c) != nullptr;
}

void startRename(HostControl c, HostObject n) {
    ControlExtras* x = findControl(c);
    if (!x || !x->rename.allowed || !entryRoutine(Entry::REALBuildString) || busy(c)) return;
    if (!isNode(n) || !nodeShownIn(c, n)) return;
    if (const RenameEdit* e = activeRename(c)) {
        if (e->node == n) return;
        endRename(c, true);
    }
    ControlHold hold(c);
    lockRef(n);
    const bool refused = askEvent(c, kBeforeNodeRenameEvent, n) != 0;
    if (!refused && !view(c).hasFocus) host::REALSetControlFocus(c, 1);
    // The handlers may have changed anything, or started an edit of their own.
    x = findControl(c);
    if (refused || !x || !x->rename.allowed || activeRename(c) || busy(c) || !nodeShownIn(c, n)) {
        unlockRef(n);
        return;
    }
    scrollNodeToView(c, rowOfNode(c, n));
    const TreeViewNodeData& nd = node(n);
    if (activeRename(c) || !x->rename.buffer.start(stringText(nd.text), stringLength(nd.text))) {
        unlockRef(n);
        return;
    }
    x->rename.node = n; // the reference taken above
    x->rename.selecting = false;
    x->rename.pressedBefore = false;
    showEdit(c, x->rename);
}

void endRename(HostControl c, bool keep) {
    RenameEdit* e = activeRename(c);
    if (!e) return;
    ControlHold hold(c);
    HostObject n = e->node;
    e->node = nullptr; // the edit's reference is this call's now
    const EditText t = e->buffer.text();
    HostString typedText =
        keep ? host::REALBuildString(t.length > 0 ? t.bytes : "", t.length) : nullptr;
    const bool changed = typedText && !sameText(node(n).text, t);
    e->buffer.reset();
    e->selecting = false;
    e->pressedBefore = false;
    requestRedraw(c);
    if (changed && !askEvent(c, kAfterNodeRenameEvent, n, typedText)) {
        replaceRef(node(n).text, typedText);
        if (node(n).ownerTree == c) requestRedraw(c);
    }
    unlockRef(typedText);
    unlockRef(n);
}

bool renameKey(HostControl c, std::int32_t first, std::int32_t second) {
    if (!namedKey(first, second, kF2Key) || !allowRename(c)) return false;
    HostObject n = nodeInRow(c, view(c).selectedIndex);
    if (!n) return false;
    startRename(c, n);
    unlockRef(n);
    return true;
}

bool editorKey(HostControl c, std::int32_t first, std::int32_t second, std::int32_t modifiers) {
    RenameEdit* e = activeRename(c);
    if (!e) return false;
    ControlHold hold(c);
    EditBuffer& b = e->buffer;
    const bool extend = (modifiers & kShiftBit) != 0;
    if (first == VK_RETURN || first == VK_TAB) {
        endRename(c, true);
    } else if (first == VK_ESCAPE) {
        endRename(c, false);
    } else if (first == VK_BACK) {
        b.backspace();
    } else if (namedKey(first, second, VK_DELETE) || first == 127) {
        b.deleteForward();
    } else if (namedKey(first, second, VK_LEFT)) {
        b.move(EditBuffer::Move::Left, extend);
    } else if (namedKey(first, second, VK_RIGHT)) {
        b.move(EditBuffer::Move::Right, extend);
    } else if (namedKey(first, second, VK_HOME)) {
        b.move(EditBuffer::Move::Home, extend);
    } else if (namedKey(first, second, VK_END)) {
        b.move(EditBuffer::Move::End, extend);
    } else if (controlLetter(first, modifiers, 'A')) {
        b.selectAll();
    } else if (controlLetter(first, modifiers, 'C')) {
        copyToClipboard(c, b.selected());
    } else if (controlLetter(first, modifiers, 'X')) {
        copyToClipboard(c, b.selected());
        b.cut();
    } else if (controlLetter(first, modifiers, 'V')) {
        pasteFromClipboard(c, b);
    } else if (typed(first, second, modifiers)) {
        b.type(static_cast<unsigned char>(first));
    }
    // The clipboard's owner may have been told, and the edit may have ended.
    if (RenameEdit* now = activeRename(c)) showEdit(c, *now);
    return true;
}

bool editorMouseDown(HostControl c, std::int32_t x, std::int32_t y, std::int32_t modifiers) {
    EditorAt at;
    if (!activeRename(c)) return false;
    if (!editorAt(c, x, y, at) || !at.place.box.contains(at.inRow.x, at.inRow.y)) {
        endRename(c, true);
        return false;
    }
    RenameEdit& e = *at.edit;
    EditorFont font(c, e.node);
    const std::int32_t tx = clampToInt(at.inRow.x - at.place.textLeft);
    const std::uint32_t now = GetTickCount();
    if (e.pressedBefore && now - e.lastPress < process().doubleClickTime) {
        e.buffer.selectWord(e.buffer.characterAt(tx, font.measure()));
        e.selecting = false;
    } else {
        e.buffer.place(e.buffer.positionAt(tx, font.measure()), (modifiers & kShiftBit) != 0);
        e.selecting = true;
    }
    e.lastPress = now;
    e.pressedBefore = true;
    showEdit(c, e);
    return true;
}

bool editorMouseDrag(HostControl c, std::int32_t x, std::int32_t y) {
    EditorAt at;
    if (!editorAt(c, x, y, at) || !at.edit->selecting) return false;
    RenameEdit& e = *at.edit;
    EditorFont font(c, e.node);
    e.buffer.place(e.buffer.positionAt(clampToInt(at.inRow.x - at.place.textLeft), font.measure()),
                   true);
    showEdit(c, e);
    return true;
}

bool editorMouseUp(HostControl c) {
    RenameEdit* e = activeRename(c);
    if (!e || !e->selecting) return false;
    e->selecting = false;
    return true;
}

bool slowClickMayRename(HostControl c, HostObject n, bool focused, std::uint32_t now) {
    if (!focused || !allowRename(c) || !onlySelected(c, n)) return false;
    // Unsigned: still right when the tick count wraps around.
    return now - static_cast<std::uint32_t>(view(c).lastClickTime) > process().doubleClickTime;
}

void armRename(HostControl c, HostObject n, std::int32_t x, std::int32_t y) {
    ControlExtras* r = findControl(c);
    if (!r) return;
    replaceRef(r->rename.armed, n);
    r->rename.armedX = x;
    r->rename.armedY = y;
}

bool renameArmed(HostControl c) {
    const ControlExtras* r = findControl(c);
    return r && r->rename.armed;
}

void armedMouseDrag(HostControl c, std::int32_t x, std::int32_t y) {
    const ControlExtras* r = findControl(c);
    if (r && r->rename.armed && (x != r->rename.armedX || y != r->rename.armedY)) disarmRename(c);
}

void armedMouseUp(HostControl c) {
    ControlExtras* r = findControl(c);
    if (!r || !r->rename.armed) return;
    ControlHold hold(c);
    HostObject n = r->rename.armed;
    r->rename.armed = nullptr; // its reference is this call's now
    if (view(c).hasFocus && nodeShownIn(c, n) && onlySelected(c, n)) startRename(c, n);
    unlockRef(n);
}

} // namespace vell::tree
