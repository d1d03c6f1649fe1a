/*
 * Reads the command line in one pass from left to right and writes each option straight into the
 * caller's Options. The first argument it cannot take ends the pass through bad, which prints the
 * reason and the usage, so out may be partly filled when the result is false. An option given
 * twice keeps its last value.
 */
#include "options.h"

#include <cstdio>
#include <cstdlib>
#include <string_view>

namespace vell::showcase {

namespace {

// The limit stands as text in the message of parseOptions too; change both together.
constexpr std::int64_t kMostNodes = 4000000;

// Returns false so that a caller can report and give up in one statement. The length goes with the
// text because a string_view need not end in a zero.
bool bad(const char* why, std::string_view what) {
    std::fprintf(stderr, "vell-showcase: %s: %.*s\n%s", why, static_cast<int>(what.size()),
                 what.data(), usage());
    return false;
}

} // namespace

// The defaults named here are repeats: the node count is set in Options, the directory in main.
const char* usage() {
    return "usage: vell-showcase [--snapshots DIR] [--log FILE] [--nodes N] [--gamma] "
           "[--no-clock] [--release-all] [--fast-host]\n"
           "  With a display the showcase is interactive; without one, or with --snapshots,\n"
           "  it plays its script and writes a PNG of the window after each step and the\n"
           "  event log (events.txt) into DIR (default: showcase-snapshots).\n"
           "  --log FILE   copy every line of the event log into FILE as it comes\n"
           "  --nodes N    nodes in the large tree (default 1000000)\n"
           "  --gamma      tint the screen through a Gamma object; restored on exit\n"
           "  --no-clock   no measured times in the log (for output that can be compared)\n"
           "  --release-all  at exit release every object, node by node, and fail when the\n"
           "               host's account is not empty (the tests use it); without it what\n"
           "               the closed trees hold goes with the host runtime's end at once\n"
           "  --fast-host  run the host runtime without its checks on every call (finding\n"
           "               each object among its blocks, its guard bytes, counting the\n"
           "               calls), as a real host runs plug-ins: the build times are then\n"
           "               the ones a user sees; a plug-in's misuse of the host is not caught\n"
           "  --check-display  exit 0 when there is a display to be interactive on, else 1\n";
}

bool parseOptions(int argc, char** argv, Options& out) {
    for (int i = 1; i < argc; ++i) {
        std::string_view a = argv[i];
        auto value = [&](std::string& into) {
            if (i + 1 >= argc) return bad("missing value after", a);
            // Moving i on makes the loop skip the value, which is taken as it stands even when it
            // begins with "--".
            into = argv[++i];
            return true;
        };
        if (a == "--snapshots") {
            if (!value(out.snapshots)) return false;
        } else if (a == "--log") {
            if (!value(out.logFile)) return false;
        } else if (a == "--nodes") {
            std::string n;
            if (!value(n)) return false;
            char* end = nullptr;
            long long v = std::strtoll(n.c_str(), &end, 10);
            // *end refuses trailing characters, as in "12x", where strtoll stops at the x. A
            // number too large for strtoll comes back as the largest long long and so fails the
            // upper limit.
            if (n.empty() || *end || v < 1 || v > kMostNodes)
                return bad("--nodes takes a count from 1 to 4000000, not", n);
            out.nodes = v;
        } else if (a == "--gamma") {
            out.gamma = true;
        } else if (a == "--no-clock") {
            out.clock = false;
        } else if (a == "--release-all") {
            out.releaseAll = true;
        } else if (a == "--fast-host") {
            out.fastHost = true;
        } else if (a == "--check-display") {
            out.checkDisplay = true;
        } else if (a == "--help" || a == "-h") {
            // Parsing goes on, so a bad argument after --help still fails.
            out.help = true;
        } else {
            return bad("unknown argument", a);
        }
    }
    return true;
}

} // namespace vell::showcase
