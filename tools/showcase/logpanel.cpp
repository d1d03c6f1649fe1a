/*
 * Shows the event log as a scrolling list of wrapped text rows. Drawing goes through show: take
 * turns new log lines into shown_, wrap breaks those from stale_ on into rows_, compose paints the
 * rows from first_ on, and copyToWindow puts the picture into the window before updateBar gives
 * the bar its new range. Scrolling changes first_ and follow_ and then draws again by force. The
 * rows must be made before first_ is clamped, since the end of the list is known only then.
 */
#include "logpanel.h"

#include <windows.h>

#include <algorithm>
#include <string_view>

namespace vell::showcase {

namespace {

constexpr std::int32_t kTextSize = 11;
constexpr std::int32_t kLineHeight = 14;
constexpr std::int32_t kBaseline = 10; // from a line's top
constexpr std::int32_t kTitleHeight = 22;
constexpr std::int32_t kMargin = 6;
constexpr std::int32_t kTextColumn = 62; // where the texts of sourced lines start
constexpr std::int32_t kGoesOn = 12;     // how much further in a line's later rows start
constexpr std::size_t kSourceWidth = 10; // the log's source column, with its space
constexpr std::int32_t kWheelLines = 3;
constexpr std::uint32_t kEdge = 0x9AA4B1;
constexpr std::uint32_t kTitleBand = 0xE3E8EF;
constexpr std::uint32_t kHeading = 0x1F4E8C;

bool isMove(std::string_view line) {
    return line.size() > kSourceWidth && line.substr(kSourceWidth).starts_with("MouseMove(");
}

std::string sourceOf(const std::string& line) {
    std::string s = line.substr(0, std::min(line.size(), kSourceWidth));
    while (!s.empty() && s.back() == ' ') s.pop_back();
    return s;
}

std::uint32_t colorOf(std::string_view line) {
    if (line.starts_with("explorer")) return 0x1B1E23;
    if (line.starts_with("large")) return 0x0E5E6F;
    return 0x6B7280;
}

} // namespace

LogPanel::LogPanel(Host& host, const GraphicsRoutines& g, const EventLog& log)
    : host_(host), g_(g), log_(log) {}

LogPanel::~LogPanel() {
    if (bar_) DestroyWindow(static_cast<HWND>(bar_));
}

// Can be called again for a new area: the bar is made once and then only moved. The draw at the
// end is forced because the area can change while the log does not. Without a window handle only
// the place is kept.
void LogPanel::place(HostWindow window, Rect area) {
    window_ = window;
    area_ = area;
    HWND parent = static_cast<HWND>(host_.windowHandle(window));
    if (!parent) return;
    barWidth_ = GetSystemMetrics(SM_CXVSCROLL);
    const int x = area.left + area.width - barWidth_, y = area.top + kTitleHeight + 1;
    const int h = std::max(area.height - kTitleHeight - 1, 0);
    if (!bar_)
        bar_ = CreateWindowExA(0, "SCROLLBAR", nullptr, WS_CHILD | WS_VISIBLE | SBS_VERT, x, y,
                               barWidth_, h, parent, nullptr, nullptr, nullptr);
    else
        SetWindowPos(static_cast<HWND>(bar_), nullptr, x, y, barWidth_, h,
                     SWP_NOZORDER | SWP_NOACTIVATE);
    show(true);
}

// A line of the log as the panel shows it: a run of MouseMove lines of one
// control folds into its newest line.
void LogPanel::take(const std::string& line) {
    const std::string text = line.size() > kSourceWidth ? line.substr(kSourceWidth) : "";
    // Only an unbroken run folds: moves is 0 for other lines, so one between two moves starts a
    // new count. Three moves in a row leave the third's text with "(3 moves)" after it.
    if (isMove(line) && !shown_.empty() && shown_.back().moves > 0 &&
        shown_.back().source == sourceOf(line)) {
        Shown& last = shown_.back();
        ++last.moves;
        last.text = text + "  (" + std::to_string(last.moves) + " moves)";
        // The folded line's text changed, so its rows must be made again; min keeps an earlier
        // line that still waits for wrap.
        stale_ = std::min(stale_, shown_.size() - 1);
        return;
    }
    stale_ = std::min(stale_, shown_.size());
    if (line.starts_with("== "))
        shown_.push_back({"", line.substr(3), kHeading, true, 0});
    else
        shown_.push_back({sourceOf(line), text, colorOf(line), false, isMove(line) ? 1 : 0});
}

namespace {

// The longest start of a text that fits the room, broken after a space
// when there is one to break at; at least one character.
std::size_t fitting(Canvas& c, const std::string& text, std::int32_t room) {
    if (c.textWidth(text) <= room) return text.size();
    // lo is a length that fits, or 1, and hi the longest still possible. mid is rounded up so that
    // lo = mid gains ground: with lo 3 and hi 4, rounding down would give 3 again without end.
    std::size_t lo = 1, hi = text.size();
    while (lo < hi) {
        const std::size_t mid = (lo + hi + 1) / 2;
        if (c.textWidth(text.substr(0, mid)) <= room)
            lo = mid;
        else
            hi = mid - 1;
    }
    // With "alpha beta" and lo 8, the space at 5 gives 6: this row keeps the space and the next
    // begins with "beta". A space at 0 is passed over, as it would make a row of that space alone.
    const std::size_t space = text.rfind(' ', lo - 1);
    return space != std::string::npos && space > 0 ? space + 1 : lo;
}

} // namespace

// The lines not yet broken into rows (all of them when the panel's width
// changed), each into as many rows as it needs.
void LogPanel::wrap(Canvas& c) {
    if (wrappedWidth_ != area_.width) {
        wrappedWidth_ = area_.width;
        stale_ = 0;
    }
    // Rows lie in line order, so cutting from the end removes just those of the stale lines.
    if (stale_ >= shown_.size()) return;
    while (!rows_.empty() && rows_.back().line >= stale_) rows_.pop_back();
    const std::int32_t room = area_.width - barWidth_ - 2 * kMargin;
    for (std::size_t i = stale_; i < shown_.size(); ++i) {
        const Shown& line = shown_[i];
        c.font(kTextSize, line.bold);
        const std::int32_t left = line.source.empty() ? 0 : kTextColumn;
        std::string rest = line.text;
        bool first = true;
        // Runs at least once, so that an empty line still gets a row. It ends because fitting
        // takes at least one character of a text that is not empty, even with a room of 1.
        do {
            const std::int32_t at = left + (first ? 0 : kGoesOn);
            const std::size_t n = fitting(c, rest, std::max(room - at, 1));
            rows_.push_back({i, rest.substr(0, n), first});
            rest.erase(0, n);
            first = false;
        } while (!rest.empty());
    }
    stale_ = shown_.size();
}

// Whole rows only: the rest of the panel's height stays empty.
std::int32_t LogPanel::rows() const {
    // A height of 310 leaves 276 pixels, so 19 rows of 14 with 10 left over. A panel too low for
    // one row still counts one, which keeps the page size positive.
    return std::max((area_.height - kTitleHeight - 2 * kMargin) / kLineHeight, 1);
}

// The first row in view when the newest is at the bottom: 31 for 50 rows with 19 in view, 0 when
// all fit.
std::int32_t LogPanel::lastFirst() const {
    return std::max(static_cast<std::int32_t>(rows_.size()) - rows(), 0);
}

// Callers may pass a row out of range; it is clamped here. Reaching the end turns following on and
// leaving it turns it off. The draw is forced because scrolling does not change the log.
void LogPanel::scrollTo(std::int64_t first) {
    first_ = static_cast<std::int32_t>(std::clamp<std::int64_t>(first, 0, lastFirst()));
    follow_ = first_ == lastFirst();
    show(true);
}

void LogPanel::scrollBy(std::int32_t lines) {
    scrollTo(std::int64_t{first_} + std::int64_t{lines} * kWheelLines);
}

void LogPanel::barScrolled(int code) {
    const std::int64_t page = rows();
    switch (code) {
    case SB_LINEUP:
        return scrollTo(first_ - 1);
    case SB_LINEDOWN:
        return scrollTo(first_ + 1);
    case SB_PAGEUP:
        return scrollTo(first_ - page);
    case SB_PAGEDOWN:
        return scrollTo(first_ + page);
    case SB_TOP:
        return scrollTo(0);
    case SB_BOTTOM:
        return scrollTo(lastFirst());
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION: {
        // The bar is asked for the position because the scroll message itself carries only 16 bits
        // of it.
        SCROLLINFO info{};
        info.cbSize = sizeof info;
        info.fMask = SIF_TRACKPOS;
        if (bar_ && GetScrollInfo(static_cast<HWND>(bar_), SB_CTL, &info)) scrollTo(info.nTrackPos);
        return;
    }
    default:
        return;
    }
}

void LogPanel::show(bool force) {
    const std::vector<std::string>& lines = log_.lines();
    for (; taken_ < lines.size(); ++taken_) take(lines[taken_]);
    if (!force && log_.changes() == drawn_) return;
    drawn_ = log_.changes();
    // Without a window or enough room the lines are still taken, and stale_ keeps their rows
    // waiting for a later draw.
    if (!window_ || area_.width <= barWidth_ || area_.height <= kTitleHeight) return;
    Canvas c(host_, g_, area_.width, area_.height);
    if (!c.ok()) return;
    wrap(c);
    // Following moves to the new end; otherwise first_ stays, unless rows made for another width
    // are now too few for it.
    if (follow_) first_ = lastFirst();
    first_ = std::min(first_, lastFirst());
    compose(c);
    // Everything but the bar's place, which its window paints.
    copyToWindow(host_, window_, c, Rect{0, 0, area_.width, kTitleHeight + 1}, area_.left,
                 area_.top);
    copyToWindow(
        host_, window_, c,
        Rect{0, kTitleHeight + 1, area_.width - barWidth_, area_.height - kTitleHeight - 1},
        area_.left, area_.top + kTitleHeight + 1);
    updateBar();
}

void LogPanel::updateBar() {
    if (!bar_) return;
    const std::int32_t count = static_cast<std::int32_t>(rows_.size());
    SCROLLINFO info{};
    info.cbSize = sizeof info;
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
    info.nMin = 0;
    // The system stops the thumb at nMax - nPage + 1: 50 rows with 19 in view give 49 - 19 + 1 =
    // 31, the same as lastFirst.
    info.nMax = std::max(count - 1, 0);
    info.nPage = static_cast<UINT>(rows());
    info.nPos = first_;
    SetScrollInfo(static_cast<HWND>(bar_), SB_CTL, &info, TRUE);
    EnableWindow(static_cast<HWND>(bar_), count > rows() ? TRUE : FALSE);
}

void LogPanel::compose(Canvas& c) {
    const std::int32_t w = c.width(), h = c.height();
    c.color(kTitleBand);
    c.fill(0, 0, w, kTitleHeight);
    c.color(kEdge);
    c.frame(0, 0, w, h);
    c.line(0, kTitleHeight, w - 1, kTitleHeight);
    c.font(12, true);
    c.color(0x1B1E23);
    c.text("Events", kMargin, 15);
    c.font(kTextSize, false);
    c.color(0x6B7280);
    const std::int32_t count = static_cast<std::int32_t>(rows_.size());
    const std::int32_t last = std::min(first_ + rows(), count);
    // Scrolled back: the lines of the log the rows in view belong to.
    const auto lineAt = [&](std::int32_t r) { return std::to_string(rows_[r].line + 1); };
    // last <= first_ means that there are no rows, and lineAt would then read outside rows_.
    const std::string where = follow_ || last <= first_
                                  ? std::to_string(log_.lines().size()) + " lines"
                                  : "scrolled back: lines " + lineAt(first_) + "-" +
                                        lineAt(last - 1) + " of " + std::to_string(shown_.size());
    c.text(where, w - kMargin - c.textWidth(where), 15);

    std::int32_t y = kTitleHeight + kMargin;
    for (std::int32_t i = first_; i < last; ++i, y += kLineHeight) {
        const Row& row = rows_[static_cast<std::size_t>(i)];
        const Shown& line = shown_[row.line];
        c.font(kTextSize, line.bold);
        const std::int32_t left = line.source.empty() ? 0 : kTextColumn;
        if (row.first && !line.source.empty()) {
            c.color(0x8A93A0);
            c.text(line.source, kMargin, y + kBaseline);
        }
        c.color(line.color);
        c.text(row.text, kMargin + left + (row.first ? 0 : kGoesOn), y + kBaseline);
    }
}

void copyToWindow(Host& host, HostWindow window, const Canvas& picture, Rect from, std::int32_t x,
                  std::int32_t y) {
    HWND hwnd = static_cast<HWND>(host.windowHandle(window));
    HDC source = static_cast<HDC>(host.graphicsDC(picture.graphics()));
    if (!hwnd || !source || from.width <= 0 || from.height <= 0) return;
    HDC to = GetDC(hwnd);
    if (!to) return;
    // The context may carry an origin or a clip region; both are reset so that x and y count from
    // the client area's corner, then put back, since a window with a context of its own keeps them
    // between uses.
    const int saved = SaveDC(to);
    SetViewportOrgEx(to, 0, 0, nullptr);
    SelectClipRgn(to, nullptr);
    BitBlt(to, x, y, from.width, from.height, source, from.left, from.top, SRCCOPY);
    RestoreDC(to, saved);
    ReleaseDC(hwnd, to);
}

} // namespace vell::showcase
