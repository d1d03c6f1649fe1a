// The log panel beside the trees: the event log, one line per event, drawn
// with the host's graphics into a picture and copied into the window, with
// a scroll bar window of the system's beside it. A line wider than the
// panel goes on in the rows below it, broken between words, so that all of
// it can be read at any width. The newest line stays in view unless the
// user scrolled back (wheel or bar); scrolling to the end follows the log
// again. Successive MouseMove lines of one control show as one line with a
// count.
#pragma once

#include "canvas.h"
#include "eventlog.h"

#include <string>
#include <vector>

namespace vell::showcase {

using hostrt::Rect;

class LogPanel {
  public:
    LogPanel(Host& host, const GraphicsRoutines& g, const EventLog& log);
    ~LogPanel();
    LogPanel(const LogPanel&) = delete;
    LogPanel& operator=(const LogPanel&) = delete;

    // Puts the panel at a place of the window (window coordinates); its
    // scroll bar window is made the first time.
    void place(HostWindow window, Rect area);
    Rect area() const { return area_; }
    // The panel's scroll bar window (null before it is placed).
    NativeHandle bar() const { return bar_; }

    // Draws the panel when the log changed since the last time, or always
    // with `force`.
    void show(bool force = false);
    // The wheel over the panel: lines > 0 scrolls towards the newest (by
    // rows of the panel).
    void scrollBy(std::int32_t lines);
    // A WM_VSCROLL notification of the panel's bar (its code).
    void barScrolled(int code);

  private:
    struct Shown {
        std::string source; // "" for a heading
        std::string text;
        std::uint32_t color;
        bool bold;
        std::int32_t moves; // MouseMove lines folded into this one
    };
    // A row of the panel: a line of the log, or the part of one that did
    // not fit the row above.
    struct Row {
        std::size_t line; // in shown_
        std::string text;
        bool first; // the line's first row, which shows its source
    };
    void take(const std::string& line);
    void wrap(Canvas& c);
    std::int32_t rows() const;
    std::int32_t lastFirst() const;
    void scrollTo(std::int64_t first);
    void compose(Canvas& c);
    void updateBar();

    Host& host_;
    const GraphicsRoutines& g_;
    const EventLog& log_;
    HostWindow window_ = nullptr;
    Rect area_{};
    NativeHandle bar_ = nullptr;
    std::int32_t barWidth_ = 0;
    std::vector<Shown> shown_;       // the log's lines as the panel shows them
    std::size_t taken_ = 0;          // lines of the log already in shown_
    std::vector<Row> rows_;          // shown_ broken into the panel's rows
    std::size_t stale_ = 0;          // the first line of shown_ whose rows are not made yet
    std::int32_t wrappedWidth_ = -1; // the panel's width the rows were made for
    std::int32_t first_ = 0;         // the first row in view
    bool follow_ = true;             // the newest line is kept in view
    std::uint64_t drawn_ = ~std::uint64_t{0};
};

// Copies a part of a picture into a window at a place, through the two
// device contexts.
void copyToWindow(Host& host, HostWindow window, const Canvas& picture, Rect from, std::int32_t x,
                  std::int32_t y);

} // namespace vell::showcase
