// Where the showcase's parts go in a window of a given size: the project
// explorer, the legend under it and the large tree in the left column, the
// event log in the right one. Laid out again on every size.
#pragma once

#include "host/host.h"

#include <cstdint>

namespace vell::showcase {

using hostrt::Rect;

// The window as it opens, and the smallest size it can be given.
inline constexpr std::int32_t kWindowWidth = 1000;
inline constexpr std::int32_t kWindowHeight = 640;
inline constexpr std::int32_t kMinWindowWidth = 720;
inline constexpr std::int32_t kMinWindowHeight = 480;

struct Layout {
    std::int32_t width = 0;
    std::int32_t height = 0;
    Rect explorer;
    Rect legend;
    Rect large;
    Rect panel;
};

// The layout of a window's client area; sizes below the smallest are taken
// as the smallest (the rest of the window shows the window's face).
Layout layoutFor(std::int32_t width, std::int32_t height);

} // namespace vell::showcase
