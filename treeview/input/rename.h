// Renaming a node in place: what starts an edit, the editor's keys and
// mouse, and what ends it. Points are control coordinates.
#pragma once

#include "hostbinding/entries.h"

#include <cstdint>

namespace vell::tree {

// AllowRename, kept in the control's own record (a control without one
// cannot rename); IsRenaming.
bool allowRename(HostControl c);
void setAllowRename(HostControl c, bool on);
bool isRenaming(HostControl c);

// Starts editing the node when renaming is allowed, the host makes strings
// and the node is shown in this control, unless "BeforeNodeRename" answers
// True. An edit of another node ends first, keeping its text. The control
// takes the focus and the node is scrolled into view.
void startRename(HostControl c, HostObject n);
// Ends the edit: kept, "AfterNodeRename" is raised when the text changed,
// and unless it answers True the node takes the new text; dropped, the
// node keeps its text and no event is raised.
void endRename(HostControl c, bool keep);

// F2 on the anchor's node starts an edit (when "KeyDown" did not take it);
// true when it is the F2 key and the control acted on it.
bool renameKey(HostControl c, std::int32_t first, std::int32_t second);
// While an edit goes on every key is the editor's: true then.
bool editorKey(HostControl c, std::int32_t first, std::int32_t second, std::int32_t modifiers);

// The mouse while an edit goes on: a press in the editor's box places the
// caret (or selects a word on a double click) and answers true; a press
// elsewhere ends the edit keeping the text, and answers false for the
// press to go on as usual.
bool editorMouseDown(HostControl c, std::int32_t x, std::int32_t y, std::int32_t modifiers);
// A drag from a press in the box selects; true while one goes on.
bool editorMouseDrag(HostControl c, std::int32_t x, std::int32_t y);
bool editorMouseUp(HostControl c);

// The slow second click. Before a press on a node's part 2 is acted on:
// whether it may start an edit at its release (renaming allowed, the
// control had the focus, the node is already the only one selected, and
// the press comes later than the double-click time after the previous
// click). Then arm it with the press's place in the host's coordinates; a
// drag elsewhere disarms it, the release starts the edit when the node is
// still the only one selected.
bool slowClickMayRename(HostControl c, HostObject n, bool focused, std::uint32_t now);
void armRename(HostControl c, HostObject n, std::int32_t x, std::int32_t y);
// True while a press is armed (the host is to send its drag and release).
bool renameArmed(HostControl c);
void armedMouseDrag(HostControl c, std::int32_t x, std::int32_t y);
void armedMouseUp(HostControl c);

} // namespace vell::tree
