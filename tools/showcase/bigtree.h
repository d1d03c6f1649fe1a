// The large tree: groups of 1,000 nodes (a group node and its 999
// children), built before they are linked into the control, as a program
// fills a tree from a large data set. Its order is the groups' numbers
// (which the names carry too; every group has as many children), ascending
// or descending; nodes cannot be linked a second time, so sorting it means
// making every node again, in the new order.
#pragma once

#include "icons.h"

#include <cstdint>
#include <set>
#include <string>

namespace vell::showcase {

struct BigTreeBuilt {
    std::int64_t nodes = 0;
    std::int32_t groups = 0;
    double milliseconds = 0;
};

inline constexpr std::int32_t kGroupSize = 1000;

// Appends about `nodes` nodes (whole groups; at least one), the groups with
// the folder picture and their count of children and number as columns,
// in the order asked for; the groups numbered in `open` (from 1) are added
// expanded.
BigTreeBuilt buildBigTree(Host& host, HostControl tree, std::int64_t nodes, const Icons& icons,
                          bool ascending = true, const std::set<std::int64_t>& open = {});

// The tree made again in the order asked for, as a click on its header
// asks: what the user had (the open groups, the selected node, shown
// again) is kept. Answers what was built.
BigTreeBuilt sortBigTree(Host& host, HostControl tree, std::int64_t nodes, const Icons& icons,
                         bool ascending);

// Each group's folder picture for its row, open or closed; `toggled` is a
// group being opened (`open`) or closed whose Expanded() does not tell yet.
void matchGroups(Host& host, HostControl tree, const Icons& icons, HostObject toggled = nullptr,
                 bool open = false);

} // namespace vell::showcase
