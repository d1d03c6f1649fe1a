/*
 * Computes the four areas from the window's size alone, after raising it to the minimum, with the
 * same margin around and between them.
 */
#include "layout.h"

#include <algorithm>

namespace vell::showcase {

namespace {

constexpr std::int32_t kMargin = 10;
constexpr std::int32_t kLegendHeight = 38;

} // namespace

Layout layoutFor(std::int32_t width, std::int32_t height) {
    Layout l;
    l.width = std::max(width, kMinWindowWidth);
    l.height = std::max(height, kMinWindowHeight);
    const std::int32_t left = (l.width - 3 * kMargin) / 2 - 5;
    const std::int32_t column = l.height - 2 * kMargin;
    // At 1000 x 640 the trees share 620 - 38 - 20 = 562, 281 each. For an odd number the large
    // tree gets the extra pixel, as its height is what remains.
    const std::int32_t trees = column - kLegendHeight - 2 * kMargin;
    const std::int32_t explorer = trees / 2;
    l.explorer = Rect{kMargin, kMargin, left, explorer};
    l.legend = Rect{kMargin, kMargin + explorer + kMargin, left, kLegendHeight};
    const std::int32_t largeTop = l.legend.top + kLegendHeight + kMargin;
    l.large = Rect{kMargin, largeTop, left, l.height - kMargin - largeTop};
    const std::int32_t panelLeft = kMargin + left + kMargin;
    l.panel = Rect{panelLeft, kMargin, l.width - kMargin - panelLeft, column};
    return l;
}

} // namespace vell::showcase
