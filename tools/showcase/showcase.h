// The showcase program as a REALbasic program would be written: a window
// with two TreeViews (the project explorer and a large tree) and the event
// log beside them, the five plug-ins loaded into the host runtime, and the
// user's handlers of every event. The front ends (the script, X11, Windows)
// drive it through Desk (desk.h).
#pragma once

#include "canvas.h"
#include "eventlog.h"
#include "explorer.h"
#include "handlers.h"
#include "icons.h"
#include "logpanel.h"
#include "options.h"

#include <memory>
#include <vector>

namespace vell::showcase {

using hostrt::Rect;

inline constexpr std::int32_t kWindowWidth = 1000;
inline constexpr std::int32_t kWindowHeight = 640;

class Showcase : public TreeWindow {
  public:
    explicit Showcase(const Options& options);
    ~Showcase() override;
    Showcase(const Showcase&) = delete;
    Showcase& operator=(const Showcase&) = delete;

    // Loads the plug-ins, makes the window and both trees and opens them;
    // false (with the reason on stderr) when something is missing.
    bool start();
    // Closes everything, restores the screen and checks the host's account:
    // the program's exit status (0 when nothing was left or misused).
    int finish();

    Host& host() { return host_; }
    HostWindow window() const { return window_; }
    // The host window's system handle.
    NativeHandle handle();
    HostControl explorer() const { return explorer_; }
    HostControl large() const { return large_; }
    EventLog& log() { return log_; }
    const Options& options() const { return options_; }

    // The whole window: background, both trees (the large one first) and
    // the log panel.
    void paintAll();
    // The log panel, when the log has grown.
    void showLog() { panel_->show(window_, log_); }
    // Moves the trees apart for a shorter explorer (or back) and repaints.
    void relayout(bool compact);

    // ---- TreeWindow ---------------------------------------------------------
    std::string nameOf(HostControl tree) override;
    void log(HostControl tree, const std::string& text) override;
    std::string fillNode(HostControl tree, HostObject node) override;
    void nodeOpened(HostControl tree, HostObject node, bool open) override;

  private:
    bool loadPlugins();
    HostControl placeTree(Rect bounds);
    void buildLarge();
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
    HostWindow window_ = nullptr;
    HostControl explorer_ = nullptr;
    HostControl large_ = nullptr;
    HostObject gamma_ = nullptr;
    std::vector<std::uint16_t> ramp_; // the screen's ramp before the Gamma object
    bool rampRead_ = false;
};

} // namespace vell::showcase
