// Check boxes as the control changes them: the states given by the user's
// code and by the user, with the events that tell the user's handlers, and
// the states of parents that follow their children while AutoTriState is set.
#pragma once

#include "hostbinding/records.h"

#include <cstdint>

namespace vell::tree {

// HasCheckBoxes and AutoTriState; false for a control without its own
// record.
bool hasCheckBoxes(HostControl c);
bool autoTriState(HostControl c);
void setHasCheckBoxes(HostControl c, bool on);
void setAutoTriState(HostControl c, bool on);

// CheckState assigned by the user's code: states other than 0, 1 and 2 are
// ignored. In a control, "NodeCheckChanged" follows once everything has its
// new state, unless nothing changed.
void assignCheckState(HostObject n, std::int32_t state);

// The user toggles a box: "NodeCheckChanging" asks first, for the node
// acted on; then it takes its new state and, with `alsoSelected` and
// MultiSelection, so does every selected node, each that changed told by
// "NodeCheckChanged" in row order. False when the control was busy.
bool toggleByUser(HostControl c, HostObject n, bool alsoSelected);

// A child's subtree has just been linked under a parent of the control, or
// a child taken from it: with AutoTriState the states follow.
void checksAfterLink(HostControl c, HostObject child);
void checksAfterUnlink(HostControl c, HostObject parent);

} // namespace vell::tree
