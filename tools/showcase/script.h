// The fixed script: a user's session with the showcase, step by step, with
// a PNG of the window after each step (NN-name.png) in a folder.
#pragma once

#include "desk.h"

#include <string>

namespace vell::showcase {

// Plays the script on a started showcase; false when a snapshot could not
// be written.
bool playScript(Showcase& app, Desk& desk, const std::string& folder);

} // namespace vell::showcase
