// The showcase's event log: one readable line per event a tree raised (with
// its arguments), per note of the showcase's own and per step of the script,
// kept for the window's log panel and copied to a file and to the terminal.
#pragma once

#include <cstdint>
#include <cstdio>
#include <string>
#include <vector>

namespace vell::showcase {

class EventLog {
  public:
    EventLog() = default;
    ~EventLog();
    EventLog(const EventLog&) = delete;
    EventLog& operator=(const EventLog&) = delete;

    // A line from a source ("explorer", "large", "showcase"): the source is
    // padded so that the texts line up.
    void add(const std::string& source, const std::string& text);
    // A step of the script, as a heading.
    void heading(const std::string& title);

    const std::vector<std::string>& lines() const { return lines_; }
    // Grows with every line: whoever shows the log knows when to show it again.
    std::uint64_t changes() const { return lines_.size(); }

    // Every line from now on also goes to this file (written as it comes);
    // false when it cannot be made.
    bool copyTo(const std::string& path);
    void echo(bool on) { echo_ = on; }

  private:
    void push(std::string line);

    std::vector<std::string> lines_;
    std::FILE* file_ = nullptr;
    bool echo_ = false;
};

} // namespace vell::showcase
