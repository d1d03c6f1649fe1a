// The log panel beside the trees: the newest lines of the event log, drawn
// with the host's graphics into a picture and copied into the window.
// Successive MouseMove lines of one control show as one line with a count.
#pragma once

#include "canvas.h"
#include "eventlog.h"

namespace vell::showcase {

using hostrt::Rect;

class LogPanel {
  public:
    LogPanel(Host& host, const GraphicsRoutines& g, Rect area);

    // Draws the panel into the window when the log changed since the last
    // time, or always with `force`.
    void show(HostWindow window, const EventLog& log, bool force = false);

  private:
    void compose(Canvas& c, const EventLog& log);

    Host& host_;
    const GraphicsRoutines& g_;
    Rect area_;
    std::uint64_t shown_ = ~std::uint64_t{0};
};

// Copies a picture into a window at a place, through the two device contexts.
void copyToWindow(Host& host, HostWindow window, const Canvas& picture, std::int32_t x,
                  std::int32_t y);

} // namespace vell::showcase
