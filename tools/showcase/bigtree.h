// The large tree: groups of 1,000 nodes (a group node and its 999
// children), built before they are linked into the control, as a program
// fills a tree from a large data set.
#pragma once

#include "icons.h"

#include <cstdint>

namespace vell::showcase {

struct BigTreeBuilt {
    std::int64_t nodes = 0;
    std::int32_t groups = 0;
    double milliseconds = 0;
};

inline constexpr std::int32_t kGroupSize = 1000;

// Appends about `nodes` nodes (whole groups; at least one), the groups with
// the folder picture and their count of children and number as columns.
BigTreeBuilt buildBigTree(Host& host, HostControl tree, std::int64_t nodes, const Icons& icons);

// Each group's folder picture for its row, open or closed; `toggled` is a
// group being opened (`open`) or closed whose Expanded() does not tell yet.
void matchGroups(Host& host, HostControl tree, const Icons& icons, HostObject toggled = nullptr,
                 bool open = false);

} // namespace vell::showcase
