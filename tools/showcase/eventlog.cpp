/*
 * Formats log lines and sends them through one function, push(), which writes the file and
 * terminal copies before storing the line.
 */
#include "eventlog.h"

namespace vell::showcase {

namespace {

constexpr std::size_t kSourceWidth = 9;

} // namespace

EventLog::~EventLog() {
    if (file_) std::fclose(file_);
}

void EventLog::add(const std::string& source, const std::string& text) {
    std::string line = source;
    // "large" is filled up to 9 characters, so its text starts after 10; a longer source is kept
    // whole.
    if (line.size() < kSourceWidth) line.resize(kSourceWidth, ' ');
    push(line + " " + text);
}

void EventLog::heading(const std::string& title) {
    push("== " + title);
}

bool EventLog::copyTo(const std::string& path) {
    // A previous copy ends here, even if the new file cannot be opened.
    if (file_) std::fclose(file_);
    // Binary: the same bytes, "\n" line ends, on every system.
    file_ = std::fopen(path.c_str(), "wb");
    return file_ != nullptr;
}

void EventLog::push(std::string line) {
    if (file_) {
        std::fputs(line.c_str(), file_);
        std::fputc('\n', file_);
        // Flushed per line, so the lines so far survive a crash.
        std::fflush(file_);
    }
    if (echo_) {
        std::fputs(line.c_str(), stdout);
        std::fputc('\n', stdout);
        std::fflush(stdout);
    }
    lines_.push_back(std::move(line));
}

} // namespace vell::showcase
