// The showcase program as a REALbasic program would be written: a window
// with two TreeViews (the project explorer and a large tree), a legend and
// the event log beside them, the five plug-ins loaded into the host
// runtime, and the user's handlers of every event. The window takes any
// size and lays its parts out again. The front ends (the script, X11,
// Windows) drive it through Desk (desk.h).
#pragma once

#include "canvas.h"
#include "eventlog.h"
#include "explorer.h"
#include "handlers.h"
#include "icons.h"
#include "layout.h"
#include "logpanel.h"
#include "options.h"

#include <memory>
#include <vector>

namespace vell::showcase {

inline constexpr const char* kLargeTitles[] = {"Name", "Children", "Number"};

class Showcase : public TreeWindow {
  public:
    explicit Showcase(const Options& options);
    ~Showcase() override;
    Showcase(const Showcase&) = delete;
    Showcase& operator=(const Showcase&) = delete;

    // Loads the plug-ins, makes the window and both trees and opens them;
    // false (with the reason on stderr) when something is missing.
    bool start();
    // Closes the window and restores the screen: the program's exit status
    // (0 when the host saw nothing misused). With --release-all every object
    // is released, node by node, and the host's account must be empty;
    // otherwise the trees are closed and what they still hold is left for
    // the process's end (main.cpp), since nothing observes its release.
    int finish();

    Host& host() { return host_; }
    HostWindow window() const { return window_; }
    // The host window's system handle.
    NativeHandle handle();
    HostControl explorer() const { return explorer_; }
    HostControl large() const { return large_; }
    EventLog& log() { return log_; }
    LogPanel& panel() { return *panel_; }
    const Options& options() const { return options_; }
    const Layout& layout() const { return layout_; }

    // The whole window: background, legend, both trees (the large one
    // first) and the log panel.
    void paintAll();
    // The log panel, when the log has grown.
    void showLog() { panel_->show(); }
    // The window took a new client size: everything is laid out again.
    void resize(std::int32_t width, std::int32_t height);

    // A WM_VSCROLL of one of the window's scroll bars (windowhook.h): the
    // log's own bar scrolls the log (true: handled); a tree's bar is noted
    // before the tree handles it and logged once the gesture ends.
    bool logBarScrolled(NativeHandle bar, int code);
    void treeBarScrolling(NativeHandle bar, int code, bool after);

    // ---- TreeWindow ---------------------------------------------------------
    std::string nameOf(HostControl tree) override;
    void log(HostControl tree, const std::string& text) override;
    std::string fillNode(HostControl tree, HostObject node) override;
    void nodeOpened(HostControl tree, HostObject node, bool open) override;
    void headerClicked(HostControl tree, std::int32_t column) override;
    bool dropNodes(HostControl tree, HostObject target, std::int32_t position) override;

  private:
    bool loadPlugins();
    HostControl placeTree(Rect bounds);
    void buildLarge();
    void sortLarge(std::int32_t column);
    void place();
    void showLegendNow();
    HostControl treeOfBar(NativeHandle bar);
    void startGamma();
    void endGamma();
    static bool readScreenRamp(std::vector<std::uint16_t>& ramp);
    std::string took(double milliseconds) const;

    Options options_;
    Host host_;
    EventLog log_;
    GraphicsRoutines graphics_{};
    std::unique_ptr<Icons> icons_;
    std::unique_ptr<Explorer> explorerModel_;
    std::unique_ptr<LogPanel> panel_;
    Layout layout_;
    HostWindow window_ = nullptr;
    HostControl explorer_ = nullptr;
    HostControl large_ = nullptr;
    // The large tree's order: the column clicked last (-1: none yet).
    std::int32_t largeColumn_ = -1;
    bool largeAscending_ = true;
    HostObject gamma_ = nullptr;
    std::vector<std::uint16_t> ramp_; // the screen's ramp before the Gamma object
    bool rampRead_ = false;
    // A scroll bar gesture on a tree: the tree and its scroll value before.
    HostControl barTree_ = nullptr;
    std::int32_t barBefore_ = 0;
};

} // namespace vell::showcase
