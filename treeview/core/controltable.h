// What the plug-in keeps of its own for each control, beside the host's
// record (data.h), whose layout is the host's and has no room to spare:
// found from the control as a node's extras are found from the node. A
// control's record is made at construction and let go at destruction; a
// control whose record could not be made has none, and goes without what
// it holds (no typing to select, no column edge dragged, no events beyond
// the host record's).
#pragma once

#include "treeview/core/editbuffer.h"
#include "treeview/core/growbuffer.h"

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// The characters typed to select a row, as their key values.
struct TypedPrefix {
    GrowBuffer<std::int32_t, 32> keys;
    std::uint32_t lastTick = 0;  // when the last one was typed
    std::uint32_t keystroke = 0; // the process's count of typed keys then
    bool lost = false;           // one found no room: nothing matches until a new prefix
};

// A column's edge, dragged in the header.
struct EdgeDrag {
    std::int32_t column = -1; // -1 while no edge is dragged
    std::int32_t widthAtPress = 0;
    std::int32_t xAtPress = 0;
    std::uint32_t press = 0; // the process's count of presses at its press
};

// Renaming a node in place: the edit going on, and the press that may start
// one when it is let go.
struct RenameEdit {
    bool allowed = false;        // AllowRename
    HostObject node = nullptr;   // the node edited, one reference held; null: no edit
    EditBuffer buffer;           // its text as typed
    bool selecting = false;      // a press in the editor goes on: a drag selects
    std::uint32_t lastPress = 0; // when the last press in the editor was, for a double click
    bool pressedBefore = false;  // there was one since the edit began
    HostObject armed = nullptr;  // the node a slow second click went down on, one reference held
    std::int32_t armedX = 0, armedY = 0; // where, in the host's coordinates
};

// Check boxes: the control's settings and what the mouse does with a box.
struct CheckBoxes {
    bool shown = false;   // HasCheckBoxes
    bool autoTri = false; // AutoTriState
    // The node whose box is pressed (no reference held: found again by
    // identity and row at the release) and its row; -1 for none.
    HostObject pressedNode = nullptr;
    std::int32_t pressedRow = -1;
    bool pressedInside = false;   // the pointer is still over the pressed box
    std::uint32_t press = 0;      // the process's count of presses at its press
    HostObject hotNode = nullptr; // whose box the pointer is over; no reference
};

// Node drag: nodes pressed and dragged inside the control. Every node it
// names it holds a reference on; the drag ends (and lets them go) when the
// mouse is released, on Escape, when the focus goes, at close, or when a
// node it names loses its row.
struct NodeDrag {
    HostObject pressed = nullptr; // the node pressed, while a press may start a drag
    std::int32_t xAtPress = 0, yAtPress = 0;
    std::uint32_t press = 0; // the process's count of presses at its press
    bool dragging = false;
    GrowBuffer<HostObject, 4> nodes; // the dragged nodes, in row order
    // The place the pointer names: a target (nil for none) and a position
    // (0 before, 1 into, 2 after); `allowed` when the rules and the user's
    // handler let it be dropped on.
    HostObject target = nullptr;
    std::int32_t position = -1;
    bool allowed = false;
    // The collapsed node under the pointer, since when (auto-expand).
    HostObject hover = nullptr;
    std::uint32_t hoverSince = 0;
};

struct ControlExtras {
    HostControl self = nullptr;
    TypedPrefix typing;
    EdgeDrag edgeDrag;
    // The user's handlers of the events registered after the host record's
    // 15, by row less 15; null where there is none.
    Routine* furtherHandlers = nullptr;
    std::int32_t furtherCount = 0;
    // Renaming a node in place
    RenameEdit rename;
    // Check boxes.
    CheckBoxes checks;
    // Node drag.
    bool allowNodeDrag = false;
    NodeDrag nodeDrag;
};

// Lets go of what a node drag holds and ends it; no redraw.
void forgetNodeDrag(NodeDrag& drag);

// The record of a control, or null for a control without one (or for
// anything else).
ControlExtras* findControl(HostControl c);

// HasCheckBoxes: false for a control without a record.
inline bool showsCheckBoxes(HostControl c) {
    const ControlExtras* x = findControl(c);
    return x && x->checks.shown;
}

// The record's life, from the control's own.
// Construction: the record is made, with a slot for each further event.
void makeExtras(HostControl c);
// Open: the further events' handlers are bound, as the host record's are.
void openExtras(HostControl c);
// Close: what the mouse and the keys had going in the control ends.
void closeExtras(HostControl c);
// Destruction: the record goes.
void destroyExtras(HostControl c);

// Renaming a node in place. The edit of a control, null while none goes on
// (and for a control without a record).
RenameEdit* activeRename(HostControl c);
// Whether the node is shown in the control: it hangs under the control's
// hidden root through expanded parents.
bool nodeShownIn(HostControl c, HostObject n);
// Ends the edit without a word to anyone: the typed text is dropped and the
// node let go. The caller redraws where the edit was shown.
void dropRename(HostControl c);
// Drops the edit when its node is no longer shown in the control (it was
// removed), or lies under a node whose rows are about to go (a collapse).
void dropRenameIfHidden(HostControl c);
void dropRenameUnder(HostControl c, HostObject top);
// Forgets a press that was to start an edit at its release.
void disarmRename(HostControl c);

} // namespace vell::tree
