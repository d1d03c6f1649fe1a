// The showcase's command line.
#pragma once

#include <cstdint>
#include <string>

namespace vell::showcase {

struct Options {
    std::string snapshots;        // --snapshots DIR: play the script into DIR
    std::string logFile;          // --log FILE: copy the event log into FILE
    std::int64_t nodes = 1000000; // --nodes N: the large tree's size
    bool gamma = false;           // --gamma: tint the screen while running
    bool clock = true;            // --no-clock: no measured times in the log
    bool releaseAll = false;      // --release-all: release everything at exit, check the account
    bool checkDisplay = false;    // --check-display: answer whether a display is there
    bool fastHost = false;        // --fast-host: the host runtime without its checks
    bool help = false;
};

// False with a message on stderr for a command line it does not take.
bool parseOptions(int argc, char** argv, Options& out);
const char* usage();

} // namespace vell::showcase
