/*
 * Paints a two-line key to the trees' colours on a canvas of its own and copies it into the window
 * in one go. The name colours are the explorer's own constants and the selection colours come from
 * the caller, so the samples follow what the trees are given.
 */
#include "legend.h"

#include "explorer.h"
#include "logpanel.h"

namespace vell::showcase {

namespace {

constexpr std::int32_t kTextSize = 11;
constexpr std::uint32_t kFace = 0xECEEF1; // the window's face
constexpr std::uint32_t kLabel = 0x6B7280;
constexpr std::uint32_t kText = 0x1B1E23;

// Draws words from x on, answers where the next ones go.
class Line {
  public:
    Line(Canvas& c, std::int32_t y) : c_(c), y_(y) {}

    // The gap of 6 instead of 12 ties a label to the words it introduces.
    void label(const std::string& s) { words(s, kLabel, false, false, 6); }
    void words(const std::string& s, std::uint32_t color, bool bold = false, bool italic = false,
               std::int32_t after = 12) {
        // The font has to be set before textWidth, since bold words are wider and the next
        // position depends on the width.
        c_.font(kTextSize, bold, italic);
        c_.color(color);
        c_.text(s, x_, y_);
        x_ += c_.textWidth(s) + after;
    }
    // A word on a box of colour, as a selected node's text shows.
    void boxed(const std::string& s, std::uint32_t box, std::uint32_t color) {
        c_.font(kTextSize, false);
        const std::int32_t w = c_.textWidth(s);
        c_.color(box);
        // The box reaches one pixel past the text on either side and from 11 above y to 2 below;
        // for the line at 31 that is rows 20 to 33, within the legend's 38.
        c_.fill(x_ - 1, y_ - 11, w + 2, 14);
        c_.color(color);
        c_.text(s, x_, y_);
        x_ += w + 12;
    }

  private:
    Canvas& c_;
    std::int32_t y_;
    std::int32_t x_ = 4;
};

} // namespace

void showLegend(Host& host, const GraphicsRoutines& g, HostWindow window, Rect area,
                const LegendColors& colors) {
    if (area.width <= 0 || area.height <= 0) return;
    Canvas c(host, g, area.width, area.height);
    if (!c.ok()) return;
    // The canvas starts at 0,0 whatever the area's place in the window; only the final copy uses
    // its left and top.
    c.color(kFace);
    c.fill(0, 0, area.width, area.height);
    Line names(c, 13);
    names.label("Names:");
    names.words("modified", kModified);
    names.words("added", kAdded);
    names.words("ignored", kIgnored, false, true);
    names.words("project file", kText, true);
    Line rows(c, 31);
    rows.label("Selected:");
    rows.boxed("in the focused tree", colors.selection, colors.selectionText);
    rows.boxed("in the other tree", colors.inactiveSelection, kText);
    rows.label("Header click: sort, again: reverse");
    copyToWindow(host, window, c, Rect{0, 0, area.width, area.height}, area.left, area.top);
}

} // namespace vell::showcase
