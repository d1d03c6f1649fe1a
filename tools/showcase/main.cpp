// vell-showcase: the TreeView as a REALbasic program uses it, in a window
// with the event log beside it. Interactive when there is a display; else,
// or with --snapshots DIR, the fixed script with a PNG after each step.
#include "frontend.h"
#include "script.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <system_error>

using namespace vell::showcase;

int main(int argc, char** argv) {
    Options options;
    if (!parseOptions(argc, argv, options)) return 2;
    if (options.help) {
        std::fputs(usage(), stdout);
        return 0;
    }
    if (options.checkDisplay) return displayAvailable() ? 0 : 1;
    const bool interactive = options.snapshots.empty() && displayAvailable();
    if (!interactive && options.snapshots.empty()) options.snapshots = "showcase-snapshots";

    Showcase app(options);
    if (!options.snapshots.empty()) {
        std::error_code error;
        std::filesystem::create_directories(options.snapshots, error);
        const std::string events = options.snapshots + "/events.txt";
        if (error || !app.log().copyTo(events)) {
            std::fprintf(stderr, "vell-showcase: cannot write into %s\n",
                         options.snapshots.c_str());
            return 1;
        }
    } else if (!options.logFile.empty() && !app.log().copyTo(options.logFile)) {
        std::fprintf(stderr, "vell-showcase: cannot write %s\n", options.logFile.c_str());
        return 1;
    }
    app.log().echo(interactive);

    if (!app.start()) {
        app.finish();
        return 1;
    }
    Desk desk(app);
    bool played = true;
    if (interactive)
        runInteractive(app, desk);
    else
        played = playScript(app, desk, options.snapshots);
    int status = app.finish();
    if (!played) status = 1;
    if (!interactive) {
        std::error_code error;
        const auto where = std::filesystem::absolute(options.snapshots, error);
        std::printf("snapshots and events.txt in %s\n",
                    error ? options.snapshots.c_str() : where.string().c_str());
    }
    if (!options.releaseAll) {
        // The window is closed and the screen restored. What the closed
        // trees still hold (a million nodes) is observed by no one: the
        // process ends without freeing it block by block.
        std::fflush(nullptr);
        std::_Exit(status);
    }
    return status;
}
