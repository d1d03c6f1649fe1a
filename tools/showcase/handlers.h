// The user's handlers of the events a TreeView raises: each writes
// the event with its arguments to the log, and a few do what a program does
// in them (fill a folder lazily, swap its picture, report the selection,
// sort by the column whose header was clicked).
#pragma once

#include "host/host.h"

#include <string>

namespace vell::showcase {

using hostrt::Host;

// What the handlers ask of the program around them.
class TreeWindow {
  public:
    virtual ~TreeWindow() = default;
    // The control's name in the log.
    virtual std::string nameOf(HostControl tree) = 0;
    virtual void log(HostControl tree, const std::string& text) = 0;
    // "BeforeNodeExpanding": gives the node its children when it has none
    // yet; answers what was done, for the log ("" for nothing).
    virtual std::string fillNode(HostControl tree, HostObject node) = 0;
    // "NodeExpanded" and "NodeCollapsed".
    virtual void nodeOpened(HostControl tree, HostObject node, bool open) = 0;
    // "HeaderClick", after it was logged.
    virtual void headerClicked(HostControl tree, std::int32_t column) = 0;
    // "NodeDrop" on an allowed place: moves the dragged nodes itself and
    // answers true, or leaves the move to the control (false).
    virtual bool dropNodes(HostControl tree, HostObject target, std::int32_t position) = 0;
};

// Sets the handlers on a placed control, before it opens. One window at a
// time: the handlers reach it through a process-wide link, cleared by
// forgetTreeWindow.
void handleTreeEvents(Host& host, HostControl tree, TreeWindow& window);
void forgetTreeWindow();

// The selection as the user's code reads it: "SelectedIndex 4; 2 selected:
// "a", "b"".
std::string describeSelection(Host& host, HostControl tree);

} // namespace vell::showcase
