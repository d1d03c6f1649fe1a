/*
 * Builds a tree of whole groups and later keeps the groups' folder pictures in step with their
 * rows. A group gets its children while it is still outside the control and is then appended with
 * them, under a drawing lock. When a group opens or closes, the groups below it change rows, so
 * the pictures are worked out again by walking the root nodes from the top.
 */
#include "bigtree.h"

#include "nodes.h"

#include <chrono>
#include <string>

namespace vell::showcase {

BigTreeBuilt buildBigTree(Host& host, HostControl tree, std::int64_t nodes, const Icons& icons) {
    const auto start = std::chrono::steady_clock::now();
    BigTreeBuilt built;
    // Rounds up to whole groups: 2500 nodes give (2500 + 999) / 1000 = 3 groups, so 3000 nodes are
    // built. Anything below 1000, zero included, gives one group.
    const std::int64_t groups = nodes < kGroupSize ? 1 : (nodes + kGroupSize - 1) / kGroupSize;
    std::int64_t number = 0;
    // The lock keeps the control from drawing after each group.
    host.set(tree, "LockDrawing", true);
    for (std::int64_t g = 0; g < groups; ++g) {
        // Group g is in row g while every group is closed.
        HostObject group = newNode(host, "Group " + grouped(g + 1), icons.forRow(Icon::Folder, g));
        addColumns(host, group,
                   {std::to_string(kGroupSize - 1).c_str(), grouped(++number).c_str()});
        for (std::int32_t i = 1; i < kGroupSize; ++i) {
            HostObject item = newNode(host, "Node " + grouped(g + 1) + "." + std::to_string(i));
            ++number;
            adopt(host, group, item);
        }
        host.call(tree, "AppendNode(node as TreeViewNode)", group);
        host.unlock(group);
    }
    host.set(tree, "LockDrawing", false);
    built.nodes = number;
    built.groups = static_cast<std::int32_t>(groups);
    built.milliseconds =
        std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
    return built;
}

void matchGroups(Host& host, HostControl tree, const Icons& icons, HostObject toggled, bool open) {
    const std::int32_t groups = host.get<std::int32_t>(tree, "RootNodeCount");
    std::int64_t row = 0;
    for (std::int32_t g = 0; g < groups; ++g) {
        HostObject group =
            host.call<HostObject>(tree, "RootNodes(index as Integer) as TreeViewNode", g);
        const bool opened =
            group == toggled ? open : host.call<bool>(group, "Expanded() as Boolean");
        // The toggled group takes its state from `open`, since its own Expanded() still lags
        // behind.
        HostPicture want = icons.forRow(opened ? Icon::OpenFolder : Icon::Folder, row);
        HostPicture has = host.get<HostPicture>(group, "Image");
        if (has != want) host.set(group, "Image", want);
        if (has) host.unlock(has);
        // A closed group moves the next one down by 1 row, an open one with 999 children by 1000.
        row += 1 + (opened ? childCount(host, group) : 0);
        host.unlock(group);
    }
}

} // namespace vell::showcase
