// The legend under the explorer: what its colours and styles mean, and
// what a header click does. Drawn with the host's graphics into a picture
// and copied into the window.
#pragma once

#include "canvas.h"

namespace vell::showcase {

using hostrt::Rect;

struct LegendColors {
    std::uint32_t selection;         // the explorer's SelectionColor
    std::uint32_t inactiveSelection; // its InactiveSelectionColor
    std::uint32_t selectionText;     // the text of a selected node while focused
};

void showLegend(Host& host, const GraphicsRoutines& g, HostWindow window, Rect area,
                const LegendColors& colors);

} // namespace vell::showcase
