// The large tree: groups of 1,000 nodes (the group and 999 members), built
// before they are linked into the control, as a program fills a tree from a
// large data set.
#pragma once

#include "host/host.h"

#include <cstdint>

namespace vell::showcase {

using hostrt::Host;

struct BigTreeBuilt {
    std::int64_t nodes = 0;
    std::int32_t groups = 0;
    double milliseconds = 0;
};

inline constexpr std::int32_t kGroupSize = 1000;

// Appends about `nodes` nodes (whole groups; at least one), the groups with
// the folder picture and their count of children and number as columns.
BigTreeBuilt buildBigTree(Host& host, HostControl tree, std::int64_t nodes, HostPicture folder);

} // namespace vell::showcase
