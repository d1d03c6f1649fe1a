// What the plug-in keeps of its own for each control, beside the host's
// record (data.h), whose layout is the host's and has no room to spare:
// found from the control as a node's extras are found from the node. A
// control's record is made at construction and let go at destruction; a
// control whose record could not be made has none, and goes without what
// it holds (no typing to select, no column edge dragged, no events beyond
// the host record's).
#pragma once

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

struct ControlExtras {
    HostControl self = nullptr;
    TypedPrefix typing;
    EdgeDrag edgeDrag;
    // The user's handlers of the events registered after the host record's
    // 15, by row less 15; null where there is none.
    Routine* furtherHandlers = nullptr;
    std::int32_t furtherCount = 0;
    // Check boxes.
    CheckBoxes checks;
};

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

} // namespace vell::tree
