#include "logpanel.h"

#include <windows.h>

#include <algorithm>
#include <string_view>
#include <vector>

namespace vell::showcase {

namespace {

constexpr std::int32_t kTextSize = 11;
constexpr std::int32_t kLineHeight = 14;
constexpr std::int32_t kTitleHeight = 22;
constexpr std::int32_t kMargin = 6;
constexpr std::int32_t kIndent = 16;     // continuation of a wrapped line
constexpr std::int32_t kTextColumn = 62; // where the texts of sourced lines start
constexpr std::size_t kSourceWidth = 10; // the log's source column, with its space
constexpr std::uint32_t kEdge = 0x9AA4B1;
constexpr std::uint32_t kTitleBand = 0xE3E8EF;

struct Shown {
    std::string source; // "" for a heading
    std::string text;
    std::uint32_t color;
    bool bold;
};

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

// The log's lines as the panel shows them, oldest first, with runs of
// MouseMove lines of one control folded into their last one.
std::vector<Shown> folded(const std::vector<std::string>& lines, std::size_t from) {
    std::vector<Shown> out;
    std::size_t run = 0;
    for (std::size_t i = from; i < lines.size(); ++i) {
        const std::string& l = lines[i];
        const bool move = isMove(l);
        const std::string text = l.size() > kSourceWidth ? l.substr(kSourceWidth) : "";
        if (move && run > 0 && lines[i - 1].compare(0, kSourceWidth, l, 0, kSourceWidth) == 0) {
            ++run;
            out.back().text = text + "  (" + std::to_string(run) + " moves)";
            continue;
        }
        run = move ? 1 : 0;
        if (l.starts_with("== "))
            out.push_back({"", l.substr(3), 0x1F4E8C, true});
        else
            out.push_back({sourceOf(l), text, colorOf(l), false});
    }
    return out;
}

} // namespace

LogPanel::LogPanel(Host& host, const GraphicsRoutines& g, Rect area)
    : host_(host), g_(g), area_(area) {}

void LogPanel::show(HostWindow window, const EventLog& log, bool force) {
    if (!force && log.changes() == shown_) return;
    shown_ = log.changes();
    Canvas c(host_, g_, area_.width, area_.height);
    if (!c.ok()) return;
    compose(c, log);
    copyToWindow(host_, window, c, area_.left, area_.top);
}

void LogPanel::compose(Canvas& c, const EventLog& log) {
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
    const std::string count = std::to_string(log.lines().size()) + " lines";
    c.text(count, w - kMargin - c.textWidth(count), 15);

    // Wrapped pieces from the newest line back, until the panel is full.
    const std::int32_t rows = (h - kTitleHeight - kMargin) / kLineHeight;
    const std::int32_t room = w - 2 * kMargin;
    const std::size_t from = log.lines().size() > static_cast<std::size_t>(rows) * 4
                                 ? log.lines().size() - static_cast<std::size_t>(rows) * 4
                                 : 0;
    const std::vector<Shown> lines = folded(log.lines(), from);
    struct Piece {
        std::string text;
        const Shown* line;
        bool continued;
    };
    std::vector<Piece> pieces; // newest first
    for (auto it = lines.rbegin(); it != lines.rend() && std::ssize(pieces) < rows; ++it) {
        c.font(kTextSize, it->bold);
        std::vector<Piece> own;
        std::string rest = it->text;
        bool continued = false;
        const std::int32_t left = it->source.empty() ? 0 : kTextColumn;
        while (!rest.empty()) {
            const std::int32_t avail = room - left - (continued ? kIndent : 0);
            std::size_t cut = rest.size();
            while (cut > 1 && c.textWidth(rest.substr(0, cut)) > avail) {
                std::size_t space = rest.rfind(' ', cut - 1);
                cut = space != std::string::npos && space > 0 ? space : cut - 1;
            }
            own.push_back({rest.substr(0, cut), &*it, continued});
            rest = rest.substr(cut);
            while (!rest.empty() && rest.front() == ' ') rest.erase(0, 1);
            continued = true;
        }
        pieces.insert(pieces.end(), own.rbegin(), own.rend());
    }
    if (std::ssize(pieces) > rows) pieces.resize(static_cast<std::size_t>(rows));
    std::int32_t y = kTitleHeight + kMargin + 10;
    for (auto it = pieces.rbegin(); it != pieces.rend(); ++it, y += kLineHeight) {
        const Shown& line = *it->line;
        c.font(kTextSize, line.bold);
        if (!line.source.empty() && !it->continued) {
            c.color(0x8A93A0);
            c.text(line.source, kMargin, y);
        }
        c.color(line.color);
        const std::int32_t left = line.source.empty() ? 0 : kTextColumn;
        c.text(it->text, kMargin + left + (it->continued ? kIndent : 0), y);
    }
}

void copyToWindow(Host& host, HostWindow window, const Canvas& picture, std::int32_t x,
                  std::int32_t y) {
    HWND hwnd = static_cast<HWND>(host.windowHandle(window));
    HDC from = static_cast<HDC>(host.graphicsDC(picture.graphics()));
    if (!hwnd || !from) return;
    HDC to = GetDC(hwnd);
    if (!to) return;
    const int saved = SaveDC(to);
    SetViewportOrgEx(to, 0, 0, nullptr);
    SelectClipRgn(to, nullptr);
    BitBlt(to, x, y, picture.width(), picture.height(), from, 0, 0, SRCCOPY);
    RestoreDC(to, saved);
    ReleaseDC(hwnd, to);
}

} // namespace vell::showcase
